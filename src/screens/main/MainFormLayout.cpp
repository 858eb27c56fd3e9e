// The main screen's layout table, its painted lists, the frame it paints, the badges over its
// buttons and the steps strip.

#include <QPainter>
#include <algorithm>

#include "data/campaign/AdBox.h"
#include "data/campaign/AdCampaign.h"
#include "data/campaign/Crusader.h"
#include "data/units/HQ.h"
#include "data/Leader.h"
#include "data/Player.h"
#include "data/campaign/Research.h"
#include "data/campaign/Spies.h"
#include "game/GameXml.h"
#include "platform/drawing/Canvas.h"
#include "screens/main/MainForm.h"
#include "screens/toolkit/Toolkit.h"
#include "screens/toolkit/ToolkitShapes.h"
#include "screens/toolkit/ToolkitText.h"

namespace {

using Member = Control* TmainForm::*;

// Where a control goes: which painted list, if any.
enum class List { None, Image, Icon, Panel, Label };

// One designed control: kind, list, rectangle, caption, font, hint, cursor and hidden flag. The
// rectangle is fitted to the 800 by 600 client area; a label's size follows its caption.
struct LayoutRow {
    // Pointer to the form's Control* field. make stores the new control through it, so each row
    // both creates a control and fills the named member. The list builders read it back with
    // this->*member.
    Member member;
    const char* name;
    ControlKind kind;
    // Decides which list builder picks the control up. List::None rows are still created, but no
    // painted list holds them.
    List list;
    // make copies this client-area rectangle as it stands. Label rows leave width and height at 0.
    int left, top, width, height;
    // For label rows it is the first caption, as with NamePercentageUndecidedLabel. For icon
    // buttons, CreateImageButtons collects it at the same index as the button.
    const char* caption;  // a button's picture name
    // fontSize, fontColor and bold are read only for label rows, where make builds an Arial
    // FontSpec from them.
    int fontSize;
    TColor fontColor;
    bool bold;
    bool hidden;
    // Copied into the control's Cursor by make.
    int cursor;
};

// Colours shared by the label rows and the badge and strip drawing below, in TColor form.
constexpr TColor White = 0xFFFFFF;
constexpr TColor Yellow = 0x00FFFF;
constexpr TColor LightBlue = 0xFF962D;

// Step buttons: one row under the seat bar, 28 wide with 22 pixels between for the step numbers,
// the done button last; the activity bar takes the same row in activity mode.
constexpr int RowTop = 541;
constexpr int StepLeft = 66;
constexpr int StepPitch = 50;
// Gives the left edge of step button i. step(0) is 66; step(7) is 66 + 350 = 416 for adsButton;
// step(12) is 666 for doneButton, whose width of 110 ends at 776, inside the 800-wide client area.
constexpr int step(int i) { return StepLeft + i * StepPitch; }

// clang-format off
const LayoutRow kImages[] = {
    {&TmainForm::backgroundImage, "backgroundImage", ControlKind::Image, List::Image, 0, 0, 800, 600, "", 0, 0, false, false, 1},
    {&TmainForm::capitolImage, "capitolImage", ControlKind::Image, List::Image, 582, 434, 200, 90, "", 0, 0, false, false, 1},
    {&TmainForm::portraitImage, "portraitImage", ControlKind::Image, List::Image, 535, 51, 75, 87, "", 0, 0, false, false, 1},
    {&TmainForm::mapImage, "mapImage", ControlKind::Image, List::Image, 21, 60, 501, 381, "", 0, 0, false, false, 1},
    {&TmainForm::pIconImage, "pIconImage", ControlKind::Image, List::None, 730, 8, 20, 20, "", 0, 0, false, false, 1},
    {&TmainForm::SeatsImage, "SeatsImage", ControlKind::Image, List::Image, 21, 445, 502, 82, "", 0, 0, false, false, 1},
    {&TmainForm::GraphBackgroundCompleteImage, "GraphBackgroundCompleteImage", ControlKind::Image, List::None, 0, 0, 800, 600, "", 0, 0, false, true, 1},
};

// The icon buttons in the order of their pictures.
const LayoutRow kIconButtons[] = {
    {&TmainForm::adsButton, "adsButton", ControlKind::Button, List::Icon, step(7), RowTop, 28, 30, "radar_disk_active", 0, 0, false, false, 2},
    {&TmainForm::platformButton, "platformButton", ControlKind::Button, List::Icon, step(10), RowTop, 28, 30, "memo", 0, 0, false, false, 2},
    {&TmainForm::fsButton, "fsButton", ControlKind::Button, List::Icon, 393, 405, 125, 32, "fs", 0, 0, false, true, 2},
    {&TmainForm::optionsButton, "optionsButton", ControlKind::Button, List::Icon, 36, 6, 24, 24, "options_24x24", 0, 0, false, false, 2},
    {&TmainForm::playersButton, "playersButton", ControlKind::Button, List::Icon, step(2), RowTop, 28, 30, "man", 0, 0, false, false, 2},
    {&TmainForm::recapButton, "recapButton", ControlKind::Button, List::Icon, step(0), RowTop, 28, 30, "reading", 0, 0, false, false, 2},
    {&TmainForm::fsViewingModeButton, "fsViewingModeButton", ControlKind::Button, List::Icon, 25, 405, 125, 32, "foot-soldiers-viewing-mode", 0, 0, false, false, 2},
    {&TmainForm::adViewingModeButton, "adViewingModeButton", ControlKind::Button, List::Icon, 154, 405, 125, 32, "ad-viewing-mode", 0, 0, false, true, 2},
    {&TmainForm::doneButton, "doneButton", ControlKind::Button, List::Icon, step(12), RowTop, 110, 32, "checkmark", 0, 0, false, false, 2},
    {&TmainForm::regionalMomentumButton, "regionalMomentumButton", ControlKind::Button, List::Icon, step(3), RowTop, 28, 30, "chart_arrow", 0, 0, false, false, 2},
    {&TmainForm::endorsersButton, "endorsersButton", ControlKind::Button, List::Icon, step(9), RowTop, 28, 30, "thumbs_up", 0, 0, false, false, 2},
    {&TmainForm::themeButton, "themeButton", ControlKind::Button, List::Icon, step(5), RowTop, 28, 30, "pointer", 0, 0, false, false, 2},
    {&TmainForm::crusadersButton, "crusadersButton", ControlKind::Button, List::Icon, step(8), RowTop, 28, 30, "flag_crusader", 0, 0, false, false, 2},
    {&TmainForm::pollingButton, "pollingButton", ControlKind::Button, List::Icon, 283, 369, 125, 32, "polling", 0, 0, false, true, 2},
    {&TmainForm::spinButton, "spinButton", ControlKind::Button, List::Icon, step(4), RowTop, 28, 30, "spin", 0, 0, false, false, 2},
    {&TmainForm::researchButton, "researchButton", ControlKind::Button, List::Icon, step(6), RowTop, 28, 30, "chemistry_tube", 0, 0, false, false, 2},
    {&TmainForm::closeButton, "closeButton", ControlKind::Button, List::Icon, 756, 6, 24, 24, "exit_24x24", 0, 0, false, false, 2},
    {&TmainForm::lessTargetingPointsButton, "lessTargetingPointsButton", ControlKind::Button, List::Icon, 25, 333, 125, 32, "left-arrow", 0, 0, false, true, 2},
    {&TmainForm::moreTargetingPointsButton, "moreTargetingPointsButton", ControlKind::Button, List::Icon, 283, 333, 125, 32, "right-arrow", 0, 0, false, true, 2},
    {&TmainForm::hareNiemeyerButton, "hareNiemeyerButton", ControlKind::Button, List::Icon, 393, 369, 125, 32, "hn", 0, 0, false, false, 2},
    {&TmainForm::percentagesUpButton, "percentagesUpButton", ControlKind::Button, List::Icon, 756, 200, 24, 14, "up-arrow", 0, 0, false, false, 2},
    {&TmainForm::percentagesDownButton, "percentagesDownButton", ControlKind::Button, List::Icon, 756, 316, 24, 14, "down-arrow", 0, 0, false, false, 2},
    {&TmainForm::targetedViewingModeButton, "targetedViewingModeButton", ControlKind::Button, List::Icon, 154, 369, 125, 32, "target", 0, 0, false, false, 2},
    {&TmainForm::helpButton, "helpButton", ControlKind::Button, List::Icon, 8, 6, 24, 24, "question_mark_24x24", 0, 0, false, false, 2},
    {&TmainForm::momentumViewingModeButton, "momentumViewingModeButton", ControlKind::Button, List::Icon, 25, 369, 125, 32, "momentum-viewing-mode", 0, 0, false, true, 2},
    {&TmainForm::ballotViewingModeButton, "ballotViewingModeButton", ControlKind::Button, List::Icon, 154, 333, 125, 32, "ballot-viewing-mode", 0, 0, false, true, 2},
    {&TmainForm::previousPartyButton, "previousPartyButton", ControlKind::Button, List::Icon, 534, 200, 24, 14, "up-arrow", 0, 0, false, false, 2},
    {&TmainForm::nextPartyButton, "nextPartyButton", ControlKind::Button, List::Icon, 560, 200, 24, 14, "down-arrow", 0, 0, false, false, 2},
    {&TmainForm::strategyButton, "strategyButton", ControlKind::Button, List::Icon, step(1), RowTop, 28, 30, "picture_puzzle", 0, 0, false, false, 2},
    {&TmainForm::PollModeButton, "PollModeButton", ControlKind::Button, List::Icon, 25, 64, 125, 32, "primaries", 0, 0, false, false, 2},
    {&TmainForm::LeaderActivityButton, "LeaderActivityButton", ControlKind::Button, List::Icon, step(11), RowTop, 28, 30, "crown", 0, 0, false, false, 2},
    {&TmainForm::ViceLeaderActivityButton, "ViceLeaderActivityButton", ControlKind::Button, List::Icon, 393, 64, 125, 32, "activity-vice-leader", 0, 0, false, false, 2},
    {&TmainForm::MainViewModeButton, "MainViewModeButton", ControlKind::Button, List::Icon, 283, 405, 125, 32, "default-viewing-mode", 0, 0, false, true, 2},
    {&TmainForm::cpIconButton, "cpIconButton", ControlKind::Button, List::Icon, 626, 84, 16, 16, "star", 0, 0, false, false, 2},
    {&TmainForm::moneyIconButton, "moneyIconButton", ControlKind::Button, List::Icon, 626, 101, 16, 16, "money_big_dollar", 0, 0, false, false, 2},
    {&TmainForm::epIconButton, "epIconButton", ControlKind::Button, List::Icon, 626, 132, 16, 16, "energy", 0, 0, false, false, 1},
    {&TmainForm::regionFlagButton, "regionFlagButton", ControlKind::Button, List::Icon, 534, 438, 38, 28, "flag", 0, 0, false, false, 0},
    {&TmainForm::GraphButton, "GraphButton", ControlKind::Button, List::Icon, 530, 332, 252, 96, "blank", 0, 0, false, false, 2},
    {&TmainForm::SeatSwingButton, "SeatSwingButton", ControlKind::Button, List::Icon, 534, 476, 20, 20, "info_20x20", 0, 0, false, false, 2},
    {&TmainForm::AustralianButton, "AustralianButton", ControlKind::Button, List::Icon, 558, 476, 20, 20, "info_20x20", 0, 0, false, false, 2},
    {&TmainForm::MomentumButton, "MomentumButton", ControlKind::Button, List::Icon, 630, 197, 20, 20, "info_20x20", 0, 0, false, false, 2},
    {&TmainForm::MoveButton, "MoveButton", ControlKind::Button, List::Icon, 70, RowTop, 28, 30, "airplane", 0, 0, false, true, 2},
    {&TmainForm::BarnstormButton, "BarnstormButton", ControlKind::Button, List::Icon, 110, RowTop, 28, 30, "community", 0, 0, false, true, 2},
    {&TmainForm::PolicySpeechButton, "PolicySpeechButton", ControlKind::Button, List::Icon, 176, RowTop, 28, 30, "pencil", 0, 0, false, true, 2},
    {&TmainForm::IssueKnowledgeButton, "IssueKnowledgeButton", ControlKind::Button, List::Icon, 242, RowTop, 28, 30, "books", 0, 0, false, true, 2},
    {&TmainForm::DebatePrepButton, "DebatePrepButton", ControlKind::Button, List::Icon, 308, RowTop, 28, 30, "talk", 0, 0, false, true, 2},
    {&TmainForm::FundraiseButton, "FundraiseButton", ControlKind::Button, List::Icon, 374, RowTop, 28, 30, "money_dollar", 0, 0, false, true, 2},
    {&TmainForm::BackButton, "BackButton", ControlKind::Button, List::Icon, 440, RowTop, 110, 32, "checkmark", 0, 0, false, true, 2},
    {&TmainForm::BarnstormCancelButton, "BarnstormCancelButton", ControlKind::Button, List::Icon, 140, RowTop + 4, 22, 22, "exit_orange_22x22", 0, 0, false, false, 2},
    {&TmainForm::PolicySpeechCancelButton, "PolicySpeechCancelButton", ControlKind::Button, List::Icon, 206, RowTop + 4, 22, 22, "exit_orange_22x22", 0, 0, false, false, 2},
    {&TmainForm::IssueKnowledgeCancelButton, "IssueKnowledgeCancelButton", ControlKind::Button, List::Icon, 272, RowTop + 4, 22, 22, "exit_orange_22x22", 0, 0, false, false, 2},
    {&TmainForm::DebatePrepCancelButton, "DebatePrepCancelButton", ControlKind::Button, List::Icon, 338, RowTop + 4, 22, 22, "exit_orange_22x22", 0, 0, false, false, 2},
    {&TmainForm::FundraiserCancelButton, "FundraiserCancelButton", ControlKind::Button, List::Icon, 404, RowTop + 4, 22, 22, "exit_orange_22x22", 0, 0, false, false, 2},
};

// Every row here goes into panels whatever its list value, and make turns each into a rounded
// rectangle. GraphShape has the same rectangle as GraphButton, and paintLists draws the graph
// bitmap just inside it.
const LayoutRow kPanels[] = {
    {&TmainForm::regionalPercentageShape0, "regionalPercentageShape0", ControlKind::Shape, List::Panel, 530, 216, 120, 18, "", 0, 0, false, true, 1},
    {&TmainForm::regionalPercentageShape1, "regionalPercentageShape1", ControlKind::Shape, List::Panel, 530, 236, 120, 18, "", 0, 0, false, true, 1},
    {&TmainForm::regionalPercentageShape2, "regionalPercentageShape2", ControlKind::Shape, List::Panel, 530, 256, 120, 18, "", 0, 0, false, true, 1},
    {&TmainForm::regionalPercentageShape3, "regionalPercentageShape3", ControlKind::Shape, List::Panel, 530, 276, 120, 18, "", 0, 0, false, true, 1},
    {&TmainForm::playerPortrait_TSh, "playerPortrait_TSh", ControlKind::Shape, List::Panel, 530, 40, 85, 110, "", 0, 0, false, false, 1},
    {&TmainForm::PlayerInfoShape, "PlayerInfoShape", ControlKind::Shape, List::Panel, 620, 40, 162, 110, "", 0, 0, false, false, 1},
    {&TmainForm::flag_TSh, "flag_TSh", ControlKind::Shape, List::Panel, 530, 434, 46, 36, "", 0, 0, false, false, 1},
    {&TmainForm::PollModeShape, "PollModeShape", ControlKind::Shape, List::Panel, 23, 62, 129, 36, "", 0, 0, false, true, 1},
    {&TmainForm::GraphShape, "GraphShape", ControlKind::Shape, List::Panel, 530, 332, 252, 96, "", 0, 0, false, false, 1},
    {&TmainForm::applicationTitleShape, "applicationTitleShape", ControlKind::Shape, List::Panel, 4, 4, 792, 28, "", 0, 0, false, false, 1},
    {&TmainForm::applicationFooterShape, "applicationFooterShape", ControlKind::Shape, List::Panel, 4, 576, 792, 20, "", 0, 0, false, false, 1},
};

// Shapes that only carry a place.
const LayoutRow kPlaces[] = {
    {&TmainForm::SeatsShape, "SeatsShape", ControlKind::Shape, List::None, 21, 449, 502, 7, "", 0, 0, false, true, 1},
    {&TmainForm::ActivityFormShape, "ActivityFormShape", ControlKind::Shape, List::None, 523, 40, 259, 358, "", 0, 0, false, true, 1},
    {&TmainForm::nextPlayerShape, "nextPlayerShape", ControlKind::Shape, List::None, 19, 38, 764, 492, "", 0, 0, false, true, 1},
};

// The labels in paint order; helpLabel and moraleLabel are only holders of texts.
const LayoutRow kLabels[] = {
    {&TmainForm::dateLabel, "dateLabel", ControlKind::Label, List::Label, 626, 44, 0, 0, "", 8, Yellow, true, false, 1},
    {&TmainForm::daysLeftLabel, "daysLeftLabel", ControlKind::Label, List::Label, 534, 336, 0, 0, "", 8, White, false, true, 1},
    {&TmainForm::regionLabel, "regionLabel", ControlKind::Label, List::Label, 21, 42, 0, 0, "", 10, White, true, false, 1},
    {&TmainForm::howMuchAheadLabel, "howMuchAheadLabel", ControlKind::Label, List::Label, 534, 412, 0, 0, "", 8, White, false, true, 1},
    {&TmainForm::NamePercentage0Label, "NamePercentage0Label", ControlKind::Label, List::Label, 534, 218, 0, 0, "", 8, White, false, false, 1},
    {&TmainForm::NamePercentage1Label, "NamePercentage1Label", ControlKind::Label, List::Label, 534, 238, 0, 0, "", 8, White, false, false, 1},
    {&TmainForm::NamePercentage2Label, "NamePercentage2Label", ControlKind::Label, List::Label, 534, 258, 0, 0, "", 8, White, false, false, 1},
    {&TmainForm::NamePercentage3Label, "NamePercentage3Label", ControlKind::Label, List::Label, 534, 278, 0, 0, "", 8, White, false, false, 1},
    {&TmainForm::NamePercentageUndecidedLabel, "NamePercentageUndecidedLabel", ControlKind::Label, List::Label, 534, 298, 0, 0, "Undecided", 8, White, false, false, 1},
    {&TmainForm::publicPollPercentagesLabel0, "publicPollPercentagesLabel0", ControlKind::Label, List::Label, 736, 218, 0, 0, "", 8, LightBlue, false, false, 1},
    {&TmainForm::publicPollPercentagesLabel1, "publicPollPercentagesLabel1", ControlKind::Label, List::Label, 736, 238, 0, 0, "", 8, LightBlue, false, false, 1},
    {&TmainForm::publicPollPercentagesLabel2, "publicPollPercentagesLabel2", ControlKind::Label, List::Label, 736, 258, 0, 0, "", 8, LightBlue, false, false, 1},
    {&TmainForm::publicPollPercentagesLabel3, "publicPollPercentagesLabel3", ControlKind::Label, List::Label, 736, 278, 0, 0, "", 8, LightBlue, false, false, 1},
    {&TmainForm::publicPollUndecidedPercentageLabel, "publicPollUndecidedPercentageLabel", ControlKind::Label, List::Label, 736, 298, 0, 0, "", 8, LightBlue, false, false, 1},
    {&TmainForm::numRegionalPercentage1Label, "numRegionalPercentage1Label", ControlKind::Label, List::Label, 656, 218, 0, 0, "", 8, White, true, false, 1},
    {&TmainForm::numRegionalPercentage2Label, "numRegionalPercentage2Label", ControlKind::Label, List::Label, 656, 238, 0, 0, "", 8, White, true, false, 1},
    {&TmainForm::numRegionalPercentage3Label, "numRegionalPercentage3Label", ControlKind::Label, List::Label, 656, 258, 0, 0, "", 8, White, true, false, 1},
    {&TmainForm::numRegionalPercentage4Label, "numRegionalPercentage4Label", ControlKind::Label, List::Label, 656, 278, 0, 0, "", 8, White, true, false, 1},
    {&TmainForm::PercentageUndecidedLabel, "PercentageUndecidedLabel", ControlKind::Label, List::Label, 656, 298, 0, 0, "", 8, White, true, false, 1},
    {&TmainForm::changeRegionalPercentage1Label, "changeRegionalPercentage1Label", ControlKind::Label, List::Label, 701, 218, 0, 0, "", 8, White, false, false, 1},
    {&TmainForm::changeRegionalPercentage2Label, "changeRegionalPercentage2Label", ControlKind::Label, List::Label, 701, 238, 0, 0, "", 8, White, false, false, 1},
    {&TmainForm::changeRegionalPercentage3Label, "changeRegionalPercentage3Label", ControlKind::Label, List::Label, 701, 258, 0, 0, "", 8, White, false, false, 1},
    {&TmainForm::changeRegionalPercentage4Label, "changeRegionalPercentage4Label", ControlKind::Label, List::Label, 701, 278, 0, 0, "", 8, White, false, false, 1},
    {&TmainForm::changeRegionalPercentageUndecidedLabel, "changeRegionalPercentageUndecidedLabel", ControlKind::Label, List::Label, 701, 298, 0, 0, "", 8, White, false, false, 1},
    {&TmainForm::LeaderNameLabel, "LeaderNameLabel", ControlKind::Label, List::Label, 626, 58, 0, 0, "", 9, White, true, false, 1},
    {&TmainForm::ViceLeaderNameLabel, "ViceLeaderNameLabel", ControlKind::Label, List::Label, 626, 73, 0, 0, "", 8, White, false, false, 1},
    {&TmainForm::cpLabel, "cpLabel", ControlKind::Label, List::Label, 646, 85, 0, 0, "", 8, White, false, false, 1},
    {&TmainForm::moneyLabel, "moneyLabel", ControlKind::Label, List::Label, 646, 102, 0, 0, "", 8, White, false, false, 1},
    {&TmainForm::moneyChangeLabel, "moneyChangeLabel", ControlKind::Label, List::Label, 646, 117, 0, 0, "", 8, White, false, false, 1},
    {&TmainForm::energyLabel, "energyLabel", ControlKind::Label, List::Label, 646, 133, 0, 0, "", 8, White, false, false, 1},
    {&TmainForm::WhereLeaderLabel, "WhereLeaderLabel", ControlKind::Label, List::Label, 530, 154, 0, 0, "", 8, White, false, false, 1},
    {&TmainForm::WhereViceLeaderLabel, "WhereViceLeaderLabel", ControlKind::Label, List::Label, 530, 168, 0, 0, "", 8, White, false, false, 1},
    {&TmainForm::targetingPointsLabel, "targetingPointsLabel", ControlKind::Label, List::Label, 154, 343, 0, 0, "", 8, White, false, true, 1},
    {&TmainForm::applicationTitleLabel, "applicationTitleLabel", ControlKind::Label, List::Label, 68, 11, 0, 0, "", 10, White, true, false, 1},
    {&TmainForm::displayHelpLabel, "displayHelpLabel", ControlKind::Label, List::Label, 10, 580, 0, 0, "", 8, White, false, false, 1},
    {&TmainForm::partyNameLabel, "partyNameLabel", ControlKind::Label, List::Label, 534, 184, 0, 0, "", 8, Yellow, true, true, 1},
    {&TmainForm::HighscoreLabel, "HighscoreLabel", ControlKind::Label, List::Label, 572, 140, 0, 0, "", 8, White, false, false, 1},
    {&TmainForm::TimeRemainingLabel, "TimeRemainingLabel", ControlKind::Label, List::Label, 600, 11, 0, 0, "", 8, White, false, false, 1},
    {&TmainForm::MomentumOrPercentagesLabel, "MomentumOrPercentagesLabel", ControlKind::Label, List::Label, 701, 202, 0, 0, "", 8, Yellow, false, false, 1},
    {&TmainForm::moraleLabel, "moraleLabel", ControlKind::Label, List::None, 10, 580, 0, 0, "", 8, LightBlue, false, false, 1},
};
// clang-format on

const char* const ButtonFolder = "graphics/general/english/main/";

}  // namespace

// Builds every designed control from the tables, fills the form's member pointers, then adds what
// the tables do not hold. It must run before SetupHints and the list builders, since all of them
// dereference these members.
void TmainForm::createControls()
{
    // Creates one control from a row and wires it into the form. The returned pointer is not used
    // by the loops below.
    auto make = [this](const LayoutRow& row) {
        Control& control = AddControl(row.kind, row.name);
        control.Left = row.left;
        control.Top = row.top;
        control.Width = row.width;
        control.Height = row.height;
        control.ShowHint = row.hidden;
        control.Cursor = row.cursor;
        // Only labels get a font and a caption. Buttons keep their picture name in the table,
        // where CreateImageButtons reads it.
        if (row.kind == ControlKind::Label) {
            control.SetFont(FontSpec{"Arial", row.fontSize, row.fontColor, row.bold, false});
            control.SetCaption(row.caption);
        }
        // Every shape, panels and places alike, starts as a rounded rectangle with the same brush
        // and pen colours. createControls then changes the brush for nextPlayerShape and the two
        // frames.
        if (row.kind == ControlKind::Shape) {
            control.Shape = ShapeKind::RoundRect;
            control.Brush.color = 0x5B0000;
            control.Pen.color = 0xFF8000;
        }
        // Fills the form's field through the pointer-to-member, so later code can use, for
        // example, recapButton directly.
        this->*row.member = &control;
        return &control;
    };
    // Creation follows table order: images, icon buttons, panels, places, then labels.
    for (const auto& row : kImages)
        make(row);
    for (const auto& row : kIconButtons)
        make(row);
    for (const auto& row : kPanels)
        make(row);
    for (const auto& row : kPlaces)
        make(row);
    for (const auto& row : kLabels)
        make(row);
    // helpLabel is in no table and no painted list. UpdateDisplayHelp reads its caption and shows
    // it through displayHelpLabel, which sits at the same spot with the same font.
    helpLabel = &AddControl(ControlKind::Label, "helpLabel");
    helpLabel->SetFont(FontSpec{"Arial", 8, White, false, false});
    helpLabel->Left = 10;
    helpLabel->Top = 580;
    // backgroundImage is the control whose hint SetupHints sets to the F1 message.
    defaultHint = backgroundImage;
    // make has already made nextPlayerShape a rounded rectangle; only its fill differs from the
    // shared shape colour.
    nextPlayerShape->Shape = ShapeKind::RoundRect;
    nextPlayerShape->Brush.color = 0x400000;
    // The frames around the portrait and the region's flag are painted after the pictures they
    // frame, so they are outlines only.
    playerPortrait_TSh->Brush.style = platform::BrushStyle::Clear;
    flag_TSh->Brush.style = platform::BrushStyle::Clear;

    // The four rows of the percentages panel.
    Control* names[4] = {NamePercentage0Label, NamePercentage1Label, NamePercentage2Label, NamePercentage3Label};
    Control* percents[4] = {numRegionalPercentage1Label, numRegionalPercentage2Label, numRegionalPercentage3Label,
                            numRegionalPercentage4Label};
    Control* changes[5] = {changeRegionalPercentage1Label, changeRegionalPercentage2Label, changeRegionalPercentage3Label,
                           changeRegionalPercentage4Label, changeRegionalPercentageUndecidedLabel};
    Control* polls[4] = {publicPollPercentagesLabel0, publicPollPercentagesLabel1, publicPollPercentagesLabel2,
                         publicPollPercentagesLabel3};
    Control* shapes[4] = {regionalPercentageShape0, regionalPercentageShape1, regionalPercentageShape2,
                          regionalPercentageShape3};
    // These copies fill the form's row arrays. Each must hold at least four entries, and
    // changeRows at least five, because only the change column includes the undecided row.
    std::copy(std::begin(names), std::end(names), nameRows);
    std::copy(std::begin(percents), std::end(percents), percentRows);
    std::copy(std::begin(changes), std::end(changes), changeRows);
    std::copy(std::begin(polls), std::end(polls), publicPollRows);
    std::copy(std::begin(shapes), std::end(shapes), rowShapes);
}

// Assigns hover texts to backgroundImage and twenty listed buttons; controls not listed keep
// whatever Hint they already have. It needs createControls to have filled the member pointers.
void TmainForm::SetupHints()
{
    const struct {
        Control* control;
        const char* hint;
    } hints[] = {
        {backgroundImage, "Press the F1 key at any time for help."},
        {regionalMomentumButton, "Regional momentum. Positive momentum gains you undecided voters, negative loses your own voters."},
        {fsViewingModeButton, "Click to remain / not remain in Foot Soldier viewing mode once mouse moves off button."},
        {adViewingModeButton, "Click to remain / not remain in Ad viewing mode once mouse moves off button."},
        {targetedViewingModeButton, "Click to remain / not remain in Targeted viewing mode once mouse moves off button."},
        {optionsButton, "Game options."},
        {recapButton, "Recap. What happened last turn."},
        {cpIconButton, "How many Command Points you have used / have available this turn. Unused CPs make money."},
        {epIconButton, "How many Energy Points you have left. If this goes too low, you might start making gaffes."},
        {lessTargetingPointsButton, "Decrease targeting points available. To target a seat, click the 'Seats' button."},
        {moreTargetingPointsButton, "Increase targeting points available. Uses a CP. To target a seat, click the 'Seats' button."},
        {adsButton, "Ads."},
        {pollingButton, "Private polling can give you a leg up on your competitors."},
        {spinButton, "Spin. Spinning news articles is crucial to winning the election."},
        {researchButton, "Research. You can research insights into issues, or try to find scandals on your opponents."},
        {platformButton, "Platform. Your platform can give you bonuses/penalties on issues."},
        {endorsersButton, "Endorsers. Can give your campaign a momentum bonus, footsoldiers, or cash."},
        {crusadersButton, "Crusaders. Will travel from region to region, campaigning for you."},
        {themeButton, "Theme. Pick issues for your campaign theme in response to changes in issue profiles. You will get bonuses on issues in theme."},
        {strategyButton, "Strategy. Selecting the optimal strategy for victory is crucial to any campaign."},
        {helpButton, "Click for Help."},
    };
    for (const auto& h : hints)
        h.control->Hint = h.hint;
    doneButton->Width = 110;
}

// Sizes the back buffer to the current client area. RedrawScreen repeats this on every frame.
void TmainForm::CreateBackBuffer()
{
    backBuffer.SetSize(ClientWidth(), ClientHeight());
}

// Empties the image-button lists and gives the flag array zero entries, so its size matches the
// empty button list.
void TmainForm::CreateImageButtonLists()
{
    imageButtons.clear();
    imageButtonOnImages.clear();
    imageButtonOffImages.clear();
    imageButtonFlags = MARLintArray(0);
}

// Collects only List::Image rows, in table order. backgroundImage comes first, and pIconImage and
// GraphBackgroundCompleteImage are left out; paintContent draws pIconImage on its own instead.
void TmainForm::CreateImageList()
{
    images.clear();
    for (const auto& row : kImages)
        if (row.list == List::Image)
            images.push_back(this->*row.member);
    backgroundImage->Left = 0;
    backgroundImage->Top = 0;
}

// Only the positions are cleared; iconPositionImages is left as it is.
void TmainForm::CreateIconList()
{
    iconPositions.clear();
}

// Builds two parallel sequences from kIconButtons: the buttons and their picture names. The button
// at index i uses picture i in both image lists and flag i in iconButtonFlags. Reordering the
// table keeps all three aligned.
void TmainForm::CreateImageButtons()
{
    iconButtons.clear();
    StringList pictures;
    for (const auto& row : kIconButtons) {
        iconButtons.push_back(this->*row.member);
        pictures.push_back(row.caption);
    }
    fsButton->ShowHint = true;
    MainViewModeButton->ShowHint = true;
    // Both lists use 125 by 32 cells for every picture, including the 28 by 30 step buttons and
    // the 24 by 24 title-bar buttons.
    iconButtonOnImages.SetSize(125, 32);
    iconButtonOffImages.SetSize(125, 32);
    // ButtonFolder and a suffix are passed with every name, so each picture is loaded once as its
    // -on.bmp form and once as its -off.bmp form. mainGraphics must already be set, since it is
    // dereferenced here.
    mainGraphics->LoadImageList(iconButtonOnImages, 125, 32, pictures, ButtonFolder, true, "-on.bmp");
    mainGraphics->LoadImageList(iconButtonOffImages, 125, 32, pictures, ButtonFolder, true, "-off.bmp");
    // One hover flag per entry of iconButtons, in the same order. ForgetHover sets them all back
    // to 0.
    iconButtonFlags = MARLintArray(static_cast<int>(iconButtons.size()));
}

// Takes every kPanels row in table order; the row's list field is not checked here.
void TmainForm::CreatePanelList()
{
    panels.clear();
    for (const auto& row : kPanels)
        panels.push_back(this->*row.member);
}

// Filters on List::Label, so moraleLabel is created but never painted by PaintLabels; only its
// caption is used, by UpdateDisplayHelp.
void TmainForm::CreateLabelList()
{
    labels.clear();
    for (const auto& row : kLabels)
        if (row.list == List::Label)
            labels.push_back(this->*row.member);
}

// Tags the thirteen step buttons in strip order, which is also ascending step(i) position, from
// recapButton at step(0) to doneButton at step(12). DrawStepStrip walks these tags left to right
// and numbers them, so this order must follow the buttons' Left values.
void TmainForm::CreateStepChecks()
{
    stepChecks.Clear();
    for (Control* button : {recapButton, strategyButton, playersButton, regionalMomentumButton, spinButton, themeButton,
                            researchButton, adsButton, crusadersButton, endorsersButton, platformButton,
                            LeaderActivityButton, doneButton})
        stepChecks.Add(false, button);
}

// Activity buttons in ascending Left order, 70 to 440, for the same left-to-right walk in
// DrawStepStrip. None of them get numbers, because numbers are drawn only in step mode.
void TmainForm::CreateActivityChecks()
{
    activityChecks.Clear();
    for (Control* button :
         {MoveButton, BarnstormButton, PolicySpeechButton, IssueKnowledgeButton, DebatePrepButton, FundraiseButton, BackButton})
        activityChecks.Add(false, button);
}

// Finds the button by its tag. A button that is not a step, such as an activity button, is
// ignored.
void TmainForm::MarkStepDone(Control* button)
{
    const int i = stepChecks.IndexOfTag(button);
    if (i >= 0)
        stepChecks.SetValue(i, true);
}

// A button that is not a step counts as done: IndexOfTag gives -1 and the check returns true
// without reading a value. In activity mode, DrawStepStrip passes activity buttons, none of which
// are step tags, so every segment there counts as done.
bool TmainForm::IsStepDone(Control* button) const
{
    const int i = stepChecks.IndexOfTag(button);
    return i < 0 || stepChecks.GetValue(i);
}

// Also leaves activity mode. Only stepChecks are reset; activityChecks keep their values.
void TmainForm::ClearStepChecks()
{
    activityMode = 0;
    for (int i = 0; i < stepChecks.Count(); ++i)
        stepChecks.SetValue(i, false);
}

// Joins the morale text and the hover help into one footer line, then trims it to fit inside the
// footer panel.
void TmainForm::UpdateDisplayHelp()
{
    // The footer's morale and hints are the finished player's while the hot-seat curtain is up.
    if (!nextPlayerShape->Hidden()) {
        // The footer is cleared so it shows nothing of the player who has just finished.
        displayHelpLabel->SetCaption("");
        return;
    }
    std::string text = moraleLabel->Caption();
    // The dash appears only when both parts are non-empty. Morale A with help B gives "A - B";
    // either one alone is shown without the dash.
    if (!text.empty() && !helpLabel->Caption().empty())
        text += " - ";
    text += helpLabel->Caption();
    // Cut to end inside the footer panel: the line starts a few pixels in, so the window's whole
    // width would run it past the panel and the window's edge.
    const int width = applicationFooterShape->Left + applicationFooterShape->Width - 4 - displayHelpLabel->Left;
    // Measured with helpLabel's font, which is the same Arial 8 as displayHelpLabel's. "..." is
    // passed as the marker for cut text.
    displayHelpLabel->SetCaption(FitTextToWidth(text, "...", width, helpLabel->Font().name, helpLabel->Font().size));
}

// Drops all hover state: the help text is emptied and every button flag goes back to 0. The next
// UpdateDisplayHelp then shows only the morale text.
void TmainForm::ForgetHover()
{
    helpLabel->SetCaption("");
    iconButtonFlags.setAll(0);
    imageButtonFlags.setAll(0);
}

// A frame: the footer text first; the lists with the backdrop's magenta area in the form's
// colour, the graph and the labels; then, in a game, badges, strip, curtain, border and flag.
// The toolkit's repaint after a hover runs the same three steps.
void TmainForm::RedrawScreen()
{
    // While the start screen runs the window has no width (a game loaded from it is entered
    // then): there is nothing to draw into until the width comes back.
    if (ClientWidth() <= 0 || ClientHeight() <= 0)
        return;
    // Resized each frame so the buffer follows the window. The fill gives any area the lists leave
    // uncovered the form's Color.
    backBuffer.SetSize(ClientWidth(), ClientHeight());
    backBuffer.Image().fill(ToQRgb(Color));
    // The order matters. paintFrame settles displayHelpLabel's caption before paintLists paints
    // the labels, and paintContent's badges and strip go on top of the lists.
    paintFrame();
    paintLists();
    paintContent();
}

// Only refreshes the footer caption; nothing is drawn at this step.
void TmainForm::paintFrame()
{
    UpdateDisplayHelp();
}

// Paints the lists in a fixed order: images, positioned icons, panels and image buttons, then the
// magenta fix-up, the graph, hover icons and finally the labels on top.
void TmainForm::paintLists()
{
    platform::Canvas& canvas = backBuffer.canvas();
    PaintImages(backBuffer, images);
    PaintImageListIcons(backBuffer, iconPositions, iconPositionImages);
    PaintPanels(backBuffer, panels);
    PaintImageButtons(backBuffer, imageButtons, imageButtonOnImages, imageButtonOffImages, imageButtonFlags);
    // A magenta pixel in the top-left corner after the images means the backdrop's magenta area
    // shows there. The surface flood fill repaints all magenta connected to that corner with
    // FormColor. Magenta not connected to the corner stays as it is, and so does all of it when
    // the corner is covered.
    if (backBuffer.Pixel(0, 0) == 0xFF00FF) {
        canvas.brush.color = FormColor;
        canvas.brush.style = platform::BrushStyle::Solid;
        canvas.FloodFill(0, 0, 0xFF00FF, platform::FillMode::Surface);
    }
    // Offset by one pixel so the graph sits inside GraphShape's outline: with GraphShape at 530,
    // 332 it is drawn at 531, 333.
    canvas.Draw(GraphShape->Left + 1, GraphShape->Top + 1, graphBitmap);
    // Hover pictures for iconButtons are drawn after the graph and before the labels, so label
    // text lands over button pictures.
    PaintHoverImageListIcons(backBuffer, iconButtons, iconButtonFlags, iconButtonOnImages, iconButtonOffImages);
    // Untimed games blank the countdown before the labels are painted, so nothing shows in its
    // place.
    if (!timedGame)
        TimeRemainingLabel->SetCaption("");
    PaintLabels(backBuffer, labels);
}

// Game-only overlays. With no game, the frame ends after the lists.
void TmainForm::paintContent()
{
    if (!game)
        return;
    platform::Canvas& canvas = backBuffer.canvas();
    // Behind the hot-seat curtain nothing tells of the player who has finished: no badges, no
    // steps done, and neither the region's flag nor the party icon drawn over the curtain.
    const bool handOver = !nextPlayerShape->Hidden();
    // Research badges sit over researchButton, which is a step button, so they are left out in
    // activity mode.
    if (!handOver) {
        DrawButtonBadges();
        if (!activityMode)
            DrawResearchBadges();
    }
    // The strip is drawn even while the curtain is up, because the curtain ends at y 530, above
    // the strip's row. DrawStepStrip then colours every segment as not done.
    DrawStepStrip();
    if (handOver)
        DrawRoundedPanel(canvas, *nextPlayerShape);
    // The cut-corner border is drawn only when the window is not maximized.
    if (!isMaximized())
        DrawCutCornerBorder(*this, canvas);
    // While the curtain is up the frame stops here, so the flag and party icon are left out.
    if (handOver)
        return;
    // regionPicture is drawn at regionFlagButton's corner, 4 pixels inside the flag_TSh outline at
    // 530, 434.
    canvas.Draw(regionFlagButton->Left, regionFlagButton->Top, regionPicture);
    // The party icon is drawn larger than its place in the title band: it is shrunk to that place
    // and drawn over the band's panel.
    if (!pIconImage->Hidden() && pIconImage->Picture.Width() > 0)
        canvas.StretchDraw(pIconImage->Left, pIconImage->Top, pIconImage->Left + pIconImage->Width,
                           pIconImage->Top + pIconImage->Height, pIconImage->Picture);
}

// Copies the finished back buffer to the window in one draw at the origin. All composition happens
// in RedrawScreen.
void TmainForm::FormPaint(QPainter& painter)
{
    painter.drawImage(0, 0, backBuffer.Image());
}

// Paint entry point; it hands the painter to FormPaint, so both show the same buffer.
void TmainForm::onPaint(QPainter& painter)
{
    FormPaint(painter);
}

// Writes one small badge text centred on a button, above or below it, then puts the canvas state
// back.
void TmainForm::DrawButtonBadge(platform::Bitmap& bitmap, const Control& button, const std::string& text, bool above)
{
    platform::Canvas& canvas = bitmap.canvas();
    // Brush style and font are saved so the badge leaves the canvas as it found it. The font is
    // restored by name, colour and size.
    const platform::BrushStyle brushStyle = canvas.brush.style;
    const FontSpec font = canvas.font;
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.font = FontSpec{"Times New Roman", 7, White, false, false};
    // Centred on the button. For adsButton at 416 and 28 wide, a text 12 pixels wide starts at 416
    // + 14 - 6 = 424.
    const int x = button.Left + button.Width / 2 - canvas.TextWidth(text) / 2;
    // Above puts the text's bottom 2 pixels over the button's top. Otherwise its top sits 2 pixels
    // under the button's bottom.
    const int y = above ? button.Top - canvas.TextHeight(text) - 2 : button.Top + button.Height + 2;
    canvas.TextOut(x, y, text);
    canvas.brush.style = brushStyle;
    canvas.font.name = font.name;
    canvas.font.color = font.color;
    canvas.font.size = font.size;
}

// Gathers the badge texts for the current player's buttons. It returns an empty list when there is
// no game or no current player, and activity mode and step mode never mix their badges.
std::vector<std::pair<Control*, std::string>> TmainForm::ButtonBadges() const
{
    std::vector<std::pair<Control*, std::string>> badges;
    TPlayer* player = game ? game->getCurrentPlayer() : nullptr;
    if (!player)
        return badges;
    // In activity mode only the leader's activity counts are shown. A player without a leader gets
    // no badges at all.
    if (activityMode) {
        TLeader* leader = player->leader.get();
        if (!leader)
            return badges;
        const struct {
            Control* button;
            int count;
        } kinds[] = {
            {BarnstormButton, leader->CountBarnstorms()},       {PolicySpeechButton, leader->CountPolicySpeeches()},
            {IssueKnowledgeButton, leader->CountIssueKnowledge()}, {DebatePrepButton, leader->CountDebatePrep()},
            {FundraiseButton, leader->CountFundraisers()},
        };
        // A count of 1 reads "Yes", a count of 3 reads "x3", and a count of 0 or less gives no
        // badge.
        for (const auto& kind : kinds)
            if (kind.count > 0)
                badges.emplace_back(kind.button, kind.count == 1 ? "Yes" : "x" + std::to_string(kind.count));
        return badges;
    }
    // Shown only while crusaders train: 4 days trained of 10 needed reads "4/10". A missing HQ or
    // crusaders box gives no badge.
    if (TCrusadersBox* crusaders = player->GetHQ() ? player->GetHQ()->GetCrusaders() : nullptr) {
        if (crusaders->IsTraining())
            badges.emplace_back(crusadersButton, std::to_string(crusaders->GetDaysTrained()) + "/" +
                                                     std::to_string(crusaders->GetDaysNeeded()));
    }
    // Shows the current production day of the first ad being made. With 5 days needed and 5 left
    // it reads "1/5"; with 1 left it reads "5/5".
    if (AdBox* ads = player->GetAdBox(); ads && ads->IsAnyAdBeingMade()) {
        if (const TAdCampaign* ad = ads->GetAd(ads->GetFirstAdMaking())) {
            const int needed = ad->productionDaysAtCreation;
            badges.emplace_back(adsButton, std::to_string(needed - ad->productionDaysLeft + 1) + "/" + std::to_string(needed));
        }
    }
    // The spy badge goes over playersButton and shows the infiltration chance of the last spy with
    // a report, for example "40%".
    if (SpiesBox* spies = player->GetSpies(); spies && spies->HasActiveSpy()) {
        if (const TSpy* spy = spies->GetLastSpyWithReport())
            badges.emplace_back(playersButton, std::to_string(spy->infiltrationChance) + "%");
    }
    return badges;
}

// Every badge is drawn above its button.
void TmainForm::DrawButtonBadges()
{
    for (const auto& [button, text] : ButtonBadges())
        DrawButtonBadge(backBuffer, *button, text, true);
}

// Shows over researchButton the highest progress among records under research: insight (kind 0) in
// white and opposition (kind 1) in red. paintContent calls it only when game is set.
void TmainForm::DrawResearchBadges()
{
    TPlayer* player = game->getCurrentPlayer();
    TResearch* research = player ? player->GetResearch() : nullptr;
    if (!research)
        return;
    // -1 marks a kind with no record under research; any progress of 0 or more replaces it through
    // std::max.
    int insight = -1;
    int opposition = -1;
    for (int i = 0; i < research->getCount(); ++i) {
        const TBreakthrough* record = research->GetAt(i);
        if (!record || record->state != TBreakthrough::kUnderResearch)
            continue;
        // Records of any kind other than 0 bind to opposition, but only kind 1 updates it, so
        // other kinds change nothing.
        int& best = record->kind == 0 ? insight : opposition;
        if (record->kind == 0 || record->kind == 1)
            best = std::max(best, record->progress);
    }
    platform::Canvas& canvas = backBuffer.canvas();
    const platform::BrushStyle brushStyle = canvas.brush.style;
    const FontSpec font = canvas.font;
    canvas.brush.style = platform::BrushStyle::Clear;
    // Both texts share one baseline, 12 pixels above the button's top.
    const int y = researchButton->Top - 12;
    // With both kinds present they sit side by side around the button; otherwise the single text
    // is centred. For researchButton at step(6) = 366 and 28 wide, insight then starts at 358 and
    // opposition ends at 402.
    const bool both = insight >= 0 && opposition >= 0;
    if (insight >= 0) {
        const std::string text = std::to_string(insight) + "%";
        canvas.font = FontSpec{"Times New Roman", 7, White, false, false};
        const int x = both ? researchButton->Left - 8
                           : researchButton->Left + researchButton->Width / 2 - canvas.TextWidth(text) / 2;
        canvas.TextOut(x, y, text);
    }
    if (opposition >= 0) {
        const std::string text = std::to_string(opposition) + "%";
        canvas.font = FontSpec{"Times New Roman", 7, colors::Red, false, false};
        const int right = researchButton->Left + researchButton->Width + 8;
        const int x = both ? right - canvas.TextWidth(text)
                           : researchButton->Left + researchButton->Width / 2 - canvas.TextWidth(text) / 2;
        canvas.TextOut(x, y, text);
    }
    // Restores the brush style and the whole font saved above.
    canvas.brush.style = brushStyle;
    canvas.font = font;
}

// Draws a caption and a line split into segments, one ending just before each button of the
// current checklist. Each segment is coloured by whether its step is done, and step mode also
// numbers the segments.
void TmainForm::DrawStepStrip()
{
    // Activity mode walks the activity buttons; otherwise it walks the thirteen step buttons.
    const TNumberList<bool>& checks = activityMode ? activityChecks : stepChecks;
    platform::Canvas& canvas = backBuffer.canvas();
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.font.color = White;
    const std::string caption = activityMode ? "Activity" : "Step";
    const int captionHeight = canvas.TextHeight(caption);
    // Places the caption so its bottom is 2 pixels above the middle of the button row. With
    // recapButton at 541 and 30 tall, that middle is 556.
    const int y0 = recapButton->Top + recapButton->Height / 2 - captionHeight - 2;
    canvas.TextOut(mapImage->Left, y0, caption);
    // The line runs one pixel under the caption, at 556 - 1 = 555, whatever the caption's height.
    const int lineY = y0 + captionHeight + 1;
    int x = mapImage->Left;
    // Each segment runs from x up to 2 pixels before the button's left edge, then x jumps 2 pixels
    // past its right edge. The first step segment covers 21 to 63 and the next 96 to 113. A button
    // left of x gets no segment, which is why the tags must be in ascending Left order.
    for (int i = 0; i < checks.Count(); ++i) {
        auto* button = static_cast<Control*>(checks.GetTag(i));
        const int end = button->Left - 2;
        // Yellow marks a done step only while the curtain is hidden. While it is up, every segment
        // takes the other colour.
        const TColor color = nextPlayerShape->Hidden() && IsStepDone(button) ? 0x00FFFF : 0xFF0000;
        for (int px = x; px < end; ++px)
            canvas.SetPixel(px, lineY, color);
        // Numbers "1." to "12." are right-aligned at each segment's end, just above the line, so
        // "1." comes before recapButton. The last check, doneButton, gets no number.
        if (!activityMode && i + 1 < checks.Count()) {
            const std::string number = std::to_string(i + 1) + ".";
            canvas.TextOut(end - canvas.TextWidth(number), lineY - 1 - canvas.TextHeight(number), number);
        }
        x = button->Left + button->Width + 2;
    }
    // Sets the brush back to solid for later drawing; the white font colour is left in place.
    canvas.brush.style = platform::BrushStyle::Solid;
}
