// Fuzz target of the saved-game loader: the input is a whole saved-game file. It is either
// refused with the read message or loaded; a loaded game saves, loads and saves again to the same
// text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/GameXml.h"
#include "game/SavedGameFile.h"
#include "util/Paths.h"

namespace {

std::string textOf(const SavedGameHeader& header, const TGameXml& game)
{
    StringList lines;
    writeSavedGameHeader(header, lines);
    game.saveGame(lines);
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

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
    LoadedGame loaded;
    try {
        loaded = loadSavedGame(splitSavedGameText(input));
    } catch (const SavedGameError& error) {
        if (std::string(error.what()) != SavedGameError::kReadMessage)
            std::abort();
        return 0;
    }
    const std::string first = textOf(loaded.header, *loaded.game);
    LoadedGame again = loadSavedGame(splitSavedGameText(first));
    if (textOf(again.header, *again.game) != first)
        std::abort();
    return 0;
}
