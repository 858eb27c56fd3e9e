#pragma once
// A picture the screens paint: a QImage (32-bit, no alpha) with its canvas, and a transparent
// flag with a colour that keyed drawing leaves out. Pictures on disk are read by the util BMP
// reader, so the program reads exactly the files the engine reads.

#include <QImage>
#include <memory>
#include <string>

#include "platform/drawing/Colors.h"

namespace platform {

class Canvas;

class Bitmap {
public:
    Bitmap();
    Bitmap(int width, int height, TColor fill = colors::White);
    ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    // Size changes keep the picture in the top-left corner; new pixels are white.
    void SetWidth(int width) { SetSize(width, Height()); }
    void SetHeight(int height) { SetSize(Width(), height); }
    void SetSize(int width, int height);

    Canvas& canvas() { return *canvas_; }
    QImage& Image() { return image_; }
    const QImage& Image() const { return image_; }

    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor color);

    // Keyed drawing: while Transparent is set, Canvas::Draw leaves out the pixels of
    // TransparentColor(), which is the top-left pixel unless a colour was fixed.
    bool Transparent = false;
    TColor TransparentColor() const;
    void SetTransparentColor(TColor color);

    // Reads a BMP file named relative to the data root; throws FileOpenError naming the file.
    void LoadFromFile(const std::string& name);
    void SaveToFile(const std::string& name) const;
    // Copies pixels and the transparent settings.
    void Assign(const Bitmap& source);
    void AssignImage(const QImage& image);

private:
    QImage image_;
    std::unique_ptr<Canvas> canvas_;
    bool fixedKey_ = false;
    TColor key_ = 0;
};

}  // namespace platform
