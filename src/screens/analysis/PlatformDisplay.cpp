// What the platform screen shows: the row texts, the header, the two views' columns, the
// navigation and page controls, and the back buffer's drawings (row and overall spectrum graphs,
// profile bars, progress bars, page indicator).

#include <algorithm>
#include <cmath>

#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/campaign/Theme.h"
#include "game/GameXml.h"
#include "platform/drawing/BitmapConvert.h"
#include "util/Bitmap.h"
#include "screens/main/MainGraphics.h"
#include "screens/analysis/PlatformForm.h"
#include "screens/analysis/SpectrumGraph.h"
#include "screens/toolkit/Toolkit.h"
#include "screens/toolkit/ToolkitShapes.h"
#include "screens/toolkit/ToolkitText.h"
#include "util/Numbers.h"

namespace {

constexpr TColor kProfileColours[] = {0x00FFFF, 0x0080FF, 0x0000FF, 0xFF00FF};

std::string Signed(double x) { return FormatSignedNumber(x, false, ""); }

std::string UnitName(const TPoliticalUnit* unit)
{
    return unit->GetDescription() ? unit->GetDescription()->name : unit->name;
}

int ProfileLevel(const TIssue* issue) { return static_cast<int>(issue->profile); }
int ProfileProgress(const TIssue* issue) { return static_cast<int>(issue->buzz); }

}  // namespace

// Maps a spectrum position 1 to 7 to its name, with 4 as "Centrist"; anything outside 1 to 7,
// including 0 and 8, gives "Unknown".
std::string TplatformForm::SpectrumPositionName(int position)
{
    static const char* const names[] = {"Far-Left", "Left", "Center-Left", "Centrist", "Center-Right", "Right",
                                        "Far-Right"};
    return position >= 1 && position <= 7 ? names[position - 1] : "Unknown";
}

void TplatformForm::Refresh()
{
    // refreshColumns must run before refreshArrows, so that in the platform view the per-row arrow
    // flags set by refreshArrows replace the view-wide ones set here.
    refreshNavigation();
    refreshHeader();
    playerNameLabel->SetCaption("");
    refreshColumns();
    // Every row's captions are blanked first, so a row past the last issue, or one whose leader
    // has no entry for the issue, is left empty after fillRows skips it.
    for (int r = 0; r < RowCount; ++r)
        for (Control* l : {issueNameLabels[r], positionLabels[r], positionDescriptionLabels[r],
                           positionDescription2Labels[r], momentumLabels[r]})
            l->SetCaption("");
    fillRows();
    refreshArrows();
    if (game->switches.primaries && party)
        partyLabel->SetCaption(party->name);
    refreshPlayerImage();
    refreshPageButtons();
    SetTitle((party ? party->name : std::string()) + (momentumView ? " Momentum" : " Platform"));
}

void TplatformForm::refreshNavigation()
{
    // Outside the primaries the party label's ShowHint is set, and each party arrow's ShowHint is
    // set when there is no party on that side. For example, partyNumber 0 sets it on the previous
    // arrow.
    const bool primaries = game->switches.primaries;
    partyLabel->ShowHint = !primaries;
    prevPartyImage->ShowHint = !(primaries && partyNumber > 0);
    nextPartyImage->ShowHint = !(primaries && partyNumber < game->getParties()->GetCount() - 1);
    PreviousPartyButton->ShowHint = false;
    NextPartyButton->ShowHint = false;
}

void TplatformForm::refreshHeader()
{
    // Both the viewed leader's spectrum position w and the unit's average centre c fall back to
    // 4.0, the "Centrist" position, and both are shown as offsets from 4. For example, w = 5.3 and
    // c = 4.1 give "Centre, +0.1", "Distance: 1.2" and "Center-Right, 1.3".
    TPlayer* viewed = viewedLeader ? viewedLeader->owner : nullptr;
    const double w = viewed ? game->getSpectrumPosition(viewed) : 4.0;
    const TPoliticalUnitIssues* unitIssues = politicalUnit->GetIssues();
    const double c = unitIssues ? unitIssues->GetAverageCenter(true) : 4.0;
    PUInfoLabel1->SetCaption(momentumView ? UnitName(politicalUnit)
                                          : UnitName(politicalUnit) + ": Centre, " + Signed(RoundToDecimals(c - 4, 1)));
    PUInfoLabel2->SetCaption("Distance: " + FormatGeneralNumber(RoundToDecimals(std::fabs(w - c), 1)));
    PartyInfoLabel1->SetCaption((party ? party->name : std::string()) + ": " +
                                SpectrumPositionName(static_cast<int>(RoundToDecimals(w, 0))) + ", " +
                                FormatNumber(w - 4, 1));
    PartyInfoLabel2->SetCaption("");
    // Without unit issues or a viewed leader, the momentum total reads as 0.
    const double total = unitIssues && viewedLeader ? unitIssues->GetScore(viewedLeader) : 0.0;
    MomentumTotalLabel->SetCaption("Total: " + Signed(RoundToDecimals(total, 1)));
}

void TplatformForm::refreshColumns()
{
    // The two views share screen positions, so each pair of columns gets opposite ShowHint values:
    // the position and description columns on one side, the profile-progress and momentum columns
    // on the other.
    const bool platformView = !momentumView;
    PositionTitleLabel->ShowHint = !platformView;
    DescriptionTitleLabel->ShowHint = !platformView;
    ProfileProgressTitleLabel->ShowHint = platformView;
    MomentumTitleLabel->ShowHint = platformView;
    for (int r = 0; r < RowCount; ++r) {
        decreasePPButtons[r]->ShowHint = !platformView;
        increasePPButtons[r]->ShowHint = !platformView;
        positionLabels[r]->ShowHint = !platformView;
        positionDescriptionLabels[r]->ShowHint = !platformView;
        positionDescription2Labels[r]->ShowHint = !platformView;
        momentumLabels[r]->ShowHint = platformView;
    }
    PartyInfoLabel1->ShowHint = !platformView;
    PUInfoLabel2->ShowHint = !platformView;
    MomentumTotalLabel->ShowHint = platformView;
    overallLabel->ShowHint = true;
}

void TplatformForm::fillRows()
{
    TPlayer* viewed = viewedLeader ? viewedLeader->owner : nullptr;
    const bool root = politicalUnit == game->getRootUnit();
    const bool undecided = UndecidedPrimaries();
    const Theme* theme = viewed ? viewed->GetTheme() : nullptr;
    // mid is the point halfway across the gap between the decrease arrow's right edge and the
    // increase arrow's left edge. With buildItems' layout, 391 - (391 - 332) / 2 = 362. Each
    // position label is centred on it, and row 0's arrows serve for every row because all rows
    // share their Left.
    const int mid = increasePPButtons[0]->Left -
                    (increasePPButtons[0]->Left - (decreasePPButtons[0]->Left + decreasePPButtons[0]->Width)) / 2;
    for (int r = 0; r < RowCount; ++r) {
        TIssue* issue = RowIssue(r);
        TIssue* entry = RowEntry(r);
        // A row is filled only when it has both the unit's issue and the viewed leader's own entry
        // for that key, so with no viewed leader every row stays blank.
        if (!issue || !entry)
            continue;
        TIssue* gameIssue = game->findIssueByName(issue->key);
        // Name with the position bonuses and the markers.
        std::string name = issue->name;
        // The general bonus is added only in the platform view, outside the root unit, and only
        // for an issue the game knows by this key. During undecided primaries the party-centre
        // bonus follows it in brackets.
        if (!momentumView && !root && viewed && gameIssue) {
            name += ", " + Signed(game->getGeneralIssueEffect(politicalUnit, viewed, viewed, gameIssue));
            if (undecided)
                name += " (" + Signed(game->getPrimaryIssueEffect(politicalUnit, viewed, viewed, gameIssue)) + ")";
        }
        if (theme && theme->IsIssueInTheme(issue->key))
            name += " (In Theme)";
        if (entry->locked)
            name += " (locked)";
        issueNameLabels[r]->SetCaption(name);

        Control* position = positionLabels[r];
        position->SetCaption(TIssue::GetPositionName(entry->position, issue->kind != TIssue::kAttribute));
        position->Left = mid - position->Width / 2;

        // Two lines of the position's description; a position without one shows none.
        const TIssuePosition* described = entry->GetPosition(entry->position - 1);
        StringList lines;
        const FontSpec& font = positionDescriptionLabels[r]->Font();
        // The description is wrapped at 300 pixels in the label's own font; only the first two
        // lines are shown, and the rest are dropped.
        WrapTextToLines(described ? described->description : std::string(), lines, 300, font.name, font.size,
                        backBuffer.canvas());
        positionDescriptionLabels[r]->SetCaption(lines.empty() ? std::string() : lines[0]);
        positionDescription2Labels[r]->SetCaption(lines.size() > 1 ? lines[1] : std::string());

        const double standing = RoundToDecimals(issue->GetValue(viewedLeader), 1);
        const double momentum = RoundToDecimals(issue->GetValue2(viewedLeader), 1);
        std::string momentumText = Signed(momentum);
        // Above profile level 1, when both values are non-zero, the breakdown is appended. For
        // example, a standing of 1.5 at profile 3 shows "(+1.5 x 3)".
        if (ProfileLevel(issue) > 1 && standing != 0.0 && momentum != 0.0)
            momentumText += "  (" + Signed(standing) + " x " + FormatGeneralNumber(issue->profile) + ")";
        // A standing of exactly 2.0 is marked " max" everywhere except the root unit.
        if (standing == 2.0 && !root)
            momentumText += " max";
        momentumLabels[r]->SetCaption(momentumText);
        // A negative momentum takes a different font colour from the white used for zero and
        // above.
        momentumLabels[r]->SetFontColor(momentum < 0 ? 0x0000FF : 0xFFFFFF);
    }
}

void TplatformForm::refreshArrows()
{
    // The momentum view leaves the arrows as refreshColumns set them.
    if (momentumView)
        return;
    const bool own = viewedLeader && viewedLeader->owner == game->getCurrentPlayer();
    const bool undecided = UndecidedPrimaries();
    const std::string where =
        politicalUnit == game->getRootUnit() ? "the national" : UnitName(politicalUnit) + "'s";
    for (int r = 0; r < RowCount; ++r) {
        // Arrows count as shown only on rows that have an issue, and only while the viewed leader
        // belongs to the current player; ShowHint gets the opposite value.
        const bool shown = RowIssue(r) != nullptr && own;
        decreasePPButtons[r]->ShowHint = !shown;
        increasePPButtons[r]->ShowHint = !shown;
        // During undecided primaries the arrows' hint is replaced with one that names the unit;
        // otherwise buildItems' short hint stays.
        if (undecided)
            for (Control* arrow : {decreasePPButtons[r], increasePPButtons[r]})
                arrow->Hint = "Change your position on this issue. The white bar represents " + where +
                              " center. The gray bar during primaries represents the regional party centre.";
    }
}

void TplatformForm::refreshPageButtons()
{
    // Each page button and its "Off" twin take opposite flags, so at most one of the pair counts
    // as active. Next is available only while rows remain beyond the current page.
    const bool previous = firstRow >= 1;
    const bool next = firstRow + RowCount < static_cast<int>(issueRows.size());
    PreviousButton->ShowHint = !previous;
    PreviousOffButton->ShowHint = previous;
    NextButton->ShowHint = !next;
    NextOffButton->ShowHint = next;
}

void TplatformForm::refreshPlayerImage()
{
    ::Bitmap picture(playerImage->Width, playerImage->Height, 0);
    if (viewedLeader && viewedLeader->owner)
        game->drawPlayerGraphicSimple(2, viewedLeader->owner, picture, 0, 0, false);
    platform::FromUtilBitmap(playerImage->Picture, picture);
    playerImage->Picture.Transparent = false;
}

int TplatformForm::PageThumbTop() const
{
    // The thumb slides down the track between the page buttons, and each page gets an equal step
    // with the thumb at the step's middle. With buildItems' layout, top = 149 and bottom = 460;
    // for 3 pages, step = 103.67, so page 0 gives 149 + 103.67 - 51.83, truncated to 200.
    const int y1 = PreviousButton->Top + PreviousButton->Height + 5;
    const int y2 = NextButton->Top - 5;
    const int pages = PageCount();
    const int page = firstRow / RowCount;
    const int top = y1 + 5;
    const int bottom = y2 - 10;
    const double step = static_cast<double>(bottom - top) / pages;
    return static_cast<int>(top + (page + 1) * step - step / 2);
}

void TplatformForm::paintFrame()
{
    // The help text is built only while the label is empty. Once set it is kept, so the bracket
    // note reflects whether the primaries were undecided at the first paint.
    if (helpLabel->Caption().empty()) {
        std::string help = "Click on an issue icon to view all candidate positions. Position bonuses are at the end of "
                           "the issue names. Color indicates issue profile.";
        if (UndecidedPrimaries())
            help += " Party center position bonuses are in brackets.";
        helpLabel->SetCaption(help);
    }
    CampaignScreen::paintFrame();
}

void TplatformForm::paintLists()
{
    // The layers are drawn back to front: panels, pictures, arrow icons, party arrows, issue
    // icons, hover buttons, and the labels last so text is drawn over them.
    PaintPanels(backBuffer, panels);
    PaintImages(backBuffer, images);
    PaintImageListIcons(backBuffer, iconPositions, iconPositionImages);
    PaintImageButtons(backBuffer, imageButtons, imageButtonOnImages, imageButtonOffImages, imageButtonFlags);
    const platform::ImageList& issueImages = Campaign().IssueImages();
    for (int r = 0; r < RowCount; ++r) {
        const TIssue* issue = RowIssue(r);
        if (!issue)
            continue;
        const TIssue* gameIssue = game->findIssueByName(issue->key);
        // The icon is chosen by the game issue's index, falling back to the unit issue's own
        // index; a number outside the image list draws nothing.
        const int number = gameIssue ? gameIssue->index : issue->index;
        if (number >= 0 && number < issueImages.Count())
            issueImages.Draw(backBuffer.canvas(), issueButtons[r]->Left, issueButtons[r]->Top, number, true);
    }
    PaintHoverImageListIcons(backBuffer, iconButtons, iconButtonFlags, iconButtonOnImages, iconButtonOffImages);
    PaintLabels(backBuffer, labels);
}

void TplatformForm::paintContent()
{
    // The spectrum graphs are drawn only in the platform view; the page indicator and profile bars
    // appear in both views.
    if (!momentumView)
        paintRowGraphs();
    paintPageIndicator();
    paintProfileBars();
    if (!momentumView)
        paintOverallGraph();
}

void TplatformForm::paintRowGraphs()
{
    const int barLeft0 = decreasePPButtons[0]->Left + decreasePPButtons[0]->Width + 4;
    const int barWidth = increasePPButtons[0]->Left - 4 - barLeft0;
    const bool undecided = UndecidedPrimaries();
    const double centreFallback = 4.0;
    for (int r = 0; r < RowCount; ++r) {
        TIssue* issue = RowIssue(r);
        if (!issue || !viewedLeader)
            continue;
        const int barLeft = decreasePPButtons[r]->Left + decreasePPButtons[r]->Width + 4;
        // Each bar bitmap is 12 pixels wider than the gap between the arrows and is drawn 6 pixels
        // left of it, so its ends overlap the arrows. The 0xFF00FF fill is keyed out as
        // transparent.
        platform::Bitmap bar(barWidth + 12, 14, 0xFF00FF);
        bar.SetTransparentColor(0xFF00FF);
        bar.Transparent = true;
        TIssue* gameIssue = game->findIssueByName(issue->key);
        // The grey party-centre marker is only meaningful during undecided primaries; otherwise
        // the centre is the 4.0 fallback and the flag passed is false.
        const double partyCentre =
            undecided && gameIssue ? game->compareIssueDistance(politicalUnit, party, gameIssue) : centreFallback;
        // Attribute issues are drawn on a 5-step scale; all other issues use the 7-step spectrum.
        DrawSpectrumGraph(game, bar, bar.Width() - 10, 10, issue->kind == TIssue::kAttribute ? 5 : 7, {viewedLeader},
                          issue, nullptr, 0xFFFF00, 5, 0xFF0000, 0x0000FF, issue->centre, undecided, partyCentre,
                          0xC0C0C0, false);
        backBuffer.canvas().Draw(barLeft - 6, decreasePPButtons[r]->Top + 1, bar);
    }
}

void TplatformForm::paintOverallGraph()
{
    if (!viewedLeader)
        return;
    // The graph is keyed on 0xFF00FF like the row bars. It is centred on the same unit average as
    // the header, with an empty name list, and drawn 17 pixels below the distance label.
    platform::Bitmap graph(101, 15, 0xFF00FF);
    graph.SetTransparentColor(0xFF00FF);
    graph.Transparent = true;
    const TPoliticalUnitIssues* unitIssues = politicalUnit->GetIssues();
    const double c = unitIssues ? unitIssues->GetAverageCenter(true) : 4.0;
    const StringList noNames;
    DrawSpectrumGraph(game, graph, 101, 10, 7, {viewedLeader}, nullptr, &noNames, 0xFFFF00, 5, 0xFF0000, 0x0000FF, c,
                      false, 0.0, 0, true);
    backBuffer.canvas().Draw(PUInfoLabel2->Left, PUInfoLabel2->Top + 17, graph);
}

void TplatformForm::paintPageIndicator()
{
    platform::Canvas& canvas = backBuffer.canvas();
    const int x1 = PreviousButton->Left + 2;
    const int y1 = PreviousButton->Top + PreviousButton->Height + 5;
    const int x2 = x1 + 10;
    const int y2 = NextButton->Top - 5;
    canvas.brush.style = platform::BrushStyle::Solid;
    canvas.brush.color = 0xFF0000;
    canvas.pen.color = 0x800000;
    // The track is a rounded rectangle 10 pixels wide between the two page buttons, and the thumb
    // is a 5-pixel band at PageThumbTop.
    canvas.RoundRect(x1, y1, x2, y2, 10, 10);
    const int yt = PageThumbTop();
    canvas.brush.color = 0xFFFF00;
    canvas.pen.color = 0xFFFF00;
    canvas.Rectangle(x1 + 1, yt, x2 - 1, yt + 5);
}

void TplatformForm::paintProfileBars()
{
    TNumberList<int> colours;
    for (TColor c : kProfileColours)
        colours.Add(c);
    platform::Canvas& canvas = backBuffer.canvas();
    const int gapLeft = decreasePPButtons[0]->Left + decreasePPButtons[0]->Width;
    const int gapRight = increasePPButtons[0]->Left;
    for (int r = 0; r < RowCount; ++r) {
        const TIssue* issue = RowIssue(r);
        if (!issue)
            continue;
        const Control* name = issueNameLabels[r];
        // Every listed issue draws its profile segments under its name, with as many segments as
        // ProfileLevel returns, in both views.
        DrawColorSegments(backBuffer, name->Left, name->Top + name->Height + 5, ProfileLevel(issue), colours, 4);
        if (!momentumView)
            continue;
        // The fill shows the colour of the next level; the top level keeps its own.
        const int level = std::clamp(ProfileLevel(issue), 1, 4);
        // For example, a level of 0 is clamped to 1 and filled with entry 1, while levels 4 and
        // above are clamped to 4 and filled with entry 3.
        const TColor fill = kProfileColours[std::min(level, 3)];
        const int progress = ProfileProgress(issue);
        DrawProgressBar(canvas, gapLeft + 3, increasePPButtons[r]->Top + 3, 53, 10, progress, 100, 0xFF0000, 0x800000,
                        fill);
        // The progress text is centred in the gap between the arrows, on the position label's line
        // and in its font.
        const std::string text = std::to_string(progress) + "/100";
        canvas.brush.style = platform::BrushStyle::Clear;
        canvas.font = positionLabels[r]->Font();
        canvas.TextOut(gapLeft + (gapRight - gapLeft) / 2 - canvas.TextWidth(text) / 2, positionLabels[r]->Top, text);
    }
}
