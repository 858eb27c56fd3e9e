/*
 * A campaign screen listing, for one viewed player, the fundamental units under listedUnit as rows
 * that can be ordered by several views and paged through 20 at a time. showScreen sets the player,
 * view and page and then runs SortUnits, ShowSummary, UpdatePageButtons and Redraw. Every button
 * handler returns through refresh, which resorts only when asked. The summary labels count
 * targeted seats and command points, and the seat label shows the page range. Hovering a row sets
 * its hint. Pressing a row either hands the seat back in picker mode or opens it through
 * openConstituency, unless its general election is off-year.
 */
#include "screens/analysis/StrategicForm.h"

#include "data/campaign/AdBox.h"
#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/units/HQ.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/units/PollData.h"
#include "game/GameXml.h"
#include "screens/toolkit/FormDrag.h"
#include "screens/main/MainGraphics.h"
#include "screens/toolkit/Toolkit.h"
#include "screens/toolkit/MessageForm.h"
#include "util/Errors.h"
#include "util/NumberList.h"
#include "util/Numbers.h"

namespace {

const FontSpec kLabelFont{"Tahoma", 8, 0xFFFFFF, false, false};
const FontSpec kSeatIdxFont{"MS Sans Serif", 8, 0xFFFFFF, false, false};

// The button pictures, in the order of the icon-button list.
const char* const kButtonPictures[] = {"book",
                                       "chart",
                                       "eye",
                                       "chart_arrow",
                                       "people_three",
                                       "quotation_two",
                                       "up-arrow-32x32",
                                       "down-arrow-32x32",
                                       "up-arrow-off-32x32",
                                       "down-arrow-off-32x32",
                                       "table",
                                       "eye",
                                       "star",
                                       "down-arrow",
                                       "exit_24x24",
                                       "memo",
                                       "radar_disk_active",
                                       "arrow_right",
                                       "arrow_left",
                                       "info_20x20"};

// buttonPictures pairs by position with the iconButtons list built in buildItems, 20 entries each,
// so a new button needs its picture at the same place.
CampaignFrame StrategicFrame()
{
    CampaignFrame frame;
    frame.shape = CampaignShape::CutCorner;
    frame.frame = CampaignFrameKind::BandsAndBackground;
    frame.closeSound = false;
    frame.buttonFolder = TStrategicForm::ButtonFolder;
    for (const char* name : kButtonPictures)
        frame.buttonPictures.push_back(name);
    frame.buttonWidth = 137;
    frame.buttonHeight = 32;
    frame.buttonsMasked = true;
    return frame;
}

constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kRed = 0x0000FF;

}  // namespace

TStrategicForm::TStrategicForm(CampaignHost& host, platform::Form* owner)
    : CampaignScreen(host, owner, StrategicFrame())
{
    resize(ClientWidth, ClientHeight);
    Color = 0x400000;
    // Messages go to a message box owned by this screen; showScreen and TableMouseDown call it.
    showMessage = [this](const std::string& text) { ShowMessageBox(text, this); };
}

void TStrategicForm::buildItems()
{
    // Each control is added under its name with its bounds set; labels are placed with zero size.
    auto place = [this](ControlKind kind, const std::string& name, int left, int top, int width, int height) {
        Control& c = AddControl(kind, name);
        c.Left = left;
        c.Top = top;
        c.Width = width;
        c.Height = height;
        return &c;
    };
    auto label = [&](const std::string& name, int left, int top, const FontSpec& font) {
        Control* l = place(ControlKind::Label, name, left, top, 0, 0);
        l->SetFont(font);
        return l;
    };
    auto button = [&](const std::string& name, int left, int top, int width, int height, const std::string& hint,
                      bool clickable, std::function<void()> click) {
        Control* b = place(ControlKind::Button, name, left, top, width, height);
        b->Hint = hint;
        // Cursor 2 marks clickable controls and 1 the rest.
        b->Cursor = clickable ? 2 : 1;
        if (click)
            b->OnClick = [click = std::move(click)](Control*) { click(); };
        else if (clickable)
            b->OnClick = [](Control*) {};
        return b;
    };

    backgroundImage = place(ControlKind::Image, "backgroundImage", 22, 39, 607, 512);
    SeatsTargetedLabel = label("SeatsTargetedLabel", 105, 515, kLabelFont);
    CPsAvailableLabel = label("CPsAvailableLabel", 383, 515, kLabelFont);
    SeatIdxLabel = label("SeatIdxLabel", 61, 53, kSeatIdxFont);
    helpLabel = label("HelpLabel", 0, 0, kLabelFont);

    AlphabeticalButton = button("AlphabeticalButton", 65, 84, 32, 32, "Order by name.", true,
                                [this] { AlphabeticalButtonClick(); });
    ClosestButton = button("ClosestButton", 264, 84, 32, 32, "Order by percentage +-.", true,
                           [this] { ClosestButtonClick(); });
    TargetedButton = button("TargetedButton", 382, 84, 32, 32, "Order by targeted.", true,
                            [this] { TargetedButtonClick(); });
    MomentumButton = button("MomentumButton", 420, 84, 32, 32, "Order by momentum.", true,
                            [this] { MomentumButtonClick(); });
    GroundButton = button("GroundButton", 458, 84, 32, 32, "Order by Ground Ops.", true,
                          [this] { GroundButtonClick(); });
    PollingButton = button("PollingButton", 343, 84, 32, 32, "Order by polling.", true,
                           [this] { PollingButtonClick(); });
    PreviousButton = button("PreviousButton", 574, 111, 32, 32, "Previous constituencies.", true,
                            [this] { PreviousButtonClick(); });
    NextButton = button("NextButton", 574, 457, 32, 32, "Next constituencies.", true, [this] { NextButtonClick(); });
    // The off pictures share the on buttons' places; UpdatePageButtons sets the ShowHint flags of
    // each pair opposite to one another.
    PreviousOffButton = button("PreviousOffButton", 574, 111, 32, 32, "", false, [] {});
    NextOffButton = button("NextOffButton", 574, 457, 32, 32, "", false, [] {});
    // Rows are taken by the press; the table's own click does nothing.
    TableButton = button("TableButton", 61, 120, 507, 360, "Click to view.", true, [] {});
    TargetedSummaryButton = button("TargetedSummaryButton", 65, 507, 32, 32, "Total targeted in this list.", false,
                                   [] {});
    CPsButton = button("CPsButton", 343, 507, 32, 32,
                       "How many Command Points you have used / have available this turn. Unused CPs make money.",
                       false, [] {});
    // The marker of the active view; SortUnits moves it over that view's button after each sort.
    ModeButton = button("ModeButton", 75, 69, 25, 14, "Order by name.", true, nullptr);
    DoneButton = button("DoneButton", 448, 8, 24, 24, "Close.", true, [this] { DoneButtonClick(); });
    PlatformButton = button("PlatformButton", 496, 84, 32, 32, "Order by platform distance.", true,
                            [this] { PlatformButtonClick(); });
    AdsButton = button("AdsButton", 534, 84, 32, 32, "Order by ads running.", true, [this] { AdsButtonClick(); });
    NextPlayerButton = button("NextPlayerButton", 534, 507, 32, 32, "Next player.", true,
                              [this] { NextPlayerButtonClick(); });
    PreviousPlayerButton = button("PreviousPlayerButton", 496, 507, 32, 32, "Previous player.", true,
                                  [this] { PreviousPlayerButtonClick(); });
    AustralianButton = button("AustralianButton", 446, 51, 20, 20, "Toggle Primary and Preferential Votes.", true,
                              [this] { AustralianButtonClick(); });
    TableShape = place(ControlKind::Shape, "TableShape", 61, 121, 507, 357);
    closeControl = DoneButton;

    images = {backgroundImage};
    labels = {SeatsTargetedLabel, CPsAvailableLabel, SeatIdxLabel, helpLabel};
    iconButtons = {AlphabeticalButton, ClosestButton, TargetedButton, MomentumButton,   GroundButton,
                   PollingButton,      PreviousButton, NextButton,    PreviousOffButton, NextOffButton,
                   TableButton,        TargetedSummaryButton, CPsButton, ModeButton,    DoneButton,
                   PlatformButton,     AdsButton,     NextPlayerButton, PreviousPlayerButton, AustralianButton};
}

void TStrategicForm::showScreen()
{
    // Without its scenario picture the table stands on the inner background; the player is told
    // once the screen is ready, so no later command finds it half set up.
    const std::string picture = Campaign().PictureFolder() + "strategic.bmp";
    bool pictureMissing = false;
    try {
        backgroundImage->Picture.LoadFromFile(picture);
        backgroundImage->ShowHint = false;
    } catch (const FileOpenError&) {
        backgroundImage->Picture.SetSize(0, 0);
        backgroundImage->ShowHint = true;
        pictureMissing = true;
    }
    // The view and page are reset on each showing, but listedUnit survives from an earlier showing
    // and only defaults to the root.
    game = &Campaign().Game();
    viewedPlayer = Campaign().CurrentPlayer();
    hoverSlot = -1;
    rows.clear();
    view = Closest;
    firstRow = 0;
    rowsPerPage = 20;
    if (!listedUnit)
        listedUnit = game->getRootUnit();
    SortUnits();
    ShowSummary();
    UpdatePageButtons();
    Redraw();
    if (pictureMissing && showMessage)
        showMessage("Unable to load picture " + picture + ".");
}

TLeader* TStrategicForm::viewedLeader() const
{
    return viewedPlayer ? viewedPlayer->leader.get() : nullptr;
}

TPollData* TStrategicForm::viewedPoll() const
{
    return viewedPlayer ? viewedPlayer->GetPrivatePoll() : nullptr;
}

// The viewed leader's party entry on the ballot of the seat's general election; null when any link
// is missing.
TPartyOnBallot* TStrategicForm::BallotEntry(TPoliticalUnit* seat) const
{
    const TLeader* leader = viewedLeader();
    if (!seat || !leader || !leader->party)
        return nullptr;
    const TElectionEvent* general = seat->GetElectionEventForParty(nullptr);
    if (!general || !general->ballot)
        return nullptr;
    return general->ballot->GetPartyOnBallot(leader->party);
}

// Example: a player at 3.5 and a seat centre of 4.25 give 0.75; a seat without issues counts as
// centre 0.
double TStrategicForm::PlatformDistance(TPoliticalUnit* seat) const
{
    const TPoliticalUnitIssues* issues = seat->GetIssues();
    const double centre = issues ? issues->GetAverageCenter(true) : 0.0;
    return AbsDifference(game->getSpectrumPosition(viewedPlayer), centre);
}

void TStrategicForm::SortUnits()
{
    rows.clear();
    TLeader* leader = viewedLeader();
    TPollData* poll = viewedPoll();
    // The margin is cut to a whole number before taking its size, so -3.7 keys as 3.
    auto absMargin = [&](TPoliticalUnit* seat) {
        const double margin = poll && leader ? poll->GetMargin(leader, seat) : 0.0;
        return Abs(static_cast<int>(margin));
    };
    TNumberList<int> intKeys;
    TNumberList<double> realKeys;
    bool realKeyed = false;
    int direction = -1;  // -1: no ordering step
    const int count = listedUnit ? listedUnit->GetFundamentalUnitCount() : 0;
    for (int i = 0; i < count; ++i) {
        TPoliticalUnit* seat = listedUnit->GetFundamentalUnit(i);
        const TPartyOnBallot* entry = BallotEntry(seat);
        switch (view) {
        // Kept in fundamental-unit order; direction stays -1, so no sort follows.
        case TreeOrder:
            rows.push_back(seat);
            break;
        case Closest:
        case Widest:
            intKeys.Add(absMargin(seat), seat);
            direction = view == Closest ? 0 : 1;
            break;
        case Targeted:
            // Seats with no ballot entry for the party are listed too, as are the targeted or
            // targeting ones.
            if (!entry || entry->targeted || entry->targeting)
                intKeys.Add(absMargin(seat), seat);
            direction = 0;
            break;
        case Polling:
            if (!entry || entry->pollingActive || entry->pollingSetUp)
                intKeys.Add(absMargin(seat), seat);
            direction = 0;
            break;
        case MomentumHighest:
        case MomentumLowest: {
            const TPoliticalUnitIssues* issues = seat->GetIssues();
            realKeys.Add(issues && leader ? issues->GetScore(leader) : 0.0, seat);
            realKeyed = true;
            direction = view == MomentumHighest ? 1 : 0;
            break;
        }
        // Seats without a ballot entry get no key and so no row in this view. Example: ground
        // level 2 with building under way keys as 2.5.
        case Ground:
            if (entry)
                realKeys.Add(entry->groundLevel + (entry->groundBuilding ? 0.5 : 0.0), seat);
            realKeyed = true;
            direction = 1;
            break;
        case PlatformNearest:
        case PlatformFarthest:
            realKeys.Add(PlatformDistance(seat), seat);
            realKeyed = true;
            direction = view == PlatformNearest ? 0 : 1;
            break;
        case AdsMost:
        case AdsFewest: {
            const AdBox* ads = viewedPlayer ? viewedPlayer->GetAdBox() : nullptr;
            intKeys.Add(ads ? ads->CountAdsRunningInUnit(seat) : 0, seat);
            direction = view == AdsMost ? 1 : 0;
            break;
        }
        // Any other view adds nothing, so the list comes out empty.
        default:
            break;
        }
    }
    // Rows come only from the keys, so the filtered views list just the seats that got one.
    if (direction >= 0) {
        if (realKeyed) {
            realKeys.Sort(direction);
            for (int i = 0; i < realKeys.Count(); ++i)
                rows.push_back(static_cast<TPoliticalUnit*>(realKeys.GetTag(i)));
        } else {
            intKeys.Sort(direction);
            for (int i = 0; i < intKeys.Count(); ++i)
                rows.push_back(static_cast<TPoliticalUnit*>(intKeys.GetTag(i)));
        }
    }
    // The marker stands centred over the active view's button.
    const Control* active = ViewButton();
    // Example: the button at Left 264, Width 32, with the marker Width 25, puts the marker at 264
    // + 16 - 12 = 268.
    ModeButton->Left = active->Left + active->Width / 2 - ModeButton->Width / 2;
    ModeButton->Top = 69;
}

Control* TStrategicForm::ViewButton() const
{
    switch (view) {
    case TreeOrder:
        return AlphabeticalButton;
    case Closest:
    case Widest:
        return ClosestButton;
    case Targeted:
        return TargetedButton;
    case MomentumHighest:
    case MomentumLowest:
        return MomentumButton;
    case Ground:
        return GroundButton;
    case Polling:
        return PollingButton;
    case PlatformNearest:
    case PlatformFarthest:
        return PlatformButton;
    // Covers both ads views and any other value.
    default:
        return AdsButton;
    }
}

void TStrategicForm::ShowSummary()
{
    TPoliticalUnit* root = game->getRootUnit();
    std::string targeted = std::to_string(game->countTargetedRegions(listedUnit, viewedPlayer));
    // "(n ->)" is added only when some regions are still being set as targets; the root total only
    // when a smaller unit is listed.
    if (const int setting = game->countTargetingRegions(listedUnit, viewedPlayer); setting != 0)
        targeted += " (" + std::to_string(setting) + " ->)";
    if (listedUnit != root)
        targeted += " (" + std::to_string(game->countTargetedRegions(root, viewedPlayer)) + " total)";
    SeatsTargetedLabel->SetCaption(targeted);

    const HQ* hq = viewedPlayer ? viewedPlayer->GetHQ() : nullptr;
    const int total = hq ? hq->total : 0;
    const int spent = hq ? hq->used : 0;
    // Using more points than held shows a red warning; otherwise the remaining points show only
    // for the player whose turn it is, and "x" for others.
    if (spent > total) {
        CPsAvailableLabel->SetCaption(std::to_string(spent) + "/" + std::to_string(total) + " *losing EPs");
        CPsAvailableLabel->SetFontColor(kRed);
    } else {
        const std::string left = viewedPlayer == game->getCurrentPlayer() ? std::to_string(total - spent) : "x";
        CPsAvailableLabel->SetCaption(left + "/" + std::to_string(total) + " available");
        CPsAvailableLabel->SetFontColor(kWhite);
    }

    const int count = static_cast<int>(rows.size());
    // Example: 57 rows, firstRow 40 and 20 per page give "Seats 41-57/57"; with 41 rows it reads
    // "Seat 41/41".
    const bool plural = count - firstRow >= 2;
    std::string index = listedUnit->GetDescription() ? listedUnit->GetDescription()->name : listedUnit->name;
    index += std::string(": ") + (plural ? "Seats " : "Seat ") + std::to_string(firstRow + 1);
    if (plural)
        index += "-" + std::to_string(std::min(firstRow + rowsPerPage, count));
    index += "/" + std::to_string(count);
    // Marks that the two-party-preferred figures are in use.
    if (Campaign().TwoPartyPreferred())
        index += ", 2PP";
    SeatIdxLabel->SetCaption(index);
}

void TStrategicForm::UpdatePageButtons()
{
    // The flags turn on whether rows lie before or after the current page.
    const bool earlier = firstRow >= 1;
    PreviousButton->ShowHint = !earlier;
    PreviousOffButton->ShowHint = earlier;
    const bool later = firstRow + rowsPerPage < static_cast<int>(rows.size());
    NextButton->ShowHint = !later;
    NextOffButton->ShowHint = later;
    // Tied to game->preferences, the same flag for every player.
    AustralianButton->ShowHint = !game->preferences;
}

void TStrategicForm::Redraw()
{
    if (viewedLeader() && viewedLeader()->party)
        SetTitle(viewedLeader()->party->name + " Strategy");
    PaintScreen();
}

// Paging and player changes pass false, so the rows keep their last order and membership; view
// changes and the 2PP toggle resort.
void TStrategicForm::refresh(bool resort)
{
    if (resort)
        SortUnits();
    ShowSummary();
    Redraw();
}

// firstRow is kept, so a new order opens on the same page number.
void TStrategicForm::setView(int newView)
{
    view = newView;
    refresh(true);
}

void TStrategicForm::AlphabeticalButtonClick() { setView(TreeOrder); }
// A second click on the same button flips the order; coming from another view starts at Closest.
void TStrategicForm::ClosestButtonClick() { setView(view == Closest ? Widest : Closest); }
void TStrategicForm::TargetedButtonClick() { setView(Targeted); }
void TStrategicForm::MomentumButtonClick() { setView(view == MomentumHighest ? MomentumLowest : MomentumHighest); }
void TStrategicForm::GroundButtonClick() { setView(Ground); }
void TStrategicForm::PollingButtonClick() { setView(Polling); }
void TStrategicForm::PlatformButtonClick() { setView(view == PlatformNearest ? PlatformFarthest : PlatformNearest); }
void TStrategicForm::AdsButtonClick() { setView(view == AdsMost ? AdsFewest : AdsMost); }

void TStrategicForm::PreviousButtonClick()
{
    // Moves one page back with no lower bound; the page flags are set before the summary reads
    // firstRow.
    firstRow -= rowsPerPage;
    UpdatePageButtons();
    refresh(false);
}

void TStrategicForm::NextButtonClick()
{
    firstRow += rowsPerPage;
    UpdatePageButtons();
    refresh(false);
}

void TStrategicForm::NextPlayerButtonClick()
{
    // The rows are not resorted, so they stay in the order built for the previous player.
    viewedPlayer = game->getNextPlayer(viewedPlayer);
    UpdatePageButtons();
    refresh(false);
}

void TStrategicForm::PreviousPlayerButtonClick()
{
    viewedPlayer = game->getPreviousPlayer(viewedPlayer);
    UpdatePageButtons();
    refresh(false);
}

void TStrategicForm::AustralianButtonClick()
{
    // The 2PP figures change every margin, so the list is resorted.
    Campaign().SetTwoPartyPreferred(!Campaign().TwoPartyPreferred());
    Campaign().RecalculateTwoPartyPreferred();
    refresh(true);
}

void TStrategicForm::DoneButtonClick()
{
    CloseScreen();
}

int TStrategicForm::RowIndexAt(int x, int y) const
{
    if (!PointInRect(x, y, TableButton->Left, TableButton->Top, TableButton->Width, TableButton->Height))
        return -1;
    // Example: a point at y = Top + 2 × rowHeight lies in the page's third row, index firstRow +
    // 2; past the last row gives -1.
    const int index = firstRow + (y - TableButton->Top) / rowHeight;
    return index < static_cast<int>(rows.size()) ? index : -1;
}

void TStrategicForm::onMouseMove(int x, int y)
{
    Host().Drag().MoveFormDragOutline(x, y, *this);
    hoverSlot = -1;
    if (const int index = RowIndexAt(x, y); index >= 0) {
        const TPoliticalUnit* seat = rows[static_cast<std::size_t>(index)];
        const std::string hint =
            "Click to view " + (seat->GetDescription() ? seat->GetDescription()->name : seat->name) + ".";
        // hoverSlot counts from the top of the page, not from the first row.
        hoverSlot = index - firstRow;
        // The screen is repainted only when the hint text changes, not on every move within a row.
        if (hint != TableButton->Hint) {
            TableButton->Hint = hint;
            // The row's hint shows whatever the hover-help option says.
            helpLabel->SetCaption(hint);
            PaintScreen();
        }
    }
    if (HandleFormMouseMove(this, &imageButtons, &images, &imageButtonFlags, x, y, helpLabel, &iconButtons,
                            &iconPositions, &iconButtonFlags, Host().HoverHelpOn(), defaultHint))
        PaintScreen();
}

void TStrategicForm::onMouseDown(platform::MouseButton button, int x, int y)
{
    // The base screen handles the press first, then the table looks for a row under it.
    CampaignScreen::onMouseDown(button, x, y);
    TableMouseDown(x, y);
}

void TStrategicForm::TableMouseDown(int x, int y)
{
    const int index = RowIndexAt(x, y);
    if (index < 0)
        return;
    TPoliticalUnit* seat = rows[static_cast<std::size_t>(index)];
    // In picker mode the pressed seat is stored and the screen closes without opening it.
    if (pickerMode) {
        pickedSeat = seat;
        DoneButtonClick();
        return;
    }
    const TElectionEvent* general = seat->GetElectionEventForParty(nullptr);
    if (general && general->offYear) {
        showMessage("It is an off-year for this " + game->seatWordAbbreviation + ", so there is no election.");
    } else if (openConstituency) {
        // The rows are passed along with the seat opened.
        openConstituency(seat, &rows);
        PaintScreen();
    }
    // Runs after either branch, so the list is resorted and the summary redrawn.
    refresh(true);
}

