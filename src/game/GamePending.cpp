// Operations and turn steps whose own build comes later. Each body only records its name (and
// gives a neutral result), so a turn runs end to end, a call made too early shows up in a test
// instead of doing something half right, and a benchmark sees which steps are still missing.
// Each operation moves out of this file once it is built.
#include "game/GameXml.h"

void TGameXml::notYetBuilt(const char* name) const { pendingCalls.push_back(name); }

TPoliticalUnit* TGameXml::chooseCrusaderUnit(TPlayer*)
{
    notYetBuilt("chooseCrusaderUnit");
    return nullptr;
}

double TGameXml::backgroundFundraising(TPlayer*, bool)
{
    notYetBuilt("backgroundFundraising");
    return 0.0;
}

void TGameXml::aiTurn() { notYetBuilt("aiTurn"); }
void TGameXml::runFundraisingSteps() { notYetBuilt("runFundraisingSteps"); }
void TGameXml::checkOutOfFunds() { notYetBuilt("checkOutOfFunds"); }
void TGameXml::applyBallotStrength() { notYetBuilt("applyBallotStrength"); }
void TGameXml::chargeTargetedDistricts() { notYetBuilt("chargeTargetedDistricts"); }
void TGameXml::runGroundOperations() { notYetBuilt("runGroundOperations"); }
void TGameXml::useSeatFunds() { notYetBuilt("useSeatFunds"); }
void TGameXml::restIdleLeaders() { notYetBuilt("restIdleLeaders"); }
void TGameXml::carryOutLeaderActivities() { notYetBuilt("carryOutLeaderActivities"); }
void TGameXml::runCrusaderSteps() { notYetBuilt("runCrusaderSteps"); }
void TGameXml::runSpies() { notYetBuilt("runSpies"); }
void TGameXml::applyAttackThemeRelations() { notYetBuilt("applyAttackThemeRelations"); }
void TGameXml::checkNegativeCampaign() { notYetBuilt("checkNegativeCampaign"); }
void TGameXml::improveRandomRelations() { notYetBuilt("improveRandomRelations"); }
void TGameXml::restoreRestingCrusaders() { notYetBuilt("restoreRestingCrusaders"); }
void TGameXml::runInterviews() { notYetBuilt("runInterviews"); }
void TGameXml::applyEconomyChange() { notYetBuilt("applyEconomyChange"); }
void TGameXml::checkScenarioEvents() { notYetBuilt("checkScenarioEvents"); }
void TGameXml::postInitialHeadline() { notYetBuilt("postInitialHeadline"); }
void TGameXml::checkConventions() { notYetBuilt("checkConventions"); }
void TGameXml::checkElectionCalendar() { notYetBuilt("checkElectionCalendar"); }
void TGameXml::runComputerOffers() { notYetBuilt("runComputerOffers"); }
void TGameXml::checkGeneralElectionEve() { notYetBuilt("checkGeneralElectionEve"); }
void TGameXml::announceConventions() { notYetBuilt("announceConventions"); }
void TGameXml::countDownPacts() { notYetBuilt("countDownPacts"); }
void TGameXml::buildPlayerGraphics() { notYetBuilt("buildPlayerGraphics"); }
void TGameXml::postPollHeadline() { notYetBuilt("postPollHeadline"); }
void TGameXml::advanceCrusaderTraining() { notYetBuilt("advanceCrusaderTraining"); }
void TGameXml::postSpyReports() { notYetBuilt("postSpyReports"); }
void TGameXml::buildTrackingPolling() { notYetBuilt("buildTrackingPolling"); }
void TGameXml::clearWatchlistMarks() { notYetBuilt("clearWatchlistMarks"); }
void TGameXml::buildTargetedDistricts() { notYetBuilt("buildTargetedDistricts"); }
void TGameXml::buildGroundOperations() { notYetBuilt("buildGroundOperations"); }
