// Fuzz target of the saved-game loader: the input is a whole saved-game file, plain text or
// compressed (an input that starts with zstd's frame magic goes through the decompressor). It is
// either refused with the read message or loaded; a loaded game saves, loads and saves again to
// the same text. A plain input is also compressed and loaded from that form, read in chunks small
// enough to fall among the records: both forms must come to the same end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/GameXml.h"
#include "game/saves/SavedGameFile.h"
#include "util/Paths.h"

namespace {

struct Outcome {
    bool loaded = false;
    std::string text;
};

Outcome load(const std::string& bytes)
{
    Outcome outcome;
    try {
        const LoadedGame loaded = loadSavedGame(openSavedGameText(bytes));
        outcome.loaded = true;
        outcome.text = savedGameText(loaded.header, *loaded.game);
    } catch (const SavedGameError& error) {
        if (std::string(error.what()) != SavedGameError::kReadMessage)
            std::abort();
    }
    return outcome;
}

bool startsCompressed(const std::string& bytes) { return bytes.rfind("\x28\xB5\x2F\xFD", 0) == 0; }

}  // namespace

// The fixture's program folder holds the scenario the starting inputs were saved from.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetProgramFolder(QUORVANE_TEST_GAME_DIR);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    setSavedGameReadChunk(0);
    const Outcome outcome = load(input);
    if (!startsCompressed(input)) {
        // A small window keeps the compressor's set-up cheap; the reader is the same for any.
        setSavedGameReadChunk(61);
        const Outcome compressed = load(compressSavedGameText(input, SavedGameCompression{1, 0, false}));
        setSavedGameReadChunk(0);
        if (compressed.loaded != outcome.loaded || compressed.text != outcome.text)
            std::abort();
    }
    if (outcome.loaded) {
        const Outcome again = load(outcome.text);
        if (!again.loaded || again.text != outcome.text)
            std::abort();
    }
    return 0;
}
