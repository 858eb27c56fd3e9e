/*
 * Holds a picture as a flat row-major vector of 24-bit colour integers and provides pixel access,
 * clipped fills and copies, nearest-neighbour scaling, line and rectangle drawing, a scan-line
 * flood fill, BMP reading and writing, and a line-record form. Reading goes from LoadFromFile to
 * LoadFromMemory to BmpDecoder::Decode, which checks each header field and size against the byte
 * span before any pixel is read, then builds the result with SetPixel. Every public copy routine,
 * and SetSize, funnels into the private copyRect, which clips both rectangles in 64-bit
 * arithmetic. Colours pass through plainColor before they are stored, so no stored pixel keeps a
 * top byte; FloodFill depends on that for its temporary mark.
 */
#include "util/Bitmap.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>
#include <utility>

#include "util/Errors.h"
#include "util/LineRecord.h"
#include "util/RegularFile.h"

namespace {

// Keeps the three colour bytes; for example 0xFF123456 becomes 0x123456.
constexpr int kColorMask = 0xFFFFFF;

// Because of this mask NoColor (-1) can never be a stored pixel: -1 & 0xFFFFFF is 0xFFFFFF.
int plainColor(int color) { return color & kColorMask; }

// Turns a requested side into a stored one: negatives become 0, giving an empty picture, and
// anything above MaxSide throws std::length_error, so width times height never exceeds MaxSide
// squared.
int checkedSide(int side)
{
    if (side < 0)
        return 0;
    if (side > Bitmap::MaxSide)
        throw std::length_error("picture side " + std::to_string(side) + " is larger than " +
                                std::to_string(Bitmap::MaxSide));
    return side;
}

// Packs the channels with red lowest; callers pass values from 0 to 255, so the result stays
// within 24 bits. For example rgb(1, 2, 3) is 0x030201.
int rgb(int red, int green, int blue) { return red | (green << 8) | (blue << 16); }

// ---------------------------------------------------------------------------------------------
// BMP reading. Every read goes through ByteReader, which refuses to look past the data.

constexpr std::uint32_t kBiRgb = 0;
// Values of the BMP compression field. Only kBiRgb and the two bit-field forms are decoded; the
// RLE ones are rejected with their own message.
constexpr std::uint32_t kBiRle8 = 1;
constexpr std::uint32_t kBiRle4 = 2;
constexpr std::uint32_t kBiBitfields = 3;
constexpr std::uint32_t kBiAlphaBitfields = 6;
// Sizes of the BMP file header, the core header (16-bit sizes, 3-byte palette entries) and the
// info header. Any header size of 40 or more is read with the info layout.
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kCoreHeaderSize = 12;
constexpr size_t kInfoHeaderSize = 40;

// The largest file worth reading: the biggest picture at 32 bits plus generous headers.
constexpr std::uint64_t kMaxFileSize =
    static_cast<std::uint64_t>(Bitmap::MaxSide) * Bitmap::MaxSide * 4 + 64 * 1024;

// Decodes one BMP held in the span. It borrows both the bytes and the file name, so it must not
// outlive the call that made it.
class BmpDecoder {
public:
    BmpDecoder(std::span<const std::uint8_t> data, const std::string& fileName) : data_(data), fileName_(fileName) {}

    Bitmap Decode();

private:
    // Every decoding error goes through here and throws FileOpenError, prefixed with the file name
    // and ending with a full stop.
    [[noreturn]] void fail(const std::string& what) const { throw FileOpenError(fileName_ + ": " + what + "."); }

    // Tests that offset plus size lies inside the data without computing offset + size, so huge
    // header values cannot wrap. With 100 bytes, fits(90, 20) is false because 20 > 100 - 90.
    bool fits(std::uint64_t offset, std::uint64_t size) const
    {
        return offset <= data_.size() && size <= data_.size() - offset;
    }
    // These little-endian readers have no bounds check of their own; callers must first have
    // covered the bytes with fits or with the size checks in Decode.
    std::uint32_t u16(size_t offset) const { return data_[offset] | (data_[offset + 1] << 8); }
    std::uint32_t u32(size_t offset) const
    {
        return static_cast<std::uint32_t>(data_[offset]) | (static_cast<std::uint32_t>(data_[offset + 1]) << 8) |
               (static_cast<std::uint32_t>(data_[offset + 2]) << 16) |
               (static_cast<std::uint32_t>(data_[offset + 3]) << 24);
    }
    // Reinterprets the same bits as signed, which is how a negative height, meaning top-down rows,
    // arrives.
    std::int32_t i32(size_t offset) const { return static_cast<std::int32_t>(u32(offset)); }

    void readPalette(size_t offset, std::uint32_t count, size_t entrySize);
    void readMasks(size_t offset, bool withAlpha);
    int paletteColor(std::uint32_t index) const;
    int maskedColor(std::uint32_t value) const;

    // One colour channel of a bit-field pixel: its mask, how far the field is shifted down, and
    // the largest value the shifted field can hold.
    struct Channel {
        std::uint32_t mask = 0;
        int shift = 0;
        std::uint32_t maximum = 0;
        int value(std::uint32_t pixel) const
        {
            // A zero mask gives 0 for the channel instead of dividing by zero.
            if (maximum == 0)
                return 0;
            const std::uint64_t part = (pixel & mask) >> shift;
            // Rescales the field to 0..255 with rounding. A 5-bit field (maximum 31) holding 16
            // gives (16 * 255 + 15) / 31 = 132, and a full field always gives 255.
            return static_cast<int>((part * 255 + maximum / 2) / maximum);
        }
    };
    // For mask 0x03E0 the shift is 5 and the maximum 0x1F.
    static Channel channel(std::uint32_t mask)
    {
        Channel c;
        c.mask = mask;
        if (mask != 0) {
            c.shift = std::countr_zero(mask);
            c.maximum = mask >> c.shift;
        }
        return c;
    }

    std::span<const std::uint8_t> data_;
    const std::string& fileName_;
    // Colours already packed by rgb, indexed by the pixel values of 1-, 4- and 8-bit pictures.
    std::vector<int> palette_;
    // Set for 16-bit pictures and for 32-bit bit-field ones; they stay all zero otherwise.
    Channel red_, green_, blue_;
};

// Entries are stored blue, green, red; info-header entries carry a fourth byte, which is skipped.
// The whole table is checked as a 64-bit product before any byte is read: 256 entries of 4 bytes
// need 1024 bytes from the offset.
void BmpDecoder::readPalette(size_t offset, std::uint32_t count, size_t entrySize)
{
    if (!fits(offset, static_cast<std::uint64_t>(count) * entrySize))
        fail("the colour table does not fit the file");
    palette_.clear();
    palette_.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const size_t at = offset + i * entrySize;
        palette_.push_back(rgb(data_[at + 2], data_[at + 1], data_[at]));
    }
}

// Reads the red, green and blue masks as three consecutive 32-bit words. withAlpha only widens the
// fit check to cover a fourth word.
void BmpDecoder::readMasks(size_t offset, bool withAlpha)
{
    if (!fits(offset, withAlpha ? 16 : 12))
        fail("the colour masks do not fit the file");
    red_ = channel(u32(offset));
    green_ = channel(u32(offset + 4));
    blue_ = channel(u32(offset + 8));
}

// An index past the table is reported as a damaged file rather than read as colour 0. colorsUsed
// can make the table shorter than the bit depth allows.
int BmpDecoder::paletteColor(std::uint32_t index) const
{
    if (index >= palette_.size())
        fail("colour index " + std::to_string(index) + " is beyond the colour table of " +
             std::to_string(palette_.size()) + " colours");
    return palette_[index];
}

int BmpDecoder::maskedColor(std::uint32_t value) const
{
    return rgb(red_.value(value), green_.value(value), blue_.value(value));
}

// The checks run in order from the file header to the pixel data, and no pixel byte is read until
// the last fits test has passed, so every later read stays inside the span.
Bitmap BmpDecoder::Decode()
{
    // The 14-byte file header and the 4-byte header-size field must both be present before u32(14)
    // can be read.
    if (data_.size() < kFileHeaderSize + 4)
        fail("the file is too short to be a BMP picture");
    if (data_[0] != 'B' || data_[1] != 'M')
        fail("not a BMP picture");
    const std::uint32_t pixelOffset = u32(10);
    const std::uint32_t headerSize = u32(kFileHeaderSize);
    // Accepts exactly 12 (the core header) or any size from 40 up; sizes 13 to 39 are rejected.
    if (headerSize != kCoreHeaderSize && headerSize < kInfoHeaderSize)
        fail("unknown picture header size " + std::to_string(headerSize));
    if (!fits(kFileHeaderSize, headerSize))
        fail("the picture header does not fit the file");

    std::int64_t width = 0;
    std::int64_t height = 0;
    std::uint32_t bitCount = 0;
    std::uint32_t compression = kBiRgb;
    std::uint32_t colorsUsed = 0;
    // Core headers store 16-bit unsigned sizes, so a core picture is never top-down. Info headers
    // store signed 32-bit sizes.
    const bool core = headerSize == kCoreHeaderSize;
    if (core) {
        width = u16(18);
        height = u16(20);
        bitCount = u16(24);
    } else {
        width = i32(18);
        height = i32(22);
        bitCount = u16(28);
        compression = u32(30);
        colorsUsed = u32(46);
    }

    // Height is held in 64 bits, so negating the most negative 32-bit value cannot overflow here.
    const bool topDown = height < 0;
    if (topDown)
        height = -height;
    // Zero sizes are rejected here, so the later height - 1 is never negative.
    if (width <= 0 || height <= 0)
        fail("the picture size " + std::to_string(width) + " by " + std::to_string(height) + " is not valid");
    if (width > Bitmap::MaxSide || height > Bitmap::MaxSide)
        fail("the picture size " + std::to_string(width) + " by " + std::to_string(height) +
             " is larger than " + std::to_string(Bitmap::MaxSide) + " by " + std::to_string(Bitmap::MaxSide));
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        fail("unsupported colour depth of " + std::to_string(bitCount) + " bits");
    if (compression == kBiRle8 || compression == kBiRle4)
        fail("compressed (RLE) pictures are not supported");
    const bool bitfields = compression == kBiBitfields || compression == kBiAlphaBitfields;
    if (compression != kBiRgb && !bitfields)
        fail("unsupported compression " + std::to_string(compression));
    // Masks are used only for 16- and 32-bit pixels, the two cases in the pixel loop that call
    // maskedColor.
    if (bitfields && bitCount != 16 && bitCount != 32)
        fail("colour masks need 16 or 32 bits per pixel, not " + std::to_string(bitCount));

    const size_t tableOffset = kFileHeaderSize + headerSize;
    // Paletted depths get a table of at most 2^bitCount colours. A colorsUsed of 0 means the full
    // table and larger counts are cut down, so 8 bits with colorsUsed 300 reads 256 entries.
    if (bitCount <= 8) {
        const std::uint32_t fullTable = 1u << bitCount;
        const std::uint32_t count = colorsUsed == 0 ? fullTable : std::min(colorsUsed, fullTable);
        readPalette(tableOffset, count, core ? 3 : 4);
    } else if (bitfields) {
        // Version 2 and later headers hold the masks; the plain info header is followed by them.
        if (headerSize >= kInfoHeaderSize + 12)
            readMasks(kFileHeaderSize + kInfoHeaderSize, false);
        else
            readMasks(tableOffset, compression == kBiAlphaBitfields);
    } else if (bitCount == 16) {
        // Plain 16-bit pixels are 5-5-5 with the top bit unused.
        red_ = channel(0x7C00);
        green_ = channel(0x03E0);
        blue_ = channel(0x001F);
    }

    // The pixel data must start after the headers and no later than the end of the file.
    if (pixelOffset < kFileHeaderSize + headerSize || pixelOffset > data_.size())
        fail("the pixel data offset " + std::to_string(pixelOffset) + " is not valid");
    // rowBytes counts the bytes holding one row's pixels, and stride rounds each row up to a
    // multiple of 4. For 3 pixels at 24 bits, rowBytes is 9 and stride is 12, so 3 rows need 12 *
    // 2 + 9 = 33 bytes.
    const std::uint64_t rowBytes = (static_cast<std::uint64_t>(width) * bitCount + 7) / 8;
    const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bitCount + 31) / 32 * 4;
    // The last row's padding may be missing; every pixel must be there.
    const std::uint64_t needed = stride * static_cast<std::uint64_t>(height - 1) + rowBytes;
    if (!fits(pixelOffset, needed))
        fail("the pixel data does not fit the file (" + std::to_string(needed) + " bytes needed after offset " +
             std::to_string(pixelOffset) + ", " + std::to_string(data_.size()) + " in the file)");

    // These casts are exact because both sides were checked against MaxSide above.
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    Bitmap picture(w, h, 0);
    for (int row = 0; row < h; ++row) {
        // File row 0 is the bottom row unless the picture is top-down.
        const int y = topDown ? row : h - 1 - row;
        // The stride is applied per file row, not per picture row.
        const std::uint8_t* line = data_.data() + pixelOffset + stride * static_cast<std::uint64_t>(row);
        for (int x = 0; x < w; ++x) {
            int color = 0;
            switch (bitCount) {
            case 1:
                // Bits are packed most significant first: pixel 10 reads bit 7 - 2 = 5 of byte 1.
                color = paletteColor((line[x / 8] >> (7 - x % 8)) & 1);
                break;
            case 4:
                // Even pixels are the high nibble and odd pixels the low one.
                color = paletteColor((line[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F);
                break;
            case 8:
                color = paletteColor(line[x]);
                break;
            case 16: {
                const std::uint8_t* p = line + 2 * x;
                // A 16-bit little-endian pixel word.
                color = maskedColor(p[0] | (p[1] << 8));
                break;
            }
            case 24: {
                const std::uint8_t* p = line + 3 * x;
                // Bytes are stored blue, green, red.
                color = rgb(p[2], p[1], p[0]);
                break;
            }
            // Only 32 bits can reach this branch after the depth check. Without masks, the fourth
            // byte is ignored.
            default: {
                const std::uint8_t* p = line + 4 * x;
                if (bitfields)
                    color = maskedColor(static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                                        (static_cast<std::uint32_t>(p[2]) << 16) |
                                        (static_cast<std::uint32_t>(p[3]) << 24));
                else
                    color = rgb(p[2], p[1], p[0]);
                break;
            }
            }
            // x and y always lie inside the picture here, so SetPixel never drops a pixel.
            picture.SetPixel(x, y, color);
        }
    }
    return picture;
}

// Appends low byte first, as BMP stores every field.
void putU16(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    out.push_back(static_cast<std::uint8_t>(value));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void putU32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    putU16(out, value & 0xFFFF);
    putU16(out, value >> 16);
}

}  // namespace

// -------------------------------------------------------------------------------------------------

Bitmap::Bitmap(int width, int height, int fillColor)
    : width_(checkedSide(width)), height_(checkedSide(height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), plainColor(fillColor))
{
}

// Coordinates are checked before indexing, so any values may be passed. NoColor cannot be mistaken
// for a pixel because stored pixels never exceed 0xFFFFFF.
int Bitmap::GetPixel(int x, int y) const { return contains(x, y) ? pixels_[index(x, y)] : NoColor; }

void Bitmap::SetPixel(int x, int y, int color)
{
    if (contains(x, y))
        pixels_[index(x, y)] = plainColor(color);
}

void Bitmap::Fill(int color) { std::fill(pixels_.begin(), pixels_.end(), plainColor(color)); }

// Clips in 64 bits so left + width cannot overflow. On a 4 by 8 picture, the rectangle {-5, 2, 10,
// 3} fills columns 0 to 3 (right = min(5, 4)) of rows 2 to 4.
void Bitmap::FillRect(const PixelRect& rect, int color)
{
    const int left = std::max(rect.left, 0);
    const int top = std::max(rect.top, 0);
    const int right = static_cast<int>(std::min<std::int64_t>(std::int64_t{rect.left} + rect.width, width_));
    const int bottom = static_cast<int>(std::min<std::int64_t>(std::int64_t{rect.top} + rect.height, height_));
    // This also covers negative widths or heights and rectangles wholly outside the picture.
    if (left >= right || top >= bottom)
        return;
    // Each row's run is contiguous in pixels_, so one fill per row suffices; index(right, y) is
    // one past the run's last pixel.
    for (int y = top; y < bottom; ++y)
        std::fill(pixels_.begin() + index(left, y), pixels_.begin() + index(right, y), plainColor(color));
}

// The new picture is built first and the old one is copied into its top-left corner, clipped to
// whichever is smaller. If the constructor throws, this picture is unchanged.
void Bitmap::SetSize(int width, int height, int fillColor)
{
    Bitmap resized(width, height, fillColor);
    resized.CopyRect(*this, {0, 0, width_, height_}, 0, 0);
    *this = std::move(resized);
}

// The scaled picture takes the constructor's White default, which is what an empty source returns.
Bitmap Bitmap::Scaled(int width, int height) const
{
    Bitmap scaled(width, height);
    if (IsEmpty())
        return scaled;
    // Source coordinate of the pixel whose centre lies under the centre of the new pixel.
    auto nearest = [](int target, int targetSize, int sourceSize) {
        // floor((2t + 1) * source / (2 * target)) in 64 bits, always below sourceSize. Scaling 3
        // pixels to 2 maps target 0 to 3 / 4 = 0 and target 1 to 9 / 4 = 2.
        return static_cast<int>((2 * std::int64_t{target} + 1) * sourceSize / (2 * std::int64_t{targetSize}));
    };
    for (int y = 0; y < scaled.height_; ++y) {
        const int sy = nearest(y, scaled.height_, height_);
        for (int x = 0; x < scaled.width_; ++x)
            scaled.pixels_[scaled.index(x, y)] = pixels_[index(nearest(x, scaled.width_, width_), sy)];
    }
    return scaled;
}

// A self-copy first takes a full copy, so overlapping source and destination rows read the old
// pixels.
void Bitmap::copyRect(const Bitmap& source, const PixelRect& from, int x, int y, bool transparent, int transparentColor)
{
    if (&source == this) {
        const Bitmap copy = source;
        copyRect(copy, from, x, y, transparent, transparentColor);
        return;
    }
    // Clip the source rectangle to the source, moving the destination along with it, then clip the
    // destination to this picture, moving the source along with it. 64-bit so that no sum overflows.
    std::int64_t sx = from.left, sy = from.top, w = from.width, h = from.height;
    std::int64_t dx = x, dy = y;
    // Moves a start that is below 0 up to 0, moving the other start and shrinking the size by the
    // same amount, then cuts the size to what remains before limit. sx = -3, dx = 10, w = 8
    // becomes sx 0, dx 13, w 5.
    auto clip = [](std::int64_t& a, std::int64_t& b, std::int64_t& size, std::int64_t limit) {
        if (a < 0) {
            size += a;
            b -= a;
            a = 0;
        }
        size = std::min(size, limit - a);
    };
    // The source is clipped first, then the destination; each step shifts the other start too, so
    // the two stay aligned.
    clip(sx, dx, w, source.width_);
    clip(sy, dy, h, source.height_);
    clip(dx, sx, w, width_);
    clip(dy, sy, h, height_);
    // A size of zero or below from any clip means nothing overlaps.
    if (w <= 0 || h <= 0)
        return;
    // The key is masked like stored pixels, so a key with a top byte still matches.
    const int color = plainColor(transparentColor);
    for (std::int64_t row = 0; row < h; ++row) {
        const int* in = source.pixels_.data() + source.index(static_cast<int>(sx), static_cast<int>(sy + row));
        int* out = pixels_.data() + index(static_cast<int>(dx), static_cast<int>(dy + row));
        if (!transparent) {
            std::copy(in, in + w, out);
            continue;
        }
        for (std::int64_t i = 0; i < w; ++i)
            if (in[i] != color)
                out[i] = in[i];
    }
}

void Bitmap::CopyRect(const Bitmap& source, const PixelRect& from, int x, int y)
{
    copyRect(source, from, x, y, false, 0);
}

void Bitmap::CopyRectTransparent(const Bitmap& source, const PixelRect& from, int x, int y, int transparentColor)
{
    copyRect(source, from, x, y, true, transparentColor);
}

void Bitmap::Draw(const Bitmap& source, int x, int y)
{
    copyRect(source, {0, 0, source.width_, source.height_}, x, y, false, 0);
}

void Bitmap::DrawTransparent(const Bitmap& source, int x, int y, int transparentColor)
{
    copyRect(source, {0, 0, source.width_, source.height_}, x, y, true, transparentColor);
}

// The brush fills the whole rectangle, then the pen paints a one-pixel frame over its edges;
// FillRect does all the clipping.
void Bitmap::DrawRectangle(const PixelRect& rect, int penColor, int brushColor)
{
    if (rect.width <= 0 || rect.height <= 0)
        return;
    FillRect(rect, brushColor);
    const std::int64_t right = std::int64_t{rect.left} + rect.width - 1;
    const std::int64_t bottom = std::int64_t{rect.top} + rect.height - 1;
    FillRect({rect.left, rect.top, rect.width, 1}, penColor);
    FillRect({rect.left, rect.top, 1, rect.height}, penColor);
    // No picture has pixels beyond MaxSide, and this check also keeps the cast to int exact.
    if (bottom <= MaxSide)
        FillRect({rect.left, static_cast<int>(bottom), rect.width, 1}, penColor);
    if (right <= MaxSide)
        FillRect({static_cast<int>(right), rect.top, 1, rect.height}, penColor);
}

void Bitmap::DrawLine(int x0, int y0, int x1, int y1, int penColor)
{
    // Bresenham's walk, stopping one step short of the end point.
    const std::int64_t dx = std::abs(std::int64_t{x1} - x0);
    // dy is kept negative, as in the error form of the walk; the error starts at dx + dy, and each
    // step moves x, y or both.
    const std::int64_t dy = -std::abs(std::int64_t{y1} - y0);
    const int stepX = x0 < x1 ? 1 : -1;
    const int stepY = y0 < y1 ? 1 : -1;
    std::int64_t error = dx + dy;
    std::int64_t x = x0, y = y0;
    // The loop ends on reaching (x1, y1) before plotting it, so a line from a point to itself
    // draws nothing. Points off the picture are stepped through but not drawn.
    while (x != x1 || y != y1) {
        if (x >= 0 && y >= 0 && x < width_ && y < height_)
            pixels_[index(static_cast<int>(x), static_cast<int>(y))] = plainColor(penColor);
        const std::int64_t doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x += stepX;
        }
        if (doubled <= dx) {
            error += dx;
            y += stepY;
        }
    }
}

// Paints everything 4-connected to (x, y) that is not borderColor.
void Bitmap::FloodFillToBorder(int x, int y, int borderColor, int fillColor)
{
    FloodFill(x, y, borderColor, FloodMode::Border, fillColor);
}

void Bitmap::CopyPicture(const Bitmap& source, const PixelRect& from, int x, int y)
{
    copyRect(source, from, x, y, false, 0);
}

// White source pixels are skipped, leaving this picture's pixels there.
void Bitmap::CopyPictureKeyed(const Bitmap& source, const PixelRect& from, int x, int y)
{
    copyRect(source, from, x, y, true, White);
}

void Bitmap::FloodFill(int x, int y, int color, FloodMode mode, int fillColor)
{
    if (!contains(x, y))
        return;
    const int target = plainColor(color);
    const int paint = plainColor(fillColor);
    if (mode == FloodMode::Surface && paint == target)
        return;  // the area already has the fill colour
    // The area is painted with a mark no stored pixel can hold (pixels never keep a top byte), so a
    // fill colour that itself belongs to the area never loops; the marks become the fill colour at
    // the end, within the rows and columns the fill reached.
    constexpr int kMark = 0x01000000;
    int* const pixels = pixels_.data();
    const int width = width_;
    auto inArea = [&](int at) {
        const int pixel = pixels[at];
        // A mark is never the border colour, so Border mode must exclude marks explicitly. In
        // Surface mode target is a 24-bit colour and never equals the mark.
        return mode == FloodMode::Surface ? pixel == target : (pixel != target && pixel != kMark);
    };
    // A bounding box of every painted run, so the final pass scans only that box.
    int top = y, bottom = y, leftmost = x, rightmost = x;
    // Scan-line fill: each start point paints its whole run of the row, then queues the runs above and below.
    std::vector<std::pair<int, int>> pending{{x, y}};
    while (!pending.empty()) {
        const auto [sx, sy] = pending.back();
        pending.pop_back();
        const int row = sy * width;
        // A queued start point may have been painted by another run after it was queued.
        if (!inArea(row + sx))
            continue;
        int left = sx;
        while (left > 0 && inArea(row + left - 1))
            --left;
        int right = sx;
        while (right + 1 < width && inArea(row + right + 1))
            ++right;
        std::fill(pixels + row + left, pixels + row + right + 1, kMark);
        top = std::min(top, sy);
        bottom = std::max(bottom, sy);
        leftmost = std::min(leftmost, left);
        rightmost = std::max(rightmost, right);
        // For each neighbour row, one start point is queued per maximal run of area pixels under
        // left..right. Over a span 0..9 where columns 2-4 and 7-8 are in the area, (2, ny) and (7,
        // ny) are queued.
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= height_)
                continue;
            const int neighbourRow = ny * width;
            bool inRun = false;
            for (int px = left; px <= right; ++px) {
                const bool inside = inArea(neighbourRow + px);
                if (inside && !inRun)
                    pending.emplace_back(px, ny);
                inRun = inside;
            }
        }
    }
    // Every mark lies within the box because each painted run widened it. A fill that painted rows
    // 3 to 5 between columns 1 and 6 scans only that 3 by 6 block.
    for (int py = top; py <= bottom; ++py)
        for (int px = leftmost; px <= rightmost; ++px)
            if (pixels[py * width + px] == kMark)
                pixels[py * width + px] = paint;
}

// -------------------------------------------------------------------------------------------------

Bitmap Bitmap::LoadFromMemory(std::span<const std::uint8_t> data, const std::string& fileName)
{
    // The decoder lives only for this call, which matches its borrowed span and name.
    return BmpDecoder(data, fileName).Decode();
}

Bitmap Bitmap::LoadFromFile(const std::string& fileName)
{
    RegularFile in(fileName);
    // The size is checked before allocating, so an oversized file fails without reserving memory.
    // The limit is 1 GiB plus 64 KiB.
    if (in.Size() > kMaxFileSize)
        throw FileOpenError(fileName + ": the file is too large to be a picture.");
    std::vector<std::uint8_t> data(static_cast<size_t>(in.Size()));
    // Any short read is reported as an error rather than decoded as a truncated picture.
    if (in.Read(reinterpret_cast<char*>(data.data()), data.size()) != data.size())
        throw FileOpenError(fileName + ": cannot read the file.");
    return LoadFromMemory(data, fileName);
}

std::vector<std::uint8_t> Bitmap::EncodeBmp() const
{
    if (IsEmpty())
        throw std::logic_error("an empty picture cannot be stored as a BMP file");
    // Rows of 3-byte pixels padded to a multiple of 4: width 5 gives 15 bytes, padded to a stride
    // of 16.
    const std::uint32_t stride = (static_cast<std::uint32_t>(width_) * 3 + 3) / 4 * 4;
    const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(height_);
    // Pixels start right after the 14-byte file header and the 40-byte info header, at byte 54; no
    // colour table is written.
    const std::uint32_t offset = kFileHeaderSize + kInfoHeaderSize;
    std::vector<std::uint8_t> out;
    out.reserve(offset + imageSize);
    out.push_back('B');
    out.push_back('M');
    // The file size, then the two reserved 16-bit fields written as one zero word, then the pixel
    // offset.
    putU32(out, offset + imageSize);
    putU32(out, 0);
    putU32(out, offset);
    // The info header: its size, width, height, one plane, 24 bits, no compression, image size,
    // resolution, then zero colours used and zero important.
    putU32(out, kInfoHeaderSize);
    putU32(out, static_cast<std::uint32_t>(width_));
    putU32(out, static_cast<std::uint32_t>(height_));  // positive: rows stored bottom-up
    putU16(out, 1);
    putU16(out, 24);
    putU32(out, kBiRgb);
    putU32(out, imageSize);
    putU32(out, 2835);  // 72 dots per inch, as pixels per metre
    putU32(out, 2835);
    putU32(out, 0);
    putU32(out, 0);
    // The bottom row comes first, and each pixel is written as blue, green, red, since colour bits
    // 16-23 are blue.
    for (int y = height_ - 1; y >= 0; --y) {
        for (int x = 0; x < width_; ++x) {
            const int color = pixels_[index(x, y)];
            out.push_back(static_cast<std::uint8_t>(color >> 16));
            out.push_back(static_cast<std::uint8_t>(color >> 8));
            out.push_back(static_cast<std::uint8_t>(color));
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(width_) * 3; pad < stride; ++pad)
            out.push_back(0);
    }
    return out;
}

void Bitmap::SaveToFile(const std::string& fileName) const
{
    // Checked here so an empty picture raises FileWriteError rather than EncodeBmp's
    // std::logic_error.
    if (IsEmpty())
        throw FileWriteError(fileName + ": cannot write an empty picture.");
    const std::vector<std::uint8_t> bytes = EncodeBmp();
    const std::string temporary = fileName + ".tmp";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out)
        throw FileWriteError(fileName + ": cannot write the file.");
    // Each later step runs even after an earlier one fails, so the stream is always closed. fsync
    // pushes the data to disk before the rename replaces the target.
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    ok = (std::fflush(out) == 0) && ok;
    ok = (::fsync(fileno(out)) == 0) && ok;
    ok = (std::fclose(out) == 0) && ok;
    // The temporary file is removed on any failure, including a failed rename.
    if (!ok || std::rename(temporary.c_str(), fileName.c_str()) != 0) {
        std::remove(temporary.c_str());
        throw FileWriteError(fileName + ": cannot write the file.");
    }
}

// -------------------------------------------------------------------------------------------------

void WritePictureLines(LineWriter& writer, const Bitmap& picture)
{
    // Height comes before width, matching ReadPictureLines; the pixels follow in Pixels() order.
    writer.Int(picture.Height());
    writer.Int(picture.Width());
    for (int color : picture.Pixels())
        writer.Int(color);
}

Bitmap ReadPictureLines(LineReader& reader)
{
    const int height = reader.Int();
    const int width = reader.Int();
    // Sizes are checked first so that bad input is reported through the reader and the 64-bit
    // product below cannot overflow.
    if (height < 0 || width < 0 || height > Bitmap::MaxSide || width > Bitmap::MaxSide)
        reader.Fail("picture size " + std::to_string(width) + " by " + std::to_string(height) + " is not valid");
    // The pixel count is compared with the lines left before any pixel is allocated; a 3 by 2
    // picture needs 6 more lines.
    if (!reader.HasLines(static_cast<std::int64_t>(height) * width))
        reader.Fail("the picture's " + std::to_string(static_cast<std::int64_t>(height) * width) +
                    " pixels do not fit the lines left");
    Bitmap picture(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.SetPixel(x, y, reader.Int());
    return picture;
}
