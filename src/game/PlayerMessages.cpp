// What a player reads after the turn: every line of the turn's messages goes through postMessage,
// which keeps the empty separator lines tidy. Also the short label of an ad or a research record.
#include <string>

#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/Player.h"
#include "game/GameXml.h"

void TGameXml::postMessage(TPlayer* player, const std::string& text, bool onlyThisPlayer)
{
    for (const auto& entry : players) {
        if (onlyThisPlayer && entry.get() != player)
            continue;
        StringList& queue = entry->turnMessages;
        // A separator only ever follows a line: a queue never starts with one or holds two in a row.
        if (!text.empty() || (!queue.empty() && !queue.back().empty()))
            queue.push_back(text);
    }
}

std::string TGameXml::getActionLabel(const TPlayer* player, const TIssue* issue) const
{
    std::string label = (issue ? issue->name : std::string()) + " / ";
    // Without a player there is neither a side nor an attack to name.
    if (!player)
        return label;
    const bool ownTurn = hotSeatIndex >= 0 && hotSeatIndex < getPlayerCount() &&
                         players[static_cast<size_t>(hotSeatIndex)].get() == player;
    if (!ownTurn)
        label += "Attacking ";
    if (player->leader && player->leader->party)
        label += player->leader->party->nameNoun;
    return label;
}
