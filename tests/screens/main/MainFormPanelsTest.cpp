// The main screen's status panels and text builders, on a new game of the fixture scenario.

#include "data/units/ElectionEvent.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/PollData.h"
#include "screens/main/MainFormFixture.h"
#include "util/Dates.h"
#include "util/Numbers.h"

namespace {

// Holds a form on a new game together with its current player and leader. If the game failed to
// start, player stays null, and each test stops at its first ASSERT_NE.
class MainFormPanelsTest : public MainFormTest {
protected:
    MainFormPanelsTest() : form(formInGame())
    {
        if (!form->game)
            return;
        player = form->currentPlayer;
        leader = player->leader.get();
    }
    // Marks the panels dirty so RefreshPanels redoes them. The party-scroll test clears the flag
    // instead, which keeps the rows it fills by hand.
    void refresh()
    {
        form->panelsDirty = 1;
        form->RefreshPanels();
    }

    // Installs a fixed text measure for the fixture's lifetime. The tests that check shrinking
    // text switch to real measurement with SetTextMeasure(nullptr).
    ScopedTextMeasure measure{6, 13};
    std::unique_ptr<TmainForm> form;
    TPlayer* player = nullptr;
    TLeader* leader = nullptr;
};

}  // namespace

TEST_F(MainFormPanelsTest, ThePlayerBoxShowsPointsEnergyAndMoney)
{
    ASSERT_NE(player, nullptr);
    HQ* hq = player->GetHQ();
    // The caption shows points available as (total − used)/total, so 6 total with 4 used reads
    // "2/6". When used exceeds total, it reads used/total with a losing-EPs warning in another
    // colour, e.g. "7/6".
    const struct {
        int total, used;
        const char* text;
        TColor color;
    } points[] = {{6, 4, "2/6 available", 0xFFFFFF}, {6, 6, "0/6 available", 0xFFFFFF}, {6, 7, "7/6 *losing EPs", 0x0000FF}};
    for (const auto& p : points) {
        hq->total = p.total;
        hq->used = p.used;
        refresh();
        EXPECT_EQ(form->cpLabel->Caption(), p.text);
        EXPECT_EQ(form->cpLabel->Font().color, p.color) << p.text;
    }
    // An energy of 49 takes the warning colour and 50 the normal one, so the threshold lies
    // between them.
    for (const auto& [energy, color] : {std::pair{49, 0x0000FF}, std::pair{50, 0xFFFFFF}}) {
        leader->energy = energy;
        refresh();
        EXPECT_EQ(form->energyLabel->Caption(), std::to_string(energy) + "/100");
        EXPECT_EQ(form->energyLabel->Font().color, color) << energy;
    }
    form->game->currencySymbol = "$";
    leader->funds = 72000000;
    // The change caption is a sign, the symbol, a space and comma-grouped digits; a change of zero
    // prints only "+-".
    for (const auto& [change, text] : {std::pair{1250.0, "+$ 1,250"}, std::pair{-500.0, "-$ 500"}, std::pair{0.0, "+-"}}) {
        leader->netChange = change;
        refresh();
        EXPECT_EQ(form->moneyLabel->Caption(), "$ 72,000,000");
        EXPECT_EQ(form->moneyChangeLabel->Caption(), text);
    }
    EXPECT_EQ(form->LeaderNameLabel->Caption(), leader->firstName + " " + leader->lastName);
}

TEST_F(MainFormPanelsTest, TheDateTurnsLeftAndMorale)
{
    ASSERT_NE(player, nullptr);
    // The turns left count down to 0 and stay there on and past election day (a game loaded or
    // stopped there).
    for (const auto& [daysToElection, ending] :
         {std::pair{1, std::string("/1 turn left")}, std::pair{0, std::string("/0 turns left")},
          std::pair{-2, std::string("/0 turns left")}}) {
        // The date is set daysToElection days before the election: 1 gives the singular "1 turn
        // left", while 0 and −2 both give "0 turns left".
        form->game->dates.current = form->game->dates.election - daysToElection;
        refresh();
        const std::string days = form->daysLeftLabel->Caption();
        ASSERT_GE(days.size(), ending.size()) << days;
        // Only the end of the caption is compared; the part before it is not checked here.
        EXPECT_EQ(days.substr(days.size() - ending.size()), ending) << days;
    }
    form->game->dates.current = form->game->dates.election - 1;
    refresh();
    EXPECT_EQ(form->dateLabel->Caption(), FormatCampaignDate(DayOfWeek(form->game->dates.current), form->game->dates.current));
    // The date label is centred on the player box. Both centres are computed with integer halves.
    EXPECT_EQ(form->dateLabel->Left + form->dateLabel->Width / 2,
              form->PlayerInfoShape->Left + form->PlayerInfoShape->Width / 2);

    const struct {
        int bonus;
        const char* text;
        TColor color;
    } morale[] = {{2, "HQ Morale: +2 to CP", 0xFF962D}, {-1, "HQ Morale: -1 to CP", 0x0000FF}, {0, "", 0}};
    for (const auto& m : morale) {
        player->GetHQ()->morale = m.bonus;
        refresh();
        EXPECT_EQ(form->moraleLabel->Caption(), m.text);
        // A zero bonus leaves the caption empty, so its colour is not checked.
        if (m.bonus != 0) {
            EXPECT_EQ(form->moraleLabel->Font().color, m.color) << m.bonus;
        }
    }
}

// A long date is set a point smaller at a time in the same face until it lies inside the player
// box; a short one keeps the designed size.
TEST_F(MainFormPanelsTest, ALongDateIsSetSmallerInsideThePlayerBox)
{
    ASSERT_NE(player, nullptr);
    // Real measurement, so the long date must actually force a smaller font.
    SetTextMeasure(nullptr);
    const FontSpec designed = form->dateLabel->Font();
    const TDateTime longDate = EncodeDate(2031, 9, 10);
    ASSERT_EQ(FormatCampaignDate(DayOfWeek(longDate), longDate), "Wednesday, September 10th, 2031");
    const Control& box = *form->PlayerInfoShape;
    for (const TDateTime date : {longDate, EncodeDate(2031, 5, 2)}) {
        form->game->dates.current = date;
        refresh();
        const Control& label = *form->dateLabel;
        const std::string text = label.Caption();
        EXPECT_EQ(text, FormatCampaignDate(DayOfWeek(date), date));
        EXPECT_GT(label.Left, box.Left) << text;
        // The right edge must stay left of the box's last column.
        EXPECT_LT(label.Left + label.Width, box.Left + box.Width - 1) << text;
        EXPECT_EQ(label.Font().name, designed.name);
        EXPECT_EQ(label.Font().bold, designed.bold);
        // The font is smaller for the long date and only for it.
        EXPECT_EQ(label.Font().size < designed.size, date == longDate) << text << " at " << label.Font().size;
    }
}

// The map title of a unit with a long name, in the two-party-preferred view, is set smaller in the
// same face until it lies over the map; a short title keeps the designed size.
TEST_F(MainFormPanelsTest, ALongMapTitleIsSetSmallerOverTheMap)
{
    ASSERT_NE(player, nullptr);
    SetTextMeasure(nullptr);
    ASSERT_NE(form->selectedUnit, nullptr);
    TPoliticalUnitDescription* description = form->selectedUnit->GetDescription();
    ASSERT_NE(description, nullptr);
    const FontSpec designed = form->regionLabel->Font();
    const Control& map = *form->mapImage;
    for (const bool longTitle : {true, false}) {
        description->shortName = longTitle ? "Confederated Lowland Provinces of the Southern Canal Reaches" : "Vale";
        // Two-party-preferred adds a suffix to the title, which makes the long title longer still.
        form->SetTwoPartyPreferred(longTitle);
        refresh();
        const Control& label = *form->regionLabel;
        const std::string text = label.Caption();
        // rfind with position 0 checks that the caption begins with the short name.
        EXPECT_EQ(text.rfind(description->shortName, 0), 0u) << text;
        EXPECT_GE(label.Left, map.Left) << text;
        EXPECT_LE(label.Left + label.Width, map.Left + map.Width) << text;
        EXPECT_EQ(label.Font().name, designed.name);
        EXPECT_EQ(label.Font().size < designed.size, longTitle) << text << " at " << label.Font().size;
    }
}

TEST_F(MainFormPanelsTest, HintsFollowSpiesAndTheRunningMate)
{
    ASSERT_NE(player, nullptr);
    form->game->switches.spies = true;
    refresh();
    EXPECT_EQ(form->playersButton->Hint, "Players Info. Check player information, and plant spies.");
    form->game->switches.spies = false;
    refresh();
    EXPECT_EQ(form->playersButton->Hint, "Players Info. Check player information.");
    EXPECT_EQ(form->LeaderActivityButton->Hint, "Click for " + leader->lastName + "'s activity. ");

    // With no running mate, the name and location are blank and the mate's activity button is
    // hidden with an empty hint.
    player->TakeViceLeader();
    refresh();
    EXPECT_EQ(form->ViceLeaderNameLabel->Caption(), "");
    EXPECT_EQ(form->WhereViceLeaderLabel->Caption(), "");
    EXPECT_TRUE(form->ViceLeaderActivityButton->Hidden());
    EXPECT_EQ(form->ViceLeaderActivityButton->Hint, "");

    // This mate has no home unit. Its location caption comes from currentUnit alone, and its hint
    // adds its energy out of 100.
    auto mate = std::make_unique<TViceLeader>();
    mate->firstName = "Ada";
    mate->lastName = "Lind";
    mate->energy = 80;
    mate->currentUnit = "Northshire";
    player->SetViceLeader(std::move(mate));
    refresh();
    EXPECT_EQ(form->ViceLeaderNameLabel->Caption(), "Ada Lind");
    EXPECT_FALSE(form->ViceLeaderActivityButton->Hidden());
    EXPECT_EQ(form->ViceLeaderActivityButton->Hint, "Click for Lind's activity. Lind has 80/100 EPs.");
    EXPECT_EQ(form->WhereViceLeaderLabel->Caption(), "... is in Northshire");
}

TEST_F(MainFormPanelsTest, SixPartiesScrollFourRowsAtATime)
{
    ASSERT_NE(player, nullptr);
    std::vector<std::unique_ptr<TParty>> parties;
    form->graphValues.Clear();
    for (int i = 0; i < 6; ++i) {
        parties.push_back(std::make_unique<TParty>());
        parties.back()->name = "Party " + std::to_string(i);
        // Shares of 60, 50, …, 10 fall in order, so the rows run from Party 0 to Party 5.
        form->graphValues.Add(60 - i * 10, parties.back().get());
    }
    const struct {
        int offset;
        const char* first;
        int filled;
        bool up, down;
    } cases[] = {{0, "Party 0", 4, false, true}, {4, "Party 4", 2, true, false}};
    for (const auto& c : cases) {
        form->partyRowOffset = c.offset;
        form->panelsDirty = 0;
        form->RefreshPanels();
        EXPECT_EQ(form->NamePercentage0Label->Caption(), c.first);
        int filled = 0;
        for (Control* name : form->nameRows)
            filled += name->Caption().empty() ? 0 : 1;
        EXPECT_EQ(filled, c.filled);
        // The shape of the last filled row is shown, and the shape of the row after it is hidden.
        EXPECT_EQ(form->rowShapes[c.filled - 1]->Hidden(), false);
        if (c.filled < 4) {
            EXPECT_TRUE(form->rowShapes[c.filled]->Hidden());
        }
        EXPECT_EQ(!form->percentagesUpButton->Hidden(), c.up) << c.offset;
        EXPECT_EQ(!form->percentagesDownButton->Hidden(), c.down) << c.offset;
    }
    // The parties vector dies at the end of the test, but the form lives on, so graphValues must
    // not keep pointers to the parties.
    form->graphValues.Clear();
}

TEST_F(MainFormPanelsTest, TheChangeColumnShowsMomentumOrTheChange)
{
    ASSERT_NE(player, nullptr);
    // With momentum shown, the header reads "MMT" and the undecided change is blank.
    form->showMomentum = 1;
    refresh();
    EXPECT_EQ(form->MomentumOrPercentagesLabel->Caption(), "MMT");
    EXPECT_EQ(form->changeRegionalPercentageUndecidedLabel->Caption(), "");
    form->showMomentum = 0;
    refresh();
    EXPECT_EQ(form->MomentumOrPercentagesLabel->Caption(), "%s");
    // The first poll is also the previous one: nothing has changed.
    EXPECT_EQ(form->changeRegionalPercentage1Label->Caption(), "+-");
    EXPECT_EQ(form->changeRegionalPercentageUndecidedLabel->Caption(), "+-");
    EXPECT_EQ(form->numRegionalPercentage1Label->Caption().back(), '%');
}

// Each row of the public-poll column shows its own party's share in the latest public poll.
TEST_F(MainFormPanelsTest, ThePublicPollColumnMatchesItsRowsParty)
{
    ASSERT_NE(player, nullptr);
    // With pollFlag at its default, every public-poll row is blank.
    refresh();
    for (Control* value : form->publicPollRows)
        EXPECT_EQ(value->Caption(), "");
    player->pollFlag = 1;
    refresh();
    TPollData* latest = form->game->getLatestPublicPoll();
    ASSERT_NE(latest, nullptr);
    for (int k = 0; k < 4 && k < form->graphValues.Count(); ++k) {
        auto* party = static_cast<TParty*>(form->graphValues.GetTag(k));
        // The expected caption is built the same way: the party's share in the latest public poll
        // for the selected unit, rounded to one decimal and shown in parentheses with a percent
        // sign.
        const double share = RoundToDecimals(latest->GetVotePercent(party, form->selectedUnit, 4, 1), 1);
        EXPECT_EQ(form->publicPollRows[k]->Caption(), "(" + FormatGeneralNumber(share) + "%)") << party->name;
    }
    EXPECT_EQ(form->publicPollUndecidedPercentageLabel->Caption().front(), '(');
}

TEST_F(MainFormPanelsTest, ContestTitlesOfThePrimariesView)
{
    ASSERT_NE(player, nullptr);
    TParty* party = leader->party;
    form->game->switches.primaries = true;
    form->primaryParty = party;
    form->BuildPrimaryContestList();
    form->primariesView = 1;
    TPoliticalUnit* root = form->game->getRootUnit();
    TPoliticalUnit* north = root->GetChild(0);
    TPoliticalUnit* south = root->GetChild(1);
    // An election event for the north region on a fixed date. The loop below rewrites its type,
    // closed and resolved fields for each case.
    auto* event = new TElectionEvent(north, 1);
    event->party = party;
    event->date = EncodeDate(2024, 3, 5);
    north->AddElectionEvent(event);

    // The root shows a general "Primaries" title, and a region with no event shows "No Primaries".
    // In the north region, type 1 is a primary ("Closed" or "Open" by the closed flag) and type 2
    // is caucuses with no such word. Dates are month/day/year, and a resolved event reads
    // "Finished!".
    const struct {
        TPoliticalUnit* unit;
        int type, closed;
        bool resolved;
        std::string title;
    } cases[] = {
        {root, 1, 0, false, party->name + " Primaries"},
        {north, 1, 1, false, party->name + " \"Closed\" Primary - 03/05/2024"},
        {north, 1, 0, false, party->name + " \"Open\" Primary - 03/05/2024"},
        {north, 2, 1, false, party->name + " Caucuses - 03/05/2024"},
        {north, 2, 0, true, party->name + " Caucuses Finished!"},
        {north, 1, 0, true, party->name + " Primary Finished!"},
        {south, 1, 0, false, party->name + " No Primaries"},
    };
    for (const auto& c : cases) {
        event->type = c.type;
        event->closed = c.closed;
        event->resolved = c.resolved;
        form->selectedUnit = c.unit;
        refresh();
        EXPECT_EQ(form->partyNameLabel->Caption(), c.title);
        EXPECT_FALSE(form->partyNameLabel->Hidden());
    }
    // Percentages of the primaries view end at x = 697.
    for (int k = 0; k < 4; ++k)
        if (!form->percentRows[k]->Caption().empty()) {
            EXPECT_EQ(form->percentRows[k]->Left + form->percentRows[k]->Width, 697);
        }
}

TEST_F(MainFormPanelsTest, TheRegionTitleAndTheLeadersLocations)
{
    ASSERT_NE(player, nullptr);
    TPoliticalUnit* root = form->game->getRootUnit();
    form->selectedUnit = root;
    root->GetDescription()->shortName = "Mini";
    refresh();
    TColor color = 0;
    // RaceSummaryText also sets color through its reference argument.
    const std::string summary = form->RaceSummaryText(color);
    EXPECT_EQ(summary, "Wards in play: 3 - Total = 4, Majority = 3, PAX +2");
    EXPECT_EQ(form->regionLabel->Caption(), "Mini (Miniland) - " + summary);
    form->twoPartyPreferred = 1;
    refresh();
    // Turning on two-party-preferred appends ", 2PP" to the same title.
    EXPECT_EQ(form->regionLabel->Caption(), "Mini (Miniland) - " + summary + ", 2PP");
    // The title is centred over the map, with centres computed by integer halves.
    EXPECT_EQ(form->regionLabel->Left + form->regionLabel->Width / 2, form->mapImage->Left + form->mapImage->Width / 2);

    // When current and home units differ, the caption shows an arrow to the home unit. Equal names
    // show "is in", even for a name that is not a unit in the game. A 60-character name is cut to
    // 38 characters followed by two dots.
    const struct {
        std::string current, destination, text;
    } places[] = {
        {"Northshire", "Northshire", "... is in Northshire"},
        {"Northshire", "Ashford", "-> Ashford"},
        {"Atlantis", "Atlantis", "... is in Atlantis"},
        {std::string(60, 'x'), std::string(60, 'x'), "... is in " + std::string(38, 'x') + ".."},
    };
    for (const auto& p : places) {
        leader->currentUnit = p.current;
        leader->homeUnit = p.destination;
        refresh();
        EXPECT_EQ(form->WhereLeaderLabel->Caption(), p.text);
    }
}

TEST_F(MainFormPanelsTest, ButtonsShownBySettingAndActivityMode)
{
    ASSERT_NE(player, nullptr);
    leader->ClearQueuedActivities();
    // Queues a barnstorm and a fundraiser. In activity mode only their two cancel buttons show;
    // outside it the cancel buttons stay hidden.
    leader->AddQueuedActivity()->barnstorm = true;
    leader->AddQueuedActivity()->fundraiser = true;
    form->activityMode = 0;
    refresh();
    EXPECT_TRUE(form->BarnstormCancelButton->Hidden());
    form->activityMode = 1;
    refresh();
    EXPECT_FALSE(form->BarnstormCancelButton->Hidden());
    EXPECT_FALSE(form->FundraiserCancelButton->Hidden());
    EXPECT_TRUE(form->PolicySpeechCancelButton->Hidden());
    EXPECT_TRUE(form->IssueKnowledgeCancelButton->Hidden());
    EXPECT_TRUE(form->DebatePrepCancelButton->Hidden());

    // The two settings are switched together, and both buttons follow them.
    for (bool on : {false, true}) {
        form->game->showSeatSwing = on;
        form->game->preferences = on;
        refresh();
        EXPECT_EQ(form->SeatSwingButton->Hidden(), !on);
        EXPECT_EQ(form->AustralianButton->Hidden(), !on);
    }
    EXPECT_TRUE(form->fsButton->Hidden());  // every new game keeps the foot-soldier flag
    EXPECT_TRUE(form->fsViewingModeButton->Hidden());

    form->timedGame = 1;
    form->TimeRemainingLabel->SetCaption("Time remaining : 01:30");
    refresh();
    // gap is the space between the help button's right edge and the title label. The timer label
    // must end the same distance left of the close button.
    const int gap = form->applicationTitleLabel->Left - (form->helpButton->Left + form->helpButton->Width);
    EXPECT_EQ(form->TimeRemainingLabel->Left + form->TimeRemainingLabel->Width, form->closeButton->Left - gap);
}

TEST(MainFormTexts, GoalTexts)
{
    const struct {
        std::vector<PlayerGoal> goals;
        const char* text;
    } cases[] = {
        {{{"percentage", "40", ""}, {"seats", "170", "308"}}, "Win at least 40% Nationally and 170 out of 308 seats"},
        {{{"seats", "170", "308"}, {"percentage", "40", ""}}, "Win at least 170 out of 308 seats, with at least 40% Nationally"},
        {{{"majority_government", "1", ""}}, "Win a Majority Government"},
        {{{"minority_government", "1", ""}, {"seats", "-1", "308"}}, "Win a Minority Government"},
        {{{"official_opposition", "1", ""}, {"percentage", "-1", ""}}, "Become the Official Opposition"},
        {{{"majority_government", "0", ""}, {"percentage", "25", ""}}, "Win at least 25% Nationally"},
    };
    // The order of the goals sets the wording: percentage first joins the seats with "and", while
    // seats first adds "with at least". A value of −1 drops a goal, and majority_government "0" is
    // left out.
    for (const auto& c : cases)
        EXPECT_EQ(BuildPartyGoalText(c.goals, "seat"), c.text);
}

TEST(MainFormTexts, ShortGoalTextsFromTheScenarioElements)
{
    // The settings node supplies the word used for a seat, under what_seat_or_equivalent_called.
    TXmlNode settings;
    auto* word = new TXmlNode(&settings);
    word->SetName("what_seat_or_equivalent_called");
    word->SetText("seat");
    settings.AddChild(word);
    auto goals = [](std::vector<std::tuple<std::string, std::string, std::string>> items) {
        auto node = std::make_unique<TXmlNode>();
        for (const auto& [name, text, outOf] : items) {
            auto* child = new TXmlNode(node.get());
            child->SetName(name);
            child->SetText(text);
            // The out_of attribute is added only when a value is given.
            if (!outOf.empty())
                child->AddAttribute("out_of", outOf);
            node->AddChild(child);
        }
        return node;
    };
    // The short forms drop the word "Government".
    EXPECT_EQ(GetPartyGoalShortText(goals({{"majority_government", "1", ""}}).get(), &settings), "Win a Majority");
    EXPECT_EQ(GetPartyGoalShortText(goals({{"minority_government", "1", ""}}).get(), &settings), "Win a Minority");
    EXPECT_EQ(GetPartyGoalShortText(goals({{"percentage", "40", ""}, {"seats", "170", "308"}}).get(), &settings),
              "Win at least 40% Nationally and 170 out of 308 seats");
    EXPECT_EQ(GetPartyGoalShortText(goals({{"seats", "-1", "308"}, {"official_opposition", "1", ""}}).get(), &settings),
              "Become the Official Opposition");
}

TEST(MainFormTexts, SpectrumPositionNames)
{
    // Positions 1 to 7 have names. 0 and 8 lie outside that range and give an empty string.
    EXPECT_EQ(GetSpectrumPositionName(0), "");
    EXPECT_EQ(GetSpectrumPositionName(1), "Far-Left");
    EXPECT_EQ(GetSpectrumPositionName(4), "Centrist");
    EXPECT_EQ(GetSpectrumPositionName(7), "Far-Right");
    EXPECT_EQ(GetSpectrumPositionName(8), "");
}

TEST_F(MainFormPanelsTest, RegionInfoTextForTheNationAndARegion)
{
    ASSERT_NE(player, nullptr);
    TPoliticalUnit* root = form->game->getRootUnit();
    root->GetDescription()->population = 1234567;
    form->selectedUnit = root;
    // The nation's text opens with its nickname and uses "Date of founding".
    EXPECT_EQ(form->BuildRegionInfoText(),
              "The Small Country / Population: 1,234,567 / Date of founding: 1900 / Motto: Small is enough.");
    TPoliticalUnit* north = root->GetChild(0);
    north->GetDescription()->nickname = "";
    north->GetDescription()->population = 500;
    north->GetDescription()->yearOfEntry = 1911;
    north->GetDescription()->motto = "Onward";
    form->selectedUnit = north;
    // With an empty nickname, a region's text starts at the population and uses "Date of entry
    // into the federation" for its year.
    EXPECT_EQ(form->BuildRegionInfoText(), "Population: 500 / Date of entry into the federation: 1911 / Motto: Onward.");
}

TEST_F(MainFormPanelsTest, ThePrimaryContestListSkipsHeldConventions)
{
    ASSERT_NE(player, nullptr);
    form->game->switches.primaries = false;
    form->primariesView = 1;
    // With primaries off, the list is empty and primariesView falls back to 0, even though it was
    // set to 1.
    form->BuildPrimaryContestList();
    EXPECT_TRUE(form->primaryContests.empty());
    EXPECT_EQ(form->primariesView, 0);

    form->game->switches.primaries = true;
    TParties* parties = form->game->getParties();
    ASSERT_GE(parties->GetCount(), 2);
    // A party whose nomination is decided is left out of the contest list.
    parties->GetParty(0)->nominationDecided = true;
    form->BuildPrimaryContestList();
    EXPECT_EQ(form->primaryContests.size(), static_cast<size_t>(parties->GetCount() - 1));
    EXPECT_EQ(std::count(form->primaryContests.begin(), form->primaryContests.end(), parties->GetParty(0)), 0);
}

TEST_F(MainFormPanelsTest, TheGeneralViewRanksPartiesByShare)
{
    ASSERT_NE(player, nullptr);
    refresh();
    ASSERT_GE(form->graphValues.Count(), 2);
    // Shares must not increase from one row to the next.
    for (int i = 1; i < form->graphValues.Count(); ++i)
        EXPECT_GE(form->graphValues.GetValue(i - 1), form->graphValues.GetValue(i));
    EXPECT_EQ(form->NamePercentage0Label->Caption(), static_cast<TParty*>(form->graphValues.GetTag(0))->name);
}

// In every reachable state, no two shown buttons overlap, and no two shown labels overlap.
TEST_F(MainFormPanelsTest, NothingOverlaps)
{
    ASSERT_NE(player, nullptr);
    SetTextMeasure(nullptr);
    // Strict comparisons, so rectangles that only touch at an edge do not count as overlapping.
    auto overlap = [](const Control* a, const Control* b) {
        return a->Left < b->Left + b->Width && b->Left < a->Left + a->Width && a->Top < b->Top + b->Height &&
               b->Top < a->Top + a->Height;
    };
    auto check = [&](const std::string& state) {
        std::vector<const Control*> buttons;
        for (const Control* button : form->iconButtons)
            if (!button->Hidden() && button != form->GraphButton)  // the graph panel's click area
                buttons.push_back(button);
        for (size_t i = 0; i < buttons.size(); ++i)
            for (size_t j = i + 1; j < buttons.size(); ++j)
                EXPECT_FALSE(overlap(buttons[i], buttons[j])) << state << ": " << buttons[i]->Name << " " << buttons[j]->Name;
        std::vector<const Control*> labels;
        // Hidden labels and labels with an empty caption are skipped.
        for (const Control* label : form->labels)
            if (!label->Hidden() && !label->Caption().empty())
                labels.push_back(label);
        for (size_t i = 0; i < labels.size(); ++i) {
            for (size_t j = i + 1; j < labels.size(); ++j)
                EXPECT_FALSE(overlap(labels[i], labels[j])) << state << ": " << labels[i]->Name << " " << labels[j]->Name;
            for (const Control* button : buttons)
                EXPECT_FALSE(overlap(labels[i], button)) << state << ": " << labels[i]->Name << " " << button->Name;
        }
    };
    // Turns on every optional button and fills captions that would otherwise be empty, so the
    // layout is checked at its fullest.
    form->game->showSeatSwing = true;
    form->game->preferences = true;
    form->timedGame = 1;
    form->TimeRemainingLabel->SetCaption("Time remaining : 01:30");
    form->moraleLabel->SetCaption("HQ Morale: +2 to CP");
    form->helpLabel->SetCaption("Press the F1 key at any time for help.");
    refresh();
    form->RedrawScreen();
    check("general view");

    // ShowHint is set on the main commands and cleared on the activity buttons before the form
    // switches to activity mode.
    for (Control* step : {form->recapButton, form->strategyButton, form->playersButton, form->regionalMomentumButton,
                          form->spinButton, form->themeButton, form->researchButton, form->adsButton,
                          form->crusadersButton, form->endorsersButton, form->platformButton, form->LeaderActivityButton,
                          form->doneButton})
        step->ShowHint = true;
    for (Control* activity : {form->MoveButton, form->BarnstormButton, form->PolicySpeechButton, form->IssueKnowledgeButton,
                              form->DebatePrepButton, form->FundraiseButton, form->BackButton})
        activity->ShowHint = false;
    leader->ClearQueuedActivities();
    // Queues five activities, one of each kind, so that each cancel button has an activity behind
    // it in activity mode.
    for (int i = 0; i < 5; ++i) {
        ActivityStruct* a = leader->AddQueuedActivity();
        a->barnstorm = i == 0;
        a->policySpeech = i == 1;
        a->issueKnowledge = i == 2;
        a->debatePreparation = i == 3;
        a->fundraiser = i == 4;
    }
    form->activityMode = 1;
    refresh();
    check("activity mode");

    form->activityMode = 0;
    // Primaries view for the leader's party, checked with the same optional elements still
    // switched on.
    form->game->switches.primaries = true;
    form->primaryParty = leader->party;
    form->BuildPrimaryContestList();
    form->primariesView = 1;
    refresh();
    check("primaries view");
}
