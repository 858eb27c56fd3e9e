#pragma once
// A picture held in memory: party pictures, candidate portraits, activity icons, the strip of
// player pictures, the map. Plain pixels, BMP files, rectangle copies and flood fills; the
// platform layer turns it into its own image type for painting.
//
// Colours are the game's colour integers: red in bits 0-7, green in bits 8-15, blue in bits
// 16-23. Pixels hold no alpha: the top byte of a colour given to any function is ignored (a pixel
// is stored without it and colours are compared without it), so every pixel reads back as a
// value from 0 to 0xFFFFFF.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "util/Drawing.h"

class LineReader;
class LineWriter;

// A rectangle of pixels: its top-left corner and its size. Right and bottom edges are
// left + width and top + height, excluded.
struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// How a flood fill finds the area it paints.
enum class FloodMode {
    Surface,  // the connected area of pixels of the given colour
    Border,   // the connected area of pixels that are not the given (border) colour
};

class Bitmap : public DrawingSurface {
public:
    // The largest width and height accepted, from a file or from code.
    static constexpr int MaxSide = 16384;
    // What GetPixel returns outside the picture: no pixel has this value.
    static constexpr int NoColor = -1;
    static constexpr int White = 0xFFFFFF;

    // An empty picture (0 by 0).
    Bitmap() = default;
    // A picture of the given size with every pixel the fill colour (a new canvas is white).
    // A negative side counts as 0; a side above MaxSide throws std::length_error.
    Bitmap(int width, int height, int fillColor = White);

    int Width() const { return width_; }
    int Height() const { return height_; }
    // True when the picture has no pixels (width or height 0).
    bool IsEmpty() const { return pixels_.empty(); }

    // The colour at (x, y); NoColor outside the picture.
    int GetPixel(int x, int y) const;
    // Sets the pixel; a point outside the picture is ignored.
    void SetPixel(int x, int y, int color);
    // Every pixel takes the colour.
    void Fill(int color);
    // Fills the rectangle, clipped to the picture.
    void FillRect(const PixelRect& rect, int color);

    // Changes the size; the part that fits stays in the top-left corner, pixels that appear take
    // the fill colour. Sides are limited as in the constructor.
    void SetSize(int width, int height, int fillColor = White);
    // A copy of the given size, each pixel taken from the nearest source pixel (the pixel whose
    // centre lies under the new pixel's centre). A copy of an empty picture is all white.
    Bitmap Scaled(int width, int height) const;

    // Copies the source's rectangle with its top-left corner at (x, y). The rectangle is clipped to
    // the source and the copy to this picture; the source may be this picture (overlap is safe).
    void CopyRect(const Bitmap& source, const PixelRect& from, int x, int y);
    // The same, leaving this picture's pixels where the source has the transparent colour.
    void CopyRectTransparent(const Bitmap& source, const PixelRect& from, int x, int y, int transparentColor);
    // The whole source at (x, y), plain or skipping its transparent colour.
    void Draw(const Bitmap& source, int x, int y);
    void DrawTransparent(const Bitmap& source, int x, int y, int transparentColor);

    // Paints with fillColor the 4-connected area that contains (x, y):
    // Surface: the pixels of `color`; nothing happens when (x, y) is not of that colour.
    // Border: the pixels that are not `color`, up to pixels of that colour or the picture's edge;
    // nothing happens when (x, y) is of that colour.
    // A start outside the picture does nothing. Works without recursion, so any size is safe.
    void FloodFill(int x, int y, int color, FloodMode mode, int fillColor);

    // The drawing operations, on this picture's pixels (see DrawingSurface).
    void DrawRectangle(const PixelRect& rect, int penColor, int brushColor) override;
    void DrawLine(int x0, int y0, int x1, int y1, int penColor) override;
    void FloodFillToBorder(int x, int y, int borderColor, int fillColor) override;
    void CopyPicture(const Bitmap& source, const PixelRect& from, int x, int y) override;
    void CopyPictureKeyed(const Bitmap& source, const PixelRect& from, int x, int y) override;

    // The pixels row by row from the top row, each row from left to right (Width() per row).
    const std::vector<int>& Pixels() const { return pixels_; }

    // Reads a BMP file: uncompressed 1-, 4- and 8-bit paletted, 16-bit (5-5-5, or masks given as
    // bit fields such as 5-6-5), 24-bit and 32-bit pictures, stored bottom-up or top-down. Throws
    // FileOpenError naming the file and what is wrong when it cannot be read or is damaged.
    static Bitmap LoadFromFile(const std::string& fileName);
    // The same from bytes in memory; fileName only names the data in error messages.
    static Bitmap LoadFromMemory(std::span<const std::uint8_t> data, const std::string& fileName);

    // The picture as a 24-bit uncompressed BMP file. An empty picture cannot be stored (a BMP
    // needs at least one pixel): throws std::logic_error.
    std::vector<std::uint8_t> EncodeBmp() const;
    // Writes EncodeBmp() to a temporary file beside the target and renames it over the target, so
    // a failed write never leaves half a file. Throws FileWriteError naming the file when any step
    // fails or the picture is empty; the old file is then untouched.
    void SaveToFile(const std::string& fileName) const;

    bool operator==(const Bitmap& other) const
    {
        return width_ == other.width_ && height_ == other.height_ && pixels_ == other.pixels_;
    }

private:
    int index(int x, int y) const { return y * width_ + x; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    void copyRect(const Bitmap& source, const PixelRect& from, int x, int y, bool transparent, int transparentColor);

    int width_ = 0;
    int height_ = 0;
    std::vector<int> pixels_;
};

// The picture of a saved record: its height, its width, then one colour line per pixel, row by
// row from the top row, each row from left to right.
void WritePictureLines(LineWriter& writer, const Bitmap& picture);
// Reads those lines back. A negative or too large size, or fewer colour lines than the size
// needs, throws RecordError.
Bitmap ReadPictureLines(LineReader& reader);
