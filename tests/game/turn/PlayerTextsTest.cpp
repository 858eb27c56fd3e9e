// Every text a player reads over a whole campaign names a unit by the name the scenario gives it,
// never by its key ("NTV-10" is Coldmere). Every party acts as a computer player does, the human
// too, and the human also orders an ad about a seat, starts tracking polls and sends a spy; after
// each turn the messages, the pop-ups, the turn summary's lines, the CP usage list and the news
// of every player are read.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/campaign/AdBox.h"
#include "data/campaign/AdCampaign.h"
#include "data/campaign/AdType.h"
#include "data/campaign/Spies.h"
#include "data/events/News.h"
#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/units/HQ.h"
#include "data/units/PartyOnBallot.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "game/GameXml.h"
#include "support/ScenarioSetup.h"
#include "util/Chance.h"
#include "xml/ScenarioData.h"

namespace player_texts {

// The computer player's decisions, which the human takes too, so that seats are targeted, built
// up, researched, barnstormed and funded by a player who reads pop-ups as well.
using Decision = void (TGameXml::*)(TPlayer*);
const Decision kDecisions[] = {
    &TGameXml::aiChooseTheme,     &TGameXml::aiReleaseScandals,        &TGameXml::aiPlaceAds,
    &TGameXml::aiDropIdleAds,     &TGameXml::aiTransferSeatFunds,      &TGameXml::aiSpinNews,
    &TGameXml::aiUpdateWatchlist, &TGameXml::aiScheduleLeader,         &TGameXml::aiRecruitCrusader,
    &TGameXml::aiCreateAd,        &TGameXml::aiStartTargetedDistricts, &TGameXml::aiStartGroundOps,
    &TGameXml::aiStartResearch,   &TGameXml::aiBidForEndorsers,
};

// Texts that show the seat operations and the primaries took place in a campaign, so that the
// check has had them to read.
const std::vector<std::string> kSeatOperationTexts = {
    " targeted!",         "Ground Ops level increased to ", "Ground Ops to level ",  "Creating Targeting (",
    "Starting Polling (", "Research breakthrough for ",      "Started ad production (", "Successful barnstorming",
    " has transferred ",
};
const std::vector<std::string> kPrimaryTexts = {" wins in ", " will occur in "};

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '-'; }

// The units' keys that differ from their names, and the names a player may read, longest first so
// that a name holding a shorter one (or a key: "Tessarine" in "Tessarine Federation") goes whole.
struct UnitWords {
    explicit UnitWords(TPoliticalUnit* root)
    {
        std::vector<TPoliticalUnit*> units;
        root->CollectAllUnits(units);
        std::set<std::string> readable;
        for (const TPoliticalUnit* unit : units) {
            const TPoliticalUnitDescription* description = unit->GetDescription();
            if (!description)
                continue;
            readable.insert(description->name);
            readable.insert(description->GetDisplayName());
            if (unit->name != description->name && unit->name != description->GetDisplayName())
                keys.push_back(unit->name);
        }
        readable.erase(std::string());
        names.assign(readable.begin(), readable.end());
        std::sort(names.begin(), names.end(),
                  [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    }
    // Whether a key stands as a whole word in the text once the names are blanked.
    bool holdsKey(std::string text) const
    {
        for (const std::string& name : names)
            for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1))
                text.replace(at, name.size(), name.size(), ' ');
        for (const std::string& key : keys)
            for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
                const size_t end = at + key.size();
                if ((at == 0 || !isWordChar(text[at - 1])) && (end == text.size() || !isWordChar(text[end])))
                    return true;
            }
        return false;
    }
    std::vector<std::string> keys;
    std::vector<std::string> names;
};

TPartyOnBallot* seatEntry(TPoliticalUnit* seat, const TPlayer* player)
{
    TElectionEvent* election = seat->GetElectionEventForParty(nullptr);
    return election && election->ballot ? election->ballot->GetPartyOnBallot(player->leader->party->id) : nullptr;
}

// The seats the human runs in, in tree order.
std::vector<TPoliticalUnit*> humansSeats(TGameXml& game, const TPlayer* human)
{
    std::vector<TPoliticalUnit*> seats;
    TPoliticalUnit* root = game.getRootUnit();
    for (int i = 0; i < root->GetFundamentalUnitCount(); ++i)
        if (const TPartyOnBallot* entry = seatEntry(root->GetFundamentalUnit(i), human); entry && entry->running)
            seats.push_back(root->GetFundamentalUnit(i));
    return seats;
}

// What the human does at its screens besides the computer's decisions: an ad about its first seat,
// tracking polls in its first seats (the constituency screen) and a spy on a rival.
void actAtTheScreens(TGameXml& game, TPlayer* human, const std::vector<TPoliticalUnit*>& seats, bool firstTurn)
{
    if (firstTurn && !seats.empty() && game.getAdTypes() && game.getAdTypes()->getCount() > 0) {
        std::vector<TPoliticalUnit*> units;
        game.getRootUnit()->CollectAllUnits(units);
        if (TAdCampaign* ad =
                human->GetAdBox()->AddAd(human, game.getAdTypes()->GetAdType(0), 0, units, seats.front(), false))
            ad->issue = game.getIssue(0);
    }
    for (size_t i = 0; i < seats.size() && i < 3; ++i) {
        TPartyOnBallot* entry = seatEntry(seats[i], human);
        if (entry->pollingActive || entry->pollingSetUp || human->GetHQ()->CanSpendCommandPoints(1, false) != 1)
            continue;
        human->GetHQ()->SpendCommandPoints(1, false);
        entry->pollingSetUp = true;
    }
    SpiesBox* spies = human->GetSpies();
    for (int i = 0; spies && spies->getCount() == 0 && i < game.getPlayerCount(); ++i)
        if (game.getPlayer(i) != human && !game.getPlayer(i)->withdrawn)
            spies->AddSpy(game.getPlayer(i));
}

// What every player may read now.
void readTexts(TGameXml& game, std::set<std::string>& texts)
{
    for (int i = 0; i < game.getPlayerCount(); ++i) {
        TPlayer* player = game.getPlayer(i);
        texts.insert(player->turnMessages.begin(), player->turnMessages.end());
        texts.insert(player->messages.begin(), player->messages.end());
        texts.insert(player->summaryTexts.begin(), player->summaryTexts.end());
        StringList usage;
        game.writeCPUsageSummary(player, usage);
        texts.insert(usage.begin(), usage.end());
    }
    std::vector<const TNewsBox*> boxes{game.getOngoingStories()};
    for (int d = 0; d < game.getNewsDayCount(); ++d)
        boxes.push_back(game.getNewsDay(d));
    for (const TNewsBox* box : boxes)
        for (int s = 0; box && s < box->GetCount(); ++s)
            texts.insert(box->GetStory(s)->text);
}

// Plays the scenario to the day after election day; every distinct text read and the unit words.
void playCampaign(const std::string& folder, const std::string& name, const GameSetupChoices& choices,
                  std::set<std::string>& texts, std::unique_ptr<UnitWords>& words)
{
    const std::unique_ptr<TScenarioData> scenario = LoadScenarioForNewGame(folder, name, choices);
    TGameXml game(scenario.get(), false);
    words = std::make_unique<UnitWords>(game.getRootUnit());
    StartRandomAt(20311013);
    game.startGame();
    game.nextPlayer();
    for (int turn = 0; game.getDaysToElection() >= 0 && turn < 400; ++turn) {
        // After the primaries the human may go on with its nominee's campaign.
        TPlayer* human = game.getCurrentPlayer();
        ASSERT_TRUE(human && human->type == 0);
        for (const Decision decision : kDecisions)
            (game.*decision)(human);
        actAtTheScreens(game, human, humansSeats(game, human), turn == 0);
        readTexts(game, texts);
        game.nextPlayer();
        ASSERT_EQ(game.getLastTurnError(), "");
        readTexts(game, texts);
    }
    EXPECT_LT(game.getDaysToElection(), 0);
}

// Plays the campaign, expects no text to name a unit by its key, and returns the texts read.
std::set<std::string> readCampaignExpectingNames(const std::string& folder, const std::string& name,
                                                 const GameSetupChoices& choices)
{
    std::set<std::string> texts;
    std::unique_ptr<UnitWords> words;
    playCampaign(folder, name, choices, texts, words);
    if (!words)
        return texts;
    // Without keys that differ from the names the check would prove nothing.
    EXPECT_FALSE(words->keys.empty());
    std::vector<std::string> keyed;
    std::copy_if(texts.begin(), texts.end(), std::back_inserter(keyed),
                 [&words](const std::string& text) { return words->holdsKey(text); });
    std::string shown;
    for (size_t i = 0; i < keyed.size() && i < 12; ++i)
        shown += "\n  \"" + keyed[i] + "\"";
    EXPECT_TRUE(keyed.empty()) << keyed.size() << " texts name a unit by its key, such as:" << shown;
    return texts;
}

}  // namespace player_texts

// The shipped scenario and the stress scenario, and the small fixture with its primaries, whose
// wins and countdowns name units too. Each campaign is a test of its own, so that the shares of the
// test program spread them over the cores.
struct TextsCampaign {
    const char* name;
    std::string folder;
    GameSetupChoices choices;
    // Texts the campaign must show.
    std::vector<std::string> shown;
};

void PrintTo(const TextsCampaign& campaign, std::ostream* out) { *out << campaign.name; }

class PlayerTexts : public testing::TestWithParam<TextsCampaign> {};

TEST_P(PlayerTexts, ACampaignNamesItsUnitsByNameInEveryText)
{
    const TextsCampaign& c = GetParam();
    const std::set<std::string> texts = player_texts::readCampaignExpectingNames(c.folder, c.name, c.choices);
    for (const std::string& shown : c.shown)
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                                [&shown](const std::string& text) { return text.find(shown) != std::string::npos; }))
            << "no text holds \"" << shown << "\"";
}

TextsCampaign stressCampaign()
{
    GameSetupChoices stress;
    for (int p = 1; p <= 8; ++p)
        stress.partyStatus["sp" + std::to_string(p)] = p == 1 ? "human" : "computer";
    return {"stress", std::string(QUORVANE_TEST_GAME_DIR) + "/scenarios/stress", stress,
            player_texts::kSeatOperationTexts};
}

TextsCampaign miniCampaign()
{
    GameSetupChoices mini;
    mini.partyStatus = {{"pa", "computer"}, {"pb", "human"}, {"pc", "computer"}};
    mini.primariesOn = true;
    return {"mini", std::string(QUORVANE_TEST_GAME_DIR) + "/scenarios/mini", mini, player_texts::kPrimaryTexts};
}

INSTANTIATE_TEST_SUITE_P(Scenarios, PlayerTexts,
                         testing::Values(TextsCampaign{"tessarine",
                                                       std::string(QUORVANE_GAME_DIR) + "/scenarios/tessarine",
                                                       GameSetupChoices{}, player_texts::kSeatOperationTexts},
                                         stressCampaign(), miniCampaign()),
                         [](const testing::TestParamInfo<TextsCampaign>& info) { return std::string(info.param.name); });
