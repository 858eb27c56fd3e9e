#pragma once
// One candidate's campaign: the person or computer that runs one candidate through the game.

#include <string>

#include "util/TextLines.h"

class TLeader;
class TParties;

class TPlayer {
public:
    TPlayer();
    ~TPlayer();
    TPlayer(const TPlayer&) = delete;
    TPlayer& operator=(const TPlayer&) = delete;

    // Stores a pop-up message for a human player and returns its index; a computer player gets
    // nothing and -1.
    int AddMessage(const std::string& text);
    int GetMessageCount() const { return static_cast<int>(messages.size()); }
    const std::string& GetMessage(int i) const { return messages.at(static_cast<size_t>(i)); }
    void ClearMessages() { messages.clear(); }

    // Takes over the loaded candidate of that id that its party still holds, and becomes its
    // owner; the load of the player's record calls it with the saved leader line. "NULL", an
    // unknown id or a candidate another player has already claimed leave the player without one
    // (and false).
    bool ClaimLeader(const std::string& leaderName, TParties* parties);

    // The candidate; owned by the player.
    TLeader* leader = nullptr;
    // 0 human, 1 computer.
    int type = 0;
    // The candidate has left the race; most daily steps skip such players.
    bool withdrawn = false;
    // The player's position in the game's player list; -1 until the player is added.
    int index = -1;
    // Messages shown to a human player in message boxes at the start of the next turn.
    StringList messages;
};
