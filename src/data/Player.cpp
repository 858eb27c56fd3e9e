#include "data/Player.h"

#include "data/Leader.h"

TPlayer::TPlayer() = default;

TPlayer::~TPlayer() { delete leader; }

int TPlayer::AddMessage(const std::string& text)
{
    if (type != 0)
        return -1;
    messages.push_back(text);
    return static_cast<int>(messages.size()) - 1;
}
