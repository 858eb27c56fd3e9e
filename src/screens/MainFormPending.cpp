// Main-screen operations whose own build comes later. Each records its name.

#include "game/GameXml.h"
#include "screens/MainForm.h"

void TmainForm::HelpRequested() { recordPending("HelpRequested"); }
void TmainForm::AutoSave() { recordPending("AutoSave"); }
bool TmainForm::LoadGame()
{
    recordPending("LoadGame");
    return false;
}
bool TmainForm::ShowHelpTopic(const std::string&)
{
    recordPending("ShowHelpTopic");
    return true;
}
