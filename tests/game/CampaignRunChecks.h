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
// Checks every invariant of the model after a turn of `days` days; `where` names the turn.
void expectWholeAfterTurn(TGameXml& game, TPlayer* human, const std::vector<double>& votersBefore,
                          const std::vector<double>& fundsBefore, int playersBefore, int days,
                          const std::string& where);

}  // namespace campaign_run
