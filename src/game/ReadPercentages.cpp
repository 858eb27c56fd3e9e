// Percentages file: every seat's voters.
#include "game/GameXml.h"

void TGameXml::readPercentages() {}

