// Leaders file: the candidates of every party, their players and their percentage bonuses.
#include "game/GameXml.h"

void TGameXml::readLeaders() {}

void TGameXml::readLeader(TParty*, const CheckedNode&) {}

void TGameXml::readPlatform(TLeader*, const CheckedNode&) {}

void TGameXml::readPercentageBonuses(TLeader*, const CheckedNode&) {}

void TGameXml::readGoals(TPlayer*, const CheckedNode&) {}

void TGameXml::readAdCredits(TPlayer*) {}

void TGameXml::applyInitialPercentageBonuses() {}

void TGameXml::applyLeaderPercentageBonuses(TPlayer*) {}

void TGameXml::applyViceLeaderPercentageBonuses(TPlayer*) {}

