#pragma once
// Sound on one channel: a new sound stops the one playing. Flags as the screens pass them:
// 0 plays to the end before returning, 1 in the background, 9 in the background in a loop.

#include <memory>
#include <string>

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

constexpr int SoundAsync = 1;
constexpr int SoundLoop = 8;

// The backend in use (silent until one is installed).
SoundBackend& CurrentSoundBackend();
// Installs a backend and returns the previous one; null installs the silent one.
std::shared_ptr<SoundBackend> SetSoundBackend(std::shared_ptr<SoundBackend> backend);
// Qt Multimedia's sound effect when an audio output exists, the silent backend otherwise.
void InstallDefaultSoundBackend();

// The playing time of a WAV file in milliseconds; -1 when it cannot be read as one.
int WavDurationMs(const std::string& file);

// With sound on, plays the WAV file (named relative to the data root). A blocking sound waits in
// a local event loop that takes no user input, until it ends or its length plus 200 ms has
// passed; timer ticks due meanwhile are held and delivered once afterwards. With sound off,
// nothing plays and nothing waits.
void PlaySoundFile(const std::string& file, int flags, bool soundOn);

}  // namespace platform
