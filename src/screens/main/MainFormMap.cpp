// The main screen's map: its mouse, the map click that selects and moves, the map refresh and the
// switches that change how the map and the percentages show the race.

#include <memory>

#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PollData.h"
#include "data/units/Seats.h"
#include "data/ViceLeader.h"
#include "game/GameXml.h"
#include "platform/Form.h"
#include "platform/Sound.h"
#include "screens/main/MainForm.h"
#include "screens/main/MainMap.h"
#include "screens/main/PaletteUnit.h"
#include "screens/main/ScreenOpener.h"
#include "screens/toolkit/Toolkit.h"

namespace {

// The colour that marks the clicked area; hitRegion compares pixels against this exact value, so
// the fill and the test must use the same constant.
constexpr TColor MapRed = 0x0000FF;
// Hint shown after a region click when the game's map help flag is set; otherwise the hint is that
// region's own information text.
const char* const RegionHint =
    "Click on the same region again to view constituency information. Color in region indicates percentage ahead.";
// Hint shown when the click hits no region and the whole nation becomes the selection.
const char* const CountryHint = "Click on a region to select that region, or on the empty space to select the entire "
                                "country. Colors in regions indicate percentages ahead.";

// The map reads the main screen through this.
class MainFormMapHost : public MapHost {
public:
    // Keeps a reference to the form, so the form must outlive the host; graphics owns the host
    // together with the drawer.
    explicit MainFormMapHost(TmainForm& form) : form_(form) {}
    // Each getter reads the form at call time, so the map sees the current view, player and polls
    // without being told of changes.
    int MapPrimariesView() const override { return form_.primariesView; }
    TParty* MapPrimaryParty() const override { return form_.primaryParty; }
    TPlayer* MapCurrentPlayer() const override { return form_.currentPlayer; }
    // The form keeps this switch as an int; any nonzero value means the palette belongs to the
    // leader.
    bool MapPaletteForLeader() const override { return form_.paletteForLeader != 0; }
    TPollData* MapDisplayedPoll() const override { return form_.GetDisplayedPoll(); }
    TPollData* MapPreviousPoll() const override { return form_.GetPreviousPoll(); }

private:
    TmainForm& form_;
};

// Fills the non-black area around (x, y) with red on the copy; a black pixel, or a point outside
// the picture, fills nothing.
void markClickedArea(platform::Bitmap& copy, int x, int y)
{
    // The fill stops at black borders, so only the clicked region's area turns red.
    FillToBorder(copy, x, y, MapRed);
}

// The first region of the nation with a listed point inside the marked area.
TPoliticalUnit* hitRegion(const platform::Bitmap& copy, TPoliticalUnit* root)
{
    // A null root skips the loop and gives nullptr. Children are tried in order, so the first
    // child with a point in the red area wins.
    for (int i = 0; root && i < root->getChildCount(); ++i) {
        TPoliticalUnit* region = root->GetChild(i);
        const TPoliticalUnitDescription* description = region->GetDescription();
        if (!description)
            continue;
        for (const TIntPoint& point : description->outline) {
            // Outline points outside the picture are skipped, so Pixel is only read inside the
            // bitmap.
            if (point.x == -1 || point.x < 0 || point.y < 0 || point.x >= copy.Width() || point.y >= copy.Height())
                continue;
            // One listed point inside the red fill is enough to count as a hit.
            if (copy.Pixel(point.x, point.y) == MapRed)
                return region;
        }
    }
    return nullptr;
}

}  // namespace

// Builds the host and drawer on first use and hands both to graphics; later calls return the same
// drawer.
main_map& TmainForm::Map()
{
    MainGraphics& graphics = GetMainGraphics();
    if (!graphics.Map()) {
        auto host = std::make_unique<MainFormMapHost>(*this);
        auto drawer = std::make_unique<main_map>(*host);
        graphics.SetMap(std::move(host), std::move(drawer));
    }
    return *graphics.Map();
}

void TmainForm::DrawMapOn(platform::Bitmap& copy)
{
    // Without a game the copy is left as it was.
    if (!game)
        return;
    main_map& drawer = Map();
    // Regions are coloured first, then Draw adds the overlays on top of that fill.
    drawer.FillUnits(copy, *game, viewingMode, GetDisplayedPoll(), primariesView);
    ViewingModeHints hints;
    // A missing button gives an empty hint rather than failing.
    hints.fs = fsViewingModeButton ? fsViewingModeButton->Hint : "";
    hints.ad = adViewingModeButton ? adViewingModeButton->Hint : "";
    hints.targeted = targetedViewingModeButton ? targetedViewingModeButton->Hint : "";
    hints.momentum = momentumViewingModeButton ? momentumViewingModeButton->Hint : "";
    hints.ballot = ballotViewingModeButton ? ballotViewingModeButton->Hint : "";
    drawer.Draw(copy, selectedUnit, *game, helpLabel ? helpLabel->Caption() : "", hints, showChangesOnMap != 0,
                viewingMode, primaryRowOffset, true);
}

// Hit-tests by flood-filling a fresh copy of the plain map and checking which region's outline
// points turned red, then applies any pending move, updates the selection and redraws.
void TmainForm::MapClick(int x, int y, bool byUser)
{
    if (!game)
        return;
    TPoliticalUnit* root = game->getRootUnit();
    platform::Bitmap copy;
    // Copies the plain map so the fill sees only region borders and none of the drawn overlays.
    copy.Assign(mapBitmap);
    markClickedArea(copy, x, y);
    TPoliticalUnit* hit = hitRegion(copy, root);

    bool moved = false;
    bool repeated = false;
    if (hit) {
        TLeader* leader = currentPlayer ? currentPlayer->leader.get() : nullptr;
        TViceLeader* mate = currentPlayer ? currentPlayer->GetViceLeader() : nullptr;
        // Move mode 2 sets the leader's home region and mode 3 the running mate's region; either
        // one puts the mode back to 1.
        if (moveMode == 2 && leader) {
            leader->homeUnit = hit->name;
            moved = true;
        } else if (moveMode == 3 && mate) {
            mate->currentUnit = hit->name;
            moved = true;
        }
        if (moved) {
            moveMode = 1;
            platform::PlaySoundFile("sounds/jet.wav", platform::SoundAsync, soundOn != 0);
        }
        // A second click on the selected region is marked repeated; panels are flagged dirty only
        // when the selection changes.
        if (hit != selectedUnit) {
            selectedUnit = hit;
            panelsDirty = 1;
        } else {
            repeated = true;
        }
        mapImage->Hint = game->mapHelpFlag ? RegionHint : BuildRegionInfoText();
        RefreshPanels();
        // The copy is taken again because the first one still carries the red fill.
        copy.Assign(mapBitmap);
        DrawMapOn(copy);
        mapImage->Picture.Assign(copy);
    } else {
        mapImage->Hint = CountryHint;
        // A miss selects the nation root.
        selectedUnit = root;
        panelsDirty = 1;
        copy.Assign(mapBitmap);
        DrawMapOn(copy);
        mapImage->Picture.Assign(copy);
        RefreshPanels();
    }
    // An open unit palette follows the new selection.
    if (auto* palette = dynamic_cast<PaletteUnit*>(activityForm))
        palette->SetSelectedUnit(selectedUnit);
    // The strategic form opens only on a user's second click on a region that has children, and
    // never on a click that moved someone. For example, clicking region A selects it, and clicking
    // A again opens its form.
    if (byUser && repeated && !moved && selectedUnit && selectedUnit->getChildCount() > 0) {
        if (platform::Form* overview = Opener().CreateStrategicForm(*this, selectedUnit)) {
            Opener().ShowModal(*overview);
            update();
            // The form is deleted once its modal run ends; the map and panels are then redrawn.
            delete overview;
            RefreshMap();
            RefreshPanels();
        }
    }
}

void TmainForm::RefreshMap()
{
    if (!game)
        return;
    TPoliticalUnit* root = game->getRootUnit();
    // The region's first usable point clicks it again; the nation is clicked off the map.
    TIntPoint point{-1, -1};
    // A region gives its anchor point; the nation keeps (-1, -1), where the fill marks nothing, so
    // the click misses and selects the root again.
    if (selectedUnit && selectedUnit != root)
        UnitAnchor(selectedUnit, point);
    // Reset to the root first, so a region's click counts as a change: it sets panelsDirty instead
    // of being taken as a repeat.
    selectedUnit = root;
    MapClick(point.x, point.y, false);
}

void TmainForm::RefreshMapAndScreen()
{
    RefreshMap();
    RedrawScreen();
    update();
}

void TmainForm::MapImageMouseDown(Control*, platform::MouseButton, ShiftState, int, int)
{
    // The map acts on the release only.
}

void TmainForm::MapImageMouseMove(int, int)
{
    // Moving over the map changes nothing: the hover of the buttons over it is the form's.
}

// The image reports coordinates relative to itself, so they go straight to MapClick.
void TmainForm::mapImageMouseUp(Control*, platform::MouseButton, ShiftState, int x, int y)
{
    MapClick(x, y);
}

void TmainForm::FormMouseMove(ShiftState, int x, int y)
{
    // The drag outline follows the mouse even while a move is pending; only the hover handling is
    // skipped then.
    Drag().MoveFormDragOutline(x, y, *this);
    if (moveMode == 2 || moveMode == 3)
        return;
    // The screen is redrawn only when the hover handler reports a change.
    if (HandleFormMouseMove(this, &imageButtons, &images, &imageButtonFlags, x, y, helpLabel, &iconButtons,
                            &iconPositions, &iconButtonFlags, hoverHelpOn != 0, nullptr)) {
        RedrawScreen();
        update();
    }
}

void TmainForm::FormMouseDown(platform::MouseButton, ShiftState, int x, int y)
{
    // The buttons of the title band take their press; only the band itself drags the window.
    if (ClickableControlAt(&imageButtons, &images, x, y, &iconButtons, &iconPositions))
        return;
    // A maximised window is not dragged. The grab band is the title shape's height, or the default
    // band height when that shape is missing.
    if (!isMaximized())
        Drag().BeginFormDrag(x, y, applicationTitleShape ? applicationTitleShape->Height : MainGraphics::TitleBandHeight,
                             *this);
}

void TmainForm::FormMouseUp(platform::MouseButton button, ShiftState, int x, int y)
{
    // The drag ends before any button handling.
    Drag().EndFormDrag(x, y, *this);
    // Kept before the command runs: the map click needs the press as it was.
    const std::optional<QPoint> press = PressPoint();
    // Buttons handle the release before the map does.
    HandleFormMouseUp(&imageButtons, &images, x, y, soundOn != 0, &iconButtons, &iconPositions, button, press);
    // Pressed and released inside the map, also on a button lying over it: a map click too.
    if (game && mapImage &&
        ClickWithin(press, x, y, mapImage->Left, mapImage->Top, mapImage->Width, mapImage->Height)) {
        // Converts form coordinates to map coordinates: a release at (250, 140) with the map at
        // Left 200, Top 100 gives MapClick(50, 40).
        MapClick(x - mapImage->Left, y - mapImage->Top);
        RedrawScreen();
        update();
    }
}

void TmainForm::onMouseUp(platform::MouseButton button, int x, int y)
{
    // Forwards with an empty shift state.
    FormMouseUp(button, ShiftState{}, x, y);
}

// Applies the count mode to each leaf record of the player's private poll and recomputes it, then
// aggregates up to the root. Nothing happens without a game, root, player or private poll.
void TmainForm::RecalculateTwoPartyPreferred()
{
    TPoliticalUnit* root = game ? game->getRootUnit() : nullptr;
    TPollData* poll = currentPlayer ? currentPlayer->GetPrivatePoll() : nullptr;
    if (!root || !poll)
        return;
    const int leaves = root->GetFundamentalUnitCount();
    for (int i = 0; i < leaves; ++i) {
        TPoliticalUnit* leaf = root->GetFundamentalUnit(i);
        TSeats* record = poll->GetUnitRecord(leaf);
        if (!record)
            continue;
        record->GetPercentages().SetCountMode(twoPartyPreferred);
        record->Compute(false, -1);
    }
    // Aggregation comes after every leaf is recomputed, so the totals all use the new mode.
    game->aggregateUnitResults(poll, root);
}

void TmainForm::AustralianButtonClick()
{
    // Recalculates before the refreshes, so the panels and the map read the new figures.
    twoPartyPreferred = twoPartyPreferred ? 0 : 1;
    RecalculateTwoPartyPreferred();
    RefreshPanels();
    RefreshMap();
    RedrawScreen();
    update();
}

void TmainForm::MomentumButtonClick()
{
    // Only the panels and the screen are redrawn; the map is left as it is.
    showMomentum = showMomentum ? 0 : 1;
    RefreshPanels();
    RedrawScreen();
    update();
}

void TmainForm::percentagesUpButtonClick()
{
    (primariesView ? primaryRowOffset : partyRowOffset) -= 4;
    RefreshPanels();
    RefreshMapAndScreen();
}

void TmainForm::percentagesDownButtonClick()
{
    (primariesView ? primaryRowOffset : partyRowOffset) += 4;
    RefreshPanels();
    RefreshMapAndScreen();
}

void TmainForm::ToggleViewingMode(int mode)
{
    // Pressing the active mode again goes back to mode 0: mode 3 twice gives 3, then 0, while 3
    // then 2 gives 2. Only the mode changes here; nothing is redrawn.
    viewingMode = viewingMode == mode ? 0 : mode;
}

void TmainForm::MainViewModeButtonClick()
{
    viewingMode = 0;
}

void TmainForm::hareNiemeyerButtonClick()
{
    // Map() builds the drawer if there is none yet, so the switch always has an owner.
    main_map& drawer = Map();
    drawer.hareNiemeyer = drawer.hareNiemeyer ? 0 : 1;
    RefreshPanels();
    RefreshMapAndScreen();
}

void TmainForm::BindMapCommands()
{
    // Null buttons are skipped, and each command is moved into its button's handler.
    const auto bind = [](Control* button, std::function<void()> command) {
        if (button)
            button->OnClick = [command = std::move(command)](Control*) { command(); };
    };
    bind(AustralianButton, [this] { AustralianButtonClick(); });
    bind(MomentumButton, [this] { MomentumButtonClick(); });
    bind(percentagesUpButton, [this] { percentagesUpButtonClick(); });
    bind(percentagesDownButton, [this] { percentagesDownButtonClick(); });
    bind(fsViewingModeButton, [this] { ToggleViewingMode(1); });
    bind(adViewingModeButton, [this] { ToggleViewingMode(2); });
    bind(targetedViewingModeButton, [this] { ToggleViewingMode(3); });
    bind(momentumViewingModeButton, [this] { ToggleViewingMode(4); });
    bind(ballotViewingModeButton, [this] { ToggleViewingMode(5); });
    bind(MainViewModeButton, [this] { MainViewModeButtonClick(); });
    bind(hareNiemeyerButton, [this] { hareNiemeyerButtonClick(); });
    // The map's own click does nothing: the form's release makes the one map click.
    if (mapImage)
        mapImage->OnClick = [](Control*) {};
}
