// Checks the artwork and sounds the generator laid out in the program's folder against the table.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "artwork/ArtworkTable.h"
#include "util/Bitmap.h"

namespace {

// Resolves a table path against the game folder given by the QUORVANE_GAME_DIR macro, so every
// test reads the files laid out there.
std::string InGameFolder(const std::string& path) { return std::string(QUORVANE_GAME_DIR) + "/" + path; }

// Returns the whole file as bytes; a file that cannot be opened gives an empty vector, which the
// callers' size checks then report.
std::vector<std::uint8_t> ReadBytes(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds the value from the last byte down, shifting each byte in at the low end, so bytes 0x44
// 0xAC 0x00 0x00 give 0xAC44, which is 44100; bytes.at throws if the range runs past the end.
std::uint32_t LittleEndian(const std::vector<std::uint8_t>& bytes, size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | bytes.at(at + i);
    return value;
}

// Reads four bytes most significant first, as PNG stores its integers; the callers read the header
// width at offset 16 and the height at 20.
std::uint32_t BigEndian(const std::vector<std::uint8_t>& bytes, size_t at)
{
    return (static_cast<std::uint32_t>(bytes.at(at)) << 24) | (bytes.at(at + 1) << 16) | (bytes.at(at + 2) << 8) |
           bytes.at(at + 3);
}

// Colors are packed with red in the lowest byte, green in the next and blue above it, so 0x0000FF
// is pure red.
int Red(int color) { return color & 0xFF; }
int Green(int color) { return (color >> 8) & 0xFF; }
int Blue(int color) { return (color >> 16) & 0xFF; }

// True when red and blue are both at least 200 and green is at most 80, as for 0xFF00FF; drawn
// pixels of keyed pictures must fail this so none sits close to the key.
bool NearKey(int color) { return Red(color) >= 200 && Blue(color) >= 200 && Green(color) <= 80; }

Bitmap Load(const artwork::PictureRow& row) { return Bitmap::LoadFromFile(InGameFolder(row.path)); }

// Returns top-left, top-right, bottom-left and bottom-right in that order; the picture must be at
// least 1 by 1.
std::vector<int> Corners(const Bitmap& picture)
{
    const int right = picture.Width() - 1;
    const int bottom = picture.Height() - 1;
    return {picture.GetPixel(0, 0), picture.GetPixel(right, 0), picture.GetPixel(0, bottom), picture.GetPixel(right, bottom)};
}

// The size a picture's name states ("exit_24x24-on.bmp" states 24 by 24); false for none.
bool SizeInName(const std::string& path, int& width, int& height)
{
    // With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole path is kept as the
    // name.
    std::string name = path.substr(path.rfind('/') + 1);
    // The longer endings are tried first, so "-on.bmp" is removed whole instead of leaving "-on"
    // behind once ".bmp" is gone.
    for (const char* ending : {"-on.bmp", "-off.bmp", ".bmp"}) {
        const std::string end = ending;
        // The name must be longer than the ending, so a file named just ".bmp" keeps its name and
        // states no size.
        if (name.size() > end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0) {
            name.resize(name.size() - end.size());
            break;
        }
    }
    // For "exit_24x24" the separator is at 4 and the last 'x' at 7, so first is "24" and second is
    // "24"; the 'x' in "exit" is passed over because rfind finds the last one.
    const size_t separator = name.find_last_of("_-");
    const size_t times = name.rfind('x');
    // An 'x' only before the separator, as in "box_small", means the name states no size.
    if (separator == std::string::npos || times == std::string::npos || times < separator)
        return false;
    const std::string first = name.substr(separator + 1, times - separator - 1);
    const std::string second = name.substr(times + 1);
    // Both parts must be non-empty and all digits, so "max_2x" is rejected for its empty height.
    const auto digits = [](const std::string& text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    };
    if (!digits(first) || !digits(second))
        return false;
    width = std::stoi(first);
    height = std::stoi(second);
    return true;
}

// Every picture whose name states a size must have that size in its table row.
TEST(ArtworkTable, SizesWrittenInNamesHold)
{
    int checked = 0;
    for (const artwork::PictureRow& row : artwork::Pictures()) {
        int width = 0;
        int height = 0;
        if (!SizeInName(row.path, width, height))
            continue;
        EXPECT_EQ(width, row.width) << row.path;
        EXPECT_EQ(height, row.height) << row.path;
        ++checked;
    }
    // Requiring more than 20 checked names keeps the test from passing because SizeInName finds a
    // size in none of them.
    EXPECT_GT(checked, 20);
}

TEST(ArtworkTable, MainScreenButtonSizesComeFromTheTable)
{
    struct Case {
        const char* name;
        int width;
        int height;
    };
    // The expected sizes are fixed numbers, so a change to any of these table rows shows up here.
    const Case cases[] = {
        {"checkmark", 110, 32}, {"primaries", 125, 32}, {"memo", 28, 30}, {"blank", 125, 32}, {"options_24x24", 24, 24}, {"info_20x20", 20, 20},
    };
    for (const Case& c : cases) {
        int width = 0;
        int height = 0;
        ASSERT_TRUE(artwork::ButtonPictureSize("main/", c.name, width, height)) << c.name;
        EXPECT_EQ(c.width, width) << c.name;
        EXPECT_EQ(c.height, height) << c.name;
    }
    int width = 0;
    int height = 0;
    EXPECT_TRUE(artwork::ButtonPictureSize("load/", "cancel", width, height));  // only "-on" exists
    EXPECT_FALSE(artwork::ButtonPictureSize("main/", "no-such-button", width, height));
}

TEST(Artwork, EachPictureHasOneRow)
{
    // Two rows of one file would write it twice, the second size winning over the first.
    std::set<std::string> paths;
    // insert reports false in .second for a path already seen, so each repeated row fails with its
    // path.
    for (const artwork::PictureRow& row : artwork::Pictures())
        EXPECT_TRUE(paths.insert(row.path).second) << row.path;
}

TEST(Artwork, EveryPictureExistsAndHasItsSize)
{
    for (const artwork::PictureRow& row : artwork::Pictures()) {
        // Cursor rows are PNG files, so instead of loading them as a Bitmap the test reads their
        // size from the PNG header.
        if (row.look == artwork::Look::Cursor) {
            const std::vector<std::uint8_t> png = ReadBytes(InGameFolder(row.path));
            // 24 bytes reach the end of the height field at offsets 20 to 23; bytes 0 and 1 are
            // the start of the PNG signature.
            ASSERT_GE(png.size(), 24u) << row.path;
            EXPECT_EQ(0x89, png[0]) << row.path;
            EXPECT_EQ('P', png[1]) << row.path;
            EXPECT_EQ(static_cast<std::uint32_t>(row.width), BigEndian(png, 16)) << row.path;
            EXPECT_EQ(static_cast<std::uint32_t>(row.height), BigEndian(png, 20)) << row.path;
            continue;
        }
        Bitmap picture;
        // ASSERT stops the test at the first picture that fails to load, because its size could
        // not be compared.
        ASSERT_NO_THROW(picture = Load(row)) << row.path;
        EXPECT_EQ(row.width, picture.Width()) << row.path;
        EXPECT_EQ(row.height, picture.Height()) << row.path;
    }
}

TEST(Artwork, KeyedPicturesHaveKeyCornersAndNoNearKeyPixels)
{
    for (const artwork::PictureRow& row : artwork::Pictures()) {
        if (!artwork::IsKeyed(row.look))
            continue;
        const Bitmap picture = Load(row);
        // Every corner must be exactly the key color, so the key reaches all four edges of the
        // picture.
        for (int corner : Corners(picture))
            EXPECT_EQ(artwork::KeyColor, corner) << row.path;
        int drawn = 0;
        for (int color : picture.Pixels()) {
            if (color == artwork::KeyColor)
                continue;
            ++drawn;
            EXPECT_FALSE(NearKey(color)) << row.path << " has a pixel close to the key: " << std::hex << color;
            // A picture padded to its list's cell is filled from the white of the new area, so it
            // must hold no white of its own.
            EXPECT_NE(Bitmap::White, color) << row.path << " has a white pixel";
        }
        // A Blank picture must be all key; any other must draw more than a quarter of its area,
        // which for a 24 by 24 button is more than 144 of its 576 pixels.
        if (row.look == artwork::Look::Blank)
            EXPECT_EQ(0, drawn) << row.path;
        else
            EXPECT_GT(drawn, picture.Width() * picture.Height() / 4) << row.path;
    }
}

TEST(Artwork, OnAndOffPicturesDiffer)
{
    const std::string on = "-on.bmp";
    int pairs = 0;
    for (const artwork::PictureRow& row : artwork::Pictures()) {
        const std::string path = row.path;
        // Only rows ending in "-on.bmp" start a pair; the partner's name swaps that ending, so
        // "x-on.bmp" pairs with "x-off.bmp".
        if (path.size() < on.size() || path.compare(path.size() - on.size(), on.size(), on) != 0)
            continue;
        const artwork::PictureRow* off = artwork::FindPicture(path.substr(0, path.size() - on.size()) + "-off.bmp");
        // Rows with no off partner are skipped, and so are Blank looks, which the keyed test
        // requires to draw nothing.
        if (off == nullptr || row.look == artwork::Look::Blank)
            continue;
        EXPECT_NE(Load(row), Load(*off)) << path;
        ++pairs;
    }
    // More than 44 pairs must be compared, so a renaming that breaks the pairing cannot pass by
    // skipping every row.
    EXPECT_GT(pairs, 44);
}

TEST(Artwork, MapFlagsAreKeyedOnWhiteWithNoWhiteInside)
{
    for (const char* path : {"graphics/map_icons/flag_president_blue.bmp", "graphics/map_icons/flag_veep_red.bmp"}) {
        const artwork::PictureRow* row = artwork::FindPicture(path);
        ASSERT_NE(nullptr, row);
        Bitmap flag = Load(*row);
        // The flags are checked against fixed sizes, not only against their table row.
        EXPECT_EQ(17, flag.Width());
        EXPECT_EQ(25, flag.Height());
        for (int corner : Corners(flag))
            EXPECT_EQ(artwork::FlagKeyColor, corner) << path;
        // Every white pixel must belong to the key around the flag: paint the white reached from
        // the edges and look for any left.
        constexpr int kMarker = 0x00FF00;
        for (int x = 0; x < flag.Width(); ++x) {
            flag.FloodFill(x, 0, artwork::FlagKeyColor, FloodMode::Surface, kMarker);
            flag.FloodFill(x, flag.Height() - 1, artwork::FlagKeyColor, FloodMode::Surface, kMarker);
        }
        for (int y = 0; y < flag.Height(); ++y) {
            flag.FloodFill(0, y, artwork::FlagKeyColor, FloodMode::Surface, kMarker);
            flag.FloodFill(flag.Width() - 1, y, artwork::FlagKeyColor, FloodMode::Surface, kMarker);
        }
        int drawn = 0;
        for (int color : flag.Pixels()) {
            EXPECT_NE(artwork::FlagKeyColor, color) << path << " has white inside";
            drawn += color != kMarker ? 1 : 0;
        }
        // After the edge fills no key white may remain, and of the 425 pixels of a 17 by 25 flag
        // more than 60 must be left unmarked, so a flag drawn almost entirely as key fails.
        EXPECT_GT(drawn, 60) << path;
    }
}

TEST(Artwork, BallotCheckmarkInnerFillsStayOffTheCorners)
{
    const artwork::PictureRow* row = artwork::FindPicture("graphics/general/english/main/BallotCheckmark.bmp");
    ASSERT_NE(nullptr, row);
    Bitmap ballot = Load(*row);
    // Both seed points must not be black, since 0 is the outline color the Border fills stop at.
    ASSERT_NE(0, ballot.GetPixel(6, 7));
    ASSERT_NE(0, ballot.GetPixel(8, 12));
    // The map paints both inner areas white, up to the black outlines.
    ballot.FloodFill(6, 7, 0x000000, FloodMode::Border, Bitmap::White);
    EXPECT_NE(Bitmap::White, ballot.GetPixel(8, 12)) << "the two inner areas must be separate";
    ballot.FloodFill(8, 12, 0x000000, FloodMode::Border, Bitmap::White);
    // After both fills the corners must still be the key and the top and bottom rows must hold no
    // white, so neither inner area has spread to the edge.
    for (int corner : Corners(ballot))
        EXPECT_EQ(artwork::KeyColor, corner);
    for (int x = 0; x < ballot.Width(); ++x) {
        EXPECT_NE(Bitmap::White, ballot.GetPixel(x, 0));
        EXPECT_NE(Bitmap::White, ballot.GetPixel(x, ballot.Height() - 1));
    }
}

TEST(Artwork, PatternTilesAreSeamless)
{
    for (const char* path : {"graphics/general/frame.bmp", "graphics/general/background.bmp"}) {
        const Bitmap tile = Bitmap::LoadFromFile(InGameFolder(path));
        // The step across the wrap must look like any step inside the tile.
        const auto step = [](int a, int b) {
            return std::abs(Red(a) - Red(b)) + std::abs(Green(a) - Green(b)) + std::abs(Blue(a) - Blue(b));
        };
        // inside sums the steps between horizontal neighbours; seam sums the steps from the last
        // column back to the first and from the last row back to the first.
        double inside = 0;
        double seam = 0;
        const int w = tile.Width();
        const int h = tile.Height();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x + 1 < w; ++x)
                inside += step(tile.GetPixel(x, y), tile.GetPixel(x + 1, y));
            seam += step(tile.GetPixel(w - 1, y), tile.GetPixel(0, y));
        }
        for (int x = 0; x < w; ++x)
            seam += step(tile.GetPixel(x, h - 1), tile.GetPixel(x, 0));
        // The average seam step over its w + h steps may be at most twice the average inside step
        // plus 1; when inside steps average 3, seam steps may average up to 7.
        EXPECT_LE(seam / (w + h), 2.0 * inside / ((w - 1) * h) + 1.0) << path;
    }
}

// Sample rate and samples of one channel as read from a WAV file.
struct Wave {
    int sampleRate = 0;
    std::vector<std::int16_t> samples;
};

// Reads a RIFF WAV file, insisting on mono 16-bit PCM.
Wave ReadPcmWave(const std::string& fileName)
{
    const std::vector<std::uint8_t> bytes = ReadBytes(fileName);
    Wave wave;
    // Under 44 bytes there is no room for the 12-byte RIFF header and the fmt and data chunk
    // headers, so an empty Wave is returned and the caller's sample-rate check fails.
    EXPECT_GE(bytes.size(), 44u) << fileName;
    if (bytes.size() < 44)
        return wave;
    EXPECT_EQ("RIFF", std::string(bytes.begin(), bytes.begin() + 4)) << fileName;
    EXPECT_EQ("WAVE", std::string(bytes.begin() + 8, bytes.begin() + 12)) << fileName;
    // Chunks start after the 12-byte RIFF header, and each has a 4-byte id followed by a
    // little-endian 4-byte size.
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string id(bytes.begin() + at, bytes.begin() + at + 4);
        const std::uint32_t size = LittleEndian(bytes, at + 4, 4);
        if (id == "fmt ") {
            // Within fmt, offset 8 holds the format code (1 for PCM), 10 the channel count, 12 the
            // sample rate and 22 the bits per sample.
            EXPECT_EQ(1u, LittleEndian(bytes, at + 8, 2)) << fileName << " is not PCM";
            EXPECT_EQ(1u, LittleEndian(bytes, at + 10, 2)) << fileName;
            wave.sampleRate = static_cast<int>(LittleEndian(bytes, at + 12, 4));
            EXPECT_EQ(16u, LittleEndian(bytes, at + 22, 2)) << fileName;
        } else if (id == "data") {
            EXPECT_LE(at + 8 + size, bytes.size()) << fileName;
            // Reading stops at the chunk's end or the file's end, whichever comes first, so a data
            // size running past the file is reported above without reading past the bytes.
            for (size_t i = at + 8; i + 1 < at + 8 + size && i + 1 < bytes.size(); i += 2)
                wave.samples.push_back(static_cast<std::int16_t>(LittleEndian(bytes, i, 2)));
        }
        // Chunks are padded to an even length, so a 7-byte chunk moves on by 8 + 7 + 1 = 16 bytes.
        at += 8 + size + (size % 2);
    }
    return wave;
}

TEST(Artwork, SoundsArePcmInTheirLengthRangeAndNotSilent)
{
    for (const artwork::SoundRow& row : artwork::Sounds()) {
        const Wave wave = ReadPcmWave(InGameFolder(row.path));
        ASSERT_GT(wave.sampleRate, 0) << row.path;
        // The length comes from sample count over rate: 22050 samples at 44100 Hz give 500
        // milliseconds.
        const double milliseconds = 1000.0 * static_cast<double>(wave.samples.size()) / wave.sampleRate;
        EXPECT_GE(milliseconds, row.minMilliseconds) << row.path;
        EXPECT_LE(milliseconds, row.maxMilliseconds) << row.path;
        double energy = 0;
        for (std::int16_t s : wave.samples)
            energy += static_cast<double>(s) * s;
        // The RMS must exceed 1000 on the 16-bit scale that tops out at 32767; an empty sample
        // list counts as 0 and fails.
        const double rms = wave.samples.empty() ? 0 : std::sqrt(energy / static_cast<double>(wave.samples.size()));
        EXPECT_GT(rms, 1000.0) << row.path << " is nearly silent";
    }
}

TEST(Artwork, BlockingClickIsShortAndHeavyDrumRollLoopsWithoutASeam)
{
    const Wave click = ReadPcmWave(InGameFolder("sounds/mouse_click.wav"));
    ASSERT_GT(click.sampleRate, 0);
    // The click may last at most 150 ms, which at 44100 Hz is 6615 samples.
    EXPECT_LE(click.samples.size(), static_cast<size_t>(click.sampleRate) * 150 / 1000);

    const Wave loop = ReadPcmWave(InGameFolder("sounds/drum_roll_heavy.wav"));
    ASSERT_GT(loop.samples.size(), 2u);
    int largestStep = 0;
    for (size_t i = 1; i < loop.samples.size(); ++i)
        largestStep = std::max(largestStep, std::abs(loop.samples[i] - loop.samples[i - 1]));
    // The jump from the last sample back to the first, heard each time the loop repeats, may be at
    // most half the largest step inside the sound.
    EXPECT_LE(std::abs(loop.samples.front() - loop.samples.back()), largestStep / 2);
}

}  // namespace
