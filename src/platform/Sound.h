#pragma once
// Sound on one channel: a new sound stops the one playing. Flags as the screens pass them:
// 0 plays to the end before returning, 1 in the background, 9 in the background in a loop.

#include <memory>
#include <string>
#include <vector>

namespace platform {

class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    virtual void Play(const std::string& file, bool loop) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    // Holds the program until the sound just played to its end is over, taking no user input.
    // lengthMs is the file's playing time, -1 when it cannot be read. An output waits for the
    // sound itself, bounded by its length plus 200 ms; timer ticks due meanwhile are held and
    // delivered once afterwards.
    virtual void WaitUntilEnded(int lengthMs);
};

// Plays nothing: for machines with no audio output. A sound the program waits for still takes
// its own length, as a pause (WaitMilliseconds): what a sound times, such as the intro's picture
// that stays for its drum roll, lasts as long as with an output.
class SilentSoundBackend : public SoundBackend {
public:
    void Play(const std::string&, bool) override {}
    void Stop() override {}
    bool IsPlaying() const override { return false; }
    void WaitUntilEnded(int lengthMs) override;
};

// Qt Multimedia's sound effect on the system's default audio output. It keeps a record of every
// sound it was given: whether the file loaded and how long the output played it, which a test on
// a machine with an audio sink reads.
class MultimediaSoundBackend : public SoundBackend {
public:
    struct Played {
        std::string file;
        bool loop = false;
        // The file was read and handed to the output.
        bool loaded = false;
        // Milliseconds from the start until it ended or was stopped; -1 while it plays.
        int playedMs = -1;
    };

    MultimediaSoundBackend();
    ~MultimediaSoundBackend() override;
    void Play(const std::string& file, bool loop) override;
    void Stop() override;
    bool IsPlaying() const override;
    const std::vector<Played>& Record() const { return record_; }

    // True when the system offers an audio output. Asking may make the audio system write
    // warnings of its own; they are held back, so a machine without sound logs nothing here.
    static bool AudioOutputExists();

private:
    struct Effect;
    void finish();

    std::unique_ptr<Effect> effect_;
    std::vector<Played> record_;
};

constexpr int SoundAsync = 1;
constexpr int SoundLoop = 8;

// The backend in use (silent until one is installed).
SoundBackend& CurrentSoundBackend();
// Installs a backend and returns the previous one; null installs the silent one.
std::shared_ptr<SoundBackend> SetSoundBackend(std::shared_ptr<SoundBackend> backend);
// The program's backend: the audio system is looked at when the first sound is played (so with
// sound off it is never touched); with an audio output the sounds go through Qt Multimedia,
// without one the program stays silent and says so in one line of its log.
void InstallDefaultSoundBackend();

// The playing time of a WAV file in milliseconds, from its header's byte rate and the sound data
// the file holds (no more than its header declares); -1 when it cannot be read as one.
int WavDurationMs(const std::string& file);

// With sound on, plays the WAV file (named relative to the data root). A blocking sound returns
// when the backend has waited for its end (SoundBackend::WaitUntilEnded). With sound off,
// nothing plays and nothing waits.
void PlaySoundFile(const std::string& file, int flags, bool soundOn);

}  // namespace platform
