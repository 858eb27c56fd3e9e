// Main-screen operations whose own build comes later. Each records its name.

#include "game/GameXml.h"
#include "screens/MainForm.h"

void TmainForm::PlayersCommand() { recordPending("PlayersCommand"); }
TPlayer* TmainForm::PickPlayer(const std::string&)
{
    recordPending("PickPlayer");
    return nullptr;
}
TIssue* TmainForm::PickIssue(const std::string&, bool, TPoliticalUnit*, TPlayer*, bool)
{
    recordPending("PickIssue");
    return nullptr;
}
