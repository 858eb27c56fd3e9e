/*
 * Runs the prediction screen. buildItems lays out painted labels, icon buttons, frame panels and
 * five Qt edit boxes, and picks up the game, the player's party index and the starting mode. Each
 * showing, reset, toggle or party change builds a fresh PredictionRecord and then calls Refresh,
 * which recomputes totals, sets the commit button, fills the table and edit rows through
 * ShowUnitInfo, and repaints. Typing goes through PercentBox, which filters keys with KeyPasses
 * and, on each release, feeds every box back into the record. A map click picks a region by
 * flood-filling a copy of the stored map, and each paint redraws that map from the record into the
 * back buffer.
 */
#include "screens/analysis/PredictionForm.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/PollData.h"
#include "data/units/Seats.h"
#include "game/GameXml.h"
#include "platform/Cursors.h"
#include "screens/toolkit/FormDrag.h"
#include "screens/main/MainGraphics.h"
#include "screens/toolkit/Toolkit.h"
#include "screens/toolkit/ToolkitShapes.h"
#include "screens/toolkit/ToolkitText.h"
#include "util/Numbers.h"

namespace {

constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kYellow = 0x00FFFF;
constexpr TColor kHeading = 0xFF962D;  // RGB (45, 150, 255)
constexpr TColor kTitle = 0xFEE392;    // RGB (146, 227, 254)
constexpr TColor kBoxBack = 0x400000;  // RGB (0, 0, 64)
// X positions of the four result-table columns (candidate, vote, percent, seats), shared by the
// header, the six result rows and the undecided row.
constexpr int kRowLeft[4] = {533, 611, 698, 730};
// Y tops of the edit rows, indexed up to PredictionRecord::EditRows and shared by each row's name
// label (x 573) and its box (x 725).
constexpr int kEditTops[4] = {291, 310, 329, 348};

FontSpec arial(int size, TColor colour) { return FontSpec{"Arial", size, colour, false, false}; }

// Describes the frame handed to the CampaignScreen constructor: cut corners, no close sound, and
// eight masked 137x32 button pictures loaded from ButtonFolder.
CampaignFrame PredictionFrame()
{
    CampaignFrame frame;
    frame.shape = CampaignShape::CutCorner;
    frame.frame = CampaignFrameKind::BandsAndBackground;
    frame.closeSound = false;
    frame.buttonFolder = TPredictionForm::ButtonFolder;
    for (const char* name : {"toggle-primaries", "reset", "commit", "close-button", "left-arrow", "right-arrow",
                             "up-arrow", "down-arrow"})
        frame.buttonPictures.push_back(name);
    frame.buttonWidth = 137;
    frame.buttonHeight = 32;
    frame.buttonsMasked = true;
    return frame;
}

// A share box: only the keys the tool lets through, and every release reported.
class PercentBox : public QLineEdit {
public:
    PercentBox(QWidget* parent, std::function<void()> released) : QLineEdit(parent), released_(std::move(released))
    {
    }

protected:
    // Turns the Qt event into a single key code for KeyPasses: the first typed character,
    // otherwise 8, 127 or 9 for Backspace, Delete or Tab. Any other key without text, such as an
    // arrow, stays 0 and is swallowed.
    void keyPressEvent(QKeyEvent* event) override
    {
        int key = 0;
        if (!event->text().isEmpty())
            key = event->text().at(0).unicode();
        else if (event->key() == Qt::Key_Backspace)
            key = 8;
        else if (event->key() == Qt::Key_Delete)
            key = 127;
        else if (event->key() == Qt::Key_Tab)
            key = 9;
        // A rejected key is accepted so it goes no further. For example, a second '.' in "3.5"
        // never reaches the box.
        if (!TPredictionForm::KeyPasses(key, text().toStdString())) {
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
    // The callback runs after every release, including releases of keys the press filter rejected,
    // so the record is re-read from all boxes each time.
    void keyReleaseEvent(QKeyEvent* event) override
    {
        QLineEdit::keyReleaseEvent(event);
        if (released_)
            released_();
    }

private:
    std::function<void()> released_;
};

}  // namespace

// mapDrawer_ is given this object as its MapHost, so its drawing queries the Map* overrides below.
// map_ keeps the unpainted map that each paint and map click copies.
TPredictionForm::TPredictionForm(CampaignHost& host, platform::Form* owner, const platform::Bitmap& map)
    : CampaignScreen(host, owner, PredictionFrame()), mapDrawer_(*this)
{
    resize(ClientWidth, ClientHeight);
    Color = 0x400000;
    map_.Assign(map);
}

TPredictionForm::~TPredictionForm() = default;

void TPredictionForm::buildItems()
{
    // Creates a named control through AddControl at the given rectangle and returns a pointer to
    // it.
    auto place = [this](ControlKind kind, const std::string& name, int left, int top, int width, int height) {
        Control& c = AddControl(kind, name);
        c.Left = left;
        c.Top = top;
        c.Width = width;
        c.Height = height;
        return &c;
    };
    // Labels get a zero size and are listed in labels. paintLists draws every non-empty caption
    // from that list as outlined text.
    auto label = [&](const std::string& name, int left, int top, const FontSpec& font, const std::string& text = "") {
        Control* l = place(ControlKind::Label, name, left, top, 0, 0);
        l->SetFont(font);
        l->SetCaption(text);
        labels.push_back(l);
        return l;
    };
    // Buttons use cursor 2 and are listed in iconButtons. That list drives hover painting and
    // click routing in onMouseMove and onMouseUp.
    auto button = [&](const std::string& name, int left, int top, int width, int height, std::function<void()> click) {
        Control* b = place(ControlKind::Button, name, left, top, width, height);
        b->Cursor = 2;
        b->OnClick = [click = std::move(click)](Control*) { click(); };
        iconButtons.push_back(b);
        return b;
    };
    // Panels are clear round rectangles listed in panels, which paintContent draws after the map.
    auto panel = [&](const std::string& name, int left, int top, int width, int height) {
        Control* p = place(ControlKind::Shape, name, left, top, width, height);
        p->Shape = ShapeKind::RoundRect;
        p->Pen.color = 0xFF0000;
        p->Brush.style = platform::BrushStyle::Clear;
        panels.push_back(p);
        return p;
    };

    Label5 = label("Label5", 24, 13, arial(8, kTitle), "Halvessa + Primaries - Prediction Tool");
    PoliticalUnitNameLabel = label("PoliticalUnitNameLabel", 615, 46, arial(12, kYellow));
    totalVotesStaticLabel = label("totalVotesStaticLabel", 615, 69, arial(8, kWhite));
    totalVotesForPoliticalUnitLabel = label("totalVotesForPoliticalUnitLabel", 690, 69, arial(8, kWhite));
    Label7 = label("Label7", 615, 85, arial(8, kWhite), "Eligible Voters: ");
    EligibleVotersLabel = label("EligibleVotersLabel", 690, 85, arial(8, kWhite));
    label("CandidateStaticLabel", 533, 106, arial(8, kHeading), "CANDIDATE");
    label("VoteStaticLabel", 651, 105, arial(8, kHeading), "VOTE");
    label("PercentStaticLabel", 706, 105, arial(8, kHeading), "%");
    label("SeatsStaticLabel", 730, 105, arial(8, kHeading), "Seats");
    // Result rows are 16 pixels apart from 122, so the last of the six sits at 122 + 16 × 5 = 202,
    // and the undecided row follows at 220.
    for (int r = 0; r < ResultRows; ++r) {
        const std::string n = std::to_string(r);
        const int top = 122 + 16 * r;
        candidateNameTableLabels[r] = label("candidateNameTableLabel" + n, kRowLeft[0], top, arial(8, kWhite));
        VoteTableLabels[r] = label("VoteTableLabel" + n, kRowLeft[1], top, arial(8, kWhite));
        PercentTableLabels[r] = label("PercentTableLabel" + n, kRowLeft[2], top, arial(8, kWhite));
        SeatsTableLabels[r] = label("SeatsTableLabel" + n, kRowLeft[3], top, arial(8, kWhite));
    }
    label("UndecidedCandidateLabel", kRowLeft[0], 220, arial(8, kWhite), "Undecided");
    UndecidedVotesLabel = label("UndecidedVotesLabel", kRowLeft[1], 220, arial(8, kWhite));
    UndecidedPercentageLabel = label("UndecidedPercentageLabel", kRowLeft[2], 220, arial(8, kWhite));
    UndecidedSeatsLabel = label("UndecidedSeatsLabel", kRowLeft[3], 220, arial(8, kWhite));
    PartyNameLabel = label("PartyNameLabel", 614, 241, arial(8, kWhite));
    label("Label2", 573, 272, arial(8, kHeading), "CANDIDATE");
    label("Label1", 737, 272, arial(8, kHeading), "%");
    for (int r = 0; r < PredictionRecord::EditRows; ++r)
        PercentEditCandidateNameLabels[r] =
            label("PercentEditCandidateNameLabel" + std::to_string(r), 573, kEditTops[r], arial(8, kWhite));
    label("Label6", 573, 373, arial(8, kWhite), "Undecided");
    label("Label4", 734, 386, FontSpec{"MS Sans Serif", 18, kWhite, false, false}, "...");
    label("Label3", 712, 411, FontSpec{"MS Sans Serif", 8, kWhite, false, false}, "+             ");
    lblSumOfPercentages = label("lblSumOfPercentages", 736, 425, FontSpec{"MS Sans Serif", 8, kWhite, false, false});
    label("applicationTitleLabel", 243, 465, arial(8, kHeading),
          "Modify National Percentages to Predict Regional Political Impact");

    TogglePrimariesButton = button("TogglePrimariesButton", 171, 426, 137, 23, [this] { TogglePrimariesButtonClick(); });
    ResetButton = button("ResetButton", 29, 426, 137, 23, [this] { ResetButtonClick(); });
    butCommitButton = button("butCommitButton", 533, 424, 137, 23, [this] { butCommitButtonClick(); });
    // The close button sits 20 pixels in from the right edge: 793 − 20 − 17 = 756. It is also the
    // only default and cancel button.
    closeButton = button("closeButton", ClientWidth - 20 - 17, 13, 17, 15, [this] { closeButtonClick(); });
    defaultButtons = cancelButtons = {closeButton};
    PreviousButton = button("PreviousButton", 533, 237, 41, 25, [this] { PreviousButtonClick(); });
    NextButton = button("NextButton", 717, 237, 41, 25, [this] { NextButtonClick(); });
    UpButton = button("UpButton", 536, 291, 26, 22, [this] { UpButtonClick(); });
    DownButton = button("DownButton", 536, 342, 26, 21, [this] { DownButtonClick(); });

    map_TSh = panel("map_TSh", 23, 40, 501, 417);
    Shape2 = panel("Shape2", 527, 40, 242, 225);
    Shape3 = panel("Shape3", 527, 268, 242, 189);
    PoliticalUnitImageShape = panel("PoliticalUnitImageShape", 532, 44, 77, 58);
    MapImage = place(ControlKind::Image, "MapImage", 23, 40, 501, 381);

    // Each box is a Qt child of the form, placed at x 725. Each one, the undecided box included,
    // reports releases to PercentEditBox0KeyUp. A maxLength of 0 leaves the length unlimited,
    // which only the first row uses.
    auto box = [this](int top, int maxLength) {
        auto* edit = new PercentBox(this, [this] { PercentEditBox0KeyUp(); });
        edit->setGeometry(725, top, 33, 19);
        edit->setFrame(false);
        edit->setFont(MakeQFont(FontSpec{"MS Sans Serif", 8, kWhite, false, false}));
        edit->setStyleSheet(QString("QLineEdit { background: %1; color: %2; border: none; }")
                                .arg(ToQColor(kBoxBack).name(), ToQColor(kWhite).name()));
        edit->setCursor(Qt::IBeamCursor);
        if (maxLength > 0)
            edit->setMaxLength(maxLength);
        return edit;
    };
    for (int r = 0; r < PredictionRecord::EditRows; ++r)
        PercentEditBoxes[r] = box(kEditTops[r], r == 0 ? 0 : 5);
    PercentEditBoxUndecided = box(373, 5);

    // The screen state starts from the current player's party, or index 0 when there is no player,
    // leader or party. Mode becomes 1 only when the campaign's poll mode is 1; any other value
    // gives 0.
    game = &Campaign().Game();
    TPlayer* player = Campaign().CurrentPlayer();
    const TParty* own = player && player->leader ? player->leader->party : nullptr;
    partyIndex = own ? own->index : 0;
    mode = Campaign().PollMode() == 1 ? 1 : 0;
    rowOffset = 0;
    // ShowHint is set to true here and in DrawUpDownArrows when the button's action has nothing to
    // act on. Here that means primaries are switched off in the game.
    TogglePrimariesButton->ShowHint = !game->switches.primaries;
}

// Each showing starts from a fresh record, so shares typed earlier are dropped.
void TPredictionForm::showScreen()
{
    reset();
    Refresh();
}

// The three map queries return null until a record exists.
TParty* TPredictionForm::MapPrimaryParty() const
{
    return prediction ? prediction->ChosenParty() : nullptr;
}

TPlayer* TPredictionForm::MapCurrentPlayer() const
{
    return game ? game->getCurrentPlayer() : nullptr;
}

TPollData* TPredictionForm::MapDisplayedPoll() const
{
    return prediction ? prediction->Record() : nullptr;
}

void TPredictionForm::reset()
{
    // The old record is kept until the new one exists: the map may still read it.
    auto fresh = std::make_unique<PredictionRecord>(*game);
    // Mode and party index are copied in before Reset runs on the current player.
    fresh->mode = mode;
    fresh->partyIndex = partyIndex;
    fresh->Reset(Campaign().CurrentPlayer());
    prediction = std::move(fresh);
}

// Totals are recomputed first so the commit state, the table and the map all read the same
// figures.
void TPredictionForm::Refresh()
{
    prediction->RecomputeTotals();
    UpdateCommitButton();
    ShowUnitInfo();
    Redraw();
}

void TPredictionForm::UpdateCommitButton()
{
    butCommitButton->ShowHint = !prediction->CanCommit();
}

// Example with 4 edit rows and 6 entries: at offset 0, Up is flagged (0 < 1) and Down is not (0 +
// 4 < 6). After one Down, at offset 4, Up clears and Down is flagged (8 < 6 fails). The party
// arrows keep partyIndex within 0..count−1 and apply only in mode 1.
void TPredictionForm::DrawUpDownArrows()
{
    UpButton->ShowHint = rowOffset < 1;
    const int entries = prediction->EntryCount();
    DownButton->ShowHint = !(rowOffset + PredictionRecord::EditRows < entries);
    if (mode == 1) {
        const int parties = game->getParties()->GetCount();
        NextButton->ShowHint = !(partyIndex < parties - 1);
        PreviousButton->ShowHint = !(partyIndex >= 1);
    } else {
        NextButton->ShowHint = true;
        PreviousButton->ShowHint = true;
    }
    UpdateCommitButton();
}

void TPredictionForm::ShowUnitInfo()
{
    // The selected unit is dereferenced without a check, so a record must already hold one.
    TPoliticalUnit* unit = SelectedUnit();
    TPollData* record = prediction->Record();
    const TPoliticalUnitDescription* description = unit->GetDescription();
    const FontSpec& nameFont = PoliticalUnitNameLabel->Font();
    // The name is cut with ".." so it ends 5 pixels short of Shape2's right edge.
    PoliticalUnitNameLabel->SetCaption(
        FitTextToWidth(description ? description->name : unit->name, "..",
                       Shape2->Left + Shape2->Width - PoliticalUnitNameLabel->Left - 5, nameFont.name, nameFont.size));
    totalVotesStaticLabel->SetCaption("Population:");
    totalVotesForPoliticalUnitLabel->SetCaption(FormatNumber(description ? description->population : 0.0, 0));
    EligibleVotersLabel->SetCaption(FormatNumber(description ? description->eligibleVoters : 0.0, 0));
    lblSumOfPercentages->SetCaption(FormatGeneralNumber(prediction->ShareSum()) + "%");

    const TPercentages* p = record->GetPercentages(unit);
    // A long name stops short of the vote column.
    auto fitName = [this](const std::string& name) {
        const FontSpec& font = candidateNameTableLabels[0]->Font();
        return FitTextToWidth(name, "..", VoteTableLabels[0]->Left - candidateNameTableLabels[0]->Left - 4, font.name,
                              font.size);
    };
    const TParties* parties = game->getParties();
    // Seats of the rows actually shown are summed here, and the undecided row gets what is left.
    int shownSeats = 0;
    auto clearRow = [&](int r) {
        for (Control* l : {candidateNameTableLabels[r], VoteTableLabels[r], PercentTableLabels[r], SeatsTableLabels[r]})
            l->SetCaption("");
    };
    // Mode 1 lists the chosen party's candidates. Mode 0 lists the parties.
    if (mode == 1) {
        const TParty* party = prediction->ChosenParty();
        const TSeats* seats = record->GetUnitRecord(unit);
        const int count = party ? static_cast<int>(party->leaders.size()) : 0;
        PartyNameLabel->SetCaption(party ? party->name : "");
        // Centres the party name in the gap between the arrows: (533 + 41 + 717) / 2 = 645, minus
        // half the label width.
        PartyNameLabel->Left = (PreviousButton->Left + PreviousButton->Width + NextButton->Left) / 2 -
                               PartyNameLabel->Width / 2;
        for (int r = 0; r < ResultRows; ++r) {
            if (r >= count) {
                clearRow(r);
                continue;
            }
            const TLeader* candidate = party->leaders[static_cast<std::size_t>(r)];
            candidateNameTableLabels[r]->SetCaption(fitName(candidate->lastName));
            candidateNameTableLabels[r]->SetFontColor(static_cast<TColor>(party->mediumColour));
            // Votes are rounded to whole numbers, and percentages are requested with one decimal.
            VoteTableLabels[r]->SetCaption(
                FormatNumber(p ? RoundToDecimals(p->GetPercentageByKind(candidate, TPercentages::kTotal), 0) : 0.0, 0));
            PercentTableLabels[r]->SetCaption(
                FormatGeneralNumber(p ? p->GetPercentage(candidate, TPercentages::kTotal, 1) : 0.0));
            const int won = seats ? seats->GetSeats(candidate) : 0;
            shownSeats += won;
            SeatsTableLabels[r]->SetCaption(FormatNumber(won, 0));
        }
        // Edit row r shows entry r + rowOffset. Rows past the last entry get an empty name and a
        // hidden box.
        for (int r = 0; r < PredictionRecord::EditRows; ++r) {
            const int index = r + rowOffset;
            if (index < count) {
                PercentEditCandidateNameLabels[r]->SetCaption(party->leaders[static_cast<std::size_t>(index)]->lastName);
                PercentEditCandidateNameLabels[r]->SetFontColor(static_cast<TColor>(party->mediumColour));
                PercentEditBoxes[r]->setText(QString::fromStdString(FormatGeneralNumber(prediction->shares.GetValue(index))));
                PercentEditBoxes[r]->setVisible(true);
            } else {
                PercentEditCandidateNameLabels[r]->SetCaption("");
                PercentEditBoxes[r]->setVisible(false);
            }
        }
    } else {
        PartyNameLabel->SetCaption("");
        const int count = parties->GetCount();
        for (int r = 0; r < ResultRows; ++r) {
            if (r >= count) {
                clearRow(r);
                continue;
            }
            const TParty* party = parties->GetParty(r);
            candidateNameTableLabels[r]->SetCaption(fitName(party->name));
            candidateNameTableLabels[r]->SetFontColor(static_cast<TColor>(party->mediumColour));
            VoteTableLabels[r]->SetCaption(
                FormatNumber(p ? RoundToDecimals(p->GetPartyTotal(party, TPercentages::kTotal), 0) : 0.0, 0));
            PercentTableLabels[r]->SetCaption(
                FormatGeneralNumber(p ? p->GetPartyPercentage(party, TPercentages::kTotal, 1) : 0.0));
            const int won = record->SumSeats(party, unit);
            shownSeats += won;
            SeatsTableLabels[r]->SetCaption(FormatNumber(won, 0));
        }
        for (int r = 0; r < PredictionRecord::EditRows; ++r) {
            const int index = r + rowOffset;
            if (index < count) {
                const TParty* party = parties->GetParty(index);
                PercentEditCandidateNameLabels[r]->SetCaption(party->name);
                PercentEditCandidateNameLabels[r]->SetFontColor(static_cast<TColor>(party->mediumColour));
                PercentEditBoxes[r]->setText(QString::fromStdString(FormatGeneralNumber(prediction->shares.GetValue(index))));
                PercentEditBoxes[r]->setVisible(true);
            } else {
                PercentEditCandidateNameLabels[r]->SetCaption("");
                PercentEditBoxes[r]->setVisible(false);
            }
        }
    }
    PercentEditBoxUndecided->setText(QString::fromStdString(FormatGeneralNumber(prediction->undecidedShare)));
    UndecidedVotesLabel->SetCaption(FormatNumber(RoundToDecimals(record->GetUndecidedTotal(unit), 0), 0));
    UndecidedPercentageLabel->SetCaption(FormatGeneralNumber(record->GetPercentOfTotal(unit, 1)));
    // Total seats of the unit minus the seats shown. For example, 100 seats with 40, 35 and 20
    // shown leaves 5. With more than six parties, the seats of the unlisted ones also land here.
    UndecidedSeatsLabel->SetCaption(std::to_string(record->GetSeats(nullptr, unit) - shownSeats));
    DrawUpDownArrows();
}

// Reads the four row boxes in order, hidden ones included. ReadAllBoxes places them from
// rowOffset.
std::array<std::string, PredictionRecord::EditRows> TPredictionForm::rowTexts() const
{
    std::array<std::string, PredictionRecord::EditRows> texts;
    for (int r = 0; r < PredictionRecord::EditRows; ++r)
        texts[static_cast<std::size_t>(r)] = PercentEditBoxes[r]->text().toStdString();
    return texts;
}

// Accepts digits, a '.' only when the text has none yet, and Backspace, Delete and Tab. There is
// no sign key, so a negative share cannot be typed.
bool TPredictionForm::KeyPasses(int key, const std::string& text)
{
    if (key >= '0' && key <= '9')
        return true;
    if (key == '.')
        return text.find('.') == std::string::npos;
    return key == 8 || key == 127 || key == 9;
}

// A lighter pass than Refresh: ShowUnitInfo is not called, so the box texts are not replaced while
// the player types. Totals and the table are not recomputed until a later Refresh.
void TPredictionForm::PercentEditBox0KeyUp()
{
    prediction->ReadAllBoxes(rowTexts(), PercentEditBoxUndecided->text().toStdString(), rowOffset);
    UpdateCommitButton();
    lblSumOfPercentages->SetCaption(FormatGeneralNumber(prediction->ShareSum()) + "%");
    Redraw();
}

void TPredictionForm::TogglePrimariesButtonClick()
{
    // Flips between 0 and 1. The new record drops all typed shares, while partyIndex is kept.
    mode = mode == 1 ? 0 : mode + 1;
    reset();
    Refresh();
}

void TPredictionForm::ResetButtonClick()
{
    reset();
    Refresh();
}

// Changing party rebuilds the record, discarding shares typed for the previous party.
void TPredictionForm::PreviousButtonClick()
{
    --partyIndex;
    reset();
    Refresh();
}

void TPredictionForm::NextButtonClick()
{
    ++partyIndex;
    reset();
    Refresh();
}

// Pages by a whole block of edit rows. Typed shares stay in the record; only the rows shown
// change, and totals are not recomputed.
void TPredictionForm::UpButtonClick()
{
    rowOffset -= PredictionRecord::EditRows;
    ShowUnitInfo();
    Redraw();
}

void TPredictionForm::DownButtonClick()
{
    rowOffset += PredictionRecord::EditRows;
    ShowUnitInfo();
    Redraw();
}

// Commit, then a full Refresh, so the table and map show the committed shares.
void TPredictionForm::butCommitButtonClick()
{
    prediction->Commit();
    Refresh();
}

void TPredictionForm::closeButtonClick()
{
    CloseScreen();
}

// x and y are relative to MapImage. Each first-level region is tested at its description points;
// points with x −1 or outside the image are skipped. When several regions match, the last one
// wins, and when none match, the nation is selected.
void TPredictionForm::MapImageMouseUp(int x, int y)
{
    // The area around the point up to the black borders, painted on a copy, names the region.
    platform::Bitmap copy;
    copy.Assign(map_);
    FillToBorder(copy, x, y, 0x0000FF);
    TPoliticalUnit* root = game->getRootUnit();
    TPoliticalUnit* found = nullptr;
    const QImage& image = copy.Image();
    for (int c = 0; c < root->getChildCount(); ++c) {
        TPoliticalUnit* region = root->GetChild(c);
        const TPoliticalUnitDescription* description = region->GetDescription();
        for (int i = 0; description && i < description->GetPointCount(); ++i) {
            const TIntPoint point = description->GetPoint(i);
            if (point.x == -1 || !image.valid(point.x, point.y))
                continue;
            if (FromQRgb(image.pixel(point.x, point.y)) == TColor(0x0000FF))
                found = region;
        }
    }
    prediction->selectedUnit = found ? found : root;
    Refresh();
}

void TPredictionForm::Redraw()
{
    PaintScreen();
}

void TPredictionForm::paintFrame()
{
    Campaign().GetMainGraphics().DrawScreenFrame(backBuffer.canvas(), true, true, *this);
}

void TPredictionForm::paintLists()
{
    // Picture index: the selected region's child position, or the child count for the nation. With
    // 5 regions, the nation uses picture 5.
    platform::Canvas& canvas = backBuffer.canvas();
    // The selected unit's picture: the regions in the nation's child order, then the nation.
    const platform::ImageList& pictures = Campaign().RegionImages();
    TPoliticalUnit* root = game->getRootUnit();
    int number = root->getChildCount();
    for (int c = 0; c < root->getChildCount(); ++c)
        if (root->GetChild(c) == SelectedUnit())
            number = c;
    platform::Bitmap picture;
    // When the list has no picture at that index, none is drawn.
    if (pictures.GetBitmap(number, picture)) {
        // Stretched to the frame, its key colour left out.
        platform::Bitmap fitted;
        fitted.AssignImage(picture.Image().scaled(PoliticalUnitImageShape->Width, PoliticalUnitImageShape->Height));
        fitted.Transparent = true;
        // Scaled to the frame and drawn with that key colour transparent.
        fitted.SetTransparentColor(0xFF00FF);
        canvas.Draw(PoliticalUnitImageShape->Left, PoliticalUnitImageShape->Top, fitted);
    }
    for (const Control* l : labels)
        if (!l->Caption().empty())
            DrawOutlinedText(canvas, l->Font().color, 0x000000, l->Font().name, l->Font().size, l->Left, l->Top,
                             l->Caption(), false);
    // The icon buttons are drawn last, each with its hover state from iconButtonFlags.
    PaintHoverImageListIcons(backBuffer, iconButtons, iconButtonFlags, iconButtonOnImages, iconButtonOffImages);
}

void TPredictionForm::paintContent()
{
    platform::Canvas& canvas = backBuffer.canvas();
    // A fresh copy is painted each time so map_ stays unpainted for later clicks and paints. An
    // empty map skips the map drawing, while the panels and border are still drawn.
    platform::Bitmap copy;
    copy.Assign(map_);
    if (copy.Width() > 0 && copy.Height() > 0) {
        // The plain display over the prediction; no hover overlay applies here.
        mapDrawer_.FillUnits(copy, *game, 0, prediction->Record(), mode);
        mapDrawer_.Draw(copy, SelectedUnit(), *game, "temp", ViewingModeHints{}, false, 0, 0, false);
        // Copies only the MapImage rectangle (501x381) of the painted map, starting at its
        // top-left corner.
        canvas.CopyRect(MapImage->Left, MapImage->Top, MapImage->Left + MapImage->Width, MapImage->Top + MapImage->Height,
                        copy, 0, 0, MapImage->Width, MapImage->Height);
    }
    PaintPanels(backBuffer, panels);
    DrawCutCornerBorder(*this, canvas);
}

void TPredictionForm::onMouseMove(int x, int y)
{
    // The drag outline is moved before hover handling. A repaint happens only when the handler
    // reports a change; otherwise the cursor is reset to 1.
    Host().Drag().MoveFormDragOutline(x, y, *this);
    // No hover help here; a move that changes nothing leaves the plain arrow.
    if (HandleFormMouseMove(this, nullptr, nullptr, nullptr, x, y, nullptr, &iconButtons, nullptr, &iconButtonFlags,
                            false, nullptr))
        PaintScreen();
    else
        SetScreenCursor(1);
}

void TPredictionForm::onMouseUp(platform::MouseButton button, int x, int y)
{
    // Any drag ends first. A press and release that ClickWithin places inside the map become a
    // region pick in map coordinates, and the buttons are not consulted.
    Host().Drag().EndFormDrag(x, y, *this);
    if (ClickWithin(PressPoint(), x, y, MapImage->Left, MapImage->Top, MapImage->Width, MapImage->Height)) {
        MapImageMouseUp(x - MapImage->Left, y - MapImage->Top);
        return;
    }
    // The buttons are taken as plain positions: no click sound.
    HandleFormMouseUp(nullptr, nullptr, x, y, false, &iconButtons, nullptr, button, PressPoint());
}
