// Parties file: the parties and their platforms, and the late link of conventions to units.
#include "game/GameXml.h"

void TGameXml::readParties() {}

void TGameXml::readPartyIssues(TParty*, const CheckedNode&) {}

void TGameXml::linkPartiesToUnits() {}

