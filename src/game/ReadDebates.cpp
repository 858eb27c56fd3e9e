// The debates and interviewers sections of the scenario settings.
#include "game/GameXml.h"

void TGameXml::readDebates() {}

void TGameXml::readInterviewers() {}

