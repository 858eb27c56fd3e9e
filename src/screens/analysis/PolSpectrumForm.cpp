/*
 * Draws the political spectrum screen: where the candidates of one page of up to sixteen stand on
 * one issue of a unit, or on the mean of their policy positions, against the electorate's
 * position. The free functions work from the game alone. DrawSpectrumPanel lays out the scale,
 * title and position names, then draws markers at the tips that SpectrumPanelMarkerTips computes
 * with the same placement. Each button handler changes firstPlayer, issue or overall and then goes
 * through command, which settles the offered buttons and the page's leaders before repainting.
 * paintContent renders the graph into a keyed bitmap and lays it over Panel1.
 */
#include "screens/analysis/PolSpectrumForm.h"

#include <algorithm>

#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/units/PoliticalUnitIssues.h"
#include "game/GameXml.h"
#include "screens/toolkit/FormDrag.h"
#include "screens/main/MainGraphics.h"
#include "screens/analysis/SpectrumGraph.h"
#include "screens/toolkit/Toolkit.h"
#include "screens/toolkit/ToolkitShapes.h"

namespace {

const FontSpec kLegendFont{"MS Sans Serif", 8, 0xFFFFFF, true, false};
// The legend labels go in four columns of four: label i takes column i / 4 and row i % 4, so label
// 5 sits at left 196 and top 390.
constexpr int kLegendLefts[] = {84, 196, 300, 404};
constexpr int kLegendTops[] = {374, 390, 406, 422};
// The big graph: its bitmap is the graph panel, the scale leaves 25 pixels each side.
constexpr TColor kTitleColour = 0xFFFF80;
// This is the marker size s. Markers stacked on one position are s - 1 pixels apart, 11 here.
constexpr int kMarkerSize = 12;

// The five button pictures are named in the same order as the iconButtons list built in
// buildItems.
CampaignFrame SpectrumFrame()
{
    CampaignFrame frame;
    frame.title = "Political Spectrum";
    frame.shape = CampaignShape::CutCorner;
    frame.frame = CampaignFrameKind::BandsAndBackground;
    frame.closeSound = true;
    frame.buttonFolder = TPolSpectrumForm::ButtonFolder;
    frame.buttonPictures = {"previous-players", "next-players", "previous-issue", "next-issue", "overall"};
    // The arrows are 41 by 16 and the switch 30 by 30; the list's cell holds both.
    frame.buttonWidth = 41;
    frame.buttonHeight = 30;
    frame.buttonsMasked = true;
    return frame;
}

// The candidate's value on the view's scale: its position on the issue, or the plain mean of its
// policy positions (attribute strengths are not positions on the left-right scale).
std::optional<double> MarkerValue(const TLeader* candidate, const TIssue* gameIssue)
{
    // In the issue view, a candidate whose platform lacks the issue gets no value, so no marker is
    // drawn for it.
    if (gameIssue) {
        const TIssue* entry = candidate->FindIssuePosition(gameIssue->key);
        if (!entry)
            return std::nullopt;
        return static_cast<double>(entry->position);
    }
    double sum = 0.0;
    int count = 0;
    for (int i = 0; i < candidate->getPlatformCount(); ++i) {
        const TIssue* entry = candidate->GetIssuePosition(i);
        if (entry && entry->kind != TIssue::kAttribute) {
            sum += entry->position;
            ++count;
        }
    }
    // A candidate with no policy entries gets 4.0, the same value ElectoratePosition returns when
    // it has nothing to read.
    return count == 0 ? 4.0 : sum / count;
}

// Maps a game issue number to its issue, or null when the number is out of range, which includes
// the -1 of the overall view.
const TIssue* GameIssue(const TGameXml& game, int issueNumber)
{
    return issueNumber >= 0 && issueNumber < game.getIssueCount() ? game.getIssue(issueNumber) : nullptr;
}

}  // namespace

std::vector<std::optional<QPoint>> SpectrumPanelMarkerTips(const TGameXml& game, int bitmapWidth, int bitmapHeight,
                                                           int W, int H, int n, const std::vector<TLeader*>& candidates,
                                                           int issueNumber, int s)
{
    // Uses the same placement as DrawSpectrumPanel, so the tips line up with the drawn scale.
    const SpectrumPlace place = PlaceSpectrum(bitmapWidth, bitmapHeight, W, H, n);
    const TIssue* gameIssue = GameIssue(game, issueNumber);
    std::vector<std::optional<double>> values;
    // There is one counter per whole position, at least eight slots. slot truncates a value and
    // clamps it into range, so 3.2 and 3.9 share slot 3 but keep their own x.
    std::vector<int> counts(static_cast<std::size_t>(std::max(n, 7)) + 1, 0);
    auto slot = [&counts](double v) {
        return static_cast<std::size_t>(std::clamp(static_cast<int>(v), 0, static_cast<int>(counts.size()) - 1));
    };
    for (const TLeader* candidate : candidates) {
        // An issue number that is neither -1 nor a valid game issue gives no value to any
        // candidate, so every tip is empty.
        values.push_back(issueNumber < 0 || gameIssue ? MarkerValue(candidate, gameIssue) : std::nullopt);
        if (values.back())
            ++counts[slot(*values.back())];
    }
    // The first pass counted each slot; this pass numbers the candidates within their slot, in
    // list order, starting from 1.
    std::vector<int> drawn(counts.size(), 0);
    std::vector<std::optional<QPoint>> tips;
    for (const auto& v : values) {
        if (!v) {
            tips.push_back(std::nullopt);
            continue;
        }
        const std::size_t p = slot(*v);
        const int b = ++drawn[p];
        const int x = SpectrumScaleX(place, *v);
        // Each stack is centred on the middle of the scale. With three candidates in one slot and
        // s = 12, the base is 3 * 11 / 2 = 16 pixels below the centre. b = 1, 2 and 3 then put the
        // tips at +5, -6 and -17, each later candidate 11 pixels higher.
        const int y = (counts[p] * (s - 1)) / 2 + place.H / 2 + place.y0 - b * (s - 1);
        tips.emplace_back(QPoint(x, y));
    }
    return tips;
}

std::vector<int> SpectrumPanelNameLefts(platform::Canvas& canvas, int bitmapWidth, int W, const StringList& names)
{
    std::vector<int> lefts;
    // With fewer than two names there is no spacing to divide by, so no names are placed.
    if (names.size() < 2)
        return lefts;
    // The scale is centred in the bitmap. For the 520-wide panel with W = 470 it starts at 25, and
    // seven names give step = 470 / 6 = 78, putting the marks at 25, 103, and so on up to 493.
    const int x0 = (bitmapWidth - W) / 2;
    const int step = W / (static_cast<int>(names.size()) - 1);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int width = canvas.TextWidth(names[i]);
        int x = x0 + static_cast<int>(i) * step - width / 2;
        // The clamps keep the outer names inside the bitmap: at least 3 pixels from the left, and
        // 2 pixels short of the right edge.
        if (x < 3)
            x = 3;
        if (x + width > bitmapWidth)
            x = bitmapWidth - width - 2;
        lefts.push_back(x);
    }
    return lefts;
}

void DrawSpectrumPanel(const TGameXml& game, platform::Canvas& canvas, int bitmapWidth, int bitmapHeight, int W, int H,
                       int n, const std::vector<TLeader*>& candidates, int issueNumber, const StringList& names,
                       TColor titleColour, int s, TColor leftColour, TColor rightColour, double electorate)
{
    // The drawing order matters: background, axis, title, names and the electorate bar come first,
    // and the markers come last so they overlap the bar.
    const SpectrumPlace place = PlaceSpectrum(bitmapWidth, bitmapHeight, W, H, n);
    DrawSpectrumBackground(canvas, place);
    DrawSpectrumAxis(canvas, place, leftColour, rightColour);

    const TIssue* gameIssue = GameIssue(game, issueNumber);
    // The title is the overall text for -1, the issue's name for a valid number, and empty for an
    // out-of-range number. It is centred over the scale, 20 pixels above it.
    const std::string title = issueNumber < 0 ? "Average of all issues (not including attribute issues)"
                                              : (gameIssue ? gameIssue->name : std::string());
    canvas.font.color = titleColour;
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.TextOut(place.x0 + W / 2 - canvas.TextWidth(title) / 2, place.y0 - 20, title);

    const std::vector<int> lefts = SpectrumPanelNameLefts(canvas, bitmapWidth, W, names);
    for (std::size_t i = 0; i < lefts.size(); ++i)
        canvas.TextOut(lefts[i], place.y0 + H + 10, names[i]);

    DrawSpectrumCenterBars(canvas, place, electorate, false, 0.0, 0);

    canvas.pen.color = colors::Black;
    canvas.pen.style = platform::PenStyle::Solid;
    canvas.brush.style = platform::BrushStyle::Solid;
    // tips has one entry per candidate in the same order, so tips[i] belongs to candidates[i]. A
    // candidate without a party gets a white marker.
    const auto tips = SpectrumPanelMarkerTips(game, bitmapWidth, bitmapHeight, W, H, n, candidates, issueNumber, s);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (!tips[i])
            continue;
        const TParty* party = candidates[i]->party;
        canvas.brush.color = party ? party->mediumColour : colors::White;
        canvas.Polygon(SpectrumMarkerPolygon(tips[i]->x(), tips[i]->y(), s));
    }
}

TPolSpectrumForm::TPolSpectrumForm(CampaignHost& host, platform::Form* owner)
    : CampaignScreen(host, owner, SpectrumFrame())
{
    resize(ClientWidth, ClientHeight);
}

void TPolSpectrumForm::buildItems()
{
    game = &Campaign().Game();
    auto place = [this](ControlKind kind, const std::string& name, int left, int top, int width, int height) {
        Control& c = AddControl(kind, name);
        c.Left = left;
        c.Top = top;
        c.Width = width;
        c.Height = height;
        return &c;
    };
    auto panel = [&](const std::string& name, int left, int top, int width, int height) {
        Control* p = place(ControlKind::Shape, name, left, top, width, height);
        p->Shape = ShapeKind::RoundRect;
        p->Pen.color = 0xFF0000;
        p->Brush.style = platform::BrushStyle::Clear;
        return p;
    };
    // The two rounded outlines frame the graph and the legend. Panel1 sits one pixel inside
    // Border3 and only gives paintContent the graph's place and size.
    Border3 = panel("Border3", 24, 40, 522, 308);
    Shape1 = panel("Shape1", 24, 350, 522, 114);
    Panel1 = place(ControlKind::Shape, "Panel1", 25, 41, 520, 306);
    for (int i = 0; i < PageSize; ++i) {
        Control* label = place(ControlKind::Label, "candidateNameTableLabel" + std::to_string(i), kLegendLefts[i / 4],
                               kLegendTops[i % 4], 109, 14);
        label->AutoSize = false;
        label->SetFont(kLegendFont);
        candidateNameTableLabels[static_cast<std::size_t>(i)] = label;
    }
    // Each button is an image control whose click calls the given member function.
    auto button = [&](const std::string& name, int left, int top, int width, int height,
                      void (TPolSpectrumForm::*click)()) {
        Control* b = place(ControlKind::Image, name, left, top, width, height);
        b->Cursor = 2;
        b->OnClick = [this, click](Control*) { (this->*click)(); };
        return b;
    };
    PreviousPlayersButton =
        button("PreviousPlayersButton", 40, 376, 41, 16, &TPolSpectrumForm::PreviousPlayersButtonClick);
    NextPlayersButton = button("NextPlayersButton", 40, 417, 41, 16, &TPolSpectrumForm::NextPlayersButtonClick);
    PreviousIssueButton = button("PreviousIssueButton", 33, 438, 41, 16, &TPolSpectrumForm::PreviousIssueButtonClick);
    NextIssueButton = button("NextIssueButton", 498, 438, 41, 16, &TPolSpectrumForm::NextIssueButtonClick);
    OverallPlankPositionsButton =
        button("OverallPlankPositionsButton", 503, 355, 30, 30, &TPolSpectrumForm::OverallPlankPositionsButtonClick);
    doneImage = button("doneImage", 0, 0, 24, 24, &TPolSpectrumForm::doneImageClick);
    doneImage->Picture.LoadFromFile(std::string(LanguageFolder) + ButtonFolder + "close.bmp");
    doneImage->Picture.Transparent = true;
    closeControl = doneImage;

    // These lists drive paintLists: labels are drawn as outlined text, iconButtons through the
    // hover icon painter, and panels as outlines.
    for (Control* label : candidateNameTableLabels)
        labels.push_back(label);
    iconButtons = {PreviousPlayersButton, NextPlayersButton, PreviousIssueButton, NextIssueButton,
                   OverallPlankPositionsButton};
    panels = {Border3, Shape1};
    // The page starts at the first player here; showScreen does not reset firstPlayer.
    firstPlayer = 0;
}

void TPolSpectrumForm::showScreen()
{
    game = &Campaign().Game();
    // Each showing starts in the issue view. Navigation and Legend settle the buttons and the page
    // before anything is painted.
    overall = false;
    Navigation();
    Legend();
}

void TPolSpectrumForm::Navigation()
{
    // ShowHint is set true exactly when a move is not offered. A next page exists only when
    // firstPlayer + 16 <= players - 1. With 20 players, page 0 offers Next (16 <= 19) and page 16
    // does not; with exactly 16 players, Next is never offered.
    const int players = game->getPlayerCount();
    PreviousPlayersButton->ShowHint = firstPlayer == 0;
    NextPlayersButton->ShowHint = !(firstPlayer + PageSize <= players - 1);
    const int number = issue ? issue->index : 0;
    const int issues = unitIssues ? unitIssues->GetIssueCount() : 0;
    // Both issue moves are withdrawn in the overall view, and with no issue the number counts as
    // 0.
    PreviousIssueButton->ShowHint = !(number > 0 && !overall);
    NextIssueButton->ShowHint = !(number < issues - 1 && !overall);
}

void TPolSpectrumForm::Legend()
{
    // pageLeaders holds only the page's players that have a leader, so it can be shorter than
    // sixteen. Labels without a candidate are blanked, and paintLists skips them.
    pageLeaders.clear();
    for (int i = 0; i < PageSize; ++i) {
        Control* label = candidateNameTableLabels[static_cast<std::size_t>(i)];
        const int index = firstPlayer + i;
        const TPlayer* player = index < game->getPlayerCount() ? game->getPlayer(index) : nullptr;
        TLeader* candidate = player ? player->leader.get() : nullptr;
        if (!candidate) {
            label->SetCaption("");
            continue;
        }
        pageLeaders.push_back(candidate);
        label->SetFontColor(candidate->party ? candidate->party->mediumColour : colors::White);
        label->SetCaption(candidate->lastName);
    }
}

int TPolSpectrumForm::PositionCount() const
{
    // Attribute issues use a five-position scale, while policy issues and the overall average use
    // seven.
    return !overall && issue && issue->kind == TIssue::kAttribute ? 5 : 7;
}

StringList TPolSpectrumForm::PositionNames() const
{
    const bool policy = overall || !issue || issue->kind != TIssue::kAttribute;
    StringList names;
    for (int p = 1; p <= PositionCount(); ++p)
        names.push_back(TIssue::GetPositionName(p, policy));
    return names;
}

double TPolSpectrumForm::ElectoratePosition() const
{
    if (!unitIssues)
        return 4.0;
    if (overall)
        return unitIssues->GetAverageCenter(false);
    // The unit's own copy of the issue, found by key, carries the electorate's centre. 4.0 is
    // returned when the unit list or its copy is missing.
    const TIssue* local = issue ? unitIssues->FindIssueByName(issue->key) : nullptr;
    return local ? local->centre : 4.0;
}

void TPolSpectrumForm::command()
{
    // Navigation and Legend must run before PaintScreen, because the paint reads pageLeaders and
    // the view state they settle.
    Navigation();
    Legend();
    PaintScreen();
}

void TPolSpectrumForm::doneImageClick()
{
    CloseScreen();
}

void TPolSpectrumForm::PreviousPlayersButtonClick()
{
    firstPlayer -= PageSize;
    command();
}

void TPolSpectrumForm::NextPlayersButtonClick()
{
    firstPlayer += PageSize;
    command();
}

void TPolSpectrumForm::PreviousIssueButtonClick()
{
    // Steps through the unit's issue list by key. Without an issue or a unit list, the issue stays
    // as it is.
    if (unitIssues && issue)
        issue = unitIssues->GetPreviousIssue(issue->key);
    command();
}

void TPolSpectrumForm::NextIssueButtonClick()
{
    if (unitIssues && issue)
        issue = unitIssues->GetNextIssue(issue->key);
    command();
}

void TPolSpectrumForm::OverallPlankPositionsButtonClick()
{
    // Toggles between the issue view and the average of all policy positions. The issue itself is
    // kept for when the view switches back.
    overall = !overall;
    command();
}

void TPolSpectrumForm::paintFrame()
{
    platform::Canvas& canvas = backBuffer.canvas();
    Campaign().GetMainGraphics().DrawScreenFrame(canvas, true, true, *this);
    DrawFormTitleBox(canvas, Frame().title, width());
    canvas.Draw(doneImage->Left, doneImage->Top, doneImage->Picture);
}

void TPolSpectrumForm::paintLists()
{
    platform::Canvas& canvas = backBuffer.canvas();
    // Labels blanked by Legend are skipped; the rest are drawn in their party colour with a black
    // outline.
    for (const Control* label : labels)
        if (!label->Hidden() && !label->Caption().empty())
            DrawOutlinedText(canvas, label->Font().color, colors::Black, label->Font().name, label->Font().size,
                             label->Left, label->Top, label->Caption(), false);
    PaintHoverImageListIcons(backBuffer, iconButtons, iconButtonFlags, iconButtonOnImages, iconButtonOffImages);
    PaintPanels(backBuffer, panels);
}

void TPolSpectrumForm::paintContent()
{
    // The graph is drawn into its own panel-sized bitmap. Its white surface is flooded with the
    // key colour from the corner, so everything except the drawn graph lets the back buffer show
    // through when the bitmap is copied over Panel1.
    platform::Bitmap graph(Panel1->Width, Panel1->Height, colors::White);
    graph.canvas().brush.style = platform::BrushStyle::Solid;
    graph.canvas().brush.color = 0xFF00FF;
    graph.canvas().FloodFill(0, 0, colors::White, platform::FillMode::Surface);
    // Keyed before drawing, so its text is drawn hard-edged and leaves no fringe of the key.
    graph.SetTransparentColor(0xFF00FF);
    graph.Transparent = true;
    graph.canvas().font.name = "MS Sans Serif";
    // This leaves 25 pixels of margin on each side of the scale (W = 470 for a 520-wide panel) and
    // 55 pixels of height for the title and names.
    const int W = Panel1->Width - 50;
    const int H = Panel1->Height - 55;
    // This is the game issue number from issue->index, or -1 in the overall view or without an
    // issue, which DrawSpectrumPanel draws as the average.
    const int number = overall || !issue ? -1 : issue->index;
    DrawSpectrumPanel(*game, graph.canvas(), graph.Width(), graph.Height(), W, H, PositionCount(), pageLeaders, number,
                      PositionNames(), kTitleColour, kMarkerSize, 0xFF0000, 0x0000FF, ElectoratePosition());
    backBuffer.canvas().Draw(Panel1->Left, Panel1->Top, graph);
    // The cut-corner border is drawn last, over the graph.
    DrawCutCornerBorder(*this, backBuffer.canvas());
}

void TPolSpectrumForm::onMouseMove(int x, int y)
{
    // The drag outline follows the mouse first. A hover change on the icons triggers a repaint;
    // otherwise cursor 1 is set.
    Campaign().Drag().MoveFormDragOutline(x, y, *this);
    if (HandleFormMouseMove(this, nullptr, nullptr, nullptr, x, y, nullptr, &iconButtons, nullptr, &iconButtonFlags,
                            false, nullptr))
        PaintScreen();
    else
        SetScreenCursor(1);
}

void TPolSpectrumForm::onMouseUp(platform::MouseButton button, int x, int y)
{
    // The close picture is a control of its own: a press and a release over it are its click.
    const auto overDone = [this](int px, int py) {
        return px >= doneImage->Left && px < doneImage->Left + doneImage->Width && py >= doneImage->Top &&
               py < doneImage->Top + doneImage->Height;
    };
    // The close click takes precedence and returns before the form drag is ended.
    if (ClickWithin(PressPoint(), x, y, overDone)) {
        doneImageClick();
        return;
    }
    Campaign().Drag().EndFormDrag(x, y, *this);
    // The five buttons take their clicks as icon positions: no click sound.
    HandleFormMouseUp(nullptr, nullptr, x, y, false, nullptr, &iconButtons, button, PressPoint());
}
