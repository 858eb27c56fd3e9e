// Writes the fuzzer's seed files into the folder given: the fixture campaign saved at several
// turns, primaries off and on.
#include <cstdio>
#include <fstream>
#include <string>

#include "game/GameXml.h"
#include "game/MiniGame.h"
#include "game/SavedGameSupport.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    for (bool primaries : {false, true}) {
        auto mini = StartFixtureCampaign(primaries);
        TGameXml& game = *mini->game;
        for (int turn = 0; turn <= 6; ++turn) {
            if (turn == 0 || turn == 1 || turn == 3 || turn == 6) {
                const std::string name =
                    folder + "/mini-" + (primaries ? "primaries" : "general") + "-turn" + std::to_string(turn) + ".sav";
                std::ofstream(name, std::ios::binary) << SavedText(game);
            }
            game.nextPlayer();
        }
    }
    return 0;
}
