#pragma once
// Between the util picture (the engine's pixels and BMP files) and the platform's picture.

#include "platform/drawing/Bitmap.h"
#include "util/Bitmap.h"

namespace platform {

void FromUtilBitmap(Bitmap& target, const ::Bitmap& picture);
::Bitmap ToUtilBitmap(const Bitmap& source);

}  // namespace platform
