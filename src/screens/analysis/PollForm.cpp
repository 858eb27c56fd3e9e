/*
 * Shows the polling screen for the current player: how old their private poll is, when the next
 * public poll is released, how accurate public polls are, and, under fog of war, the cost of
 * private polling with Yes and No choices. buildItems creates the controls and fixed texts;
 * showScreen takes the current player, and ShowPollInfo fills the changing texts and repaints.
 * Choosing Yes on a poll day spends command points and sets the player's daily polling flag. It
 * then shows its messages through showMessages and sets modal result 1.
 */
#include "screens/analysis/PollForm.h"

#include "data/units/HQ.h"
#include "data/Player.h"
#include "data/units/PollData.h"
#include "game/GameXml.h"
#include "screens/main/MainGraphics.h"
#include "screens/toolkit/MessageForm.h"
#include "screens/toolkit/ToolkitShapes.h"
#include "util/Dates.h"
#include "util/Numbers.h"

namespace {

const FontSpec kPollFont{"Arial", 8, 0xFF962D, false, false};
// This is the day-of-week value that the Yes choice treats as a poll day, alongside the campaign's
// start date.
constexpr int kMonday = 2;
const char* const kBracketsNote =
    "Once the private poll is completed, you will also see percentages in brackets on the main screen. These are the "
    "public poll (and possibly inaccurate) numbers.";

CampaignFrame PollFrame()
{
    CampaignFrame frame;
    frame.title = "Polls";
    frame.shape = CampaignShape::CutCorner;
    frame.frame = CampaignFrameKind::BandsAndBackground;
    frame.closeSound = true;
    frame.liveControls = true;
    return frame;
}

}  // namespace

TpollForm::TpollForm(CampaignHost& host, platform::Form* owner)
    : CampaignScreen(host, owner, PollFrame()), prompts(ScreenPrompts::MessageBoxesOf(this))
{
    resize(ClientWidth, ClientHeight);
    // By default each text gets its own modal message box, shown one after another in list order;
    // the Yes choice passes two texts.
    showMessages = [this](const StringList& texts) {
        TmessageForm box(Campaign(), this);
        for (const std::string& text : texts) {
            box.SetMessage(text, true);
            box.showModal();
        }
    };
}

void TpollForm::buildItems()
{
    auto label = [this](const std::string& name, int top) {
        Control& l = AddControl(ControlKind::Label, name);
        l.SetFont(kPollFont);
        l.Top = top;
        return &l;
    };
    // The labels stack 16 pixels apart from top 51. Label5 sits 24 pixels below
    // costToBuyPollLabel, above the choice pictures at 184.
    daysSinceLastPollLabel = label("daysSinceLastPollLabel", 51);
    daysUntilLabel = label("daysUntilLabel", 67);
    publicPollPlusMinusLabel = label("publicPollPlusMinusLabel", 83);
    publicPollPlusMinusLabel2 = label("publicPollPlusMinusLabel2", 99);
    Label1 = label("Label1", 115);
    costToBuyPollLabel = label("costToBuyPollLabel", 131);
    Label5 = label("Label5", 155);

    auto picture = [this](const std::string& name, int left) {
        Control& p = AddControl(ControlKind::Image, name);
        p.Left = left;
        p.Top = 184;
        p.Width = 85;
        p.Height = 23;
        p.Cursor = 2;
        return &p;
    };
    pollEveryDayImage = picture("pollEveryDayImage", 69);
    notPollEveryDayImage = picture("notPollEveryDayImage", 165);
    pollEveryDayImage->OnClick = [this](Control*) { pollEveryDayImageClick(); };
    notPollEveryDayImage->OnClick = [this](Control*) { notPollEveryDayImageClick(); };
    // The outlines reach 2 pixels above and below the 23-high pictures. Their left and width are
    // set in ShowPollInfo.
    auto outline = [this](const std::string& name) {
        Control& s = AddControl(ControlKind::Shape, name);
        s.Top = 182;
        s.Height = 27;
        s.Brush.style = platform::BrushStyle::Clear;
        s.Pen.color = 0xFF0000;
        return &s;
    };
    yesPollEveryDayShape = outline("yesPollEveryDayShape");
    noPollEveryDayShape = outline("noPollEveryDayShape");

    doneImage = &AddControl(ControlKind::Image, "doneImage");
    doneImage->Width = 24;
    doneImage->Height = 24;
    doneImage->Cursor = 2;
    doneImage->Picture.LoadFromFile(std::string(LanguageFolder) + "poll/close.bmp");
    doneImage->Picture.Transparent = true;
    doneImage->OnClick = [this](Control*) { doneImageClick(); };
    closeControl = doneImage;

    // Fixed texts.
    const TGameXml& game = Campaign().Game();
    Label1->SetCaption("Cost to do own polling:");
    // Label1 and Label5 are centred once here because their texts never change. The other labels
    // are centred in ShowPollInfo after each caption update.
    Label5->SetCaption("Do private polling? (+- " + std::to_string(game.polls.privateError) + "%)");
    CenterControlHorizontally(*Label1, *this);
    CenterControlHorizontally(*Label5, *this);

    // The two choices: "-on" pictures only.
    choiceImages_.SetSize(85, 23);
    Campaign().GetMainGraphics().LoadImageList(choiceImages_, 85, 23, {"yes", "no"},
                                               std::string(LanguageFolder) + "poll/", true, "-on.bmp");
    // Image 0 (yes) goes to the Yes picture and image 1 (no) to the No picture.
    for (auto [image, index] : {std::pair{pollEveryDayImage, 0}, std::pair{notPollEveryDayImage, 1}}) {
        choiceImages_.GetBitmap(index, image->Picture);
        image->Picture.Transparent = true;
    }

    images = {pollEveryDayImage, notPollEveryDayImage, doneImage};
    panels = {yesPollEveryDayShape, noPollEveryDayShape};
    labels = {daysSinceLastPollLabel, daysUntilLabel, publicPollPlusMinusLabel, publicPollPlusMinusLabel2,
              Label1,                 costToBuyPollLabel, Label5};
}

void TpollForm::showScreen()
{
    player_ = Campaign().CurrentPlayer();
    ShowPollInfo();
}

void TpollForm::ShowPollInfo()
{
    const TGameXml& game = Campaign().Game();
    // When fog of war is off, public polls are shown as accurate, and the cost, prompt, choices
    // and outlines get ShowHint set true.
    const bool fog = game.switches.fogOfWar;
    publicPollPlusMinusLabel->SetCaption(fog ? "Public polls are +- " + std::to_string(game.polls.publicError) + "%"
                                             : "Public polls are accurate.");
    publicPollPlusMinusLabel2->SetCaption("");
    const TPollData* poll = player_ ? player_->GetPrivatePoll() : nullptr;
    // With no player or no private poll, the days count shows 0.
    daysSinceLastPollLabel->SetCaption("Days since last poll: " + std::to_string(poll ? poll->daysSinceTaken : 0));
    daysUntilLabel->SetCaption("Next public poll released: " + game.getDayName());
    for (Control* c : {Label1, costToBuyPollLabel, Label5, pollEveryDayImage, notPollEveryDayImage,
                       yesPollEveryDayShape, noPollEveryDayShape})
        c->ShowHint = !fog;
    if (fog) {
        // The command-point cost is 3 per turn with primaries and 1 otherwise, the same rule
        // pollEveryDayImageClick charges.
        const int cost = game.switches.primaries ? 3 : 1;
        costToBuyPollLabel->SetCaption(game.getCurrencySymbol() + " " + FormatNumber(game.polls.nationalPollCost, 0) +
                                       "/poll, " + std::to_string(cost) + " CP/turn");
        for (auto [shape, picture] : {std::pair{yesPollEveryDayShape, pollEveryDayImage},
                                      std::pair{noPollEveryDayShape, notPollEveryDayImage}}) {
            // Each outline wraps its picture with 2 pixels on each side, matching the heights set
            // in buildItems.
            shape->Left = picture->Left - 2;
            shape->Width = picture->Width + 4;
        }
    }
    // These captions change on every call, so they are centred again after being set.
    for (Control* l : {daysSinceLastPollLabel, daysUntilLabel, publicPollPlusMinusLabel, publicPollPlusMinusLabel2,
                       costToBuyPollLabel})
        CenterControlHorizontally(*l, *this);
    PaintScreen();
}

void TpollForm::pollEveryDayImageClick()
{
    TGameXml& game = Campaign().Game();
    const int cost = game.switches.primaries ? 3 : 1;
    const TDateTime today = game.getCurrentDate();
    // A poll day is the weekly day or the campaign's first day. The int casts compare whole days,
    // dropping the time of day.
    const bool pollDay = DayOfWeek(today) == kMonday || static_cast<int>(today) == static_cast<int>(game.dates.start);
    if (pollDay) {
        HQ* hq = Campaign().CurrentHQ();
        // Points are spent only when the HQ reports it can cover them. A missing HQ or player also
        // leads to the not-enough message.
        if (hq && player_ && hq->CanSpendCommandPoints(cost, false) > 0) {
            hq->SpendCommandPoints(cost, false);
            player_->dailyPolling = 1;
            showMessages({"Private polling initiated. The next poll will contain accurate information (+- " +
                              std::to_string(game.polls.privateError) + "%).",
                          kBracketsNote});
            // Modal result 1 is set only after the messages have been shown, and ShowPollInfo
            // still runs below.
            setModalResult(1);
        } else {
            prompts.Show("Not enough CPs!");
        }
    } else if (player_) {
        // Kept as the game has always done it: the flag is cleared on other days.
        player_->dailyPolling = 0;
        showMessages({"Private polling initiated. Private polling will begin after the next poll.", kBracketsNote});
        setModalResult(1);
    }
    // The texts are refreshed after every outcome, including a refused one.
    ShowPollInfo();
}

void TpollForm::notPollEveryDayImageClick() {}

void TpollForm::doneImageClick()
{
    CloseScreen();
}
