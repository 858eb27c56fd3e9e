#include "platform/Sound.h"

#include <QAudioDevice>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cstdint>
#include <fstream>

#include "platform/DataRoot.h"
#include "platform/Timer.h"

namespace platform {

namespace {

class QtSoundBackend : public SoundBackend {
public:
    void Play(const std::string& file, bool loop) override
    {
        effect_ = std::make_unique<QSoundEffect>();
        effect_->setSource(QUrl::fromLocalFile(QString::fromStdString(file)));
        effect_->setLoopCount(loop ? QSoundEffect::Infinite : 1);
        effect_->play();
    }
    void Stop() override
    {
        if (effect_)
            effect_->stop();
    }
    bool IsPlaying() const override
    {
        return effect_ && (effect_->isPlaying() || effect_->status() == QSoundEffect::Loading);
    }

private:
    std::unique_ptr<QSoundEffect> effect_;
};

std::shared_ptr<SoundBackend>& backendSlot()
{
    static std::shared_ptr<SoundBackend> slot = std::make_shared<SilentSoundBackend>();
    return slot;
}

std::uint32_t readLe32(const unsigned char* p)
{
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

SoundBackend& CurrentSoundBackend()
{
    return *backendSlot();
}

std::shared_ptr<SoundBackend> SetSoundBackend(std::shared_ptr<SoundBackend> backend)
{
    auto previous = backendSlot();
    backendSlot() = backend ? std::move(backend) : std::make_shared<SilentSoundBackend>();
    return previous;
}

void InstallDefaultSoundBackend()
{
    if (QMediaDevices::audioOutputs().isEmpty())
        SetSoundBackend(std::make_shared<SilentSoundBackend>());
    else
        SetSoundBackend(std::make_shared<QtSoundBackend>());
}

int WavDurationMs(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    unsigned char header[12];
    if (!in.read(reinterpret_cast<char*>(header), 12) || std::string(reinterpret_cast<char*>(header), 4) != "RIFF"
        || std::string(reinterpret_cast<char*>(header) + 8, 4) != "WAVE")
        return -1;
    std::uint32_t byteRate = 0;
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        const std::string id(reinterpret_cast<char*>(chunk), 4);
        const std::uint32_t size = readLe32(chunk + 4);
        if (id == "fmt ") {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16))
                return -1;
            byteRate = readLe32(fmt + 8);
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (id == "data") {
            if (byteRate == 0)
                return -1;
            return static_cast<int>(static_cast<std::uint64_t>(size) * 1000 / byteRate);
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return -1;
}

void PlaySoundFile(const std::string& file, int flags, bool soundOn)
{
    if (!soundOn)
        return;
    const std::string path = ResolveDataPath(file);
    SoundBackend& backend = CurrentSoundBackend();
    backend.Stop();
    backend.Play(path, (flags & SoundLoop) != 0);
    if ((flags & SoundAsync) != 0)
        return;

    const int limit = std::max(0, WavDurationMs(path)) + 200;
    TickHold hold;
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!backend.IsPlaying() || clock.elapsed() >= limit)
            loop.quit();
    });
    poll.start(5);
    if (backend.IsPlaying() && clock.elapsed() < limit)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace platform
