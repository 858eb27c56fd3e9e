// Political units file: the unit tree, each unit's description and issue standing.
#include "game/GameXml.h"

void TGameXml::readPoliticalUnits() {}

void TGameXml::readPoliticalUnit(TPoliticalUnit*, const CheckedNode&, TPoliticalUnit*) {}

void TGameXml::readUnitIssues(TPoliticalUnit*, const CheckedNode&, TPoliticalUnit*) {}

void TGameXml::initUnitIssueStanding(TPoliticalUnit*) {}

