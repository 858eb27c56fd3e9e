// Main-screen operations whose own build comes later. Each records its name; the one that shows
// the main screen also does the little that entering it needs today.

#include "game/GameXml.h"
#include "screens/MainForm.h"

void TmainForm::EnterMainScreen()
{
    recordPending("EnterMainScreen");
    currentPlayer = game ? game->getCurrentPlayer() : nullptr;
    ShowScenarioTitle();
    panelsDirty = 1;
    RefreshPanels();
    RedrawScreen();
    update();
}

void TmainForm::StartPlayerTurn() { recordPending("StartPlayerTurn"); }
void TmainForm::StartTurnTimer() { recordPending("StartTurnTimer"); }
void TmainForm::BuildGraphBitmap() { recordPending("BuildGraphBitmap"); }
void TmainForm::DrawSeatPicture() { recordPending("DrawSeatPicture"); }
std::string TmainForm::RaceSummaryText(TColor& color)
{
    recordPending("RaceSummaryText");
    color = 0xFFFFFF;
    return "";
}
void TmainForm::RefreshMap() { recordPending("RefreshMap"); }
void TmainForm::MapImageMouseDown(Control*, platform::MouseButton, ShiftState, int, int) { recordPending("MapImageMouseDown"); }
void TmainForm::MapImageMouseMove(int, int) { recordPending("MapImageMouseMove"); }
void TmainForm::HelpRequested() { recordPending("HelpRequested"); }
