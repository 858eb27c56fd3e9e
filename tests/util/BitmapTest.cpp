/*
 * Tests the Bitmap picture class through its public methods: the size limits, pixel access outside
 * the picture, BMP saving and loading, clipped rectangle copies, transparent drawing, both
 * flood-fill modes, scaling and resizing, and the text-line record form. Expected pictures come
 * from pixel lists (fromPixels) or character rows (picture). buildBmp assembles BMP files byte by
 * byte from a BmpParts description, so the loader can be fed each stored format and each kind of
 * damage. smallBmp gives the valid base that the damage cases alter, and referenceCopy recomputes
 * a clipped copy pixel by pixel as the yardstick for CopyRect.
 */
#include "util/Bitmap.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/TestSupport.h"
#include "util/Errors.h"
#include "util/LineRecord.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Colours hold red in the low byte and blue in the third, so kRed is 0x0000FF; buildBmp writes
// table entries to disk blue byte first.
constexpr int kRed = 0x0000FF;
constexpr int kGreen = 0x00FF00;
constexpr int kBlue = 0xFF0000;
constexpr int kWhite = 0xFFFFFF;
constexpr int kBlack = 0x000000;

// A picture drawn as text rows, one character a pixel.
Bitmap picture(const std::vector<std::string>& rows, const std::map<char, int>& colors)
{
    // The width is taken from the first row, so rows must be non-empty and of equal length;
    // colors.at throws on a character with no colour.
    Bitmap result(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
    for (int y = 0; y < result.Height(); ++y)
        for (int x = 0; x < result.Width(); ++x)
            result.SetPixel(x, y, colors.at(rows[y][x]));
    return result;
}

// Entry i lands at x = i % width, y = i / width, so with width 3 entry 4 is (1, 1); the list must
// hold width * height entries.
Bitmap fromPixels(int width, int height, const std::vector<int>& topRowFirst)
{
    Bitmap result(width, height);
    for (int i = 0; i < width * height; ++i)
        result.SetPixel(i % width, i / width, topRowFirst[i]);
    return result;
}

// Little-endian: the low byte goes first and any bits above the 16th are dropped.
void putU16(Bytes& out, size_t at, std::uint32_t value)
{
    out[at] = static_cast<std::uint8_t>(value);
    out[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void putU32(Bytes& out, size_t at, std::uint32_t value)
{
    // A 32-bit value is written as two 16-bit halves, low half first.
    putU16(out, at, value & 0xFFFF);
    putU16(out, at + 2, value >> 16);
}

// The parts of a hand-built BMP file. Rows are given in file order, without padding.
struct BmpParts {
    // Width and height are cast to 32 or 16 bits unchanged, so a negative height is stored as its
    // two's-complement bits.
    int width = 0;
    int height = 0;  // negative: top-down
    // Bits per pixel; it also sets the row stride and, for the old header, the size of the colour
    // table.
    int bitCount = 24;
    // The tests use 0 for plain pixels and 3 for cases that supply bit masks.
    std::uint32_t compression = 0;
    std::vector<int> palette;  // game colours; the colour count field is its size
    // Written after the 40-byte header, or into the header itself at offset 40 when the header is
    // 52 bytes or longer.
    std::vector<std::uint32_t> masks;
    std::vector<Bytes> rows;
    // 12 selects the old header with 16-bit size fields and three-byte colours; 40 is the default;
    // 124 exercises a header that carries the masks.
    std::uint32_t headerSize = 40;
};

Bytes buildBmp(const BmpParts& parts)
{
    const bool core = parts.headerSize == 12;
    Bytes header(parts.headerSize, 0);
    putU32(header, 0, parts.headerSize);
    if (core) {
        putU16(header, 4, static_cast<std::uint32_t>(parts.width));
        putU16(header, 6, static_cast<std::uint32_t>(parts.height));
        putU16(header, 8, 1);
        putU16(header, 10, static_cast<std::uint32_t>(parts.bitCount));
    } else {
        putU32(header, 4, static_cast<std::uint32_t>(parts.width));
        putU32(header, 8, static_cast<std::uint32_t>(parts.height));
        putU16(header, 12, 1);
        putU16(header, 14, static_cast<std::uint32_t>(parts.bitCount));
        putU32(header, 16, parts.compression);
        // The colour count is the palette's own size, so a short table is declared as short and
        // the loader must cope with it.
        putU32(header, 32, static_cast<std::uint32_t>(parts.palette.size()));
    }
    Bytes tables;
    // A header of 52 bytes or more has room for the masks at offset 40; smaller headers get them
    // as separate 4-byte words placed before the colour table.
    if (parts.headerSize >= 52) {
        for (size_t i = 0; i < parts.masks.size(); ++i)
            putU32(header, 40 + 4 * i, parts.masks[i]);
    } else {
        for (std::uint32_t mask : parts.masks)
            for (int shift = 0; shift < 32; shift += 8)
                tables.push_back(static_cast<std::uint8_t>(mask >> shift));
    }
    std::vector<int> palette = parts.palette;
    if (core)
        palette.resize(size_t{1} << parts.bitCount, 0);  // the old header always holds the full table
    // Each entry is written blue, green, red, plus a zero fourth byte except in the old header.
    for (int color : palette) {
        tables.push_back(static_cast<std::uint8_t>(color >> 16));
        tables.push_back(static_cast<std::uint8_t>(color >> 8));
        tables.push_back(static_cast<std::uint8_t>(color));
        if (!core)
            tables.push_back(0);
    }
    Bytes file(14, 0);
    file[0] = 'B';
    file[1] = 'M';
    // The pixel data starts right after the tables; for the default 24-bit picture with no palette
    // that is 14 + 40 + 0 = 54.
    putU32(file, 10, static_cast<std::uint32_t>(14 + header.size() + tables.size()));
    // Byte by byte: GCC 12's array-bounds check misreads a range insert into this vector.
    for (std::uint8_t byte : header)
        file.push_back(byte);
    for (std::uint8_t byte : tables)
        file.push_back(byte);
    // Rows are padded to whole 4-byte words: 3 pixels at 24 bits give (72 + 31) / 32 * 4 = 12
    // bytes.
    const size_t stride = (static_cast<size_t>(parts.width) * parts.bitCount + 31) / 32 * 4;
    // Each row is copied, so resize pads it with zeros to the stride, or cuts a longer row down,
    // without touching parts.
    for (Bytes row : parts.rows) {
        row.resize(stride, 0);
        for (std::uint8_t byte : row)
            file.push_back(byte);
    }
    // The file size at offset 2 can only be written once every byte is in place.
    putU32(file, 2, static_cast<std::uint32_t>(file.size()));
    return file;
}

// A valid 24-bit picture of 3 by 2 pixels: the base of the damaged files.
Bytes smallBmp()
{
    // Rows are in file order and the height is positive, so the first row is the bottom one (all
    // black) and the second is the top (red, green, blue); the file is 54 + 2 * 12 = 78 bytes.
    BmpParts parts;
    parts.width = 3;
    parts.height = 2;
    parts.rows = {{0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 255, 0, 255, 0, 255, 0, 0}};
    return buildBmp(parts);
}

// Every destination pixel that a clipped rectangle copy must write, found the slow way.
Bitmap referenceCopy(Bitmap target, const Bitmap& source, const PixelRect& from, int x, int y)
{
    // Walks every target pixel and maps it back to sx = from.left + dx - x, copying only when that
    // point lies in both the rectangle and the source.
    for (int dy = 0; dy < target.Height(); ++dy)
        for (int dx = 0; dx < target.Width(); ++dx) {
            // 64-bit sums keep the cases with INT_MIN and INT_MAX from overflowing here, so the
            // reference stays right where CopyRect's own arithmetic is under test.
            const std::int64_t sx = std::int64_t{from.left} + dx - x;
            const std::int64_t sy = std::int64_t{from.top} + dy - y;
            const bool inRect = sx >= from.left && sy >= from.top && sx < std::int64_t{from.left} + from.width &&
                                sy < std::int64_t{from.top} + from.height;
            if (inRect && sx >= 0 && sy >= 0 && sx < source.Width() && sy < source.Height())
                target.SetPixel(dx, dy, source.GetPixel(static_cast<int>(sx), static_cast<int>(sy)));
        }
    return target;
}

}  // namespace

TEST(BitmapTest, PixelsOutsideThePictureAndTheTopByte)
{
    Bitmap bitmap(2, 3, 0x123456);
    EXPECT_EQ(bitmap.Width(), 2);
    EXPECT_EQ(bitmap.Height(), 3);
    EXPECT_FALSE(bitmap.IsEmpty());
    EXPECT_TRUE(Bitmap().IsEmpty());
    EXPECT_TRUE(Bitmap(4, 0).IsEmpty());
    // A negative side gives an empty picture rather than an exception; only a side over MaxSide
    // throws.
    EXPECT_EQ(Bitmap(-1, 5).Width(), 0);
    EXPECT_THROW(Bitmap(Bitmap::MaxSide + 1, 1), std::length_error);

    // Reads outside the picture give NoColor and writes there are dropped, including the extreme
    // pair INT_MIN, INT_MAX, so the picture must come out unchanged.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {2, 0}, {0, 3}, {INT_MIN, INT_MAX}}) {
        EXPECT_EQ(bitmap.GetPixel(x, y), Bitmap::NoColor);
        bitmap.SetPixel(x, y, kRed);
    }
    EXPECT_EQ(bitmap, Bitmap(2, 3, 0x123456));

    // The top byte is dropped when a pixel is stored: 0x7FABCDEF reads back as 0xABCDEF; Fill does
    // the same.
    bitmap.SetPixel(1, 2, 0x7FABCDEF);
    EXPECT_EQ(bitmap.GetPixel(1, 2), 0xABCDEF);
    bitmap.Fill(static_cast<int>(0xFF000000u) | kGreen);
    EXPECT_EQ(bitmap.GetPixel(0, 0), kGreen);
}

TEST(BitmapTest, SavesAndLoadsOddWidthAt24Bits)
{
    TempFolder folder;
    const std::string file = folder.Path() + "/odd.bmp";
    const Bitmap original = fromPixels(3, 2, {kRed, kGreen, kBlue, 0x123456, kWhite, kBlack});
    original.SaveToFile(file);

    // 54 bytes of headers plus two rows of 9 pixel bytes padded to 12 give 78.
    EXPECT_EQ(std::filesystem::file_size(file), 54u + 2 * 12);  // rows of 9 bytes padded to 12
    // No file with a .tmp suffix may be left beside the saved picture.
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
    EXPECT_EQ(Bitmap::LoadFromFile(file), original);

    // Saving again replaces the file.
    const Bitmap other(5, 1, kBlue);
    // A second save must replace the picture of another size already at that path.
    other.SaveToFile(file);
    EXPECT_EQ(Bitmap::LoadFromFile(file), other);
}

TEST(BitmapTest, FileErrorsNameTheFile)
{
    TempFolder folder;
    const std::string missing = folder.Path() + "/none/picture.bmp";
    try {
        // The folder "none" is never made, so the save must fail with a FileWriteError naming the
        // full path.
        Bitmap(2, 2).SaveToFile(missing);
        FAIL() << "saving into a missing folder was accepted";
    } catch (const FileWriteError& error) {
        EXPECT_NE(std::string(error.what()).find(missing), std::string::npos) << error.what();
    }
    // An empty picture cannot be saved.
    EXPECT_THROW(Bitmap().SaveToFile(folder.Path() + "/empty.bmp"), FileWriteError);
    try {
        Bitmap::LoadFromFile(missing);
        FAIL() << "a missing file was loaded";
    } catch (const FileOpenError& error) {
        EXPECT_NE(std::string(error.what()).find(missing), std::string::npos) << error.what();
    }
}

TEST(BitmapTest, LoadsTheStoredFormats)
{
    // 0x84 is 132 in the red byte; it is the widened value of the 5-bit red field in the 5-5-5
    // case below.
    const int dim = 0x000084;  // red 16 of 31 (or 32 of 63) widens to 132
    struct Case {
        const char* name;
        BmpParts parts;
        int width;
        std::vector<int> expected;  // top row first
    };
    // Rows in each case are bottom row first unless the height is negative. In the 1-bit case the
    // first pixel is the byte's top bit: 0x7F, 0x80 gives 0, eight 1s, then 0, i.e. black, eight
    // whites, black. In the 4-bit case the high nibble comes first: 0x22, 0x00 gives indices 2, 2,
    // 0. In 5-5-5, the bottom-row word 0x4000 has red 16 and nothing else, hence dim.
    const std::vector<Case> cases = {
        {"1-bit, bits across two bytes",
         {10, 2, 1, 0, {kBlack, kWhite}, {}, {{0x7F, 0x80}, {0xA0, 0x40}}},
         10,
         {kWhite, kBlack, kWhite, kBlack, kBlack, kBlack, kBlack, kBlack, kBlack, kWhite,  //
          kBlack, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kWhite, kBlack}},
        {"4-bit, short colour table",
         {3, 2, 4, 0, {kRed, kGreen, kBlue}, {}, {{0x22, 0x00}, {0x01, 0x20}}},
         3,
         {kRed, kGreen, kBlue, kBlue, kBlue, kRed}},
        {"8-bit, top-down",
         {3, -2, 8, 0, {0x123456, 0xABCDEF}, {}, {{0, 1, 1}, {1, 0, 0}}},
         3,
         {0x123456, 0xABCDEF, 0xABCDEF, 0xABCDEF, 0x123456, 0x123456}},
        {"8-bit, old header with three-byte colours",
         {2, 1, 8, 0, {0x010203, 0x040506}, {}, {{1, 0}}, 12},
         2,
         {0x040506, 0x010203}},
        {"16-bit 5-5-5",
         {3, 2, 16, 0, {}, {}, {{0xFF, 0x7F, 0x00, 0x40, 0, 0}, {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00}}},
         3,
         {kRed, kGreen, kBlue, kWhite, dim, kBlack}},
        {"16-bit 5-6-5 bit fields",
         {3, 2, 16, 3, {}, {0xF800, 0x07E0, 0x001F},
          {{0xFF, 0xFF, 0x00, 0x04, 0, 0}, {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00}}},
         3,
         {kRed, kGreen, kBlue, kWhite, 0x008200, kBlack}},
        {"24-bit, top-down",
         {3, -2, 24, 0, {}, {}, {{0, 0, 255, 0, 255, 0, 255, 0, 0}, {0x12, 0x34, 0x56, 0, 0, 0, 255, 255, 255}}},
         3,
         {kRed, kGreen, kBlue, 0x123456, kBlack, kWhite}},
        {"32-bit, fourth byte ignored",
         {2, 2, 32, 0, {}, {}, {{0x12, 0x34, 0x56, 0x80, 0, 0, 0, 0xFF}, {0, 0, 255, 0, 255, 255, 255, 0x7F}}},
         2,
         {kRed, kWhite, 0x123456, kBlack}},
        {"32-bit bit fields, red first",
         {2, 1, 32, 3, {}, {0x000000FF, 0x0000FF00, 0x00FF0000}, {{255, 0, 0, 0, 0x12, 0x34, 0x56, 0}}},
         2,
         {kRed, 0x563412}},
        {"32-bit bit fields in a version 5 header",
         {1, -1, 32, 3, {}, {0x00FF0000, 0x0000FF00, 0x000000FF}, {{0x56, 0x34, 0x12, 0}}, 124},
         1,
         {0x563412}},
    };
    // SCOPED_TRACE puts the case name on any failure inside this iteration.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bitmap loaded = Bitmap::LoadFromMemory(buildBmp(c.parts), "case.bmp");
        // The height is not stored in the case; it follows from the pixel count, e.g. 20 pixels of
        // width 10 give 2 rows.
        const int height = static_cast<int>(c.expected.size()) / c.width;
        EXPECT_EQ(loaded, fromPixels(c.width, height, c.expected));
    }
}

TEST(BitmapTest, DamagedFilesAreRefusedWithTheFileNamed)
{
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
        const char* says;
    };
    // Each helper returns a damage function that captures the offset and value by copy. Offsets
    // used below: 10 pixel data start, 14 header size, 18 width, 22 height, 28 bit count, 30
    // compression.
    auto setU32 = [](size_t at, std::uint32_t value) { return [=](Bytes& b) { putU32(b, at, value); }; };
    auto setU16 = [](size_t at, std::uint32_t value) { return [=](Bytes& b) { putU16(b, at, value); }; };
    // Each case changes one thing in the valid smallBmp and names a phrase the error must contain.
    // Setting 8 bits with no table, or 16 bits with masks after cutting the file to 60 bytes,
    // leaves the declared tables running past the end.
    const std::vector<Case> cases = {
        {"short header", [](Bytes& b) { b.resize(16); }, "too short"},
        {"empty file", [](Bytes& b) { b.clear(); }, "too short"},
        {"wrong signature", [](Bytes& b) { b[0] = 'P'; }, "not a BMP"},
        {"unknown header size", setU32(14, 20), "header size"},
        {"header longer than the file", setU32(14, 124), "header does not fit"},
        {"width 0", setU32(18, 0), "is not valid"},
        {"negative width", setU32(18, static_cast<std::uint32_t>(-3)), "is not valid"},
        {"height 0", setU32(22, 0), "is not valid"},
        {"width too large", setU32(18, Bitmap::MaxSide + 1), "larger than"},
        {"lowest negative height", setU32(22, 0x80000000u), "larger than"},
        {"largest size, little data", [](Bytes& b) { putU32(b, 18, Bitmap::MaxSide); putU32(b, 22, Bitmap::MaxSide); },
         "does not fit"},
        {"odd depth", setU16(28, 7), "colour depth"},
        {"8-bit run lengths", setU32(30, 1), "RLE"},
        {"4-bit run lengths", setU32(30, 2), "RLE"},
        {"unknown compression", setU32(30, 4), "compression"},
        {"masks on 24 bits", setU32(30, 3), "masks"},
        {"pixel data cut short", [](Bytes& b) { b.erase(b.end() - 4, b.end()); }, "does not fit"},
        {"pixel offset past the end", setU32(10, 1000), "offset"},
        {"pixel offset inside the header", setU32(10, 20), "offset"},
        {"full colour table missing", [](Bytes& b) { putU16(b, 28, 8); }, "colour table does not fit"},
        {"masks missing", [](Bytes& b) { putU16(b, 28, 16); putU32(b, 30, 3); b.resize(60); }, "masks do not fit"},
    };
    // Every damaged copy starts from a fresh smallBmp, so the cases do not add up.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes bytes = smallBmp();
        c.damage(bytes);
        try {
            Bitmap::LoadFromMemory(bytes, "art/damaged.bmp");
            ADD_FAILURE() << "accepted";
        } catch (const FileOpenError& error) {
            const std::string message = error.what();
            // rfind with position 0 finds the prefix only at the start, so the message must begin
            // with the name passed in and ": ".
            EXPECT_EQ(message.rfind("art/damaged.bmp: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.says), std::string::npos) << message;
        }
    }

    // A colour index beyond a short table.
    BmpParts parts{3, 1, 8, 0, {kRed, kGreen}, {}, {{0, 1, 5}}};
    try {
        Bitmap::LoadFromMemory(buildBmp(parts), "art/index.bmp");
        ADD_FAILURE() << "accepted";
    } catch (const FileOpenError& error) {
        // Index 5 is read from the third pixel of the only row, against a table declared with 2
        // colours.
        EXPECT_STREQ(error.what(), "art/index.bmp: colour index 5 is beyond the colour table of 2 colours.");
    }

    // Only the last row's padding may be missing.
    Bytes unpadded = smallBmp();
    // The last 3 bytes are the final row's padding (9 pixel bytes in a 12-byte row); loading must
    // still give the same picture.
    unpadded.erase(unpadded.end() - 3, unpadded.end());
    EXPECT_EQ(Bitmap::LoadFromMemory(unpadded, "a.bmp"), Bitmap::LoadFromMemory(smallBmp(), "a.bmp"));
}

TEST(BitmapTest, CopyRectIsClippedToBothPictures)
{
    // Source pixel (x, y) holds 3 * y + x + 1, so every copied value shows where it came from.
    Bitmap source(3, 3);
    for (int i = 0; i < 9; ++i)
        source.SetPixel(i % 3, i / 3, i + 1);
    const Bitmap target(4, 4, 0);

    Bitmap copied = target;
    // Placed at (2, 2) in a 4 by 4 target, only the source's top-left 2 by 2 block fits: 1, 2 over
    // 4, 5.
    copied.CopyRect(source, {0, 0, 3, 3}, 2, 2);
    EXPECT_EQ(copied, fromPixels(4, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0, 0, 4, 5}));

    struct Case {
        PixelRect from;
        int x, y;
    };
    // The cases cover a negative destination, a rectangle starting off the source, one wider than
    // the source, a destination past the edge, a rectangle wholly outside, a negative width, and
    // extreme values whose sums overflow int.
    const std::vector<Case> cases = {
        {{0, 0, 3, 3}, -1, -1}, {{-1, -1, 3, 3}, 0, 0},           {{1, 1, 5, 5}, 1, 0},
        {{0, 0, 3, 3}, 4, 0},   {{5, 5, 2, 2}, 0, 0},             {{0, 0, -2, 3}, 0, 0},
        {{2, 0, 1, 3}, 3, 1},   {{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, INT_MAX, 0},
        {{0, 0, INT_MAX, INT_MAX}, INT_MIN, INT_MIN}, {{1, 0, INT_MAX, INT_MAX}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.left << "," << c.from.top << " " << c.from.width << "x"
                                        << c.from.height << " to " << c.x << "," << c.y);
        Bitmap result = target;
        result.CopyRect(source, c.from, c.x, c.y);
        EXPECT_EQ(result, referenceCopy(target, source, c.from, c.x, c.y));
    }

    // A copy within one picture reads the pixels as they were before it.
    Bitmap row = fromPixels(4, 1, {1, 2, 3, 4});
    // Copying a row one place right onto itself must read the old pixels, giving 1, 1, 2, 3 rather
    // than 1, 1, 1, 1.
    row.CopyRect(row, {0, 0, 3, 1}, 1, 0);
    EXPECT_EQ(row, fromPixels(4, 1, {1, 1, 2, 3}));
}

TEST(BitmapTest, TransparentDrawingSkipsOneColour)
{
    const std::map<char, int> colors{{'.', kWhite}, {'r', kRed}, {'b', kBlue}};
    const Bitmap cell = picture({".r", "r."}, colors);
    Bitmap target = picture({"bbb", "bbb"}, colors);
    target.DrawTransparent(cell, 1, 0, static_cast<int>(0xFF000000u) | kWhite);  // top byte ignored
    EXPECT_EQ(target, picture({"bbr", "brb"}, colors));

    Bitmap strip = picture({"rr..", "r..r"}, colors);
    target = picture({"bbb", "bbb"}, colors);
    // Columns 2 and 3 of the strip are ".." over ".r", so only the red at (1, 1) is drawn and
    // white is skipped.
    target.CopyRectTransparent(strip, {2, 0, 2, 2}, 0, 0, kWhite);
    EXPECT_EQ(target, picture({"bbb", "brb"}, colors));
    // Draw copies white too: the cell's top-left white lands at (2, 1), and the rest falls
    // outside.
    target.Draw(cell, 2, 1);
    EXPECT_EQ(target, picture({"bbb", "br."}, colors));
}

TEST(BitmapTest, FloodFillBothModes)
{
    // A ring of black with a black hole inside and one green pixel; its top-left corner is open
    // only diagonally, which does not join the inside to the outside.
    const std::map<char, int> colors{{'.', kWhite}, {'#', kBlack}, {'g', kGreen}, {'R', kRed}};
    const Bitmap start = picture({".......",
                                  "..####.",
                                  ".#...#.",
                                  ".#.#.#.",
                                  ".#..g#.",
                                  ".#####.",
                                  "......."},
                                 colors);

    Bitmap surface = start;
    // Surface mode repaints the white area joined to the start through side neighbours; the green
    // pixel is not white and stays.
    surface.FloodFill(2, 2, kWhite, FloodMode::Surface, kRed);
    EXPECT_EQ(surface, picture({".......",
                                "..####.",
                                ".#RRR#.",
                                ".#R#R#.",
                                ".#RRg#.",
                                ".#####.",
                                "......."},
                               colors));

    Bitmap border = start;
    // Border mode paints everything up to the black border, so the green pixel inside turns red as
    // well.
    border.FloodFill(2, 2, kBlack, FloodMode::Border, kRed);
    EXPECT_EQ(border, picture({".......",
                               "..####.",
                               ".#RRR#.",
                               ".#R#R#.",
                               ".#RRR#.",
                               ".#####.",
                               "......."},
                              colors));

    // Outside the ring the whole white surround is one area, reaching the corner gap.
    Bitmap outside = start;
    outside.FloodFill(0, 6, kWhite, FloodMode::Surface, kRed);
    // (1, 1) touches the inside only corner to corner, so the outside fill reaches it while the
    // inside (2, 2) stays white.
    EXPECT_EQ(outside.GetPixel(1, 1), kRed);
    EXPECT_EQ(outside.GetPixel(2, 2), kWhite);

    // Fills that paint nothing: start of another colour, start on the border, start outside, and a
    // fill colour equal to the area's (which must still end).
    struct NoChange {
        int x, y, color;
        FloodMode mode;
        int fill;
    };
    // The last case fills white with white, where a fill that stops only on changed pixels would
    // never end.
    for (const NoChange& c : std::vector<NoChange>{{3, 1, kWhite, FloodMode::Surface, kRed},
                                                   {3, 1, kBlack, FloodMode::Border, kRed},
                                                   {-1, 0, kWhite, FloodMode::Surface, kRed},
                                                   {7, 0, kBlack, FloodMode::Border, kRed},
                                                   {2, 2, kWhite, FloodMode::Surface, kWhite}}) {
        Bitmap same = start;
        same.FloodFill(c.x, c.y, c.color, c.mode, c.fill);
        EXPECT_EQ(same, start) << c.x << "," << c.y;
    }

    // A border fill whose paint is the border colour still ends and stays inside.
    Bitmap sameAsBorder = start;
    // Painting with the border colour must still stop: the inside stays black and the outside
    // corner white.
    sameAsBorder.FloodFill(2, 2, kBlack, FloodMode::Border, kBlack);
    EXPECT_EQ(sameAsBorder.GetPixel(4, 4), kBlack);
    EXPECT_EQ(sameAsBorder.GetPixel(0, 0), kWhite);
}

TEST(BitmapTest, FloodFillFollowsALongWindingPath)
{
    // A comb of walls open alternately at the bottom and the top: one path of about half the
    // pixels, far deeper than a recursive fill could follow.
    const int side = 1000;
    Bitmap maze(side, side, kWhite);
    // Walls stand on every odd column; the gap is at the bottom when (x / 2) is even and at the
    // top otherwise, so the path runs down one gap and up the next.
    for (int x = 1; x < side; x += 2)
        for (int y = 0; y < side; ++y)
            if (y != ((x / 2) % 2 == 0 ? side - 1 : 0))
                maze.SetPixel(x, y, kBlack);
    maze.FloodFill(0, 0, kWhite, FloodMode::Surface, kRed);
    EXPECT_EQ(maze.GetPixel(side - 2, side / 2), kRed);
    // Column 999 has 999 / 2 = 499, odd, so its gap is at the top: (999, 0) is path, not wall.
    EXPECT_EQ(maze.GetPixel(side - 1, 0), kRed);  // the last gap
    EXPECT_EQ(maze.GetPixel(side - 1, side / 2), kBlack);
}

TEST(BitmapTest, ScalingAndResizing)
{
    const Bitmap square = fromPixels(2, 2, {1, 2, 3, 4});
    // Each expected value fits taking the source pixel under the target pixel's centre: for 3
    // columns from 2, centres map to 0.33, 1 and 1.67, which is columns 0, 1, 1; one row from two
    // maps to row 1.
    EXPECT_EQ(square.Scaled(4, 4), fromPixels(4, 4, {1, 1, 2, 2, 1, 1, 2, 2, 3, 3, 4, 4, 3, 3, 4, 4}));
    EXPECT_EQ(square.Scaled(3, 1), fromPixels(3, 1, {3, 4, 4}));
    EXPECT_EQ(fromPixels(3, 1, {1, 2, 3}).Scaled(2, 1), fromPixels(2, 1, {1, 3}));
    EXPECT_EQ(fromPixels(3, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9}).Scaled(1, 1), fromPixels(1, 1, {5}));
    EXPECT_EQ(Bitmap(101, 101, kRed).Scaled(17, 25), Bitmap(17, 25, kRed));
    // Scaling an empty picture gives an all-white one of the asked size.
    EXPECT_EQ(Bitmap().Scaled(2, 1), Bitmap(2, 1, kWhite));
    EXPECT_TRUE(square.Scaled(0, 5).IsEmpty());

    Bitmap grown = square;
    // Growing keeps the old pixels at the top-left and fills the new ones with the given colour.
    grown.SetSize(3, 3, 9);
    EXPECT_EQ(grown, fromPixels(3, 3, {1, 2, 9, 3, 4, 9, 9, 9, 9}));
    // Shrinking keeps the top-left part.
    grown.SetSize(1, 2);
    EXPECT_EQ(grown, fromPixels(1, 2, {1, 3}));

    Bitmap filled(4, 3, 0);
    // FillRect is clipped: the first rectangle covers columns 0 to 1 of rows 1 and 2, the second
    // only (3, 0) despite a width of INT_MAX, and the third lies wholly outside.
    filled.FillRect({-1, 1, 3, 5}, 7);
    filled.FillRect({3, 0, INT_MAX, 1}, 8);
    filled.FillRect({5, 0, 2, 2}, 9);
    EXPECT_EQ(filled, fromPixels(4, 3, {0, 0, 0, 8, 7, 7, 0, 0, 7, 7, 0, 0}));
}

TEST(BitmapTest, PictureLinesRoundTrip)
{
    const Bitmap original = fromPixels(3, 2, {kRed, kGreen, kBlue, 1, 2, 3});
    StringList lines;
    LineWriter writer(lines);
    WritePictureLines(writer, original);
    // The record is the height, then the width, then each pixel as a decimal integer row by row:
    // kGreen is 65280.
    EXPECT_EQ(lines, (StringList{"2", "3", "255", "65280", "16711680", "1", "2", "3"}));

    LineReader reader(lines, 0);
    EXPECT_EQ(ReadPictureLines(reader), original);
    EXPECT_TRUE(reader.AtEnd());

    // Rejected: too few pixels for 2 by 3, a negative side, a size too large for its data, and a
    // pixel that is not a number.
    for (const StringList& damaged : {StringList{"2", "3", "1", "2", "3", "4", "5"}, StringList{"-1", "0"},
                                      StringList{"100000", "100000", "0"}, StringList{"1", "1", "red"}}) {
        LineReader bad(damaged, 0);
        EXPECT_THROW(ReadPictureLines(bad), RecordError);
    }
}
