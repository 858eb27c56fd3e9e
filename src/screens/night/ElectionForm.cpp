/*
 * Runs the election night screen over an ElectionNight model that is built from the game.
 * buildScreen creates the painted controls, sorted into labels, panels and images, and puts the
 * ticker on the banner picture; onShow resets the night and starts two timers. The step timer
 * advances the night by its own interval on each tick, then redraws the map and the unit panel
 * (which also refreshes the bloc panels and the arrows) and shows any notices; the banner timer
 * scrolls the ticker. A timer interval of 0 is the paused state: the pause command, message boxes
 * and the close question all set it, and the page and unit commands repaint at once only then or
 * after the night ends. Messages, questions, verdicts and high scores go through the showMessage,
 * askYesNo, showVerdict and addHighScore members set in the constructor.
 */
#include "screens/night/ElectionForm.h"

#include <cctype>
#include <cmath>
#include <utility>

#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/units/Percentages.h"
#include "data/Player.h"
#include "data/Relations.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/Seats.h"
#include "game/GameXml.h"
#include "game/results/FinalScore.h"
#include "platform/drawing/BitmapConvert.h"
#include "platform/drawing/Canvas.h"
#include "platform/Sound.h"
#include "screens/night/Banner.h"
#include "screens/setup/HighscoresForm.h"
#include "screens/main/MainGraphics.h"
#include "screens/toolkit/MessageForm.h"
#include "screens/toolkit/Toolkit.h"
#include "screens/toolkit/ToolkitShapes.h"
#include "screens/toolkit/ToolkitText.h"
#include "screens/night/WinnerForm.h"
#include "util/Dates.h"
#include "util/Errors.h"
#include "util/Numbers.h"

namespace {

constexpr TColor Navy = 0x800000;
constexpr TColor Black = 0x000000;
constexpr TColor White = 0xFFFFFF;
constexpr TColor Red = 0x0000FF;
constexpr TColor Yellow = 0x00FFFF;
// The command pictures are loaded from this folder under their "-off" file names.
const char* const Folder = "graphics/general/english/election-night/";

// The layout, fitted to 800 by 630: the banner under the title band, the map on the left, the
// unit panel on the right, the clock and the commands under them, the seats-needed line, and the
// four bloc panels along the foot with their arrows at the right.
struct Box {
    int left, top, width, height;
};
constexpr Box BannerBox{66, 38, 669, 25};
constexpr Box UnitPanelBox{522, 70, 266, 381};
constexpr Box UnitNameBox{530, 76, 205, 0};
constexpr Box UnitPictureBox{742, 76, 38, 28};
constexpr int StatusTop = 106;
constexpr int SeatsTop = 124;
constexpr int TotalVotesTop = 142;
constexpr int HeaderTop = 166;
constexpr int RowTop = 184;
constexpr int RowPitch = 16;
// Names, votes, shares and seats; the seat column leaves its header room inside the panel.
constexpr std::array<int, 4> ColumnLeft{530, 650, 712, 740};
constexpr Box PreviousUnitBox{706, 138, 24, 24};
constexpr Box NextUnitBox{734, 138, 24, 24};
constexpr int ClockTop = 458;
constexpr Box PauseBox{540, 456, 32, 32};
constexpr Box FastBox{576, 456, 32, 32};
constexpr Box CallMessagesBox{612, 462, 20, 20};
constexpr Box PreferenceBox{636, 456, 32, 32};
constexpr Box ContinueBox{678, 456, 110, 32};
constexpr int NeededTop = 476;
// The seats-needed line has the row under the clock lines to itself, left of the commands.
constexpr int NeededLeft = 12;
// 540 - 4 = 536, so the seats-needed line spans x 12 to 536, 524 pixels.
constexpr int NeededRight = PauseBox.left - 4;
// Panel i starts at 12 + 188 × i and is 184 wide, which leaves 4 pixels between panels; the fourth
// ends at 12 + 564 + 184 = 760, left of the arrows at 768.
constexpr int PanelTop = 496;
constexpr int PanelLeft = 12;
constexpr int PanelPitch = 188;
constexpr int PanelWidth = 184;
constexpr int PanelHeight = 126;
constexpr Box PreviousPanelBox{768, 526, 24, 14};
constexpr Box NextPanelBox{768, 572, 24, 14};

const FontSpec SmallFont{"MS Sans Serif", 8, White, false, false};
const FontSpec BoldFont{"MS Sans Serif", 8, White, true, false};
const FontSpec LineFont{"Arial", 10, Yellow, true, false};
// Names and headers are set smaller, down to this size, before they are shortened or run over.
constexpr int SmallestTextSize = 6;

// The text in the label's designed font, a point smaller at a time while it is wider than the
// width; shortened with "..." only when even the smallest size is too wide.
void fitText(Control& label, const FontSpec& designed, const std::string& text, int width)
{
    FontSpec font = designed;
    font.size = FitFontSizeToWidth(text, width, designed, SmallestTextSize);
    label.SetFont(font);
    label.SetCaption(FitTextToWidth(text, "...", width, font.name, font.size));
}

void place(Control& control, const Box& box)
{
    control.Left = box.left;
    control.Top = box.top;
    control.Width = box.width;
    control.Height = box.height;
}

std::string upper(std::string text)
{
    // The cast to unsigned char is needed because std::toupper is undefined for negative values
    // other than EOF.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string wholeNumber(double value) { return FormatNumber(value, 0); }

// A share with one decimal written as a plain number ("47.1", "50").
std::string plainNumber(double value)
{
    // Traces: 47.06 rounds to 47.1, tenths 471, giving "47" + ".1"; 50.0 gives tenths 500 and
    // remainder 0, so "50". For -3.2, tenths is -32, -32 / 10 = -3 and -32 % 10 = -2, which
    // std::labs turns into "-3.2".
    const double rounded = RoundToDecimals(value, 1);
    const long tenths = std::lround(rounded * 10.0);
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0)
        text += "." + std::to_string(std::labs(tenths % 10));
    return text;
}

void loadPicture(Control& control, const std::string& file, bool keyed)
{
    // Only FileOpenError is caught; any other error from loading passes to the caller. A keyed
    // picture is drawn transparent.
    try {
        control.Picture.LoadFromFile(file);
        control.Picture.Transparent = keyed;
    } catch (const FileOpenError&) {
        // A missing picture leaves the control's place empty.
    }
}

}  // namespace

// Only the hooks and the timers are set up here; the night and the controls are made in
// buildScreen.
TelectionForm::TelectionForm(ScreenHost& host, platform::Form* owner, TGameXml& game, Pictures pictures)
    : PaintedScreen(host, owner), game_(game), pictures_(std::move(pictures))
{
    resize(FormWidth, FormHeight);
    Color = FormColor;
    // The handlers call dialogs only through these members; handOutVerdicts skips a verdict hook
    // that is empty.
    showMessage = [this](const std::string& text, const MessageBoxPosition& position) {
        ShowMessageBox(text, this, position);
    };
    askYesNo = [this](const std::string& text) { return AskYesNo(text, this); };
    // The winner screen gets the game's position name, the nation's name (empty when the nation
    // has no description) and the panel picture prefix; it is shown modally and deleted before the
    // call returns, so verdicts follow one another.
    showVerdict = [this](const ElectionNight::Verdict& verdict) {
        const TPoliticalUnitDescription* nation = game_.getRootUnit()->GetDescription();
        auto* form = new TwinnerForm(Host(), this,
                                     {game_.politicalNames.position, nation ? nation->name : std::string(),
                                      pictures_.panelPicturePrefix});
        form->SetResult(verdict.score, verdict.female, verdict.name, verdict.government);
        form->showModal();
        platform::Form::DeleteForm(form);
    };
    addHighScore = [this](const ElectionNight::Verdict& verdict) {
        auto* table = new ThighscoresForm(Host(), this);
        table->AddHighScore(verdict.score, verdict.name, verdict.seats, verdict.totalSeats, verdict.popularity,
                            verdict.portraitPath);
        table->showModal();
        platform::Form::DeleteForm(table);
    };
    // Both timers stay off until onShow has reset the night and drawn its first state.
    stepTimer_.SetEnabled(false);
    stepTimer_.SetInterval(StepInterval);
    stepTimer_.OnTimer = [this] { StepTick(); };
    bannerTimer_.SetEnabled(false);
    bannerTimer_.SetInterval(BannerInterval);
    bannerTimer_.OnTimer = [this] { BannerTick(); };
}

TelectionForm::~TelectionForm() = default;

void TelectionForm::buildScreen()
{
    // Each run of buildScreen makes a new night; onShow also resets it before every show.
    night_ = std::make_unique<ElectionNight>(game_);
    viewedUnit_ = night_->GetNation();

    // Each label is kept in labels, which paintLists draws with PaintLabels.
    const auto label = [this](const std::string& name, int left, int top, const FontSpec& font) {
        Control& control = AddControl(ControlKind::Label, name);
        control.SetFont(font);
        control.Left = left;
        control.Top = top;
        labels.push_back(&control);
        return &control;
    };
    const FontSpec& small = SmallFont;
    const FontSpec& bold = BoldFont;
    const FontSpec& yellowBold = LineFont;
    currentTimeLabel = label("CurrentTimeLabel", 14, ClockTop, bold);
    updatedTimeLabel = label("UpdatedTimeLabel", 270, ClockTop, small);
    unitNameLabel = label("PoliticalUnitNameLabel", UnitNameBox.left, UnitNameBox.top, FontSpec{"Arial", 12, White, true, false});
    unitStatusLabel = label("PoliticalUnitStatusLabel", 530, StatusTop, yellowBold);
    seatsLabel = label("NumRacesAndEVLabel", 530, SeatsTop, bold);
    Control* totalStatic = label("totalVotesStaticLabel", 530, TotalVotesTop, small);
    totalStatic->SetCaption("Total Votes:");
    totalVotesLabel = label("totalVotesForPoliticalUnitLabel", 600, TotalVotesTop, bold);
    candidateHeaderLabel = label("CandidateStaticLabel", ColumnLeft[0], HeaderTop, bold);
    label("VoteStaticLabel", ColumnLeft[1], HeaderTop, bold)->SetCaption("Votes");
    label("PercentStaticLabel", ColumnLeft[2], HeaderTop, bold)->SetCaption("%");
    // The seat column's header ends inside the unit panel.
    fitText(*label("EvStaticLabel", ColumnLeft[3], HeaderTop, bold), bold, seatTerm() + "s",
            UnitPanelBox.left + UnitPanelBox.width - 4 - ColumnLeft[3]);
    seatsNeededLabel = label("EVNeededLabel", 0, NeededTop, yellowBold);
    // Row r sits at y 184 + 16r and column c at ColumnLeft[c]; e.g. row 2's vote cell is at (650,
    // 216).
    for (int r = 0; r < TableRows; ++r)
        for (size_t c = 0; c < 4; ++c)
            tableLabels[static_cast<size_t>(r)][c] =
                label("TableLabel" + std::to_string(c) + "_" + std::to_string(r), ColumnLeft[c], RowTop + r * RowPitch, small);

    // Rounded rectangles kept in panels; paintLists draws them first, under every other control.
    const auto shape = [this](const std::string& name, const Box& box, TColor brush) {
        Control& control = AddControl(ControlKind::Shape, name);
        place(control, box);
        control.Shape = ShapeKind::RoundRect;
        control.Brush.color = brush;
        control.Pen.color = 0xFF8080;
        this->panels.push_back(&control);
        return &control;
    };
    // A frame 4 pixels wider than the map on each side.
    shape("map_TSh", {MapLeft - 4, MapTop - 4, MapWidth + 8, MapHeight + 8}, Navy);
    shape("Shape2", UnitPanelBox, Navy);
    for (int i = 0; i < PanelCount; ++i) {
        Panel& panel = blocPanels[static_cast<size_t>(i)];
        const int left = PanelLeft + i * PanelPitch;
        const std::string n = std::to_string(i);
        // Inside a panel, the portrait (75 by 87) sits at the top left with the 75-by-26 colour
        // box below it at +94; the texts centre on left + 132, the middle of the 96-pixel strip
        // that starts 84 pixels in.
        panel.shape = shape("PanelShape" + n, {left, PanelTop, PanelWidth, PanelHeight}, Navy);
        panel.colourBox = &AddControl(ControlKind::Image, "ColorBoxImage" + n);
        place(*panel.colourBox, {left + 4, PanelTop + 94, 75, 26});
        panel.portrait = &AddControl(ControlKind::Image, "LeaderImage" + n);
        place(*panel.portrait, {left + 4, PanelTop + 4, 75, 87});
        const int centre = left + 84 + 48;
        panel.leaderName = label("LeaderNameLabel" + n, centre, PanelTop + 6, bold);
        panel.partyName = label("partyNameLabel" + n, centre, PanelTop + 22, small);
        panel.seats = label("EVPanelLabel" + n, centre, PanelTop + 40, FontSpec{"Arial", 14, Yellow, true, false});
        panel.seatTerm = label("electoralVotesStaticLabel" + n, centre, PanelTop + 62, small);
        panel.percent = label("UniversalPercentLabel" + n, centre, PanelTop + 80, bold);
        panel.votes = label("VotePanelLabel" + n, centre, PanelTop + 100, small);
        // All panel controls start with ShowHint set, the state refreshCandidatePanels gives a
        // panel no bloc fills; that call clears it for each filled panel.
        for (Control* control : {panel.shape, panel.colourBox, panel.portrait, panel.leaderName, panel.partyName,
                                 panel.seats, panel.seatTerm, panel.percent, panel.votes})
            control->ShowHint = true;
    }

    // Command pictures get cursor 2, a hint and a keyed picture; the click ignores the control it
    // is given, and the image is kept in images, which paintLists draws last, on top.
    const auto image = [this](const std::string& name, const Box& box, const std::string& picture,
                              std::function<void()> command, const std::string& hint) {
        Control& control = AddControl(ControlKind::Image, name);
        place(control, box);
        control.Cursor = 2;
        control.Hint = hint;
        loadPicture(control, Folder + picture, true);
        control.OnClick = [command = std::move(command)](Control*) { command(); };
        images.push_back(&control);
        return &control;
    };
    continueImage = image("continueImage", ContinueBox, "continue-off.bmp", [this] { ContinueClick(); }, "Close");
    // The close command (which asks first while the night runs) is the one way out.
    defaultButtons = cancelButtons = {continueImage};
    pauseImage = image("PauseImage", PauseBox, "pause-off.bmp", [this] { PauseClick(); }, "Pause");
    fastForwardImage = image("FastForwardImage", FastBox, "fast-forward-off.bmp", [this] { FastForwardClick(); },
                             "Fast forward");
    callMessagesImage = image("DisplayCallMessagesImage", CallMessagesBox, "info_20x20-off.bmp",
                              [this] { DisplayCallMessagesClick(); }, "Messages when a region is called");
    preferenceImage = image("AustralianImage", PreferenceBox, "preferences-off.bmp", [this] { PreferenceClick(); },
                            "Toggle Primary and Preferential Votes.");
    // ShowHint is set when the game has no preferences; PreferenceClick then ignores clicks too.
    preferenceImage->ShowHint = !game_.preferences;
    previousPanelImage = image("PreviousPanelImage", PreviousPanelBox, "up-arrow-off.bmp",
                               [this] { PreviousPanelClick(); }, "Previous");
    nextPanelImage = image("NextPanelImage", NextPanelBox, "down-arrow-off.bmp", [this] { NextPanelClick(); },
                           "Next");
    previousUnitImage = image("PreviousCandidateTableButton", PreviousUnitBox, "left-arrow-off.bmp",
                              [this] { PreviousUnitClick(); }, "Previous");
    nextUnitImage = image("NextCandidateTableButton", NextUnitBox, "right-arrow-off.bmp", [this] { NextUnitClick(); },
                          "Next");

    unitPicture = &AddControl(ControlKind::Image, "PoliticalUnitPanelImage");
    place(*unitPicture, UnitPictureBox);
    mapImage = &AddControl(ControlKind::Image, "MapImage");
    place(*mapImage, {MapLeft, MapTop, MapWidth, MapHeight});
    bannerImage = &AddControl(ControlKind::Image, "BannerImage");
    place(*bannerImage, BannerBox);
    bannerImage->Picture.SetSize(BannerBox.width, BannerBox.height);
    // TBanner keeps a reference to this picture's canvas and fills the strip at once, so the
    // picture is sized to the banner's box first.
    banner_ = std::make_unique<TBanner>(bannerImage->Picture.canvas(), BannerBox.width, BannerBox.height, Navy, Yellow);

    // Without a map file the base is a blank bitmap of the map's size; drawMap and MapClick both
    // start from copies of mapBase_, so it is never drawn on.
    try {
        mapBase_.LoadFromFile(pictures_.map);
    } catch (const FileOpenError&) {
        mapBase_.SetSize(MapWidth, MapHeight);
    }
}

std::string TelectionForm::seatTerm() const { return game_.seatWord; }

std::string TelectionForm::timeText(int seconds, bool withSeconds) const
{
    return ElectionNight::FormatTime(seconds, withSeconds) + game_.politicalNames.timeLabelSuffix;
}

void TelectionForm::onShow()
{
    CenterFormOnScreen(*this);
    SetCutCornerFormRegion(*this);
    // The night is reset and the view goes back to the nation, with no sibling index, before
    // anything is drawn.
    night_->Reset();
    viewedUnit_ = night_->GetNation();
    viewedIndex_ = -1;
    // Pause and fast forward go back to these intervals; they are read before any command can
    // change the timers.
    savedStepInterval_ = stepTimer_.Interval();
    savedBannerInterval_ = bannerTimer_.Interval();
    callMessages_ = false;
    // Appended after the banner's three starting blanks; the year comes from the game's current
    // date.
    banner_->AddMessage("WELCOME TO ELECTION NIGHT  -  " + std::to_string(DecodeDate(game_.getCurrentDate()).year) +
                        "  -  CLICK ON A REGION ALREADY VIEWING TO VIEW DISTRICT INFORMATION");
    refreshCandidatePanels();
    drawMap();
    // One step runs before the form is visible, so StepTick skips PaintScreen; any notices from it
    // are shown at once.
    StepTick();
    refreshUnitPanel();
    PaintedScreen::onShow();
    stepTimer_.SetEnabled(true);
    bannerTimer_.SetEnabled(true);
}

// -- timers and messages --

void TelectionForm::stopTimers(int& step, int& bannerInterval)
{
    // The old intervals go back through the references, and both timers are set to 0.
    // restoreTimers puts back exactly what was read, so a night that was already paused stays
    // paused after a message box.
    step = stepTimer_.Interval();
    bannerInterval = bannerTimer_.Interval();
    stepTimer_.SetInterval(0);
    bannerTimer_.SetInterval(0);
}

void TelectionForm::restoreTimers(int step, int bannerInterval)
{
    stepTimer_.SetInterval(step);
    bannerTimer_.SetInterval(bannerInterval);
}

void TelectionForm::showNotices(const std::vector<ElectionNight::Notice>& notices)
{
    if (notices.empty())
        return;
    int step = 0;
    int bannerInterval = 0;
    stopTimers(step, bannerInterval);
    // Notices come in the night's order; a cheer sound starts before its message, and each message
    // box waits to be closed.
    for (const ElectionNight::Notice& notice : notices) {
        if (notice.cheer)
            platform::PlaySoundFile("sounds/cheer.wav", platform::SoundAsync, Host().SoundOn());
        showMessage(notice.text, {});
    }
    restoreTimers(step, bannerInterval);
}

void TelectionForm::StepTick()
{
    // The night's Tick gets the current interval, so it receives FastInterval while fast forward
    // is on.
    const std::vector<ElectionNight::Notice> notices = night_->Tick(stepTimer_.Interval());
    // Only the step timer stops at the end; the banner keeps scrolling.
    if (night_->IsNightOver())
        stepTimer_.SetEnabled(false);
    drawMap();
    refreshUnitPanel();
    if (isVisible())
        PaintScreen();
    // Notices come after the repaint, so the screen already shows the state that raised them.
    showNotices(notices);
}

void TelectionForm::BannerTick()
{
    banner_->Tick();
    PaintScreen();
}

// -- commands --

void TelectionForm::PauseClick()
{
    // Each timer flips between 0 and its saved interval on its own; unpausing returns the step
    // timer to the saved interval, not to fast forward.
    stepTimer_.SetInterval(stepTimer_.Interval() != 0 ? 0 : savedStepInterval_);
    bannerTimer_.SetInterval(bannerTimer_.Interval() != 0 ? 0 : savedBannerInterval_);
}

void TelectionForm::FastForwardClick()
{
    // From a pause (interval 0) this goes straight to FastInterval and restarts the banner at its
    // saved interval.
    stepTimer_.SetInterval(stepTimer_.Interval() != FastInterval ? FastInterval : savedStepInterval_);
    bannerTimer_.SetInterval(savedBannerInterval_);
}

void TelectionForm::DisplayCallMessagesClick()
{
    // The flag is flipped first, and the message then states its new value; the timers are held
    // while the box is open.
    callMessages_ = !callMessages_;
    int step = 0;
    int bannerInterval = 0;
    stopTimers(step, bannerInterval);
    // Under the map, centred on the part of the screen right of the second bloc panel.
    MessageBoxPosition position;
    // The box's top is 8 pixels under the map, allowing for the window frame. The second panel
    // ends at 200 + 184 = 384, so on a form 800 wide centreX = Left() + 384 + (800 - 384 - 20) / 2
    // + 1 = Left() + 583.
    position.top = Top() + MapTop + MapHeight + (frameGeometry().height() - height()) + 8;
    const Control& second = *blocPanels[1].shape;
    const int right = second.Left + second.Width;
    position.centreX = Left() + right + (width() - right - 20) / 2 + 1;
    showMessage(callMessages_ ? "Messages will now be displayed when a region is called."
                              : "Messages will no longer be displayed when a region is called.",
                position);
    restoreTimers(step, bannerInterval);
}

void TelectionForm::PreferenceClick()
{
    if (!game_.preferences)
        return;
    // Switching the view can produce notices; the map, the unit panel and the screen are redrawn
    // before they are shown.
    const std::vector<ElectionNight::Notice> notices = night_->SetPreferenceView(!night_->GetPreferenceView());
    drawMap();
    refreshUnitPanel();
    PaintScreen();
    showNotices(notices);
}

bool TelectionForm::closeCommand()
{
    platform::PlaySoundFile("sounds/form_close.wav", platform::SoundAsync, Host().SoundOn());
    // While the night runs, the timers are held during the question. Yes closes with them still at
    // 0 and with no verdicts; No restores them and keeps the screen open.
    if (!night_->IsNightOver()) {
        int step = 0;
        int bannerInterval = 0;
        stopTimers(step, bannerInterval);
        if (askYesNo("Are you sure that you wish to exit election night before finishing (results will be "
                     "discarded)?"))
            return true;
        restoreTimers(step, bannerInterval);
        return false;
    }
    // After the night, each verdict gets its winner screen and its high-score entry before the
    // close goes ahead.
    handOutVerdicts();
    return true;
}

void TelectionForm::ContinueClick()
{
    if (!closeCommand())
        return;
    // closing_ lets onCloseQuery return true at once, so the close command does not run twice.
    closing_ = true;
    stepTimer_.SetEnabled(false);
    setModalResult(1);
}

// A close by the window system is the close command.
bool TelectionForm::onCloseQuery()
{
    if (closing_)
        return true;
    if (!closeCommand())
        return false;
    closing_ = true;
    stepTimer_.SetEnabled(false);
    setModalResult(1);
    return true;
}

void TelectionForm::handOutVerdicts()
{
    for (const ElectionNight::Verdict& verdict : night_->Verdicts()) {
        if (showVerdict)
            showVerdict(verdict);
        if (addHighScore)
            addHighScore(verdict);
    }
}

void TelectionForm::PreviousPanelClick()
{
    // The offset moves by one page of PanelCount blocs with no bounds check here; updateArrows
    // sets ShowHint on the arrow at either end. While the night runs unpaused, the next StepTick
    // redraws the panels.
    panelOffset_ -= PanelCount;
    if (night_->IsNightOver() || stepTimer_.Interval() == 0) {
        refreshCandidatePanels();
        drawMap();
        refreshUnitPanel();
        PaintScreen();
    }
}

void TelectionForm::NextPanelClick()
{
    panelOffset_ += PanelCount;
    if (night_->IsNightOver() || stepTimer_.Interval() == 0) {
        refreshCandidatePanels();
        drawMap();
        refreshUnitPanel();
        PaintScreen();
    }
}

void TelectionForm::PreviousUnitClick()
{
    // Steps through the viewed unit's siblings and wraps: from index -1, Previous gives -2 and so
    // the last child, and Next gives 0. With 5 children, Next from index 4 goes to 0. The nation
    // has no parent, so nothing happens.
    TPoliticalUnit* parent = viewedUnit_ ? viewedUnit_->GetParent() : nullptr;
    if (!parent || parent->getChildCount() == 0)
        return;
    viewedIndex_ -= 1;
    if (viewedIndex_ < 0)
        viewedIndex_ = parent->getChildCount() - 1;
    viewedUnit_ = parent->GetChild(viewedIndex_);
    refreshUnitPanel();
    if (night_->IsNightOver() || stepTimer_.Interval() == 0)
        PaintScreen();
}

void TelectionForm::NextUnitClick()
{
    TPoliticalUnit* parent = viewedUnit_ ? viewedUnit_->GetParent() : nullptr;
    if (!parent || parent->getChildCount() == 0)
        return;
    viewedIndex_ += 1;
    if (viewedIndex_ >= parent->getChildCount())
        viewedIndex_ = 0;
    viewedUnit_ = parent->GetChild(viewedIndex_);
    refreshUnitPanel();
    if (night_->IsNightOver() || stepTimer_.Interval() == 0)
        PaintScreen();
}

void TelectionForm::MapClick(int x, int y)
{
    // A copy of the base map is flood-filled red from the click point out to the black outlines.
    // The first region with a label point inside the red area is taken as clicked; points with x
    // of -1 are skipped.
    platform::Bitmap probe;
    probe.Assign(mapBase_);
    probe.canvas().brush.color = Red;
    probe.canvas().brush.style = platform::BrushStyle::Solid;
    probe.canvas().FloodFill(x, y, Black, platform::FillMode::Border);
    TPoliticalUnit* clicked = nullptr;
    for (TPoliticalUnit* region : night_->GetRegions()) {
        const TPoliticalUnitDescription* description = region->GetDescription();
        for (int i = 0; description && !clicked && i < description->GetPointCount(); ++i) {
            const TIntPoint point = description->GetPoint(i);
            if (point.x != -1 && probe.Pixel(point.x, point.y) == Red)
                clicked = region;
        }
        if (clicked)
            break;
    }
    // A region not viewed now becomes the view, which also leads from one of its districts back to
    // it. Clicking the viewed region opens its first district at index 0, so the unit arrows then
    // step through its districts. A viewed region without districts stays as it is. A click
    // outside every region returns to the nation.
    if (clicked && clicked != viewedUnit_) {
        viewedUnit_ = clicked;
        viewedIndex_ = -1;
    } else if (clicked && clicked->getChildCount() > 0) {
        viewedUnit_ = clicked->GetChild(0);
        viewedIndex_ = 0;
    } else if (!clicked) {
        viewedUnit_ = night_->GetNation();
        viewedIndex_ = -1;
    }
    drawMap();
    refreshUnitPanel();
    PaintScreen();
}

void TelectionForm::onMouseUp(platform::MouseButton button, int x, int y)
{
    // The press point is read before the base class handles the release; a click accepted over the
    // map is passed in the map's own coordinates.
    const std::optional<QPoint> press = PressPoint();
    PaintedScreen::onMouseUp(button, x, y);
    const auto overMap = [](int px, int py) {
        return px >= MapLeft && px < MapLeft + MapWidth && py >= MapTop && py < MapTop + MapHeight;
    };
    if (ClickWithin(press, x, y, overMap))
        MapClick(x - MapLeft, y - MapTop);
}

// -- the display --

void TelectionForm::refreshUnitPanel()
{
    currentTimeLabel->SetCaption("Time: " + timeText(night_->GetClock(), true));
    updatedTimeLabel->SetCaption("Last Updated: " + timeText(night_->GetLastUpdated(), true));
    TPoliticalUnit* unit = viewedUnit_;
    const TPoliticalUnitDescription* description = unit->GetDescription();
    std::string name = description ? description->name : unit->name;
    if (night_->GetPreferenceView())
        name += ", Preferential";
    const FontSpec& nameFont = unitNameLabel->Font();
    // The name gets 522 + 266 - 10 - 530 - 38 = 210 pixels, ending in " ..." when it is cut.
    unitNameLabel->SetCaption(FitTextToWidth(name, " ...", UnitPanelBox.left + UnitPanelBox.width - 10 - unitNameLabel->Left - UnitPictureBox.width,
                                             nameFont.name, nameFont.size));
    const TSeats* shown = night_->GetShownResult(unit);
    totalVotesLabel->SetCaption(wholeNumber(shown ? shown->GetPercentages().GetGrandTotal() : 0.0));
    const bool hasChildren = unit->getChildCount() > 0;
    candidateHeaderLabel->SetCaption(hasChildren ? "Party" : "Candidate");
    std::string status;
    // GetUnitStatus is given the last code. The label changes only when status text comes back; a
    // new code without text updates statusCode_ but leaves the caption as it was.
    const int code = night_->GetUnitStatus(unit, statusCode_, &status);
    if (code != statusCode_ || !status.empty()) {
        statusCode_ = code;
        if (!status.empty())
            fitText(*unitStatusLabel, LineFont, status,
                    UnitPanelBox.left + UnitPanelBox.width - 6 - unitStatusLabel->Left);
    }
    // Every seat under the unit, whatever method decides it: a unit over seats of both methods
    // holds one result per method.
    const int total = GetDecidedSeats(unit, nullptr);
    // With the seat word "seat": 1 gives "1 SEAT" and 12 gives "12 SEATS".
    seatsLabel->SetCaption(wholeNumber(total) + " " + upper(seatTerm()) + (total == 1 ? "" : "S"));
    fillTable();
    // Without a logo the unit picture keeps whatever it last loaded.
    if (description && !description->logo.empty())
        loadPicture(*unitPicture, pictures_.regionImages + description->logo, false);
    updateArrows();
    refreshCandidatePanels();
}

void TelectionForm::fillTable()
{
    const TSeats* shown = night_->GetShownResult(viewedUnit_);
    const bool hasChildren = viewedUnit_->getChildCount() > 0;
    for (int r = 0; r < TableRows; ++r) {
        auto& row = tableLabels[static_cast<size_t>(r)];
        // Row r belongs to player r, and is filled only when that player's leader is in the shown
        // result's total list; other rows are blanked.
        TPlayer* player = game_.getPlayer(r);
        const TLeader* candidate = player ? player->leader.get() : nullptr;
        const TPercentages* votes = shown ? &shown->GetPercentages() : nullptr;
        bool listed = false;
        for (int i = 0; candidate && votes && !listed && i < votes->GetCount(TPercentages::kTotal); ++i)
            listed = votes->GetCandidateAt(i, TPercentages::kTotal) == candidate;
        if (!listed) {
            for (Control* cell : row)
                cell->SetCaption("");
            continue;
        }
        std::string name = candidate->party ? candidate->party->name : candidate->lastName;
        // For a unit without children, the ballot's candidate name for the party replaces the
        // party name.
        if (!hasChildren) {
            const TElectionEvent* election = viewedUnit_->GetElectionEventForParty(nullptr);
            const TPartyOnBallot* entry = election && election->ballot && candidate->party
                                              ? election->ballot->GetPartyOnBallot(candidate->party->id)
                                              : nullptr;
            if (entry)
                name = entry->candidateName;
        }
        const FontSpec& font = row[0]->Font();
        // The name cell gets 650 - 530 - 10 = 110 pixels.
        row[0]->SetCaption(FitTextToWidth(name, " ...", row[1]->Left - row[0]->Left - 10, font.name, font.size));
        row[1]->SetCaption(wholeNumber(night_->GetShownVotes(viewedUnit_, candidate)));
        // The share is the total percentage plus the undecided one, rounded to one decimal before
        // it is written.
        row[2]->SetCaption(plainNumber(RoundToDecimals(votes->GetPercentage(candidate, TPercentages::kTotal, 1) +
                                                           votes->GetPercentage(candidate, TPercentages::kUndecided, -1),
                                                       1)));
        row[3]->SetCaption(wholeNumber(night_->GetSeatRecord(viewedUnit_, candidate)));
    }
}

void TelectionForm::refreshCandidatePanels()
{
    // Once the night is over the seats are those decided, in either view.
    const bool preferentialSeats = night_->GetPreferenceView() && !night_->IsNightOver();
    fitText(*seatsNeededLabel, LineFont,
            std::to_string(night_->GetMajorityNeeded()) + " " + upper(seatTerm()) + "S NEEDED" +
                (preferentialSeats ? ", SEATS RESULTS ARE WITH PREFERENCES" : ""),
            NeededRight - NeededLeft);
    // Centred in 12 to 536: the centre is 12 + 524 / 2 = 274, so a label 200 wide gets Left 174.
    seatsNeededLabel->Left = NeededLeft + (NeededRight - NeededLeft) / 2 - seatsNeededLabel->Width / 2;
    // The panels' seats come from the preferential count while the night runs, whatever the view
    // (the call is made from them); their seat word says so, as the table's column follows the view.
    const std::string panelSeatTerm =
        seatTerm() + "s" + (game_.preferences && !night_->IsNightOver() ? ", Preferential" : "");
    const TNumberList<int>& blocs = night_->GetBlocSeats();
    const TNumberList<int>& parties = night_->GetPartySeats();
    for (int i = 0; i < PanelCount; ++i) {
        Panel& panel = blocPanels[static_cast<size_t>(i)];
        // Panel i shows bloc panelOffset_ + i; with offset 4, panel 1 shows bloc 5. The bloc
        // list's tags are leaders.
        const int index = panelOffset_ + i;
        const TLeader* candidate = index < blocs.Count() ? static_cast<const TLeader*>(blocs.GetTag(index)) : nullptr;
        // A panel past the last bloc on this page is hidden, or it would keep another bloc's old figures.
        for (Control* control : {panel.shape, panel.colourBox, panel.portrait, panel.leaderName, panel.partyName,
                                 panel.seats, panel.seatTerm, panel.percent, panel.votes})
            control->ShowHint = candidate == nullptr;
        if (!candidate)
            continue;
        const int bevelLeft = panel.shape->Left + 84;
        const int bevelWidth = PanelWidth - 88;
        const int centre = bevelLeft + bevelWidth / 2;
        fitText(*panel.leaderName, BoldFont, upper(candidate->committeeAbbrev), bevelWidth);
        fitText(*panel.partyName, SmallFont, candidate->party ? candidate->party->name : std::string(), bevelWidth);
        fitText(*panel.seatTerm, SmallFont, panelSeatTerm, bevelWidth);
        std::string seats = "0";
        // A night whose polls all close at its start never moves its clock, yet ends on seats.
        if (night_->GetClock() > night_->GetStartTime() || night_->IsNightOver()) {
            // The party's seats in the count the call is made from: during the night with
            // preferences the preferential count, whatever the view shows; after it, the seats
            // the election decided.
            const int ownParty = parties.GetValue(parties.IndexOfTag(candidate));
            seats = wholeNumber(ownParty);
            // With a coalition whose bloc holds more than the own party, both are shown, e.g. own
            // 120 and bloc 145 give "120 (145)".
            if (candidate->relations && candidate->relations->HasCoalition() && blocs.GetValue(index) > ownParty)
                seats += " (" + wholeNumber(blocs.GetValue(index)) + ")";
        }
        panel.seats->SetCaption(seats);
        panel.percent->SetCaption(plainNumber(night_->GetPanelShare(candidate)) + "%");
        panel.votes->SetCaption(wholeNumber(night_->GetPanelVotes(candidate)));
        // Each text is centred on the strip's middle, left + 84 + 48, using its width after
        // fitText.
        for (Control* text : {panel.leaderName, panel.partyName, panel.seats, panel.seatTerm})
            text->Left = centre - text->Width / 2;
        // No static captions beside them in this layout: the figures are centred as they are.
        panel.percent->Left = centre - panel.percent->Width / 2;
        panel.votes->Left = centre - panel.votes->Width / 2;
        // The portrait and the colour box.
        ::Bitmap portrait(panel.portrait->Width, panel.portrait->Height, 0xFFFFFF);
        if (candidate->owner)
            game_.drawPlayerGraphicSimple(1, candidate->owner, portrait, 0, 0, false);
        platform::FromUtilBitmap(panel.portrait->Picture, portrait);
        platform::Bitmap& box = panel.colourBox->Picture;
        box.SetSize(panel.colourBox->Width, panel.colourBox->Height);
        const TParty* party = candidate->party;
        // The 75-by-26 box is filled with the party's medium colour, and its top 20 rows with the
        // dark colour, leaving a 6-pixel medium strip; without a party, white and black.
        box.Image().fill(ToQRgb(party ? static_cast<TColor>(party->mediumColour) : White));
        box.canvas().brush.color = party ? static_cast<TColor>(party->darkColour) : Black;
        box.canvas().brush.style = platform::BrushStyle::Solid;
        box.canvas().FillRect(0, 0, box.Width(), 20);
    }
}

void TelectionForm::updateArrows()
{
    // ShowHint is set on the unit arrows except for a unit with no children that is not the
    // nation. The next-page arrow gets it when offset + 4 reaches the bloc count (6 blocs at
    // offset 4: 8 ≥ 6), and the previous-page arrow on the first page.
    const bool leaf = viewedUnit_->getChildCount() == 0 && viewedUnit_ != night_->GetNation();
    previousUnitImage->ShowHint = !leaf;
    nextUnitImage->ShowHint = !leaf;
    nextPanelImage->ShowHint = !(panelOffset_ + PanelCount < night_->GetBlocSeats().Count());
    previousPanelImage->ShowHint = panelOffset_ == 0;
}

void TelectionForm::drawMap()
{
    platform::Bitmap& map = mapImage->Picture;
    // A fresh copy of the base each time, so no fill from an earlier state stays on the map.
    map.Assign(mapBase_);
    platform::Canvas& canvas = map.canvas();
    for (TPoliticalUnit* region : night_->GetRegions()) {
        const TPoliticalUnitDescription* description = region->GetDescription();
        if (!description)
            continue;
        canvas.brush.color = static_cast<TColor>(night_->GetRegionColour(region));
        canvas.brush.style = platform::BrushStyle::Solid;
        for (int i = 0; i < description->GetPointCount(); ++i) {
            const TIntPoint point = description->GetPoint(i);
            if (point.x != -1)
                canvas.FloodFill(point.x, point.y, Black, platform::FillMode::Border);
        }
    }
    // A district has no label of its own: the marker sits on the label of the region it lies in.
    const TPoliticalUnit* markedRegion = viewedUnit_;
    // Walks up to the nation's child, so a district two levels down marks its region.
    while (markedRegion && markedRegion->GetParent() && markedRegion->GetParent() != night_->GetNation())
        markedRegion = markedRegion->GetParent();
    if (viewedUnit_ != night_->GetNation() && markedRegion && markedRegion->GetDescription()) {
        const TIntPoint at = markedRegion->GetDescription()->abbreviationPosition;
        canvas.brush.color = 0xFF3333;
        canvas.pen.color = 0xFFFF80;
        // A circle 30 pixels across, centred 6 pixels right of and below the abbreviation's
        // position.
        canvas.RoundRect(at.x + 6 - 15, at.y + 6 - 15, at.x + 6 + 15, at.y + 6 + 15, 30, 30);
    }
    // The abbreviations are drawn after the fills and the marker so they stay on top; a region
    // with a non-zero lead status, or an off-year one, swaps the white and black of its outlined
    // text.
    for (TPoliticalUnit* region : night_->GetRegions()) {
        const TPoliticalUnitDescription* description = region->GetDescription();
        if (!description)
            continue;
        const bool dark = night_->GetRegionLeadStatus(region) != 0 || night_->IsOffYear(region);
        DrawOutlinedText(canvas, dark ? White : Black, dark ? Black : White, canvas.font.name, canvas.font.size,
                         description->abbreviationPosition.x, description->abbreviationPosition.y,
                         description->abbreviation, false);
    }
    updateArrows();
}

void TelectionForm::paintFrame()
{
    platform::Canvas& canvas = backBuffer.canvas();
    Host().GetMainGraphics().DrawScreenFrame(canvas, true, false, *this);
    DrawCutCornerBorder(*this, canvas);
    DrawFormTitleBox(canvas, "", width());
}

void TelectionForm::paintLists()
{
    // Drawn bottom to top: shapes, colour boxes, labels, portraits, the unit picture, the map, the
    // banner, then the command pictures.
    PaintPanels(backBuffer, panels);
    platform::Canvas& canvas = backBuffer.canvas();
    for (const Panel& panel : blocPanels)
        if (!panel.colourBox->Hidden())
            canvas.Draw(panel.colourBox->Left, panel.colourBox->Top, panel.colourBox->Picture);
    PaintLabels(backBuffer, labels);
    for (const Panel& panel : blocPanels)
        if (!panel.portrait->Hidden())
            canvas.Draw(panel.portrait->Left, panel.portrait->Top, panel.portrait->Picture);
    // The unit picture is drawn only once one has loaded, stretched into the 38-by-28 box.
    if (unitPicture->Picture.Width() > 0)
        canvas.StretchDraw(unitPicture->Left, unitPicture->Top, unitPicture->Left + unitPicture->Width,
                           unitPicture->Top + unitPicture->Height, unitPicture->Picture);
    canvas.Draw(mapImage->Left, mapImage->Top, mapImage->Picture);
    canvas.Draw(bannerImage->Left, bannerImage->Top, bannerImage->Picture);
    PaintImages(backBuffer, images);
}

void TelectionForm::paintContent() {}
