// Relations file: the candidates' starting relations and the offer switches.
#include "game/GameXml.h"

void TGameXml::readRelations() {}

