#include <gtest/gtest.h>

#include <QElapsedTimer>

#include "platform/ScreenTestSupport.h"
#include "platform/Sound.h"
#include "platform/Timer.h"
#include "support/TestSupport.h"

namespace platform {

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
