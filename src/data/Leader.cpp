#include "data/Leader.h"

#include "data/Relations.h"

TLeader::TLeader() = default;

TLeader::~TLeader() { delete relations; }

int TLeader::SetAffinity(TLeader* rival, double value)
{
    if (!affinities.IsSorted())
        affinities.Sort(0);
    const int index = affinities.IndexOfTag(rival);
    if (index >= 0) {
        affinities.SetValue(index, value);
        return index;
    }
    return affinities.Add(value, rival);
}

double TLeader::GetAffinity(const TLeader* rival) const
{
    const int index = affinities.IndexOfTag(rival);
    return index >= 0 ? affinities.GetValue(index) : 0.0;
}

int TLeader::GetAffinityCount() const { return affinities.Count(); }

double TLeader::GetAffinityAt(int i) const
{
    if (i < 0 || i >= affinities.Count())
        return 0.0;
    return affinities.GetValue(i);
}

TLeader* TLeader::GetAffinityKeyAt(int i) const { return static_cast<TLeader*>(affinities.GetTag(i)); }
