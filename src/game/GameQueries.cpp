// Small queries of the game object that the model and the screens ask.
#include "game/GameXml.h"

#include <vector>

#include "data/Issue.h"
#include "util/Chance.h"

void TGameXml::describeRaceInRegion(double margin, const std::string& leaderName, const std::string& secondName,
                                    int& status, std::string& text, bool final) const
{
    // A decided race has no polling noise, so any lead at all counts as an edge.
    const int tieLimit = final ? 0 : polls.tieMargin;
    if (margin >= 20.0) {
        status = 4;
        text = "This is " + leaderName + " country.";
    } else if (margin >= 11.0) {
        status = 3;
        text = leaderName + " solid.";
    } else if (margin > polls.edgeMargin) {
        status = 2;
        text = leaderName + " ahead.";
    } else if (margin > tieLimit) {
        status = 1;
        text = leaderName + " edge.";
    } else {
        status = 0;
        text = leaderName + " vs. " + secondName + " tie!";
    }
}

int TGameXml::getDaysToElection() const { return WholeDay(dates.election) - WholeDay(dates.current); }

bool TGameXml::areAdsAllowed() const
{
    if (advertising.banDaysBeforeElection == -2)
        return false;
    if (advertising.banDaysBeforeElection == -1)
        return true;
    return dates.current < dates.election - advertising.banDaysBeforeElection;
}

void TGameXml::endPrimariesPhase()
{
    if (switches.primaries && dates.current == dates.generalElectionStart)
        switches.primaries = false;
}

TIssue* TGameXml::getRandomScandalIssue() const
{
    std::vector<TIssue*> candidates;
    for (const auto& issue : issues)
        if (issue->scandalsApply)
            candidates.push_back(issue.get());
    if (candidates.empty())
        return nullptr;
    return candidates[static_cast<size_t>(RandomInt(static_cast<int>(candidates.size())))];
}

int GetPlayerColor(int level)
{
    switch (level) {
        case 1: return 0x00FFFF;
        case 2: return 0x0080FF;
        case 3: return 0x0000FF;
        case 4: return 0xFF00FF;
        default: return 0xFFFFFF;
    }
}
