// Operations the model already calls whose own build comes later. Each body only records its
// name (and gives a neutral result), so a call made too early shows up in a test instead of
// doing something half right. Each operation moves out of this file once it is built.
#include "game/GameXml.h"

void TGameXml::notYetBuilt(const char* name) const { pendingCalls.push_back(name); }

TPoliticalUnit* TGameXml::chooseCrusaderUnit(TPlayer*)
{
    notYetBuilt("chooseCrusaderUnit");
    return nullptr;
}
