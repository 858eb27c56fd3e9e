/*
 * Stores copies of added pictures, each with its masked flag and the transparent colour read at
 * Add time, and draws or hands them back by insertion index. Indices outside the list draw nothing
 * and make GetBitmap return false.
 */
#include "platform/drawing/ImageList.h"

#include "platform/drawing/Bitmap.h"
#include "platform/drawing/Canvas.h"

namespace platform {

void ImageList::SetSize(int width, int height)
{
    width_ = width;
    height_ = height;
    items_.clear();
}

int ImageList::Add(const Bitmap& picture, bool masked)
{
    // Pixels and key are captured now, so later changes to the source bitmap leave the stored item
    // unchanged.
    items_.push_back({picture.Image().copy(), masked, picture.TransparentColor()});
    return Count() - 1;
}

void ImageList::Draw(Canvas& canvas, int x, int y, int index, bool) const
{
    if (index < 0 || index >= Count())
        return;
    const Item& item = items_[static_cast<size_t>(index)];
    canvas.DrawKeyed(x, y, item.image, item.masked, item.key);
}

bool ImageList::GetBitmap(int index, Bitmap& target) const
{
    if (index < 0 || index >= Count())
        return false;
    // AssignImage replaces only the pixels; the target's Transparent flag and fixed key stay as
    // they were.
    target.AssignImage(items_[static_cast<size_t>(index)].image);
    return true;
}

bool ImageList::IsMasked(int index) const
{
    return index >= 0 && index < Count() && items_[static_cast<size_t>(index)].masked;
}

}  // namespace platform
