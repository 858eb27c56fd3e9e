#pragma once
// The whole-campaign checks of CampaignRunTest.cpp, for other campaign runs: what to note before
// a turn and the invariants of the model after it.

#include <string>
#include <vector>

class TGameXml;
class TPlayer;

namespace campaign_run {

std::vector<double> votersPerLeaf(TGameXml& game);
std::vector<double> fundsPerPlayer(const TGameXml& game);
// A player's funds are below 0 (or below the debt they started the turn with) only through the
// charges that may overdraw; the others wait for money.
void expectOverdrawnOnlyByOverdrafts(const TPlayer& player, double fundsBefore);
// Checks every invariant of the model after a turn of `days` days; `where` names the turn.
void expectWholeAfterTurn(TGameXml& game, TPlayer* human, const std::vector<double>& votersBefore,
                          const std::vector<double>& fundsBefore, int playersBefore, int days,
                          const std::string& where);

}  // namespace campaign_run
