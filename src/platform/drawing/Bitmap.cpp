/*
 * Implements the platform picture over an RGB32 QImage, converting between TColor and QRgb at each
 * pixel access. FromUtilBitmap and ToUtilBitmap bridge to the util bitmap, which does the file
 * reading and writing. Each Bitmap owns a Canvas bound to itself, so the canvas draws straight
 * into image_. The transparent key follows the top-left pixel until SetTransparentColor fixes it.
 */
#include "platform/drawing/Bitmap.h"

#include <QPainter>
#include <algorithm>

#include "platform/drawing/BitmapConvert.h"
#include "platform/drawing/Canvas.h"
#include "platform/DataRoot.h"
#include "util/Bitmap.h"

namespace platform {

namespace {
QImage blankImage(int width, int height)
{
    // Negative sizes are clamped to zero, which yields a null image rather than an invalid one.
    QImage image(std::max(0, width), std::max(0, height), QImage::Format_RGB32);
    image.fill(ToQRgb(colors::White));
    return image;
}
}  // namespace

Bitmap::Bitmap() : canvas_(std::make_unique<Canvas>(*this)) {}

Bitmap::Bitmap(int width, int height, TColor fill) : image_(blankImage(width, height)), canvas_(std::make_unique<Canvas>(*this))
{
    // blankImage has already filled the image white; this second fill applies the requested
    // colour.
    image_.fill(ToQRgb(fill));
}

Bitmap::~Bitmap() = default;

void Bitmap::SetSize(int width, int height)
{
    width = std::max(0, width);
    height = std::max(0, height);
    if (width == Width() && height == Height())
        return;
    // Builds a white image of the new size and paints the old one at the origin. Shrinking
    // therefore crops the right and bottom, and growing adds white. A zero side skips the paint.
    QImage grown = blankImage(width, height);
    if (!image_.isNull() && width > 0 && height > 0) {
        QPainter painter(&grown);
        painter.drawImage(0, 0, image_);
    }
    image_ = grown;
}

TColor Bitmap::Pixel(int x, int y) const
{
    // Reads outside the picture return -1, which no 24-bit colour equals.
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return -1;
    return FromQRgb(image_.pixel(x, y));
}

void Bitmap::SetPixel(int x, int y, TColor color)
{
    if (x < 0 || y < 0 || x >= Width() || y >= Height())
        return;
    image_.setPixel(x, y, ToQRgb(color));
}

TColor Bitmap::TransparentColor() const
{
    if (fixedKey_)
        return key_;
    return Width() > 0 && Height() > 0 ? Pixel(0, 0) : colors::White;
}

void Bitmap::SetTransparentColor(TColor color)
{
    fixedKey_ = true;
    // Only the low 24 bits are kept, so the key compares equal to colours read back from pixels.
    key_ = color & 0xFFFFFF;
}

void Bitmap::LoadFromFile(const std::string& name)
{
    FromUtilBitmap(*this, ::Bitmap::LoadFromFile(ResolveDataPath(name)));
}

void Bitmap::SaveToFile(const std::string& name) const
{
    ToUtilBitmap(*this).SaveToFile(ResolveDataPath(name));
}

void Bitmap::Assign(const Bitmap& source)
{
    if (&source == this)
        return;
    // copy() gives this bitmap its own pixel buffer. canvas_ is not touched and stays bound to
    // this bitmap.
    image_ = source.image_.copy();
    Transparent = source.Transparent;
    fixedKey_ = source.fixedKey_;
    key_ = source.key_;
}

void Bitmap::AssignImage(const QImage& image)
{
    image_ = image.convertToFormat(QImage::Format_RGB32);
}

void FromUtilBitmap(Bitmap& target, const ::Bitmap& picture)
{
    QImage image(picture.Width(), picture.Height(), QImage::Format_RGB32);
    const auto& pixels = picture.Pixels();
    for (int y = 0; y < picture.Height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < picture.Width(); ++x)
            row[x] = ToQRgb(pixels[static_cast<size_t>(y) * picture.Width() + x]);
    }
    target.AssignImage(image);
}

::Bitmap ToUtilBitmap(const Bitmap& source)
{
    ::Bitmap picture(source.Width(), source.Height());
    for (int y = 0; y < source.Height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(source.Image().constScanLine(y));
        for (int x = 0; x < source.Width(); ++x)
            picture.SetPixel(x, y, FromQRgb(row[x]));
    }
    return picture;
}

}  // namespace platform
