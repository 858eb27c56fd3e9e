#pragma once
// The table of every picture and sound the artwork generator makes, one row per file. The
// generator draws from it, the artwork tests check the program's folder against it, and the
// screens may read a button picture's size from it. Plain data: no Qt.

#include <span>
#include <string>

namespace artwork {

// How a picture is made.
enum class Look {
    ButtonOff,  // a rounded face over the key colour, as shown while the pointer is elsewhere
    ButtonOn,   // the same face, brighter and with a gold rim, shown under the pointer
    Blank,      // nothing but the key colour
    Tile,       // a seamless pattern tile, no key
    Banner,     // a plain picture covering its whole area, no key
    MapFlag,    // a map marker on pure white, the key of the player-picture strip
    MapMark,    // a small map mark with crisp black outlines over the key colour
    Cursor,     // a PNG pointer with alpha; the arrow's tip, its hot spot, is at (1, 1)
};

// One picture file. `path` is relative to the program's folder. `label` is the caption written on
// the face (empty for a glyph-only picture); `glyph` names the vector drawing of the picture.
struct PictureRow {
    const char* path;
    int width;
    int height;
    const char* label;
    const char* glyph;
    Look look;
    // Pixels at the right end of the face that the label keeps clear, for a mark a screen draws
    // over the button there.
    int markRoom = 0;
};

// What a sound is made of.
enum class SoundKind { Click, DrumRoll, DrumLoop, Whoosh, Jet, Cheer, Scandal, Jingle, Paper, March };

// One sound file, with the range its length must stay in (milliseconds).
struct SoundRow {
    const char* path;
    SoundKind kind;
    int minMilliseconds;
    int maxMilliseconds;
};

// The colour every keyed picture shows where it is transparent (red + green*256 + blue*65536).
inline constexpr int KeyColor = 0xFF00FF;
// The colour the keyed faces are antialiased against: the forms' dark blue (0x400000 as a
// platform colour value, blue in the high byte), i.e. blue 0x40.
inline constexpr int BackdropColor = 0x400000;
// The key of the map flags: the player-picture strip leaves out pure white.
inline constexpr int FlagKeyColor = 0xFFFFFF;
// The sample rate of every generated sound.
inline constexpr int SampleRate = 22050;

std::span<const PictureRow> Pictures();
std::span<const SoundRow> Sounds();

// The row of a picture by its path, or null.
const PictureRow* FindPicture(const std::string& path);
// The size of a button picture: folder such as "main/", name such as "memo"; reads the "-off"
// picture, or the "-on" one when the button has only that. False when the table has neither.
bool ButtonPictureSize(const std::string& folder, const std::string& name, int& width, int& height);

// True for pictures whose corners carry the key colour.
bool IsKeyed(Look look);

}  // namespace artwork
