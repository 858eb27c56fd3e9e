// Activities file: the candidates' and running mates' activity templates.
#include "game/GameXml.h"

void TGameXml::readActivities() {}

