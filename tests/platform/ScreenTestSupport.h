#pragma once
// Seams for the screen tests: a fixed-width text measure, a sound backend that records what it
// is asked to play, a data root in a temporary folder, and pictures written with the util bitmap.

#include <QElapsedTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/drawing/Fonts.h"
#include "platform/Form.h"
#include "platform/Sound.h"
#include "support/TestSupport.h"

// Every character is charWidth pixels wide; every text is lineHeight pixels high.
class FixedTextMeasure : public TextMeasure {
public:
    FixedTextMeasure(int charWidth, int lineHeight) : charWidth_(charWidth), lineHeight_(lineHeight) {}
    int TextWidth(const std::string& text, const FontSpec&) const override
    {
        return static_cast<int>(text.size()) * charWidth_;
    }
    int TextHeight(const std::string&, const FontSpec&) const override { return lineHeight_; }

private:
    int charWidth_;
    int lineHeight_;
};

// Installs a fixed-width measure for as long as it lives.
class ScopedTextMeasure {
public:
    ScopedTextMeasure(int charWidth, int lineHeight);
    ~ScopedTextMeasure();

private:
    std::shared_ptr<TextMeasure> previous_;
};

// Shared by the recording backend and the tests' handlers, so the order of sounds and commands
// can be checked in one list.
using EventLog = std::vector<std::string>;

// Records "play <file name>" (with " loop" for a looping sound) and "stop" when a sound is
// playing; a sound "plays" for durationMs, or forever when durationMs is negative.
class RecordingSoundBackend : public platform::SoundBackend {
public:
    RecordingSoundBackend(std::shared_ptr<EventLog> log, int durationMs) : log_(std::move(log)), durationMs_(durationMs) {}
    void Play(const std::string& file, bool loop) override;
    void Stop() override;
    bool IsPlaying() const override;

private:
    std::shared_ptr<EventLog> log_;
    int durationMs_;
    bool started_ = false;
    QElapsedTimer clock_;
};

// Installs a recording backend for as long as it lives.
class ScopedRecordingSound {
public:
    explicit ScopedRecordingSound(int durationMs = 0);
    ~ScopedRecordingSound();
    std::shared_ptr<EventLog> log = std::make_shared<EventLog>();

private:
    std::shared_ptr<platform::SoundBackend> previous_;
};

// A temporary folder made the data root for as long as it lives.
class ScopedDataRoot {
public:
    ScopedDataRoot();
    ~ScopedDataRoot();
    const std::string& Path() const { return folder_.Path(); }
    // Writes a picture of the given size filled with one colour; returns its full path.
    std::string WritePicture(const std::string& relative, int width, int height, int color) const;
    // Writes a WAV file of the given length (8000 bytes a second).
    std::string WriteWav(const std::string& relative, int milliseconds) const;

private:
    TempFolder folder_;
    std::string previous_;
};

// Writes a one-colour picture as a BMP file, its top-left pixel keyed (0xFF00FF) when asked, making
// its folder. A test's pictures need neither the program's write-and-rename nor its wait for the
// disk; the same few sizes and colours come back in test after test, so each is encoded once.
void WriteFlatPicture(const std::string& path, int width, int height, int color, bool keyedCorner = false);

// The colours of a picture's pixels, as a set of distinct values.
std::vector<int> DistinctColors(const class QImage& image);

// The screens' grace (the first moments in which a screen takes no input) set for as long as it
// lives, measured on a clock that stands still until the test moves it.
class ScopedInputGrace {
public:
    explicit ScopedInputGrace(int graceMs)
        : previousGrace_(platform::Form::SetInputGrace(graceMs)),
          previousClock_(platform::Form::SetInputClock([this] { return now_; }))
    {
    }
    ~ScopedInputGrace()
    {
        platform::Form::SetInputGrace(previousGrace_);
        platform::Form::SetInputClock(previousClock_);
    }
    ScopedInputGrace(const ScopedInputGrace&) = delete;
    ScopedInputGrace& operator=(const ScopedInputGrace&) = delete;
    void advance(int milliseconds) { now_ += milliseconds; }

private:
    long long now_ = 100000;
    int previousGrace_;
    std::function<long long()> previousClock_;
};
