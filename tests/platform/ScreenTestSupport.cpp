/*
 * Implements the screen tests' seams. Each Scoped class swaps one process-wide setting in its
 * constructor (the text measure, the sound backend or the data root) and puts back the one it
 * replaced in its destructor, so nested ones restore properly only when they end in reverse order.
 * The recording backend appends to a log the test also holds, and reports a sound as playing for a
 * fixed time on its own clock. Pictures and WAV files are written into the data root's folder, and
 * pictures go through a cache of encoded bytes that lasts the whole process.
 */
#include "platform/ScreenTestSupport.h"

#include <QImage>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "platform/drawing/Colors.h"
#include "platform/DataRoot.h"
#include "util/Bitmap.h"

ScopedTextMeasure::ScopedTextMeasure(int charWidth, int lineHeight)
    : previous_(SetTextMeasure(std::make_shared<FixedTextMeasure>(charWidth, lineHeight)))
{
}

ScopedTextMeasure::~ScopedTextMeasure()
{
    SetTextMeasure(previous_);
}

void RecordingSoundBackend::Play(const std::string& file, bool loop)
{
    // Only the file name is logged, so a test need not know the data root: "sounds/drum.wav"
    // played with loop becomes "play drum.wav loop".
    log_->push_back("play " + std::filesystem::path(file).filename().string() + (loop ? " loop" : ""));
    started_ = true;
    // Restarting the clock on each Play makes durationMs count from the latest sound.
    clock_.start();
}

void RecordingSoundBackend::Stop()
{
    // A stop is logged only while a sound still counts as playing, so stopping a finished or
    // never-started sound leaves the log as it was.
    if (IsPlaying())
        log_->push_back("stop");
    started_ = false;
}

bool RecordingSoundBackend::IsPlaying() const
{
    // With durationMs 0 (ScopedRecordingSound's default) a sound never reports playing; with a
    // negative value it plays until Stop.
    return started_ && (durationMs_ < 0 || clock_.elapsed() < durationMs_);
}

ScopedRecordingSound::ScopedRecordingSound(int durationMs)
    : previous_(platform::SetSoundBackend(std::make_shared<RecordingSoundBackend>(log, durationMs)))
{
}

ScopedRecordingSound::~ScopedRecordingSound()
{
    platform::SetSoundBackend(previous_);
}

ScopedDataRoot::ScopedDataRoot() : previous_(platform::DataRoot())
{
    platform::SetDataRoot(folder_.Path());
}

ScopedDataRoot::~ScopedDataRoot()
{
    platform::SetDataRoot(previous_);
}

std::string ScopedDataRoot::WritePicture(const std::string& relative, int width, int height, int color) const
{
    const std::string path = folder_.Path() + "/" + relative;
    WriteFlatPicture(path, width, height, color);
    return path;
}

void WriteFlatPicture(const std::string& path, int width, int height, int color, bool keyedCorner)
{
    // Keyed by width, height, colour and keyed corner; being static, each combination is encoded
    // once for the whole test process.
    static std::map<std::tuple<int, int, int, bool>, std::vector<std::uint8_t>> encoded;
    auto found = encoded.find({width, height, color, keyedCorner});
    if (found == encoded.end()) {
        Bitmap picture(width, height, color);
        if (keyedCorner)
            picture.SetPixel(0, 0, 0xFF00FF);
        found = encoded.emplace(std::make_tuple(width, height, color, keyedCorner), picture.EncodeBmp()).first;
    }
    // Makes any missing parent folders, so a path such as root + "/sounds/x.bmp" works in a fresh
    // root.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(found->second.data()), static_cast<std::streamsize>(found->second.size()));
    // A failed write throws rather than leaving a test to find the picture missing later.
    if (!out.flush())
        throw std::runtime_error(path + ": cannot write the test picture");
}

std::string ScopedDataRoot::WriteWav(const std::string& relative, int milliseconds) const
{
    // The rate is 8 bytes a millisecond, so 40 ms gives 320 data bytes.
    const std::uint32_t dataSize = static_cast<std::uint32_t>(milliseconds) * 8;  // 8000 Hz, 8-bit mono
    std::string bytes = "RIFF";
    auto le32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    auto le16 = [&](std::uint16_t v) {
        bytes += static_cast<char>(v & 0xFF);
        bytes += static_cast<char>(v >> 8);
    };
    // The RIFF size counts what follows its own field: "WAVE" (4), the format chunk (8 + 16) and
    // the data chunk's header (8), which makes 36, plus the data.
    le32(36 + dataSize);
    bytes += "WAVEfmt ";
    // Format chunk: a 16-byte body, PCM (1), one channel, 8000 samples and 8000 bytes a second,
    // 1-byte blocks and 8 bits a sample.
    le32(16);
    le16(1);
    le16(1);
    le32(8000);
    le32(8000);
    le16(1);
    le16(8);
    bytes += "data";
    le32(dataSize);
    // 0x80 is the midpoint of unsigned 8-bit PCM, so the data is silence.
    bytes += std::string(dataSize, '\x80');
    return folder_.Write(relative, bytes);
}

std::vector<int> DistinctColors(const QImage& image)
{
    // A std::set keeps each colour once and in ascending order, so tests compare against sorted
    // lists such as {Black, Red, White}.
    std::set<int> found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            found.insert(FromQRgb(image.pixel(x, y)));
    return {found.begin(), found.end()};
}
