/*
 * Shows private tracking polls for the selected region as a line graph, in one of two modes set by
 * primariesMode. In mode 1 each line is a candidate in shownParty's primary, counted in regions
 * led across that party's own polls. In any other mode each line is a party's player, drawn by the
 * campaign's tracking-poll graph from the public polls. RebuildPlayersList fills the list box
 * together with pollList and the parallel itemCandidates or itemPlayers vector.
 * RedrawGraphButtonClick then reads the selection back by row index to build the series. Party
 * arrows and the mode toggle rebuild the list before redrawing; list clicks and the All and None
 * buttons only redraw.
 */
#include "screens/analysis/GraphsForm.h"

#include <algorithm>

#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PollData.h"
#include "game/GameXml.h"
#include "platform/drawing/BitmapConvert.h"
#include "platform/ListBox.h"
#include "screens/toolkit/Graphing.h"
#include "screens/main/MainGraphics.h"
#include "screens/toolkit/Toolkit.h"
#include "screens/toolkit/ToolkitShapes.h"

namespace {

// Colour of the list box background and of the graph's grid and axes.
constexpr TColor kNavy = 0x800000;

CampaignFrame GraphsFrame()
{
    CampaignFrame frame;
    frame.title = "Regional Popularity (Private Polls)";
    frame.shape = CampaignShape::CutCorner;
    frame.frame = CampaignFrameKind::BandsOnly;
    frame.closeSound = true;
    frame.liveControls = true;
    return frame;
}

}  // namespace

TgraphsForm::TgraphsForm(CampaignHost& host, platform::Form* owner) : CampaignScreen(host, owner, GraphsFrame())
{
    resize(ClientWidth, ClientHeight);
    Color = 0x510000;
}

TgraphsForm::~TgraphsForm() = default;

void TgraphsForm::buildItems()
{
    // Builds an image control. Only a named file loads a picture, made transparent and given
    // cursor 2, so graphImage and partyImage start empty and are filled later.
    auto image = [this](const std::string& name, int left, int top, int width, int height, const std::string& file) {
        Control& c = AddControl(ControlKind::Image, name);
        c.Left = left;
        c.Top = top;
        c.Width = width;
        c.Height = height;
        if (!file.empty()) {
            c.Picture.LoadFromFile(std::string(LanguageFolder) + PictureFolder + file);
            c.Picture.Transparent = true;
            c.Cursor = 2;
        }
        return &c;
    };
    Shape1 = &AddControl(ControlKind::Shape, "Shape1");
    Shape1->Left = 42;
    Shape1->Top = 45;
    Shape1->Width = 406;
    Shape1->Height = 306;
    Shape1->Brush.color = 0xA00000;
    Shape1->Pen.style = platform::PenStyle::Clear;
    graphImage = image("graphImage", 45, 48, 404, 300, "");
    AllImage = image("AllImage", 184, 360, 110, 23, "all.bmp");
    NoneImage = image("NoneImage", 184, 384, 110, 23, "none.bmp");
    TogglePrimariesImage = image("TogglePrimariesImage", 312, 416, 137, 23, "toggle-primaries.bmp");
    partyImage = image("partyImage", 42, 361, 101, 101, "");
    previousPartyImage = image("previousPartyImage", 148, 364, 24, 16, "party-up.bmp");
    nextPartyImage = image("nextPartyImage", 148, 444, 24, 16, "party-down.bmp");
    doneImage = image("doneImage", 0, 0, 24, 24, "exit_24x24.bmp");
    AllImage->OnClick = [this](Control*) { AddAllButtonClick(); };
    NoneImage->OnClick = [this](Control*) { AddNoneButtonClick(); };
    TogglePrimariesImage->OnClick = [this](Control*) { TogglePrimariesButtonClick(); };
    previousPartyImage->OnMouseUp = [this](Control*, platform::MouseButton, ShiftState, int, int) {
        previousPartyImageMouseUp();
    };
    nextPartyImage->OnMouseUp = [this](Control*, platform::MouseButton, ShiftState, int, int) {
        nextPartyImageMouseUp();
    };
    doneImage->OnClick = [this](Control*) { continueImageClick(); };
    // The exit picture is the control that closes the screen; panels and images set the painting
    // order that paintLists follows.
    closeControl = doneImage;
    panels = {Shape1};
    images = {graphImage, AllImage, NoneImage, TogglePrimariesImage, partyImage, previousPartyImage, nextPartyImage,
              doneImage};

    PlayersListBox = new platform::ListBox(this);
    PlayersListBox->setGeometry(312, 362, 137, 45);
    // Multi-selection lets several rivals be plotted at once. Each click redraws straight away
    // through PlayersListBoxClick.
    PlayersListBox->setSelectionMode(QAbstractItemView::MultiSelection);
    PlayersListBox->setFrameShape(QFrame::NoFrame);
    PlayersListBox->SetItemHeight(11);
    PlayersListBox->SetColors(kNavy, 0xFFFF80);
    PlayersListBox->SetItemFont(FontSpec{"Lucida Console", 8, 0xFFFF80, false, false});
    QObject::connect(PlayersListBox, &QListWidget::itemClicked, [this] { PlayersListBoxClick(); });
}

void TgraphsForm::paintLists()
{
    // The frame behind the graph lies under the pictures, as the controls stack.
    PaintPanels(backBuffer, panels);
    PaintImages(backBuffer, images);
}

void TgraphsForm::showScreen()
{
    game = &Campaign().Game();
    unit = Campaign().SelectedUnit();
    // With no seat or region selected, the graph covers the whole country from the root unit.
    if (!unit)
        unit = game->getRootUnit();
    primariesMode = Campaign().PollMode();
    shownParty = Campaign().ShownParty();
    // When the campaign names no party, the current player's own party is shown, if that player
    // has a leader.
    if (!shownParty && viewer() && viewer()->leader)
        shownParty = viewer()->leader->party;
    background.LoadFromFile(Campaign().PictureFolder() + "graph.bmp");
    graphImage->Picture.Assign(background);
    // ShowHint is set true on controls that are unusable in the current state: here the mode
    // toggle when the game has no primaries.
    TogglePrimariesImage->ShowHint = !game->switches.primaries;
    ShowPartySelector();
    RebuildPlayersList();
    // Selecting every row overrides the rival preselection that RebuildPlayersList just made, so
    // each rival is plotted when the screen opens.
    AddAllButtonClick();
}

TPlayer* TgraphsForm::viewer() const
{
    return game ? game->getCurrentPlayer() : nullptr;
}

int TgraphsForm::partyIndex(const TParty* party) const
{
    // No party gives -1. The previous arrow then stays hidden, and the next arrow asks for party
    // 0.
    return party ? party->index : -1;
}

void TgraphsForm::ShowPartySelector()
{
    // Outside mode 1, or with no party to show, the portrait and both arrows are marked unusable
    // and nothing is drawn.
    if (primariesMode != 1 || !shownParty) {
        for (Control* c : {partyImage, previousPartyImage, nextPartyImage})
            c->ShowHint = true;
        return;
    }
    platform::FromUtilBitmap(partyImage->Picture, shownParty->picture);
    StretchDrawBitmap(partyImage->Picture, partyImage->Width, partyImage->Height);
    partyImage->ShowHint = false;
    UpdatePartyArrows();
}

void TgraphsForm::UpdatePartyArrows()
{
    const int index = partyIndex(shownParty);
    previousPartyImage->ShowHint = !(index > 0);
    // Example: with 4 parties, index 3 marks the next arrow unusable and index 0 marks the
    // previous arrow unusable.
    nextPartyImage->ShowHint = !(index < game->getParties()->GetCount() - 1);
}

void TgraphsForm::RebuildPlayersList()
{
    PlayersListBox->ClearItems();
    pollList.clear();
    itemPlayers.clear();
    itemCandidates.clear();
    TPlayer* me = viewer();
    const TLeader* myLeader = me ? me->leader.get() : nullptr;
    const TParty* myParty = myLeader ? myLeader->party : nullptr;
    // One flag per list row, pushed alongside each row, so row i, its item vector entry and its
    // preselection stay aligned.
    std::vector<bool> selected;
    if (primariesMode == 1) {
        // Mode 1 with no party leaves the list and pollList empty, so the redraw plots nothing.
        if (!shownParty)
            return;
        for (int i = 0; i < shownParty->GetPollCount(); ++i)
            pollList.push_back(shownParty->GetPoll(i));
        // No poll of the party yet: no rival to pre-select.
        const TLeader* rival = pollList.empty() ? nullptr : pollList.back()->GetTopRival(unit, myLeader);
        for (TLeader* candidate : shownParty->leaders) {
            if (candidate == myLeader)
                continue;
            itemCandidates.push_back(candidate);
            PlayersListBox->AddItem(candidate->firstName + " " + candidate->lastName);
            // A rival candidate is preselected only in the player's own party's race; in another
            // party's race no row starts selected.
            selected.push_back(candidate == rival && shownParty == myParty);
        }
    } else {
        for (const auto& poll : game->getPublicPolls())
            pollList.push_back(poll.get());
        const TLeader* rival = pollList.empty() ? nullptr : pollList.back()->GetTopRival(unit, myLeader);
        for (int i = 0; i < game->getPlayerCount(); ++i) {
            TPlayer* player = game->getPlayer(i);
            const TParty* party = player && player->leader ? player->leader->party : nullptr;
            // Players without a leader or party, and the player's own party, get no row; the own
            // player is always added to the series on redraw instead.
            if (!party || party == myParty)
                continue;
            itemPlayers.push_back(player);
            PlayersListBox->AddItem(party->name);
            selected.push_back(rival && party == rival->party);
        }
    }
    for (int i = 0; i < static_cast<int>(selected.size()); ++i)
        PlayersListBox->item(i)->setSelected(selected[static_cast<std::size_t>(i)]);
}

std::vector<bool> TgraphsForm::SelectedItems() const
{
    std::vector<bool> states;
    for (int i = 0; i < PlayersListBox->count(); ++i)
        states.push_back(PlayersListBox->item(i)->isSelected());
    return states;
}

std::vector<TPoliticalUnit*> TgraphsForm::raceRegions() const
{
    std::vector<TPoliticalUnit*> regions;
    // A unit without children is its own single region, so a seat still gives one region to count.
    for (int c = 0; c < unit->getChildCount(); ++c)
        regions.push_back(unit->GetChild(c));
    if (regions.empty())
        regions.push_back(unit);
    return regions;
}

int TgraphsForm::CandidateRegionsLed(const TPollData& poll, const TLeader* candidate) const
{
    int led = 0;
    for (TPoliticalUnit* region : raceRegions())
        if (poll.GetUnitRecord(region) && poll.GetRaceStatus(region, 1, nullptr) > 0 &&
            poll.GetLeader(region) == candidate)
            ++led;
    return led;
}

void TgraphsForm::setUpGraph(int verticalMaximum)
{
    graph->Width = target.Width();
    graph->Height = target.Height();
    graph->XMinimum = 0;
    graph->XMaximum = game->daysToElectionFrom(0);
    // One division more than the number of polls, because points sit at poll ordinals 1 to n.
    // Example: 3 polls give 4 divisions, with points at x = 1, 2 and 3.
    graph->XDivisions = static_cast<int>(pollList.size()) + 1;
    graph->YMinimum = 0;
    graph->YMaximum = verticalMaximum;
    graph->YDivisions = 10;
    graph->TopMargin = 30;
    graph->LeftMargin = 20;
    graph->BottomMargin = 20;
    graph->RightMargin = 60;
    graph->XCaption = "";
    graph->YCaption = "";
    graph->GridColor = kNavy;
    graph->AxisColor = kNavy;
    graph->ShowXLabels = false;
    graph->ShowYLabels = false;
}

void TgraphsForm::drawPrimaries(int verticalMaximum, const std::string& title)
{
    // A party's race is counted region by region: each candidate's line counts the regions it
    // leads, the white line the regions still tied.
    target.Assign(background);
    const std::vector<TPoliticalUnit*> regions = raceRegions();
    setUpGraph(verticalMaximum);
    graph->Title = title;
    const TPlayer* me = viewer();
    for (std::size_t s = 0; s < seriesCandidates.size(); ++s) {
        const TLeader* candidate = seriesCandidates[s];
        TGraphLine& line = graph->AddLine();
        const bool own = me && candidate == me->leader.get();
        // The player's own candidate takes the party colour; every other line cycles the palette
        // by series index. Since the own candidate comes first, the first rival gets palette entry
        // 1.
        line.Color = own && candidate->party
                         ? static_cast<TColor>(candidate->party->mediumColour)
                         : CandidatePalette[s % (sizeof(CandidatePalette) / sizeof(CandidatePalette[0]))];
        for (std::size_t k = 0; k < pollList.size(); ++k) {
            TGraphPoint point;
            point.x = static_cast<int>(k) + 1;
            point.y = CandidateRegionsLed(*pollList[k], candidate);
            point.value = point.y;
            line.AddPoint(point);
        }
    }
    // With no polls there is nothing to count, so no tied line is added.
    if (!pollList.empty()) {
        TGraphLine& tied = graph->AddLine();
        tied.Color = 0xFFFFFF;
        for (std::size_t k = 0; k < pollList.size(); ++k) {
            int count = 0;
            for (TPoliticalUnit* region : regions)
                if (pollList[k]->GetUnitRecord(region) && pollList[k]->GetRaceStatus(region, 1, nullptr) == 0)
                    ++count;
            TGraphPoint point;
            point.x = static_cast<int>(k) + 1;
            point.y = count;
            point.value = count;
            tied.AddPoint(point);
        }
    }
    platform::Bitmap drawn;
    graph->Draw(&drawn, "Arial");
    drawn.Transparent = true;
    // Magenta pixels of the drawn graph are left out, so the background shows through when the
    // graph is laid over it.
    drawn.SetTransparentColor(0xFF00FF);
    target.canvas().Draw(0, 0, drawn);
}

void TgraphsForm::RedrawGraphButtonClick()
{
    seriesPlayers.clear();
    seriesCandidates.clear();
    const std::vector<bool> selected = SelectedItems();
    TPlayer* me = viewer();
    // A fresh graph on every redraw; AddLine appends, so reusing the old graph would keep the
    // previous lines.
    graph = std::make_unique<TGraphing>();
    if (primariesMode == 1) {
        if (me && me->leader && shownParty == me->leader->party)
            seriesCandidates.push_back(me->leader.get());
        // Both bounds are checked because selected is read from the list box, while the item
        // vector was filled alongside it.
        for (std::size_t i = 0; i < itemCandidates.size() && i < selected.size(); ++i)
            if (selected[i])
                seriesCandidates.push_back(itemCandidates[i]);
        // The vertical scale runs up to the number of race regions, the most any one line or the
        // tied line can reach.
        drawPrimaries(static_cast<int>(raceRegions().size()), "Tracking Poll (Regions)");
    } else {
        if (me)
            seriesPlayers.push_back(me);
        for (std::size_t i = 0; i < itemPlayers.size() && i < selected.size(); ++i)
            if (selected[i])
                seriesPlayers.push_back(itemPlayers[i]);
        if (pollList.empty()) {
            // No public poll yet: the background with the graph's axes, no line.
            drawPrimaries(unit->GetFundamentalUnitCount(), "Tracking Poll (" + game->seatWord + "s)");
        } else {
            // The campaign's tracking-poll drawing is given a target already sized to the
            // background.
            target.SetSize(background.Width(), background.Height());
            Campaign().DrawTrackingPollGraph(target, background, *graph, pollList, unit, seriesPlayers, 0, "Arial",
                                             true);
        }
    }
    graphImage->Picture.Assign(target);
    PaintScreen();
}

void TgraphsForm::PlayersListBoxClick()
{
    RedrawGraphButtonClick();
}

void TgraphsForm::AddAllButtonClick()
{
    for (int i = 0; i < PlayersListBox->count(); ++i)
        PlayersListBox->item(i)->setSelected(true);
    RedrawGraphButtonClick();
}

void TgraphsForm::AddNoneButtonClick()
{
    for (int i = 0; i < PlayersListBox->count(); ++i)
        PlayersListBox->item(i)->setSelected(false);
    RedrawGraphButtonClick();
}

void TgraphsForm::previousPartyImageMouseUp()
{
    const int index = partyIndex(shownParty);
    if (index > 0)
        shownParty = game->getParties()->GetParty(index - 1);
    // The list is rebuilt for the new party, so its rival preselection applies again and the
    // earlier selection is lost.
    RebuildPlayersList();
    ShowPartySelector();
    RedrawGraphButtonClick();
}

void TgraphsForm::nextPartyImageMouseUp()
{
    const int index = partyIndex(shownParty);
    // The party changes only when a next party exists; the list and graph are rebuilt either way.
    if (TParty* next = game->getParties()->GetParty(index + 1))
        shownParty = next;
    RebuildPlayersList();
    ShowPartySelector();
    RedrawGraphButtonClick();
}

void TgraphsForm::TogglePrimariesButtonClick()
{
    // From 0 the mode goes to 1 and from 1 back to 0; any other mode goes up by one.
    primariesMode = primariesMode == 1 ? 0 : primariesMode + 1;
    RebuildPlayersList();
    ShowPartySelector();
    RedrawGraphButtonClick();
}

void TgraphsForm::continueImageClick()
{
    CloseScreen();
}
