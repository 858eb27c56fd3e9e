/*
 * Checks the intro screen: how long its picture stays and whether the drum roll plays, by the
 * sound switch and whether an audio output exists, and where the screen is placed and how input
 * changes its timer. The fixture fixes the desktop at 1024 by 768, writes the artwork into a
 * temporary data root and records sounds and waits, so each case compares the logged sounds and
 * wait lengths.
 */
#include <gtest/gtest.h>

#include "screens/setup/IntroForm.h"
#include "screens/setup/StartScreensSupport.h"

class IntroFormTest : public ::testing::Test {
protected:
    IntroFormTest()
    {
        // The centring check rests on this size: 512 - 175 and 384 - 75 are half the desktop less
        // half the 350 by 150 form.
        platform::SetDesktopSizeOverride(QSize(1024, 768));
        startscreens::WriteArtwork(root);
    }
    ~IntroFormTest() override { platform::SetDesktopSizeOverride(std::nullopt); }

    ScopedDataRoot root;
    ScopedRecordingSound sound;
    startscreens::ScopedWaitRecorder waits;
    OptionsHost host;
};

// Without an audio output the picture still stays for the drum roll's length (10 ms here).
TEST_F(IntroFormTest, TheDrumRollOrTwoSecondsThenASecondHiddenAndResultOne)
{
    const struct {
        bool soundOn;
        bool audioOutput;
        EventLog sounds;
        std::vector<int> waits;
    } cases[] = {
        {true, true, {"play drum_roll.wav"}, {1000}},
        {true, false, {}, {10, 1000}},
        {false, true, {}, {2000, 1000}},
        {false, false, {}, {2000, 1000}},
    };
    // The fixture objects live across all cases, so each pass clears the sound log and the
    // recorded waits first.
    for (const auto& c : cases) {
        host.soundOn = c.soundOn;
        sound.log->clear();
        waits.waits.clear();
        std::shared_ptr<platform::SoundBackend> recording;
        // What SetSoundBackend returns is kept so the backend in place before this case is put
        // back at the end of the pass.
        if (!c.audioOutput)
            recording = platform::SetSoundBackend(std::make_shared<platform::SilentSoundBackend>());
        TintroForm intro(host, nullptr);
        EXPECT_EQ(intro.showModal(), 1);
        EXPECT_EQ(intro.TickCount(), 2);
        EXPECT_FALSE(intro.isVisible());
        EXPECT_FALSE(intro.Timer1.Enabled());
        EXPECT_EQ(*sound.log, c.sounds) << "sound " << c.soundOn;
        EXPECT_EQ(waits.waits, c.waits) << "sound " << c.soundOn << ", output " << c.audioOutput;
        if (recording)
            platform::SetSoundBackend(recording);
    }
}

TEST_F(IntroFormTest, ThePictureIsCentredAndAClickOrKeyOnlyShortensTheTimer)
{
    TintroForm intro(host, nullptr);
    intro.EnsureCreated();
    EXPECT_EQ(intro.size(), QSize(350, 150));
    EXPECT_EQ(intro.pos(), QPoint(512 - 175, 384 - 75));
    EXPECT_EQ(intro.Timer1.Interval(), 10);
    EXPECT_FALSE(intro.Timer1.Enabled());

    // A key and a click each take the interval from 10 to 5 without a tick or a result; it is
    // reset between them so the click starts from 10 too.
    startscreens::Key(intro, Qt::Key_A, "a");
    EXPECT_EQ(intro.Timer1.Interval(), 5);
    intro.Timer1.SetInterval(10);
    startscreens::Click(intro, {10, 10});
    EXPECT_EQ(intro.Timer1.Interval(), 5);
    EXPECT_EQ(intro.TickCount(), 0);  // nothing skipped
    EXPECT_EQ(intro.modalResult(), 0);
}
