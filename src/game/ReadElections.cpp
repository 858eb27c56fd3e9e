// Each unit's elections, read from its election_events.
#include "game/GameXml.h"

void TGameXml::readElectionEvents(const CheckedNode&, TPoliticalUnit*) {}

