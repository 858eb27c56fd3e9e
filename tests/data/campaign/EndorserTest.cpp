/*
 * Builds four endorsers over one issue and checks their construction totals, seat lookups and
 * status texts, and which of them are available or active on the current date. It also checks the
 * offer box's pool of five points, and that endorsers and offers save to lines that load back
 * unchanged. EndorserWorld fixes the game date at 100, so start dates of 0, 100 and 101 fall
 * before, on and after it.
 */
#include <gtest/gtest.h>

#include "data/campaign/Endorser.h"
#include "data/campaign/EndorserOfferBox.h"
#include "data/campaign/EndorsersBox.h"
#include "data/Leader.h"
#include "data/units/PoliticalUnitDescription.h"
#include "support/CampaignFixture.h"
#include "util/LineRecord.h"

namespace {
// Each endorser covers north, n1 and n2 with momentum 1, 10 footsoldiers and a chance of 50 per
// unit, and lists their keys as NTH, N1 and N2. The 5000 comes back as monetaryBonus.
std::unique_ptr<TEndorser> makeEndorser(CampaignWorld& world, const std::string& id, bool wholeNation,
                                        TDateTime start)
{
    TNumberList<int> momentum, footsoldiers, chance;
    for (TPoliticalUnit* unit : {world.north, world.n1, world.n2}) {
        momentum.Add(1, unit);
        footsoldiers.Add(10, unit);
        chance.Add(50, unit);
    }
    auto endorser = std::make_unique<TEndorser>(id, world.econ, 2, 5000, "The " + id, false, 0.0, 7, "text",
                                                wholeNation, std::vector<std::string>{"NTH", "N1", "N2"}, momentum,
                                                footsoldiers, chance);
    endorser->startDate = start;
    return endorser;
}

struct EndorserWorld : CampaignWorld {
    EndorserWorld()
    {
        // This is the date that availability and activity are checked against below.
        game.currentDate = 100;
        std::vector<std::unique_ptr<TEndorser>> list;
        // The order gives the indexes: 0 union, 1 press (whole nation), 2 later, 3 today.
        list.push_back(makeEndorser(*this, "union", false, 0));
        list.push_back(makeEndorser(*this, "press", true, 0));
        list.push_back(makeEndorser(*this, "later", false, 101));
        list.push_back(makeEndorser(*this, "today", false, 100));
        box = std::make_unique<TEndorsersBox>(std::move(list), &game);
    }
    std::unique_ptr<TEndorsersBox> box;
};
}  // namespace

TEST(EndorserTest, ConstructionSumsFootsoldiersAndStatusTexts)
{
    EndorserWorld world;
    TEndorser* endorser = world.box->GetEndorser(0);
    // Ten footsoldiers on each of three units sum to 30.
    EXPECT_EQ(endorser->totalFootsoldiers, 30);
    EXPECT_TRUE(endorser->HasUnit("N1"));
    // Keys are matched exactly as written, so "n1" does not match "N1".
    EXPECT_FALSE(endorser->AffectsUnit("n1"));
    // Seats are kept by key; texts show the display name.
    world.n1->GetDescription()->name = "North One";
    world.n1->GetDescription()->shortName = "N. One";
    EXPECT_FALSE(endorser->AffectsUnit("North One"));
    // Index 1 is N1, shown by its short name; an index past the three units gives an empty text.
    EXPECT_EQ(endorser->GetAffectedUnitDisplayName(1, world.nation.get()), "N. One");
    EXPECT_EQ(endorser->GetAffectedUnitDisplayName(5, world.nation.get()), "");
    endorser->SetStatus(TEndorser::kLeaning, world.pb);
    // Leaning toward a player does not count as having endorsed.
    EXPECT_FALSE(endorser->HasEndorsed());
    endorser->SetStatus(TEndorser::kEndorsed, world.pa);
    EXPECT_EQ(endorser->endorsedPlayer, world.pa);
    EXPECT_EQ(TEndorser::GetStatusText(3), "endorsed");
    // A status outside the known range reads "error".
    EXPECT_EQ(TEndorser::GetStatusText(7), "error");
    EXPECT_EQ(endorser->IndexOfParty(world.a), -1);
    endorser->AddOffer(std::make_unique<TEndorsementOffer>(world.a, endorser, TNumberList<int>(), 2));
    // Offers are found by their leader; a leader who made no offer gives -1.
    EXPECT_EQ(endorser->IndexOfOffer(world.a), 0);
    EXPECT_EQ(endorser->IndexOfOffer(world.b), -1);
}

TEST(EndorserTest, AvailabilityLeavesOutWholeNationAndNotYetStarted)
{
    EndorserWorld world;
    TEndorsersBox::IndexedEndorsers available;
    // For N1, press is left out as a whole-nation endorser and later as not yet started. Today,
    // whose start equals the date, stays in at index 3.
    world.box->GetAvailableEndorsers("N1", &available);
    ASSERT_EQ(available.size(), 2u);
    EXPECT_EQ(available[0].second->id, "union");
    EXPECT_EQ(available[1].first, 3);
    // A null output list is accepted.
    world.box->GetAvailableEndorsers("N1", nullptr);
    TEndorsersBox::IndexedEndorsers active;
    world.box->GetActiveEndorsers(active);
    EXPECT_EQ(active.size(), 3u);  // the whole-nation one is active, the later one not
    EXPECT_EQ(world.box->FindEndorser("press"), world.box->GetEndorser(1));
    EXPECT_EQ(world.box->FindEndorser("nobody"), nullptr);
}

TEST(EndorserOfferBoxTest, PoolOfFiveOffers)
{
    EndorserWorld world;
    // The offer box starts with a pool of five points shared by all endorsers.
    EndorserOfferBox offers(world.box->GetAll());
    TEndorser* union_ = world.box->GetEndorser(0);
    TEndorser* press = world.box->GetEndorser(1);
    offers.ChangeOffer(press, false, 7);  // nothing to take back
    EXPECT_EQ(offers.pool, 5);
    for (int i = 0; i < 5; ++i)
        offers.ChangeOffer(union_, true, 7);
    EXPECT_EQ(offers.pool, 0);
    offers.ChangeOffer(press, true, 7);  // empty pool
    EXPECT_EQ(offers.GetInfluenceOffers(press), 0);
    EXPECT_EQ(offers.GetSupportPoints(union_), 35);
    // Taking one offer back returns it to the pool: union keeps 4 offers worth 28 points.
    offers.ChangeOffer(union_, false, 7);
    EXPECT_EQ(offers.pool, 1);
    EXPECT_EQ(offers.GetInfluenceOffers(union_), 4);
    EXPECT_EQ(offers.GetSupportPoints(union_), 28);
    // Stepping down from zero stays at zero, and two steps up give 2.
    offers.StepOffers(press, false);
    EXPECT_EQ(offers.GetOffers(press), 0);
    offers.StepOffers(press, true);
    offers.StepOffers(press, true);
    EXPECT_EQ(offers.GetOffers(press), 2);
}

TEST(EndorserTest, RecordsRoundTrip)
{
    EndorserWorld world;
    TEndorser* endorser = world.box->GetEndorser(0);
    endorser->SetStatus(TEndorser::kEndorsed, world.pb);
    TNumberList<int> perLeader;
    perLeader.Add(2, world.a);
    endorser->AddOffer(std::make_unique<TEndorsementOffer>(world.a, endorser, perLeader, 3));
    // A default-built offer is saved next to the filled one.
    endorser->AddOffer(std::make_unique<TEndorsementOffer>());
    // A null issue must be saved and loaded back as null.
    world.box->GetEndorser(1)->issue = nullptr;
    StringList lines;
    world.box->Save(lines);

    TEndorsersBox loaded;
    // Load takes the game's parties and the game, and resolves the player, issue, leaders and
    // units named in the lines.
    EXPECT_EQ(loaded.Load(lines, 0, world.game.getParties(), &world.game), static_cast<int>(lines.size()));
    const TEndorser* back = loaded.GetEndorser(0);
    EXPECT_EQ(back->endorsedPlayer, world.pb);
    EXPECT_EQ(back->issue, world.econ);
    EXPECT_EQ(back->GetOffer(0)->leader, world.a);
    EXPECT_EQ(back->GetOffer(0)->offersPerLeader.GetTag(0), world.a);
    EXPECT_EQ(back->momentum.GetTag(1), world.n1);
    EXPECT_EQ(back->monetaryBonus, 5000);
    EXPECT_EQ(loaded.GetEndorser(1)->issue, nullptr);
    EXPECT_EQ(loaded.GetEndorser(2)->startDate, 101);
    StringList again;
    loaded.Save(again);
    EXPECT_EQ(again, lines);

    EndorserOfferBox offers(world.box->GetAll());
    // One change draws a point from the pool, leaving 4, while SetOffers sets 6 without touching
    // the pool.
    offers.ChangeOffer(world.box->GetEndorser(3), true, 4);
    offers.SetOffers(world.box->GetEndorser(2), 6);
    StringList offerLines;
    offers.Save(offerLines);
    EndorserOfferBox offersBack;
    // The offers load against the loaded box, so their entries refer to that box's endorsers.
    offersBack.Load(offerLines, 0, &loaded);
    EXPECT_EQ(offersBack.pool, 4);
    EXPECT_EQ(offersBack.GetSupportPoints(loaded.GetEndorser(3)), 4);
    EXPECT_EQ(offersBack.GetOffers(loaded.GetEndorser(2)), 6);
    StringList offerAgain;
    offersBack.Save(offerAgain);
    EXPECT_EQ(offerAgain, offerLines);
}
