// Ads file: the ad types.
#include "game/GameXml.h"

void TGameXml::readAdTypes() {}

