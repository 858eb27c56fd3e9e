/*
 * Tests TRelations, the table a candidate keeps about every player. It covers relation scores and
 * their text bands; coalition membership, status and result; willingness; non-aggression pact
 * timers; transfers and offers; the removal of a player; and the line-based save and load.
 * RelationsFixture gives alpha's candidate relations over the three players of a FakeGame, with
 * beta and gamma as the other candidates. The tests reach entries through each candidate's owning
 * player and also check the values read for a player without an entry.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "data/Leader.h"
#include "data/Offer.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/Relations.h"
#include "support/FakeGame.h"
#include "support/TestSupport.h"
#include "util/Errors.h"

namespace {

// Alpha's candidate owns the relations under test; Beta and Gamma are its rivals.
struct RelationsFixture : ::testing::Test {
    RelationsFixture()
    {
        // The relations are made after all three candidates exist, so they hold an entry for each
        // player, alpha's own included.
        alpha = game.AddCandidate(game.AddParty("alpha", "Alpha"), "ames", "Ames");
        beta = game.AddCandidate(game.AddParty("beta", "Beta"), "bolt", "Bolt");
        gamma = game.AddCandidate(game.AddParty("gamma", "Gamma"), "cole", "Cole");
        alpha->relations = new TRelations(alpha, allPlayers());
    }

    std::vector<TPlayer*> allPlayers() const
    {
        std::vector<TPlayer*> players;
        for (const auto& player : game.players)
            players.push_back(player.get());
        return players;
    }
    TRelations& relations() { return *alpha->relations; }
    // A(), B() and G() are the players owning the three candidates. Scores, coalitions and
    // willingness are keyed by player; pacts, transfers and offers by leader.
    TPlayer* A() const { return alpha->owner; }
    TPlayer* B() const { return beta->owner; }
    TPlayer* G() const { return gamma->owner; }
    // Makes a heap-allocated offer from one leader to another with an empty number list and the
    // given requested value; the tests hand each offer to AddOffer.
    TOffer* offer(TLeader* from, TLeader* to, int requested = 0)
    {
        return new TOffer(from, to, {}, requested, false, false, false, false, true, false, false, false);
    }

    FakeGame game;
    TLeader* alpha = nullptr;
    TLeader* beta = nullptr;
    TLeader* gamma = nullptr;
};

}  // namespace

TEST(Relations, TextBands)
{
    struct Case {
        int score;
        const char* text;
    };
    // The bands are: 12 and below Very Bad, 13 to 37 Bad, 38 to 62 Normal, 63 to 87 Good, and 88
    // and above Very Good. Values outside 1 to 100 still fall in the end bands.
    const Case cases[] = {{-5, "Very Bad"}, {12, "Very Bad"}, {13, "Bad"},  {37, "Bad"},        {38, "Normal"},
                          {62, "Normal"},  {63, "Good"},     {87, "Good"}, {88, "Very Good"}, {130, "Very Good"}};
    for (const Case& c : cases)
        EXPECT_EQ(TRelations::GetRelationText(c.score), c.text) << c.score;
}

TEST(Relations, WordsDrawAnewFromTheirBand)
{
    struct Case {
        const char* word;
        int draw;
        int score;
    };
    // Words match in any case and yield their band's base plus the scripted draw. For example,
    // NORMAL with draw 24 gives 38 + 24 = 62, bad with 24 gives 13 + 24 = 37, and Very Bad starts
    // from 0.
    const Case cases[] = {{"normal", 0, 38},    {"NORMAL", 24, 62}, {"VERY GOOD", 12, 100}, {"very good", 0, 88},
                          {"Very Bad", 0, 0},   {"VERY BAD", 12, 12}, {"bad", 24, 37},      {"Good", 0, 63}};
    for (const Case& c : cases) {
        ScriptedRandom random({c.draw});
        EXPECT_EQ(TRelations::ParseRelationText(c.word), c.score) << c.word << " " << c.draw;
        // Exactly one random draw is used per recognised word.
        EXPECT_EQ(random.Draws(), 1);
    }

    ScriptedRandom random({3, 7});
    EXPECT_EQ(TRelations::ParseRelationText("good"), 66);
    EXPECT_EQ(TRelations::ParseRelationText("good"), 70);
    // Inexact words, spaced or run together, and the empty word give -1 and use no draw, as the
    // total of two draws shows.
    for (const char* word : {"excellent", "VERYGOOD", " good", ""})
        EXPECT_EQ(TRelations::ParseRelationText(word), -1) << word;
    EXPECT_EQ(random.Draws(), 2);
}

TEST_F(RelationsFixture, NewRelationsHaveAnEntryPerPlayer)
{
    for (TPlayer* player : allPlayers()) {
        // Every player starts at 50, outside any coalition, with status and result 0, and willing.
        // There are no transfers or offers yet.
        EXPECT_EQ(relations().GetRelation(player), 50);
        EXPECT_FALSE(relations().IsInCoalitionWith(player));
        EXPECT_EQ(relations().GetCoalitionStatus(player), 0);
        EXPECT_EQ(relations().GetCoalitionResult(player), 0);
        EXPECT_TRUE(relations().GetWillingness(player));
    }
    EXPECT_EQ(relations().GetTransfers(), nullptr);
    EXPECT_EQ(relations().getOfferCount(), 0);
    EXPECT_EQ(relations().getOwner(), alpha);
}

TEST_F(RelationsFixture, ScoresAreStoredUnclampedAndReadWithin1To100)
{
    // Scores are kept as set and clamped only when read: 130 reads 100, 110 still reads 100, and a
    // second -20 gives 90. Below, -5 reads 1 and -5 + 10 = 5 reads 5.
    relations().SetRelation(B(), 130);
    EXPECT_EQ(relations().GetRelation(B()), 100);
    relations().AddToRelation(B(), -20);  // stored 110
    EXPECT_EQ(relations().GetRelation(B()), 100);
    relations().AddToRelation(B(), -20);
    EXPECT_EQ(relations().GetRelation(B()), 90);
    relations().SetRelation(G(), -5);
    EXPECT_EQ(relations().GetRelation(G()), 1);
    relations().AddToRelation(G(), 10);
    EXPECT_EQ(relations().GetRelation(G()), 5);

    // A player without an entry: relation 1, willing, no coalition, and setters change nothing.
    TLeader* stranger = game.AddCandidate(nullptr, "dunn");
    TPlayer* D = stranger->owner;
    relations().SetRelation(D, 80);
    relations().SetWillingness(D, false);
    relations().SetCoalition(D, true);
    EXPECT_EQ(relations().GetRelation(D), 1);
    EXPECT_TRUE(relations().GetWillingness(D));
    EXPECT_FALSE(relations().IsInCoalitionWith(D));
    EXPECT_EQ(relations().GetCoalitionStatus(D), 0);
    EXPECT_EQ(relations().GetRelation(nullptr), 1);
}

TEST_F(RelationsFixture, CoalitionPartnersAndTheirText)
{
    // With no partners the text is just the owner's party name. With partners it lists every
    // member in player order, whatever order they joined in.
    EXPECT_EQ(relations().GetCoalitionPartnersText(), "Alpha");
    EXPECT_FALSE(relations().HasCoalition());
    relations().SetCoalition(G(), true);
    relations().SetCoalition(B(), true);
    EXPECT_TRUE(relations().HasCoalition());
    EXPECT_EQ(relations().GetCoalitionText(B()), "Coalition");
    EXPECT_EQ(relations().GetCoalitionText(A()), "");
    EXPECT_EQ(relations().GetCoalitionPartnersText(), "Alpha + Beta + Gamma Coalition");
    std::vector<TPlayer*> partners = {A()};
    // GetCoalitionPartners appends B and G, in player order, after the A already in the vector.
    relations().GetCoalitionPartners(partners);
    EXPECT_EQ(partners, (std::vector<TPlayer*>{A(), B(), G()}));

    relations().SetWillingness(B(), false);
    EXPECT_FALSE(relations().GetWillingness(B()));
    relations().SetCoalitionResult(B(), 2);
    EXPECT_EQ(relations().GetCoalitionResult(B()), 2);
}

TEST_F(RelationsFixture, CoalitionStatusTexts)
{
    // The recorder collects internal error reports so their count and text can be checked.
    InternalErrorRecorder errors;
    relations().SetCoalitionStatus(B(), 1);
    relations().SetCoalitionStatus(G(), -1);
    EXPECT_EQ(relations().GetCoalitionStatusText(B()), "Offering ...");
    EXPECT_EQ(relations().GetCoalitionStatusText(G()), "Withdrawing ...");
    EXPECT_EQ(relations().GetCoalitionStatusText(A()), "");
    EXPECT_TRUE(relations().IsOfferingCoalition());
    EXPECT_EQ(errors.Count(), 0u);

    // Status 2 is not a known status: the text is empty, it no longer counts as offering, and one
    // internal error is reported.
    relations().SetCoalitionStatus(B(), 2);
    EXPECT_FALSE(relations().IsOfferingCoalition());
    EXPECT_EQ(relations().GetCoalitionStatusText(B()), "");
    ASSERT_EQ(errors.Count(), 1u);
    EXPECT_EQ(errors.Reports()[0].caption, "error in Player::getChangeInCoalition_AS ()");
    EXPECT_EQ(errors.Reports()[0].text, "No such status");
}

TEST_F(RelationsFixture, PactRestartResetsTheTimer)
{
    EXPECT_EQ(relations().GetPactText(beta), "");
    // StartPactTimer returns the timer's index. Starting beta's pact again restarts the same timer
    // at 20 turns instead of adding a second one.
    EXPECT_EQ(relations().StartPactTimer(beta), 0);
    relations().CountDownPacts();
    EXPECT_EQ(relations().GetPactText(beta), "NA (19 Turns)");
    EXPECT_EQ(relations().StartPactTimer(beta), 0);
    EXPECT_EQ(relations().getPactTimerCount(), 1);
    EXPECT_EQ(relations().GetPactTimer(beta)->turnsLeft, 20);
    EXPECT_EQ(relations().FindPactTimer(gamma), -1);
    EXPECT_EQ(relations().GetPactTimer(gamma), nullptr);
    relations().RemovePactTimer(beta);
    EXPECT_EQ(relations().getPactTimerCount(), 0);
}

TEST_F(RelationsFixture, PactsEndingTogetherBothExpireAndTheNextCountsOnce)
{
    // The pacts of beta and gamma both reach zero on the twentieth countdown and expire together.
    // alpha's pact, started after 15 countdowns, has had 5 more and shows 20 - 5 = 15. Each expiry
    // leaves a message in the order the pacts were started.
    relations().StartPactTimer(beta);
    relations().StartPactTimer(gamma);
    for (int turn = 0; turn < 15; ++turn)
        relations().CountDownPacts();
    relations().StartPactTimer(alpha);  // a later third pact: 20 turns
    for (int turn = 0; turn < 5; ++turn)
        relations().CountDownPacts();

    EXPECT_EQ(relations().getPactTimerCount(), 1);
    EXPECT_EQ(relations().GetPactText(alpha), "NA (15 Turns)");
    ASSERT_EQ(A()->GetMessageCount(), 2);
    EXPECT_EQ(A()->GetMessage(0), "Non-Aggression Pact with Bolt has expired.");
    EXPECT_EQ(A()->GetMessage(1), "Non-Aggression Pact with Cole has expired.");
}

TEST_F(RelationsFixture, ExpiryMessageReachesOnlyAHumanOwner)
{
    // With type 1 the owner's player refuses messages, so the expiry message is lost while the
    // pact still ends; back at type 0, messages are accepted again.
    A()->type = 1;
    relations().StartPactTimer(beta);
    for (int turn = 0; turn < 20; ++turn)
        relations().CountDownPacts();
    EXPECT_EQ(relations().getPactTimerCount(), 0);
    EXPECT_EQ(A()->GetMessageCount(), 0);
    EXPECT_EQ(A()->AddMessage("x"), -1);
    A()->type = 0;
    EXPECT_EQ(A()->AddMessage("x"), 0);
}

TEST_F(RelationsFixture, Transfers)
{
    EXPECT_EQ(relations().GetTransfer(beta), 0);
    // With no leader given, GetTransfer gives the sum over all entries, 0 so far.
    EXPECT_EQ(relations().GetTransfer(), 0);
    StringList lines;
    relations().Save(lines);
    EXPECT_EQ(lines[3 * 7 + 1], "NULL");  // three tables of 3 entries, no pacts, then the transfers

    // AddTransfer returns the entry's index and adds to an existing entry: alpha gets 10 + 3 = 13
    // at index 0 and beta 5 at index 1, a total of 18.
    EXPECT_EQ(relations().AddTransfer(alpha, 10), 0);
    EXPECT_EQ(relations().AddTransfer(beta, 5), 1);
    EXPECT_EQ(relations().AddTransfer(alpha, 3), 0);
    EXPECT_EQ(relations().GetTransfer(alpha), 13);
    EXPECT_EQ(relations().GetTransfer(gamma), 0);
    EXPECT_EQ(relations().GetTransfer(), 18);
    ASSERT_NE(relations().GetTransfers(), nullptr);
    EXPECT_EQ(relations().GetTransfers()->Count(), 2);
}

TEST_F(RelationsFixture, RemovePlayerClearsEverythingAboutIt)
{
    relations().SetRelation(B(), 70);
    relations().SetCoalition(B(), true);
    relations().SetCoalitionStatus(B(), 1);
    relations().SetCoalitionResult(B(), 3);
    relations().SetWillingness(B(), false);
    relations().StartPactTimer(beta);
    relations().StartPactTimer(gamma);
    relations().AddTransfer(alpha, 4);
    relations().AddTransfer(beta, 6);
    // There are three offers, from alpha to beta, alpha to gamma and beta to alpha; only the one
    // that does not involve beta should remain.
    relations().AddOffer(offer(alpha, beta, 1));
    TOffer* kept = offer(alpha, gamma, 2);
    relations().AddOffer(kept);
    relations().AddOffer(offer(beta, alpha, 3));

    relations().RemovePlayer(B());

    // Every table forgets B. Relation, coalition, willingness and result read as for a player
    // without an entry, its pact and its transfer go, and the coalition and offering flags clear.
    EXPECT_EQ(relations().GetRelation(B()), 1);
    EXPECT_FALSE(relations().IsInCoalitionWith(B()));
    EXPECT_FALSE(relations().HasCoalition());
    EXPECT_FALSE(relations().IsOfferingCoalition());
    EXPECT_EQ(relations().GetCoalitionResult(B()), 0);
    EXPECT_TRUE(relations().GetWillingness(B()));
    EXPECT_EQ(relations().getPactTimerCount(), 1);
    EXPECT_EQ(relations().FindPactTimer(gamma), 0);
    EXPECT_EQ(relations().GetTransfers()->Count(), 1);
    EXPECT_EQ(relations().GetTransfer(), 4);
    ASSERT_EQ(relations().getOfferCount(), 1);
    EXPECT_EQ(relations().GetOffer(0), kept);

    // The player leaves the game for good; saving and loading must not touch it (the sanitizers
    // catch a read of the freed player).
    TParty* betaParty = beta->party;
    betaParty->leaders.clear();
    game.players.erase(std::find_if(game.players.begin(), game.players.end(),
                                    [this](const auto& player) { return player.get() == B(); }));
    beta = nullptr;
    StringList lines;
    relations().Save(lines);
    // No line names bolt, and the record still loads in full and saves back unchanged.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "bolt"), 0);
    TRelations loaded(alpha);
    EXPECT_EQ(loaded.Load(lines, 0, &game.parties, alpha), static_cast<int>(lines.size()));
    StringList again;
    loaded.Save(again);
    EXPECT_EQ(again, lines);
}

TEST_F(RelationsFixture, SaveLoadSaveGivesTheSameText)
{
    relations().SetRelation(B(), 130);
    relations().SetRelation(G(), 20);
    relations().SetCoalition(G(), true);
    relations().SetCoalitionStatus(B(), -1);
    relations().SetCoalitionResult(G(), 1);
    relations().SetWillingness(B(), false);
    relations().StartPactTimer(gamma);
    relations().CountDownPacts();
    relations().AddTransfer(alpha, 7);
    TNumberList<int> pips;
    pips.Add(2, alpha);
    relations().AddOffer(new TOffer(alpha, beta, pips, 1, true, false, false, false, false, false, true, false));

    // The leading line shows that Save appends and that Load starts at the index it is given.
    StringList lines = {"before"};
    relations().Save(lines);
    // Each table is a count followed by value and key pairs in player order, with the relation of
    // 130 stored unclamped. Pact timers write the key before the turns left, and the offer is
    // written as its fields in sequence.
    const StringList expected = {
        "before",
        "3", "0", "ames", "0", "bolt", "1", "cole",     // coalition
        "3", "0", "ames", "-1", "bolt", "0", "cole",    // coalition status
        "3", "0", "ames", "0", "bolt", "1", "cole",     // coalition result
        "1", "cole", "19",                              // pact timers
        "1", "7", "ames",                               // transfers
        "3", "50", "ames", "130", "bolt", "20", "cole", // relation
        "3", "1", "ames", "0", "bolt", "1", "cole",     // willingness
        "1",                                            // offers
        "ames", "bolt", "1", "0", "1", "2", "ames", "1", "1", "0", "0", "0", "0", "1", "0", "0",
    };
    EXPECT_EQ(lines, expected);

    // Loading into relations with no owner takes alpha as the owner and reads from index 1 to the
    // very end.
    TRelations loaded(nullptr);
    EXPECT_EQ(loaded.Load(lines, 1, &game.parties, alpha), static_cast<int>(lines.size()));
    EXPECT_EQ(loaded.getOwner(), alpha);
    EXPECT_EQ(loaded.GetRelation(B()), 100);
    EXPECT_TRUE(loaded.IsInCoalitionWith(G()));
    EXPECT_EQ(loaded.GetCoalitionStatus(B()), -1);
    EXPECT_FALSE(loaded.GetWillingness(B()));
    EXPECT_EQ(loaded.GetPactText(gamma), "NA (19 Turns)");
    EXPECT_EQ(loaded.GetTransfer(alpha), 7);
    ASSERT_EQ(loaded.getOfferCount(), 1);
    EXPECT_EQ(loaded.GetOffer(0)->to, beta);
    StringList again = {"before"};
    loaded.Save(again);
    EXPECT_EQ(again, lines);

    // A key that names nobody leaves the entry keyless; it is written back as "NULL".
    StringList renamed = lines;
    std::replace(renamed.begin(), renamed.end(), std::string("bolt"), std::string("nobody"));
    TRelations keyless(alpha);
    keyless.Load(renamed, 1, &game.parties, alpha);
    // The renamed entries read as absent: a relation of 1 and an offer to nobody.
    EXPECT_EQ(keyless.GetRelation(B()), 1);
    EXPECT_EQ(keyless.GetOffer(0)->to, nullptr);
    StringList written = {"before"};
    keyless.Save(written);
    StringList nulled = lines;
    std::replace(nulled.begin(), nulled.end(), std::string("bolt"), std::string("NULL"));
    EXPECT_EQ(written, nulled);
}

TEST_F(RelationsFixture, DamagedRecordIsRefusedAndLeavesTheRelations)
{
    const StringList empty3 = {"0", "0", "0", "0"};
    auto record = [&](StringList tail) {
        StringList lines = empty3;  // coalition, status, result, pact timers
        lines.insert(lines.end(), tail.begin(), tail.end());
        return lines;
    };
    // NULL in place of a transfer count stands for no transfers, as in the empty save above.
    const StringList cases[] = {
        record({"NULL", "0", "0", "-1"}),               // negative offer count
        record({"-2", "0", "0", "0"}),                  // negative transfer count
        record({"NULL", "5", "50", "ames", "0", "0"}),  // count beyond the lines left
        record({"NULL", "1", "fifty", "ames", "0", "0"}),  // a word where a number stands
        record({"NULL", "0", "0", "1", "ames"}),        // an offer cut short
        record({"NULL", "0"}),                          // cut short
    };
    // B is set to 77 before each case. After the refused load it still reads 77 and the owner is
    // unchanged, so a failed load leaves the relations as they were.
    for (const StringList& lines : cases) {
        relations().SetRelation(B(), 77);
        EXPECT_THROW(relations().Load(lines, 0, &game.parties, alpha), RecordError);
        EXPECT_EQ(relations().GetRelation(B()), 77);
        EXPECT_EQ(relations().getOwner(), alpha);
    }
}
