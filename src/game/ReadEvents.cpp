// Events file: simple issue events and scripted events.
#include "game/GameXml.h"

void TGameXml::readEvents() {}

