#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <cstdint>
#include <fstream>
#include <vector>

#include "platform/ScreenTestSupport.h"
#include "platform/Sound.h"
#include "platform/Timer.h"
#include "platform/Waits.h"
#include "support/TestSupport.h"

namespace platform {

namespace {

std::string le32(std::uint32_t v)
{
    std::string bytes;
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
    return bytes;
}

std::string chunk(const std::string& id, const std::string& body)
{
    return id + le32(static_cast<std::uint32_t>(body.size())) + body + std::string(body.size() % 2, '\0');
}

// A format chunk's body: PCM with the given byte rate (the other fields play no part in a length).
std::string format(std::uint32_t byteRate, size_t extra = 0)
{
    return std::string("\x01\0\x02\0", 4) + le32(byteRate / 4) + le32(byteRate) + std::string("\x04\0\x10\0", 4) +
           std::string(extra, '\0');
}

std::string wave(const std::string& chunks)
{
    return "RIFF" + le32(static_cast<std::uint32_t>(4 + chunks.size())) + "WAVE" + chunks;
}

// Records the pauses asked for instead of sleeping.
class RecordedWaits {
public:
    RecordedWaits() : previous_(SetWaitFunction([this](int ms) { waits.push_back(ms); })) {}
    ~RecordedWaits() { SetWaitFunction(previous_); }
    std::vector<int> waits;

private:
    WaitFunction previous_;
};

}  // namespace

TEST(Sound, BlockingSoundEndsBeforeTheCallReturns)
{
    ScopedDataRoot root;
    root.WriteWav("sounds/mouse_click.wav", 40);
    ScopedRecordingSound sound(40);
    QElapsedTimer clock;
    clock.start();
    PlaySoundFile("sounds/mouse_click.wav", 0, true);
    EXPECT_GE(clock.elapsed(), 35);
    EXPECT_EQ(*sound.log, EventLog{"play mouse_click.wav"});
}

TEST(Sound, SoundOffPlaysNothingAndWaitsForNothing)
{
    ScopedRecordingSound sound(1000);
    QElapsedTimer clock;
    clock.start();
    PlaySoundFile("sounds/mouse_click.wav", 0, false);
    PlaySoundFile("sounds/drum.wav", 9, false);
    EXPECT_LT(clock.elapsed(), 500);
    EXPECT_TRUE(sound.log->empty());
}

TEST(Sound, OneChannelANewSoundStopsTheLoopingOne)
{
    ScopedRecordingSound sound(-1);
    PlaySoundFile("sounds/heavy_drum_roll.wav", 9, true);
    PlaySoundFile("sounds/form_close.wav", 1, true);
    EXPECT_EQ(*sound.log, (EventLog{"play heavy_drum_roll.wav loop", "stop", "play form_close.wav"}));
}

TEST(Sound, BlockingWaitIsBoundedByTheWavLength)
{
    ScopedDataRoot root;
    root.WriteWav("sounds/stuck.wav", 100);
    EXPECT_EQ(WavDurationMs(root.Path() + "/sounds/stuck.wav"), 100);
    ScopedRecordingSound sound(-1);  // never reports its end
    QElapsedTimer clock;
    clock.start();
    PlaySoundFile("sounds/stuck.wav", 0, true);
    EXPECT_GE(clock.elapsed(), 290);
    EXPECT_LT(clock.elapsed(), 3000);
}

// A sound that is there but no regular file is not handed on: a named pipe would hold the call
// (and the audio system) for ever.
TEST(Sound, WhatIsNotARegularFileIsNotPlayed)
{
    ScopedDataRoot root;
    ScopedRecordingSound sound(40);
    for (const NotAFileCase& n : kNotFiles) {
        SCOPED_TRACE(n.words);
        const std::string path = PutNotAFile(root.Path() + "/sounds/odd.wav", n.kind);
        EXPECT_EQ(WavDurationMs(path), -1);
        PlaySoundFile("sounds/odd.wav", 0, true);
        EXPECT_TRUE(sound.log->empty());
    }
}

TEST(Sound, TicksDueDuringABlockingSoundAreHeldAndDeliveredOnce)
{
    ScopedRecordingSound sound(120);
    Timer timer;
    timer.SetInterval(5);
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    PlaySoundFile("sounds/mouse_click.wav", 0, true);
    EXPECT_EQ(ticks, 1);
}

}  // namespace platform

namespace platform {

// The playing time comes from the format's byte rate and the sound data the file holds: chunks
// before and between are passed over (odd sizes padded), a longer format chunk is read past, and
// a header that claims more data than the file holds counts only what is there.
TEST(Sound, TheLengthOfAWavFileFromItsHeader)
{
    TempFolder folder;
    const std::string second(176400, '\0');  // one second at 44.1 kHz, 16-bit stereo
    const std::string cutShort = wave(chunk("fmt ", format(8000)) + "data" + le32(0xFFFFFFFF) + std::string(4000, '\x80'));
    const struct {
        const char* what;
        std::string bytes;
        int ms;
    } cases[] = {
        {"plain", wave(chunk("fmt ", format(176400)) + chunk("data", second)), 1000},
        {"chunks before and between", wave(chunk("LIST", "odd") + chunk("fmt ", format(176400, 2)) +
                                           chunk("fact", "abcd") + chunk("data", second.substr(0, 88200))),
         500},
        {"a claim past the file's end", cutShort, 500},
        {"no data chunk", wave(chunk("fmt ", format(8000))), -1},
        {"data before the format", wave(chunk("data", "abcd") + chunk("fmt ", format(8000))), -1},
        {"a byte rate of 0", wave(chunk("fmt ", format(0)) + chunk("data", "abcd")), -1},
        {"a short format", wave(chunk("fmt ", "abcd") + chunk("data", "abcd")), -1},
        {"not a wave", "RIFF" + le32(4) + "AVI ", -1},
        {"cut in its header", wave(chunk("fmt ", format(8000))).substr(0, 20), -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(WavDurationMs(folder.Write(std::string(c.what) + ".wav", c.bytes)), c.ms);
    }
    EXPECT_EQ(WavDurationMs(folder.Path() + "/missing.wav"), -1);
}

// Without an audio output nothing plays, but a sound the program waits for takes its own length
// as a pause; a background sound, a sound off and a file that is no sound wait for nothing.
TEST(Sound, WithoutAnOutputABlockingSoundTakesItsOwnLength)
{
    ScopedDataRoot root;
    root.WriteWav("sounds/drum_roll.wav", 1900);
    std::ofstream(root.Path() + "/sounds/broken.wav") << "not a wave";
    const auto previous = SetSoundBackend(std::make_shared<SilentSoundBackend>());
    const struct {
        const char* file;
        int flags;
        bool soundOn;
        std::vector<int> waits;
    } cases[] = {
        {"sounds/drum_roll.wav", 0, true, {1900}},
        {"sounds/drum_roll.wav", SoundAsync, true, {}},
        {"sounds/drum_roll.wav", SoundAsync | SoundLoop, true, {}},
        {"sounds/drum_roll.wav", 0, false, {}},
        {"sounds/missing.wav", 0, true, {}},
        {"sounds/broken.wav", 0, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " flags " + std::to_string(c.flags) + (c.soundOn ? " on" : " off"));
        RecordedWaits recorded;
        PlaySoundFile(c.file, c.flags, c.soundOn);
        EXPECT_EQ(recorded.waits, c.waits);
    }
    SetSoundBackend(previous);
}

}  // namespace platform
