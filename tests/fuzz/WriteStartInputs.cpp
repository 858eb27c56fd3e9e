// Writes the fuzzer's starting inputs into the folder given: the fixture campaign saved at several
// turns, primaries off and on, in the plain form and once compressed, its pictures and icons
// shrunk to a few pixels so that the fuzzer spends its time on the records rather than on pixel
// lines. The damaged figures of saves that once reached the rules unchecked are among them, with a
// running mate for its own.
#include <cstdio>
#include <fstream>
#include <string>

#include "data/campaign/Activity.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/ViceLeader.h"
#include "game/GameXml.h"
#include "game/MiniGame.h"
#include "game/saves/SavedGameSupport.h"

namespace {

void shrinkPictures(TGameXml& game)
{
    TParties* parties = game.getParties();
    parties->iconWidth = 2;
    parties->iconHeight = 2;
    for (int i = 0; i < parties->GetCount(); ++i)
        parties->GetParty(i)->picture = Bitmap(2, 1, 0x0000FF * (i + 1));
    for (const auto* templates : {&game.getLeaderActivities(), &game.getViceLeaderActivities()})
        for (const auto& activity : *templates)
            activity->icon = Bitmap(1, 2, 0x00FF00);
}

// The figures that damaged saves have carried into play, each with its values outside and at
// the edges of its range, one file a value.
void writeDamagedFigures(TGameXml& game, const std::string& prefix)
{
    const StringList lines = SavedLines(game);
    int file = 0;
    for (const DamagedFigure& figure : DamagedFigures(game, lines))
        for (const auto* values : {&figure.refused, &figure.taken})
            for (const std::string& value : *values) {
                StringList damaged = lines;
                damaged[static_cast<size_t>(figure.line)] = value;
                std::ofstream out(prefix + "-figure" + std::to_string(++file) + ".sav", std::ios::binary);
                for (const std::string& line : damaged)
                    out << line << "\r\n";
            }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    for (bool primaries : {false, true}) {
        auto mini = StartFixtureCampaign(primaries);
        TGameXml& game = *mini->game;
        shrinkPictures(game);
        // Early turns: the poll histories grow with every day and would only slow the fuzzer.
        for (int turn = 0; turn <= 3; ++turn) {
            if (turn <= 1 || turn == (primaries ? 2 : 3)) {
                const std::string name =
                    folder + "/mini-" + (primaries ? "primaries" : "general") + "-turn" + std::to_string(turn) + ".sav";
                std::ofstream(name, std::ios::binary) << SavedText(game);
                // The compressed form of a file as a save writes it, for the decompressor.
                if (turn == 1 && !primaries)
                    std::ofstream(folder + "/mini-general-turn1-compressed.sav", std::ios::binary)
                        << compressSavedGameText(SavedText(game));
                if (turn == 1) {
                    // A running mate, made as an accepted offer of the vice-presidency makes one, for
                    // its figures.
                    game.getPlayer(0)->SetViceLeader(game.getPlayer(1)->leader->MakeViceLeader());
                    writeDamagedFigures(game, folder + "/mini-" + (primaries ? "primaries" : "general") + "-turn1");
                }
            }
            game.nextPlayer();
        }
    }
    return 0;
}
