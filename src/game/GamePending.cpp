// Operations and turn steps whose own build comes later. Each body only records its name (and
// gives a neutral result), so a turn runs end to end, a call made too early shows up in a test
// instead of doing something half right, and a benchmark sees which steps are still missing.
// Each operation moves out of this file once it is built.
#include "game/GameXml.h"

void TGameXml::notYetBuilt(const char* name) const { pendingCalls.push_back(name); }
