#pragma once
// The generator's sounds: synthesised from fixed starting values, so every build makes the same files, and
// written as mono 16-bit PCM WAV.

#include <cstdint>
#include <string>
#include <vector>

#include "artwork/ArtworkTable.h"

namespace artwork {

// The samples of one sound at SampleRate, mono.
std::vector<std::int16_t> SynthesizeSound(SoundKind kind);

// A complete WAV file (RIFF, "fmt " PCM 16-bit mono, "data") holding the samples.
std::vector<std::uint8_t> EncodeWav(const std::vector<std::int16_t>& samples, int sampleRate);

// Writes bytes to a temporary file beside the target and renames it over the target; throws
// FileWriteError naming the file when a step fails.
void WriteFileBytes(const std::string& fileName, const std::vector<std::uint8_t>& bytes);

}  // namespace artwork
