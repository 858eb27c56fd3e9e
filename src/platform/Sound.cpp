/*
 * Plays sounds through a swappable global backend, held in a shared slot that starts silent.
 * PlaySoundFile resolves the path and refuses files that exist but are not regular files. It then
 * stops the current sound, plays the new one and, unless asynchronous, waits for the duration
 * WavDurationMs reads from the header. The probing backend picks Qt Multimedia or silence on first
 * use. The multimedia backend keeps one QSoundEffect at a time and logs each sound's load and
 * played time in its record.
 */
#include "platform/Sound.h"

#include <QAudioDevice>
#include <QDebug>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <system_error>

#include "platform/DataRoot.h"
#include "platform/Timer.h"
#include "platform/Waits.h"
#include "util/Errors.h"
#include "util/RegularFile.h"

namespace platform {

namespace {

// Chooses the backend when the first sound is played: the audio system is only asked once the
// program really has a sound to play.
class ProbingSoundBackend : public SoundBackend {
public:
    // Play and WaitUntilEnded create the real backend on demand; Stop and IsPlaying do not, so
    // asking them before any sound leaves the audio system untouched.
    void Play(const std::string& file, bool loop) override { chosen().Play(file, loop); }
    void Stop() override
    {
        if (chosen_)
            chosen_->Stop();
    }
    bool IsPlaying() const override { return chosen_ && chosen_->IsPlaying(); }
    void WaitUntilEnded(int lengthMs) override { chosen().WaitUntilEnded(lengthMs); }

private:
    SoundBackend& chosen()
    {
        if (!chosen_) {
            if (MultimediaSoundBackend::AudioOutputExists()) {
                chosen_ = std::make_unique<MultimediaSoundBackend>();
            } else {
                qWarning("No audio output was found: the game goes on without sound.");
                chosen_ = std::make_unique<SilentSoundBackend>();
            }
        }
        return *chosen_;
    }

    std::unique_ptr<SoundBackend> chosen_;
};

std::shared_ptr<SoundBackend>& backendSlot()
{
    static std::shared_ptr<SoundBackend> slot = std::make_shared<SilentSoundBackend>();
    return slot;
}

std::uint32_t readLe32(const unsigned char* p)
{
    // Little-endian: bytes 01 00 00 00 read as 1, and 00 01 00 00 as 256. The last byte is widened
    // first so the shift by 24 stays unsigned.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

struct MultimediaSoundBackend::Effect {
    QSoundEffect sound;
    QElapsedTimer clock;
    // Index of this effect's Played entry in record_, kept as an index because record_ may
    // reallocate as it grows.
    size_t entry = 0;
};

MultimediaSoundBackend::MultimediaSoundBackend() = default;

MultimediaSoundBackend::~MultimediaSoundBackend()
{
    // The effect goes before the record its signals write to.
    Stop();
    effect_.reset();
}

bool MultimediaSoundBackend::AudioOutputExists()
{
    // Without an audio server the audio system explains its failure in several lines; the
    // program says it in one line of its own instead.
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    const bool found = !QMediaDevices::audioOutputs().isEmpty();
    qInstallMessageHandler(previous);
    return found;
}

void MultimediaSoundBackend::finish()
{
    if (!effect_)
        return;
    Played& played = record_[effect_->entry];
    // Only the first ending counts: a time a signal has already written is kept.
    if (played.playedMs < 0)
        played.playedMs = static_cast<int>(effect_->clock.elapsed());
}

void MultimediaSoundBackend::Play(const std::string& file, bool loop)
{
    // The old effect is stopped, with its time written, and deleted before the new entry is added.
    Stop();
    effect_.reset();
    record_.push_back({file, loop, false, -1});
    auto effect = std::make_unique<Effect>();
    effect->entry = record_.size() - 1;
    Effect* e = effect.get();
    // The lambdas capture the raw Effect pointer; their connections belong to the sound inside
    // that effect and end when the effect is deleted.
    QObject::connect(&e->sound, &QSoundEffect::statusChanged, [this, e] {
        if (e->sound.status() == QSoundEffect::Ready)
            record_[e->entry].loaded = true;
        else if (e->sound.status() == QSoundEffect::Error && record_[e->entry].playedMs < 0)
            record_[e->entry].playedMs = static_cast<int>(e->clock.elapsed());
    });
    QObject::connect(&e->sound, &QSoundEffect::playingChanged, [this, e] {
        // A stop while still loading is not taken as an ending, so playedMs is set only once
        // loading is over.
        if (!e->sound.isPlaying() && e->sound.status() != QSoundEffect::Loading && record_[e->entry].playedMs < 0)
            record_[e->entry].playedMs = static_cast<int>(e->clock.elapsed());
    });
    e->sound.setSource(QUrl::fromLocalFile(QString::fromStdString(file)));
    e->sound.setLoopCount(loop ? QSoundEffect::Infinite : 1);
    e->clock.start();
    e->sound.play();
    // Marks the sound loaded here too, in case the status is already Ready when play returns.
    if (e->sound.status() == QSoundEffect::Ready)
        record_[e->entry].loaded = true;
    effect_ = std::move(effect);
}

void MultimediaSoundBackend::Stop()
{
    if (!effect_)
        return;
    finish();
    effect_->sound.stop();
}

bool MultimediaSoundBackend::IsPlaying() const
{
    // A sound still loading counts as playing, so a wait does not end before the sound has begun.
    return effect_ && (effect_->sound.isPlaying() || effect_->sound.status() == QSoundEffect::Loading);
}

SoundBackend& CurrentSoundBackend()
{
    return *backendSlot();
}

std::shared_ptr<SoundBackend> SetSoundBackend(std::shared_ptr<SoundBackend> backend)
{
    auto previous = backendSlot();
    // A null backend is replaced with a silent one, so the slot never holds null.
    backendSlot() = backend ? std::move(backend) : std::make_shared<SilentSoundBackend>();
    return previous;
}

void InstallDefaultSoundBackend()
{
    SetSoundBackend(std::make_shared<ProbingSoundBackend>());
}

int WavDurationMs(const std::string& file)
{
    try {
        const RegularFile in(file);
        std::uint64_t at = 0;
        const auto read = [&](unsigned char* bytes, size_t count) {
            // at advances by the requested count even on a short read; the returned flag tells
            // whether all bytes arrived.
            const bool whole = in.ReadAt(at, reinterpret_cast<char*>(bytes), count) == count;
            at += count;
            return whole;
        };
        unsigned char header[12];
        if (!read(header, 12) || std::string(reinterpret_cast<char*>(header), 4) != "RIFF" ||
            std::string(reinterpret_cast<char*>(header) + 8, 4) != "WAVE")
            return -1;
        std::uint32_t byteRate = 0;
        unsigned char chunk[8];
        while (read(chunk, 8)) {
            const std::string id(reinterpret_cast<char*>(chunk), 4);
            const std::uint32_t size = readLe32(chunk + 4);
            if (id == "fmt ") {
                unsigned char fmt[16];
                if (size < 16 || !read(fmt, 16))
                    return -1;
                byteRate = readLe32(fmt + 8);
                // Skips the rest of a longer fmt chunk plus the pad byte of an odd size: size 18
                // skips 2 more bytes, size 17 skips 1 plus a pad byte.
                at += size - 16 + (size & 1);
            } else if (id == "data") {
                if (byteRate == 0)
                    return -1;
                // A header may claim more sound than the file holds (one cut short, or written
                // as a stream): what is there is what plays.
                const std::uint64_t present = in.Size() > at ? in.Size() - at : 0;
                // For example, 88200 bytes at a byte rate of 44100 give 2000 ms; a header size
                // above the bytes left counts only those left.
                const std::uint64_t ms = std::min<std::uint64_t>(size, present) * 1000 / byteRate;
                return static_cast<int>(std::min<std::uint64_t>(ms, std::numeric_limits<int>::max()));
            } else {
                // Other chunks are skipped with their pad byte; a skip past the end makes the next
                // read fail, and -1 is returned.
                at += size + (size & 1);
            }
        }
    } catch (const FileOpenError&) {
    }
    return -1;
}

void PlaySoundFile(const std::string& file, int flags, bool soundOn)
{
    if (!soundOn)
        return;
    const std::string path = ResolveDataPath(file);
    // A sound that is there but cannot be read as a file (a named pipe would hold the audio system
    // for ever) is not played; a missing one is left to the backend, which passes over it quietly.
    try {
        RegularFile check(path);
    } catch (const FileOpenError& error) {
        std::error_code ignored;
        if (std::filesystem::exists(path, ignored)) {
            qWarning("%s The sound is not played.", error.what());
            return;
        }
    }
    SoundBackend& backend = CurrentSoundBackend();
    backend.Stop();
    backend.Play(path, (flags & SoundLoop) != 0);
    if ((flags & SoundAsync) != 0)
        return;
    // A duration of -1 still waits, for the margin alone.
    backend.WaitUntilEnded(WavDurationMs(path));
}

void SoundBackend::WaitUntilEnded(int lengthMs)
{
    // For example, a 1500 ms sound waits at most 1700 ms, and an unknown length at most 200 ms.
    const int limit = std::max(0, lengthMs) + 200;
    // Ticks due during the wait are held and delivered when hold goes out of scope on return.
    TickHold hold;
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!IsPlaying() || clock.elapsed() >= limit)
            loop.quit();
    });
    // Polls every 5 ms, since the end is found by asking IsPlaying rather than by a signal.
    poll.start(5);
    if (IsPlaying() && clock.elapsed() < limit)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
}

void SilentSoundBackend::WaitUntilEnded(int lengthMs)
{
    if (lengthMs > 0)
        WaitMilliseconds(lengthMs);
}

}  // namespace platform
