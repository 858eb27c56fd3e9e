/*
 * The focus chooser screen: it lays out 18 issue rows and 4 candidate rows, and a click on a row
 * sets chosenIssue or chosenTarget. The candidate rows page four names at a time and, in
 * primaries, step through the parties whose leaders are listed. The opener calls SetFocusContext
 * first. showScreen then finds the party index and builds the candidate list before FillRows
 * writes the texts. Each command changes the choice or paging state and calls repaintRows.
 * onMouseUp routes releases to the row handlers before the shared button handling. OK and Cancel
 * only set the modal result.
 */
#include "screens/actions/SelectFocusForm.h"

#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/campaign/Theme.h"
#include "game/GameXml.h"
#include "platform/drawing/BitmapConvert.h"
#include "screens/toolkit/FormDrag.h"
#include "screens/toolkit/Toolkit.h"

namespace {

const FontSpec kLabelFont{"Arial", 8, 0xFFFFFF, false, false};
// Rows sit at a base top plus 16 per row, so issue row 3 starts at 164 + 48 = 212, and the issues
// picture is 16 × 18 = 288 tall.
constexpr int kRowHeight = 16;

CampaignFrame FocusFrame()
{
    CampaignFrame frame;
    frame.shape = CampaignShape::CutCorner;
    frame.frame = CampaignFrameKind::BandsAndBackground;
    frame.buttonFolder = TselectFocusForm::ButtonFolder;
    // Six pictures, in the same order as iconButtons below; the arrow pair is used both for
    // candidate paging and for party stepping.
    frame.buttonPictures = {"ok", "cancel", "up-arrow", "down-arrow", "up-arrow", "down-arrow"};
    frame.buttonWidth = 110;
    frame.buttonHeight = 23;
    frame.buttonsMasked = true;
    return frame;
}

// Hit test of a point against a control's rectangle, used for the release point and for the
// recorded press point.
bool StrictlyInside(const Control& panel, int x, int y)
{
    return PointInRect(x, y, panel.Left, panel.Top, panel.Width, panel.Height);
}

// The row of a row label, -1 for another control.
template <size_t N>
int rowOf(const std::array<Control*, N>& rowLabels, const Control* sender)
{
    for (size_t i = 0; i < N; ++i)
        if (rowLabels[i] == sender)
            return static_cast<int>(i);
    // -1 lets the click handlers reject a sender that is not one of the row labels.
    return -1;
}

}  // namespace

TselectFocusForm::TselectFocusForm(CampaignHost& host, platform::Form* owner)
    : CampaignScreen(host, owner, FocusFrame()), prompts(ScreenPrompts::MessageBoxesOf(this))
{
    resize(ClientWidth, ClientHeight);
}

void TselectFocusForm::buildItems()
{
    // Every control is made through this helper, so each gets its name and geometry in one place.
    auto place = [this](ControlKind kind, const std::string& name, int left, int top, int width, int height) {
        Control& c = AddControl(kind, name);
        c.Left = left;
        c.Top = top;
        c.Width = width;
        c.Height = height;
        return &c;
    };
    auto label = [&](const std::string& name, int left, int top) {
        Control* l = place(ControlKind::Label, name, left, top, 0, 0);
        l->SetFont(kLabelFont);
        return l;
    };
    auto button = [&](const std::string& name, int left, int top, int width, int height, std::function<void()> click) {
        Control* b = place(ControlKind::Image, name, left, top, width, height);
        b->Cursor = 2;
        // The sender is dropped; each button's handler knows which command it is.
        b->OnClick = [click = std::move(click)](Control*) { click(); };
        return b;
    };

    // issues.bmp and players.bmp are loaded from a folder that depends on the language.
    const std::string folder = std::string(LanguageFolder) + ButtonFolder;
    issuesImage = place(ControlKind::Image, "issuesImage", 109, 164, 350, kRowHeight * IssueRows);
    issuesImage->Picture.LoadFromFile(folder + "issues.bmp");
    issuesImage->Picture.Transparent = false;
    playersImage = place(ControlKind::Image, "playersImage", 230, 82, 228, kRowHeight * CandidateRows);
    playersImage->Picture.LoadFromFile(folder + "players.bmp");
    playersImage->Picture.Transparent = false;
    partyImage = place(ControlKind::Image, "partyImage", 71, 83, 51, 51);
    whatWhoFocusLabel = label("whatWhoFocusLabel", 32, 49);
    whatWhoFocusLabel->SetFont(FontSpec{"Arial", 10, 0xFFFFFF, true, false});
    for (int j = 0; j < CandidateRows; ++j) {
        const std::string n = std::to_string(j);
        const int top = 82 + kRowHeight * j;
        Control* shape = place(ControlKind::Shape, "playerShape" + n, 229, top, 228, kRowHeight);
        shape->Brush.color = 0x800000;
        shape->Pen.color = 0xFF0000;
        playerShapes[j] = shape;
        playerLabels[j] = label("player" + n + "Label", 238, top);
    }
    for (int i = 0; i < IssueRows; ++i) {
        const std::string n = std::to_string(i);
        const int top = 164 + kRowHeight * i;
        Control* shape = place(ControlKind::Shape, "issueShape" + n, 109, top, 350, kRowHeight);
        // The brush alternates between two shades, so adjacent issue rows can be told apart.
        shape->Brush.color = i % 2 == 0 ? 0x400000 : 0x510000;
        shape->Pen.color = 0xFF0000;
        issueShapes[i] = shape;
        // Icons are 32 tall, twice a row, so they alternate between x 72 and x 40 to avoid
        // overlap. Row 0 spans 156–188 at x 72, row 1 starts at 172 at x 40, and row 2 starts at
        // 188 back at x 72.
        issueButtons[i] = place(ControlKind::Image, "issueButton" + n, i % 2 == 0 ? 72 : 40, 156 + kRowHeight * i, 32, 32);
        // Only the names differ: rows 0–3 are attribute0–3, and row 5 becomes issue1Label.
        // FillRows treats all rows the same way.
        issueLabels[i] = label(i < 4 ? "attribute" + n + "Label" : "issue" + std::to_string(i - 4) + "Label", 118, top);
    }
    okButton = button("okButton", 128, 534, 110, 23, [this] { okButtonClick(); });
    cancelButton = button("cancelButton", 276, 534, 110, 23, [this] { cancelButtonClick(); });
    upButton = button("upButton", 198, 81, 24, 14, [this] { upButtonClick(); });
    downButton = button("downButton", 198, 132, 24, 14, [this] { downButtonClick(); });
    previousPartyButton = button("previousPartyButton", 46, 81, 24, 14, [this] { previousPartyButtonClick(); });
    nextPartyButton = button("nextPartyButton", 46, 124, 24, 14, [this] { nextPartyButtonClick(); });
    helpLabel = label("helpLabel", 0, 0);

    // These lists tell the shared CampaignScreen code which controls to paint and hit-test.
    images = {issuesImage, playersImage, partyImage};
    iconButtons = {okButton, cancelButton, upButton, downButton, previousPartyButton, nextPartyButton};
    defaultButtons = {okButton};
    cancelButtons = {cancelButton};
    for (Control* s : issueShapes)
        panels.push_back(s);
    for (Control* s : playerShapes)
        panels.push_back(s);
    labels.push_back(whatWhoFocusLabel);
    for (Control* l : playerLabels)
        labels.push_back(l);
    for (Control* l : issueLabels)
        labels.push_back(l);
    labels.push_back(helpLabel);
}

void TselectFocusForm::SetFocusContext(TIssue* issue, TPlayer* target, const std::string& caption)
{
    // A null target leaves the choice, the party and the title untouched.
    if (!target)
        return;
    chosenIssue = issue;
    chosenTarget = target;
    // showScreen looks up this party to start the party stepping on it.
    shownParty = target->leader ? target->leader->party : nullptr;
    SetTitle(caption);
}

bool TselectFocusForm::Primaries() const
{
    // False until showScreen has set game_.
    return game_ && game_->switches.primaries;
}

void TselectFocusForm::showScreen()
{
    game_ = &Campaign().Game();
    viewer_ = Campaign().CurrentPlayer();
    // If shownParty is null or not among the parties, the index stays 0; otherwise the last
    // matching index wins.
    partyIndex = 0;
    if (const TParties* parties = game_->getParties())
        for (int i = 0; i < parties->GetCount(); ++i)
            if (parties->GetParty(i) == shownParty)
                partyIndex = i;
    // Here ShowHint true is the hidden state, as the hover toggle in onMouseMove shows. So the row
    // highlights start hidden and appear only under the pointer.
    for (Control* s : issueShapes)
        s->ShowHint = true;
    for (Control* s : playerShapes)
        s->ShowHint = true;
    // The candidate list is built first, because FillRows reads it.
    BuildCandidateList();
    FillRows();
}

void TselectFocusForm::BuildCandidateList()
{
    candidates.clear();
    if (!game_)
        return;
    // In primaries only leaders of the shown party are listed, and only those whose owner has not
    // withdrawn. Otherwise every player with a leader is listed.
    if (Primaries()) {
        if (shownParty)
            for (TLeader* leader : shownParty->leaders)
                if (leader && leader->owner && !leader->owner->withdrawn)
                    candidates.push_back(leader);
        return;
    }
    for (int i = 0; i < game_->getPlayerCount(); ++i)
        if (TPlayer* player = game_->getPlayer(i); player && player->leader)
            candidates.push_back(player->leader.get());
}

void TselectFocusForm::FillRows()
{
    // The summary reads "issue / Attacking name", or "issue / name" when the target is the
    // viewer's own leader. With no viewer, any target counts as attacked.
    std::string summary = (chosenIssue ? chosenIssue->name : std::string()) + " / ";
    if (chosenTarget && chosenTarget->leader) {
        const TLeader* own = viewer_ ? viewer_->leader.get() : nullptr;
        if (chosenTarget->leader.get() != own)
            summary += "Attacking ";
        summary += chosenTarget->leader->lastName;
    }
    whatWhoFocusLabel->SetCaption(summary);
    const Theme* theme = viewer_ ? viewer_->GetTheme() : nullptr;
    const int issueCount = game_ ? game_->getIssueCount() : 0;
    for (int i = 0; i < IssueRows; ++i) {
        // A scenario with fewer issues leaves the rows past them empty, without picture or click.
        const TIssue* issue = i < issueCount ? game_->getIssue(i) : nullptr;
        // Rows beyond the scenario's issue count get a hidden icon and an empty caption. The empty
        // caption is what makes the click and hover code ignore them.
        issueButtons[i]->ShowHint = issue == nullptr;
        if (!issue) {
            issueLabels[i]->SetCaption("");
            continue;
        }
        std::string text = issue->name;
        if (theme && theme->IsIssueInTheme(issue->key))
            text += " - In Theme";
        issueLabels[i]->SetCaption(text);
        // The row's colour comes from the game's theme slot colour for that issue.
        issueLabels[i]->SetFontColor(static_cast<TColor>(game_->getThemeSlotColor(issue)));
    }
    for (int j = 0; j < CandidateRows; ++j) {
        // For example, with 6 candidates and offset 4, rows 0 and 1 show candidates 4 and 5, and
        // rows 2 and 3 are blank and hidden.
        const int index = candidateOffset + j;
        if (index >= 0 && index < static_cast<int>(candidates.size())) {
            playerLabels[j]->SetCaption(candidates[static_cast<size_t>(index)]->lastName);
            playerLabels[j]->ShowHint = false;
        } else {
            playerLabels[j]->SetCaption("");
            playerLabels[j]->ShowHint = true;
        }
    }
}

void TselectFocusForm::UpdateNavigation()
{
    // Up is hidden at offset 0. Down is hidden once offset + 4 reaches the list size: with 6
    // candidates, offset 0 shows it (4 < 6) and offset 4 hides it (8 < 6 fails).
    upButton->ShowHint = candidateOffset == 0;
    downButton->ShowHint = !(candidateOffset + CandidateRows < static_cast<int>(candidates.size()));
    if (Primaries()) {
        // Without a parties list, last is 0, so next is hidden at index 0.
        const int last = game_->getParties() ? game_->getParties()->GetCount() - 1 : 0;
        partyImage->ShowHint = false;
        previousPartyButton->ShowHint = partyIndex == 0;
        nextPartyButton->ShowHint = partyIndex == last;
    } else {
        partyImage->ShowHint = true;
        previousPartyButton->ShowHint = true;
        nextPartyButton->ShowHint = true;
    }
}

void TselectFocusForm::paintFrame()
{
    // Navigation visibility is recomputed before the base frame paints, so the arrows always match
    // the current offset and party.
    UpdateNavigation();
    CampaignScreen::paintFrame();
}

void TselectFocusForm::paintContent()
{
    platform::Canvas& canvas = backBuffer.canvas();
    const platform::ImageList& pictures = Campaign().IssueImages();
    for (int i = 0; i < IssueRows; ++i) {
        // Icons are drawn at their buttons' positions from the shared issue image list. Hidden
        // buttons and issue indices outside that list are skipped.
        if (issueButtons[i]->Hidden() || !game_)
            continue;
        const TIssue* issue = game_->getIssue(i);
        if (issue && issue->index >= 0 && issue->index < pictures.Count())
            pictures.Draw(canvas, issueButtons[i]->Left, issueButtons[i]->Top, issue->index, true);
    }
    if (Primaries() && game_->getParties()) {
        // The party icon is converted to a platform bitmap and stretched into the 51×51 partyImage
        // box, only in primaries.
        if (const ::Bitmap* icon = game_->getParties()->GetIcon(partyIndex)) {
            platform::Bitmap picture;
            platform::FromUtilBitmap(picture, *icon);
            canvas.StretchDraw(partyImage->Left, partyImage->Top, partyImage->Left + partyImage->Width,
                               partyImage->Top + partyImage->Height, picture);
        }
    }
}

void TselectFocusForm::repaintRows()
{
    // Texts are refilled before the repaint, so the screen shows the new state.
    FillRows();
    PaintScreen();
}

void TselectFocusForm::attribute0LabelClick(Control* sender)
{
    const int row = rowOf(issueLabels, sender);
    // The row number is the issue index. Rows with an empty caption, which lie past the scenario's
    // issues, are ignored.
    if (row < 0 || sender->Caption().empty() || !game_)
        return;
    chosenIssue = game_->getIssue(row);
    repaintRows();
}

void TselectFocusForm::player0LabelClick(Control* sender)
{
    const int row = rowOf(playerLabels, sender);
    if (row < 0 || sender->Caption().empty())
        return;
    const int index = candidateOffset + row;
    if (index < 0 || index >= static_cast<int>(candidates.size()))
        return;
    TLeader* candidate = candidates[static_cast<size_t>(index)];
    // Without a viewer leader, a null relations pointer goes to hasPactWith.
    const TRelations* relations = viewer_ && viewer_->leader ? viewer_->leader->relations : nullptr;
    // A pact partner keeps the previous target and only shows the note. Any other candidate's
    // owner becomes the target, including the viewer's own.
    if (game_->hasPactWith(relations, candidate))
        prompts.Show("You are in a Non-Aggression Pact with " + candidate->lastName +
                     ". Please select a different player to attack.");
    else
        chosenTarget = candidate->owner;
    repaintRows();
}

void TselectFocusForm::upButtonClick()
{
    // Paging moves a whole page of four.
    candidateOffset -= CandidateRows;
    repaintRows();
}

void TselectFocusForm::downButtonClick()
{
    candidateOffset += CandidateRows;
    repaintRows();
}

void TselectFocusForm::previousPartyButtonClick()
{
    --partyIndex;
    shownParty = game_->getParties() ? game_->getParties()->GetParty(partyIndex) : nullptr;
    // A new party starts at its first page, with its own candidate list. The chosen target is
    // kept.
    candidateOffset = 0;
    BuildCandidateList();
    repaintRows();
}

void TselectFocusForm::nextPartyButtonClick()
{
    ++partyIndex;
    shownParty = game_->getParties() ? game_->getParties()->GetParty(partyIndex) : nullptr;
    candidateOffset = 0;
    BuildCandidateList();
    repaintRows();
}

void TselectFocusForm::okButtonClick()
{
    // OK returns 1 and Cancel returns -1 as the modal result; nothing else is stored here.
    setModalResult(1);
}

void TselectFocusForm::cancelButtonClick()
{
    setModalResult(-1);
}

void TselectFocusForm::onMouseUp(platform::MouseButton button, int x, int y)
{
    // Any window drag ends before the click is interpreted.
    Campaign().Drag().EndFormDrag(x, y, *this);
    // The rows come first, each by its panel with edges belonging to no row; a row takes the
    // click only when the press went down in it too.
    const std::optional<QPoint> press = PressPoint();
    const auto pressedIn = [&press](const Control& panel) {
        return press && StrictlyInside(panel, press->x(), press->y());
    };
    // Candidate rows are tested before issue rows. A release inside any row returns without
    // reaching the shared handler, even when no command fires.
    for (int j = 0; j < CandidateRows; ++j)
        if (StrictlyInside(*playerShapes[j], x, y)) {
            // A row whose label is hidden swallows the click.
            if (pressedIn(*playerShapes[j]) && !playerLabels[j]->Hidden())
                player0LabelClick(playerLabels[j]);
            return;
        }
    for (int i = 0; i < IssueRows; ++i)
        if (StrictlyInside(*issueShapes[i], x, y)) {
            if (pressedIn(*issueShapes[i]))
                attribute0LabelClick(issueLabels[i]);
            return;
        }
    // Releases outside all rows go to the shared handling of image and icon buttons, together with
    // the press point.
    HandleFormMouseUp(&imageButtons, &images, x, y, Campaign().SoundOn(), &iconButtons, &iconPositions, button, press);
}

void TselectFocusForm::onMouseMove(int x, int y)
{
    Campaign().Drag().MoveFormDragOutline(x, y, *this);
    // The highlight appears on entering a row with text and disappears on leaving. The screen
    // repaints only when the state changes.
    auto hover = [&](Control& panel, const Control& rowLabel) {
        const bool inside = StrictlyInside(panel, x, y);
        if (inside && panel.Hidden() && !rowLabel.Caption().empty()) {
            panel.ShowHint = false;
            PaintScreen();
        } else if (!inside && !panel.Hidden()) {
            panel.ShowHint = true;
            PaintScreen();
        }
    };
    for (int j = 0; j < CandidateRows; ++j)
        hover(*playerShapes[j], *playerLabels[j]);
    for (int i = 0; i < IssueRows; ++i)
        hover(*issueShapes[i], *issueLabels[i]);
    // Shared hover handling for the buttons and help text; it repaints only when that handler
    // reports a change.
    if (HandleFormMouseMove(this, &imageButtons, &images, &imageButtonFlags, x, y, helpLabel, &iconButtons,
                            &iconPositions, &iconButtonFlags, Campaign().HoverHelpOn(), defaultHint))
        PaintScreen();
}
