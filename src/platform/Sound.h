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
};

// Plays nothing: for machines with no audio output.
class SilentSoundBackend : public SoundBackend {
public:
    void Play(const std::string&, bool) override {}
    void Stop() override {}
    bool IsPlaying() const override { return false; }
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

// The playing time of a WAV file in milliseconds; -1 when it cannot be read as one.
int WavDurationMs(const std::string& file);

// With sound on, plays the WAV file (named relative to the data root). A blocking sound waits in
// a local event loop that takes no user input, until it ends or its length plus 200 ms has
// passed; timer ticks due meanwhile are held and delivered once afterwards. With sound off,
// nothing plays and nothing waits.
void PlaySoundFile(const std::string& file, int flags, bool soundOn);

}  // namespace platform
