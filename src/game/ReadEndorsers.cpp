// Endorsers file: the endorsers and, once the parties are linked, their stances.
#include "game/GameXml.h"

#include "data/Endorser.h"

std::vector<std::unique_ptr<TEndorser>> TGameXml::readEndorsersBox() { return {}; }

void TGameXml::readEndorserStances() {}

