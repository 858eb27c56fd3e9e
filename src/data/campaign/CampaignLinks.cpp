/*
 * Turns campaign links into names for saving and back into objects after a load. The ...Of
 * functions give an empty name for no object. The Find... functions treat an empty name, kNullLink
 * or a name matching nothing as no link, and the Read... functions wrap them in readRequired,
 * which makes an absent or unmatched name fail the record.
 */
#include "data/campaign/CampaignLinks.h"

#include "data/GameServices.h"
#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "util/LineRecord.h"

std::string IssueKeyOf(const TIssue* issue) { return issue ? issue->key : std::string(); }

std::string LeaderNameOf(const TPlayer* player)
{
    // A player without a leader also writes an empty name.
    return player && player->leader.get() ? player->leader->name : std::string();
}

std::string UnitNameOf(const TPoliticalUnit* unit) { return unit ? unit->name : std::string(); }

TIssue* FindIssueLink(const TGameServices* game, const std::string& key)
{
    return game && !key.empty() && key != kNullLink ? game->findIssueByName(key) : nullptr;
}

TPlayer* FindPlayerLink(const TGameServices* game, const std::string& leaderName)
{
    return game && !leaderName.empty() && leaderName != kNullLink ? game->getPlayerByLeaderName(leaderName)
                                                                  : nullptr;
}

TPoliticalUnit* FindUnitLink(TPoliticalUnit* root, const std::string& unitName)
{
    return root && !unitName.empty() && unitName != kNullLink ? root->FindUnitByName(unitName) : nullptr;
}

namespace {
template <typename Find>
auto readRequired(LineReader& reader, bool allowNull, const char* what, Find find)
{
    const std::string name = reader.Link();
    if (name.empty()) {
        if (!allowNull)
            reader.Fail(std::string("a ") + what + " is required here");
        // The cast gives the null the same pointer type as find's result, so both returns deduce
        // one type for auto.
        return decltype(find(name))(nullptr);
    }
    auto* found = find(name);
    // A name that is given but matches nothing fails even where allowNull is set: allowNull only
    // covers an empty name.
    if (!found)
        reader.Fail(std::string("no ") + what + " named '" + name + "'");
    return found;
}
}  // namespace

TIssue* ReadIssueLink(LineReader& reader, const TGameServices* game, bool allowNull)
{
    return readRequired(reader, allowNull, "issue", [&](const std::string& n) { return FindIssueLink(game, n); });
}

TPlayer* ReadPlayerLink(LineReader& reader, const TGameServices* game, bool allowNull)
{
    return readRequired(reader, allowNull, "player", [&](const std::string& n) { return FindPlayerLink(game, n); });
}

TPoliticalUnit* ReadUnitLink(LineReader& reader, TPoliticalUnit* root, bool allowNull)
{
    return readRequired(reader, allowNull, "unit", [&](const std::string& n) { return FindUnitLink(root, n); });
}

const Theme* ThemeOf(const TPlayer* player) { return player ? player->GetTheme() : nullptr; }
