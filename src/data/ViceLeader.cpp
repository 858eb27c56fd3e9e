#include "data/ViceLeader.h"

void TViceLeader::Save(StringList& /*lines*/) const {}

int TViceLeader::Load(const StringList& /*lines*/, int index, TParty* owningParty)
{
    party = owningParty;
    return index;
}

void TViceLeader::RelinkUnits(TPoliticalUnit* /*root*/) {}
