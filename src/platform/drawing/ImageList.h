#pragma once
// A list of pictures of one size, each drawn plain or keyed by its own transparent colour.

#include <QImage>
#include <vector>

#include "platform/drawing/Colors.h"

namespace platform {

class Bitmap;
class Canvas;

class ImageList {
public:
    ImageList() = default;
    ImageList(int width, int height) : width_(width), height_(height) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Changing the size clears the list.
    void SetSize(int width, int height);
    int Count() const { return static_cast<int>(items_.size()); }
    void Clear() { items_.clear(); }

    // Adds a copy; masked keys it by the picture's own transparent colour. Returns its index.
    int Add(const Bitmap& picture, bool masked);
    // Draws picture i at (x, y); an index out of range draws nothing.
    void Draw(Canvas& canvas, int x, int y, int index, bool enabled = true) const;
    // Copies picture i into the bitmap (size and pixels); false when out of range.
    bool GetBitmap(int index, Bitmap& target) const;
    bool IsMasked(int index) const;

private:
    struct Item {
        QImage image;
        bool masked = false;
        TColor key = 0;
    };
    int width_ = 16;
    int height_ = 16;
    std::vector<Item> items_;
};

}  // namespace platform
