/*
 * Synthesizes the game's sound effects as mono waves and writes them out as WAV files. Each effect
 * function fills a buffer of doubles from seeded noise, state-variable filters and the stroke and
 * tone helpers, which all add into that buffer. SynthesizeSound picks an effect by kind and scales
 * it into 16-bit samples at a set peak. EncodeWav puts a 44-byte RIFF header in front of the
 * samples, and WriteFileBytes writes them to a temporary file and then renames it. The seeds are
 * fixed, so each kind gives the same samples on every run.
 */
#include "artwork/Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "util/Errors.h"

namespace artwork {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Held as a double so that sample / kRate and similar divisions are done in floating point rather
// than in integers.
constexpr double kRate = SampleRate;

// A small deterministic noise source (xorshift32); each sound starts its own.
class Noise {
public:
    // Xorshift maps zero to zero forever, so a zero start is replaced by 1.
    explicit Noise(std::uint32_t start) : state_(start == 0 ? 1 : start) {}
    // A value in [-1, 1).
    double Next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Dividing the unsigned state by 2^31 maps it onto [0, 2), and subtracting 1 centres that
        // range on zero.
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }
    // A value in [0, 1).
    double Unit() { return (Next() + 1.0) * 0.5; }

private:
    std::uint32_t state_;
};

// A two-pole state-variable filter, enough for hiss, thumps and formants.
class Filter {
public:
    Filter(double cutoffHz, double resonance) { Set(cutoffHz, resonance); }
    void Set(double cutoffHz, double resonance)
    {
        // Limits that keep this filter form stable: f below 2 - q with margin.
        f_ = 2.0 * std::sin(kPi * std::min(cutoffHz, kRate / 8.0) / kRate);
        // q is the damping: raising the resonance lowers q and sharpens the peak, and the 0.9
        // floor keeps q at or below about 1.11.
        q_ = 1.0 / std::max(resonance, 0.9);
    }
    // Each output call advances the filter by one sample, so an instance should be read through
    // only one output per sample; effects that need two outputs use two filters.
    double LowPass(double in)
    {
        step(in);
        return low_;
    }
    double BandPass(double in)
    {
        step(in);
        return band_;
    }
    double HighPass(double in)
    {
        step(in);
        return high_;
    }

private:
    // The order matters. Low uses the previous band, high uses the new low, and band uses the new
    // high.
    void step(double in)
    {
        low_ += f_ * band_;
        high_ = in - low_ - q_ * band_;
        band_ += f_ * high_;
    }
    double f_ = 0;
    double q_ = 1;
    double low_ = 0;
    double band_ = 0;
    double high_ = 0;
};

// Truncates toward zero, so a duration shorter than one sample gives 0.
int SampleCount(double seconds) { return static_cast<int>(seconds * kRate); }

double Seconds(int sample) { return sample / kRate; }

// Short fade in and out so no sound starts or ends with a step.
void FadeEdges(std::vector<double>& wave, double seconds)
{
    // n is capped at half the wave so the fade-in and fade-out never overlap. With n of 0 the loop
    // does nothing, so there is no division by zero.
    const int n = std::min<int>(SampleCount(seconds), static_cast<int>(wave.size()) / 2);
    for (int i = 0; i < n; ++i) {
        // g runs from 0 to (n-1)/n, so the first and last samples become exactly zero.
        const double g = static_cast<double>(i) / n;
        wave[i] *= g;
        wave[wave.size() - 1 - i] *= g;
    }
}

// Scales the wave so its largest absolute value equals peak. An all-zero wave gets a gain of 0 and
// stays silent.
std::vector<std::int16_t> Normalised(const std::vector<double>& wave, double peak)
{
    double highest = 0;
    for (double v : wave)
        highest = std::max(highest, std::abs(v));
    // For example, a highest value of 2.5 with a peak of 0.8 gives a gain of 0.32, so that sample
    // becomes 0.8 and then 26214 after scaling by 32767.
    const double gain = highest > 0 ? peak / highest : 0;
    std::vector<std::int16_t> out(wave.size());
    for (size_t i = 0; i < wave.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(wave[i] * gain, -1.0, 1.0) * 32767.0));
    return out;
}

// One snare stroke added at `start`: a filtered noise burst over a short pitched body. With
// `wrap`, the tail that runs past the end continues at the start (for a seamless loop).
void AddSnare(std::vector<double>& wave, int start, double level, double bodyHz, Noise& noise, bool wrap)
{
    // Each stroke gets a fresh filter, but the Noise is shared, so the order of the strokes
    // decides which noise each one draws.
    Filter hiss(5200, 0.9);
    const int length = SampleCount(0.16);
    const int size = static_cast<int>(wave.size());
    for (int i = 0; i < length; ++i) {
        int at = start + i;
        if (at >= size) {
            if (!wrap)
                break;
            // A single subtraction is enough only while start + length stays below twice the wave
            // size.
            at -= size;
        }
        // t counts from the stroke's own start, so a wrapped tail decays exactly as it would have
        // without wrapping.
        const double t = Seconds(i);
        const double snap = hiss.BandPass(noise.Next()) * std::exp(-t * 38.0);
        const double body = std::sin(2 * kPi * bodyHz * t) * std::exp(-t * 55.0);
        wave[at] += level * (0.9 * snap + 0.6 * body);
    }
}

// A low drum stroke: a pitch-dropping sine with a soft attack noise.
void AddTom(std::vector<double>& wave, int start, double level, double hz, Noise& noise, bool wrap)
{
    const int length = SampleCount(0.45);
    const int size = static_cast<int>(wave.size());
    double phase = 0;
    for (int i = 0; i < length; ++i) {
        int at = start + i;
        if (at >= size) {
            if (!wrap)
                break;
            at -= size;
        }
        const double t = Seconds(i);
        // Phase is accumulated because the frequency changes over time. The pitch starts at 1.6×hz
        // and falls toward hz; for example, 70 Hz starts at 112 Hz.
        phase += 2 * kPi * hz * (1.0 + 0.6 * std::exp(-t * 30.0)) / kRate;
        const double env = std::exp(-t * 7.5);
        wave[at] += level * (std::sin(phase) * env + 0.15 * noise.Next() * std::exp(-t * 60.0));
    }
}

// A tone with a few harmonics and an attack-decay envelope.
void AddTone(std::vector<double>& wave, double startSeconds, double seconds, double hz, double level,
             double brightness, double decay)
{
    const int start = SampleCount(startSeconds);
    const int length = SampleCount(seconds);
    // Tones that run past the end of the buffer are cut off, not wrapped.
    for (int i = 0; i < length && start + i < static_cast<int>(wave.size()); ++i) {
        const double t = Seconds(i);
        // The envelope has three factors: an 8 ms linear attack, an exponential decay, and a 20 ms
        // linear release that reaches zero at `seconds`. For example, at t = 4 ms the attack
        // factor is 0.5.
        const double env = std::min(1.0, t / 0.008) * std::exp(-t * decay) * std::min(1.0, (seconds - t) / 0.02);
        double v = 0;
        double amp = 1;
        // Six harmonics, each scaled by brightness relative to the one below; a brightness of 0.7
        // gives weights 1, 0.7, 0.49 and so on.
        for (int h = 1; h <= 6; ++h) {
            v += amp * std::sin(2 * kPi * hz * h * t);
            amp *= brightness;
        }
        wave[start + i] += level * env * v;
    }
}

std::vector<double> Click()
{
    std::vector<double> wave(SampleCount(0.06));
    Noise noise(11);
    Filter tick(3500, 2.0);
    for (size_t i = 0; i < wave.size(); ++i) {
        const double t = Seconds(static_cast<int>(i));
        const double ping = std::sin(2 * kPi * 1900 * t) * std::exp(-t * 140.0);
        const double snap = tick.BandPass(noise.Next()) * std::exp(-t * 260.0);
        wave[i] = 0.7 * ping + snap;
    }
    return wave;
}

std::vector<double> DrumRoll()
{
    std::vector<double> wave(SampleCount(2.05));
    Noise noise(23);
    // Strokes quicken and swell, ending in an accent with a crash.
    double t = 0;
    // progress runs from 0 to 1. The gap shrinks from 70 ms to 35 ms and the level rises from 0.35
    // to 0.85; at t = 0.85 the gap is 52.5 ms and the level is 0.6.
    while (t < 1.7) {
        const double progress = t / 1.7;
        AddSnare(wave, SampleCount(t), 0.35 + 0.5 * progress, 190, noise, false);
        t += 0.07 - 0.035 * progress;
    }
    AddSnare(wave, SampleCount(1.72), 0.9, 170, noise, false);
    AddTom(wave, SampleCount(1.72), 0.6, 70, noise, false);
    Filter crash(7000, 0.7);
    // The crash runs from the accent to the end of the buffer, and dt is measured from the accent.
    for (int i = SampleCount(1.72); i < static_cast<int>(wave.size()); ++i) {
        const double dt = Seconds(i) - 1.72;
        wave[i] += 0.3 * crash.HighPass(noise.Next()) * std::exp(-dt * 9.0);
    }
    FadeEdges(wave, 0.004);
    return wave;
}

// A two-bar pattern of low toms and a snare roll; every stroke's tail wraps around, so the end
// joins the start without a seam.
std::vector<double> DrumLoop()
{
    // Eight beats of 0.3 s fill the 2.4 s buffer exactly. There is no FadeEdges call here, because
    // fading both ends would put a dip at the loop's join.
    std::vector<double> wave(SampleCount(2.4));
    Noise noise(37);
    const double beat = 0.3;
    for (int b = 0; b < 8; ++b) {
        const double at = b * beat;
        // Beats 0 and 4 are accented, and the tom pitch alternates between 62 and 78 Hz.
        AddTom(wave, SampleCount(at), b % 4 == 0 ? 1.0 : 0.7, b % 2 == 0 ? 62 : 78, noise, true);
        // Four snare strokes per beat, 75 ms apart, with the first one louder. The later strokes'
        // tails wrap into the start of the buffer.
        for (int s = 0; s < 4; ++s)
            AddSnare(wave, SampleCount(at + s * beat / 4), s == 0 ? 0.45 : 0.25, 200, noise, true);
    }
    return wave;
}

std::vector<double> Whoosh()
{
    const double length = 0.42;
    std::vector<double> wave(SampleCount(length));
    Noise noise(41);
    Filter band(400, 2.5);
    for (size_t i = 0; i < wave.size(); ++i) {
        const double p = Seconds(static_cast<int>(i)) / length;
        // The band centre sweeps from 300 Hz up to 2900 Hz at the midpoint and back down. The sin²
        // envelope follows the same arch.
        band.Set(300 + 2600 * std::sin(kPi * p), 2.5);
        wave[i] = band.BandPass(noise.Next()) * std::sin(kPi * p) * std::sin(kPi * p);
    }
    FadeEdges(wave, 0.005);
    return wave;
}

std::vector<double> Jet()
{
    const double length = 1.7;
    std::vector<double> wave(SampleCount(length));
    Noise noise(53);
    Filter roar(600, 1.2);
    Filter whine(2000, 6.0);
    double phase = 0;
    for (size_t i = 0; i < wave.size(); ++i) {
        const double p = Seconds(static_cast<int>(i)) / length;
        // The plane passes by: loudest in the middle, its pitch dropping as it goes.
        const double pass = std::exp(-std::pow((p - 0.5) * 3.2, 2));
        roar.Set(350 + 1800 * pass, 1.2);
        whine.Set(2600 - 900 * p, 6.0);
        // A faint tone whose pitch falls from 1500 to 1000 Hz over the pass.
        phase += 2 * kPi * (1500 - 500 * p) / kRate;
        const double n = noise.Next();
        // Both filters are fed the same noise sample.
        wave[i] = pass * (roar.LowPass(n) + 0.25 * whine.BandPass(n) + 0.05 * std::sin(phase));
    }
    FadeEdges(wave, 0.01);
    return wave;
}

std::vector<double> Cheer()
{
    const double length = 2.6;
    std::vector<double> wave(SampleCount(length));
    Noise noise(67);
    // A crowd: several voices of formant-filtered noise with slow swells, then hand claps.
    const double formants[] = {520, 780, 1150, 1700, 2400, 950};
    // Each voice has its own filter. Swell rates run from 2.5 to 6 Hz, and the phase offsets keep
    // the voices from rising together.
    for (int v = 0; v < 6; ++v) {
        Filter voice(formants[v], 5.0);
        const double rate = 2.5 + v * 0.7;
        const double offset = v * 1.3;
        for (size_t i = 0; i < wave.size(); ++i) {
            const double t = Seconds(static_cast<int>(i));
            const double swell = 0.6 + 0.4 * std::sin(2 * kPi * rate * t + offset);
            wave[i] += 0.5 * voice.BandPass(noise.Next()) * swell;
        }
    }
    Filter clapTone(1800, 1.5);
    for (int c = 0; c < 70; ++c) {
        // Claps start between 0.1 s and 2.4 s; the inner loop cuts any clap that would run past
        // the end.
        const int at = SampleCount(0.1 + noise.Unit() * (length - 0.3));
        const double level = 0.5 + 0.5 * noise.Unit();
        for (int i = 0; i < SampleCount(0.03) && at + i < static_cast<int>(wave.size()); ++i)
            wave[at + i] += level * clapTone.BandPass(noise.Next()) * std::exp(-Seconds(i) * 120.0);
    }
    for (size_t i = 0; i < wave.size(); ++i) {
        const double p = Seconds(static_cast<int>(i)) / length;
        // The level rises over the first 12% of the sound and falls over the last 35%.
        wave[i] *= std::min(1.0, p / 0.12) * std::min(1.0, (1.0 - p) / 0.35);
    }
    return wave;
}

std::vector<double> Scandal()
{
    std::vector<double> wave(SampleCount(1.3));
    Noise noise(71);
    // A low hit under a dissonant stab: the minor second grinds.
    AddTom(wave, 0, 1.0, 55, noise, false);
    const double stab[] = {146.8, 155.6, 220.0, 311.1};
    for (double hz : stab)
        AddTone(wave, 0.0, 1.25, hz, 0.22, 0.7, 2.6);
    AddTone(wave, 0.35, 0.9, 73.4, 0.3, 0.5, 3.0);
    FadeEdges(wave, 0.003);
    return wave;
}

std::vector<double> Jingle()
{
    std::vector<double> wave(SampleCount(1.1));
    // A bright rising arpeggio ending on a held chord: the sound of a new ad on air.
    const double notes[] = {523.3, 659.3, 784.0, 1046.5};
    for (int n = 0; n < 4; ++n)
        AddTone(wave, n * 0.12, 0.5, notes[n], 0.3, 0.35, 5.0);
    for (double hz : {523.3, 659.3, 784.0})
        AddTone(wave, 0.5, 0.6, hz, 0.22, 0.3, 4.0);
    FadeEdges(wave, 0.003);
    return wave;
}

std::vector<double> Paper()
{
    const double length = 0.65;
    std::vector<double> wave(SampleCount(length));
    Noise noise(83);
    Filter crinkle(3000, 1.0);
    // Crackles in bursts, as a page is turned and settled.
    for (int c = 0; c < 120; ++c) {
        const double when = noise.Unit();
        // Values of when below 0.7 land in the first 42% of the length, and the rest land in
        // [62.5%, 70%). This gives two clusters, for the turn and the settle. For example, a when
        // of 0.8 lands at 65%.
        const double at = length * (when < 0.7 ? when * 0.6 : 0.45 + when * 0.25);
        // Start times are kept at least 20 ms before the end.
        const int start = SampleCount(std::min(at, length - 0.02));
        const double level = 0.3 + 0.7 * noise.Unit();
        for (int i = 0; i < SampleCount(0.008) && start + i < static_cast<int>(wave.size()); ++i)
            wave[start + i] += level * noise.Next() * std::exp(-Seconds(i) * 500.0);
    }
    Filter body(900, 0.8);
    for (size_t i = 0; i < wave.size(); ++i) {
        const double p = Seconds(static_cast<int>(i)) / length;
        // Each crackle sample is read before it is overwritten, then high-passed in place, with a
        // quiet band of noise under it.
        wave[i] = crinkle.HighPass(wave[i]) + 0.15 * body.BandPass(noise.Next()) * std::sin(kPi * p);
    }
    FadeEdges(wave, 0.005);
    return wave;
}

std::vector<double> March()
{
    std::vector<double> wave(SampleCount(1.5));
    Noise noise(97);
    // A short fanfare over marching snare strokes.
    const double beat = 0.18;
    for (int s = 0; s < 8; ++s)
        AddSnare(wave, SampleCount(s * beat), s % 2 == 0 ? 0.7 : 0.4, 210, noise, false);
    AddTom(wave, 0, 0.8, 65, noise, false);
    // Each row is {frequency, start seconds, duration seconds}.
    const double fanfare[][3] = {{392.0, 0.0, 0.16}, {392.0, 0.18, 0.16}, {523.3, 0.36, 0.3}, {659.3, 0.72, 0.7}};
    for (const auto& note : fanfare) {
        AddTone(wave, note[1], note[2], note[0], 0.35, 0.75, 2.0);
        // A quieter voice at 1.5× each note's frequency thickens the fanfare.
        AddTone(wave, note[1], note[2], note[0] * 1.5, 0.12, 0.6, 2.0);
    }
    FadeEdges(wave, 0.003);
    return wave;
}

// Writes the low `count` bytes of value, low byte first; with a count of 2, only the low 16 bits
// are written.
void PutLittleEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes.push_back(static_cast<std::uint8_t>((value >> (8 * i)) & 0xFF));
}

// Copies exactly four characters, with no terminator.
void PutTag(std::vector<std::uint8_t>& bytes, const char* tag)
{
    for (int i = 0; i < 4; ++i)
        bytes.push_back(static_cast<std::uint8_t>(tag[i]));
}

}  // namespace

// Any value not handled by the switch falls through to an empty vector.
std::vector<std::int16_t> SynthesizeSound(SoundKind kind)
{
    switch (kind) {
    case SoundKind::Click:
        return Normalised(Click(), 0.7);
    case SoundKind::DrumRoll:
        return Normalised(DrumRoll(), 0.85);
    case SoundKind::DrumLoop:
        return Normalised(DrumLoop(), 0.8);
    case SoundKind::Whoosh:
        return Normalised(Whoosh(), 0.7);
    case SoundKind::Jet:
        return Normalised(Jet(), 0.8);
    case SoundKind::Cheer:
        return Normalised(Cheer(), 0.8);
    case SoundKind::Scandal:
        return Normalised(Scandal(), 0.85);
    case SoundKind::Jingle:
        return Normalised(Jingle(), 0.75);
    case SoundKind::Paper:
        return Normalised(Paper(), 0.7);
    case SoundKind::March:
        return Normalised(March(), 0.8);
    }
    return {};
}

std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples, int sampleRate)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(44 + dataBytes);
    PutTag(bytes, "RIFF");
    // The RIFF size counts everything after its own 8 bytes: 4 for WAVE, 24 for the fmt chunk and
    // 8 for the data header, which makes 36, plus the data.
    PutLittleEndian(bytes, 36 + dataBytes, 4);
    PutTag(bytes, "WAVE");
    PutTag(bytes, "fmt ");
    PutLittleEndian(bytes, 16, 4);                                   // chunk size
    PutLittleEndian(bytes, 1, 2);                                    // PCM
    PutLittleEndian(bytes, 1, 2);                                    // mono
    PutLittleEndian(bytes, static_cast<std::uint32_t>(sampleRate), 4);
    PutLittleEndian(bytes, static_cast<std::uint32_t>(sampleRate) * 2, 4);  // bytes a second
    PutLittleEndian(bytes, 2, 2);                                    // bytes a frame
    PutLittleEndian(bytes, 16, 2);                                   // bits a sample
    PutTag(bytes, "data");
    PutLittleEndian(bytes, dataBytes, 4);
    for (std::int16_t s : samples)
        PutLittleEndian(bytes, static_cast<std::uint16_t>(s), 2);
    return bytes;
}

void WriteFileBytes(const std::string& fileName, const std::vector<std::uint8_t>& bytes)
{
    // Writing to a temporary file and then renaming it means a failed write never leaves a partial
    // file under the final name.
    const std::string temporary = fileName + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        // The state is checked after close() so that a failure while flushing also counts as a
        // failure.
        if (!out) {
            std::remove(temporary.c_str());
            throw FileWriteError("Cannot write " + fileName + ".");
        }
    }
    // If the rename fails, the temporary file is removed and the same error is thrown.
    if (std::rename(temporary.c_str(), fileName.c_str()) != 0) {
        std::remove(temporary.c_str());
        throw FileWriteError("Cannot write " + fileName + ".");
    }
}

}  // namespace artwork
