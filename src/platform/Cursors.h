#pragma once
// The cursor registry: the screens name cursors by number (1 the arrow, 2 clickable, 4 a third
// shape); the program registers a PNG picture and its hot spot for each.

#include <QCursor>
#include <string>

namespace platform {

// Loads the PNG file (named relative to the data root); false when it cannot be read, and the
// number then keeps its stand-in shape.
bool RegisterCursor(int number, const std::string& pngFile, int hotX, int hotY);
// The registered cursor, or a stand-in: the pointing hand for 2, the arrow otherwise.
QCursor CursorForNumber(int number);

}  // namespace platform
