#pragma once
// Drawing one row of the artwork table: button faces, tiles, banners, map marks and pointers.

#include <QImage>

#include "artwork/ArtworkTable.h"
#include "util/Bitmap.h"

namespace artwork {

// The picture of a row whose look is not Cursor, in the game's colours. Throws
// std::invalid_argument when the row names a glyph that has no drawing.
Bitmap DrawPicture(const PictureRow& row);

// The pointer picture of a Cursor row, with alpha.
QImage DrawCursor(const PictureRow& row);

}  // namespace artwork
