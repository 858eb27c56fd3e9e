/*
 * Checks how the game turns each political unit's election entries into election events, using a
 * small fixture of one nation, two regions and several seats. The setup choices, whether primaries
 * are on and each party's status, decide which contests are kept. The general election's ballot
 * covers every party in the game, while primaries and caucuses are read only with primaries on and
 * only for parties in the game. Units above the seats never read their own elections and instead
 * gather one per seat rule and party from their children. Broken entries are refused with the file
 * name and the element path, built from the path constants below.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "game/MiniGame.h"
#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/Seats.h"
#include "game/GameXml.h"
#include "xml/ScenarioData.h"
#include "util/Dates.h"

namespace {

// Party ids missing from the status map keep the fixture's default. With no map, pc stays out of
// the game, as the debates tests show.
GameSetupChoices setup(bool primariesOn, std::map<std::string, std::string> partyStatus = {})
{
    GameSetupChoices choices;
    choices.primariesOn = primariesOn;
    choices.partyStatus = std::move(partyStatus);
    return choices;
}

// Refusal paths nest each child unit under its parent's political_units element, identified by id.
const std::string kNation = "political_units/political_unit[id=u-nat]";
const std::string kNorth = kNation + "/political_units/political_unit[id=u-north]";
const std::string kSouth = kNation + "/political_units/political_unit[id=u-south]";
const std::string kSeat1 = kNorth + "/political_units/political_unit[id=w-1]";
const std::string kSeat1Election = kSeat1 + "/election_events/election";

// The first general-election ballot entry of the fixture (Ashford's Alpha Party).
const std::string kAlphaEntry =
    "<party id=\"pa\" candidate=\"Seat Candidate A\" strength=\"3\" incumbent=\"true\" incumbent_party=\"true\" "
    "highscore_bonus=\"1.5\"/>";
// Beta's entry gives only an id and a candidate. The tests read it for the defaults and replace it
// whole to try other attributes.
const std::string kBetaEntry = "<party id=\"pb\" candidate=\"Seat Candidate B\"/>";
// This is the whole general election of seat w-3. Removing it leaves that seat with none, which is
// refused.
const std::string kCindervaleElection = "<election><type>GENERAL</type><ballot>" + kAlphaEntry + kBetaEntry +
                                        "<party id=\"pc\" candidate=\"Seat Candidate C\"/></ballot><seat><type>FPP</"
                                        "type><number>1</number></seat></election>";

// A missing unit is recorded as a test failure naming the key, and the null is still returned.
TPoliticalUnit* unitOf(const MiniGame& mini, const std::string& key)
{
    TPoliticalUnit* unit = mini.game->getRootUnit()->FindUnitByName(key);
    EXPECT_NE(unit, nullptr) << key;
    return unit;
}

// Elections are counted per unit in the order the unit holds them: the general election first,
// then primaries and caucuses.
TElectionEvent* electionOf(const MiniGame& mini, const std::string& unit, int i)
{
    TElectionEvent* election = unitOf(mini, unit)->GetElectionEvent(i);
    EXPECT_NE(election, nullptr) << unit << " " << i;
    return election;
}

}  // namespace

TEST(GameElections, GeneralElectionListsEveryPartyOnOrOffTheBallot)
{
    // Three parties take part; Ashford's ballot names two of them.
    const MiniGame mini({}, setup(false, {{"pc", "computer"}}));
    TPoliticalUnit* seat = unitOf(mini, "w-1");
    // Primaries are off: only the general election is kept.
    ASSERT_EQ(seat->GetElectionEventCount(), 1);
    const TElectionEvent* general = seat->GetElectionEvent(0);
    EXPECT_EQ(general->type, 0);
    // A general election belongs to no party. That is why GetElectionEventForParty(nullptr) finds
    // it below.
    EXPECT_EQ(general->party, nullptr);
    EXPECT_EQ(general->unit, seat);
    EXPECT_EQ(general->closed, 0);
    EXPECT_FALSE(general->offYear);
    // There is no date of its own; the general election takes the game's election date.
    EXPECT_DOUBLE_EQ(general->date, mini.game->dates.election);
    EXPECT_EQ(general->seats->method, TSeats::kFirstPastThePost);
    EXPECT_EQ(general->seats->numberOfSeats, 1);
    EXPECT_DOUBLE_EQ(general->seats->cutOff, 0.0);
    EXPECT_EQ(seat->GetElectionEventForParty(nullptr), general);

    // Alpha and Beta come first in file order. The party the ballot leaves out is appended after
    // them.
    ASSERT_EQ(general->ballot->GetCount(), 3);
    const TPartyOnBallot* alpha = general->ballot->GetPartyOnBallotAt(0);
    EXPECT_EQ(alpha->party->id, "pa");
    EXPECT_TRUE(alpha->running);
    EXPECT_EQ(alpha->candidateName, "Seat Candidate A");
    EXPECT_EQ(alpha->strength, 3);
    // The entry has no fundraising attribute, so it defaults to 1, while the added party gets 0.
    EXPECT_EQ(alpha->fundraising, 1);
    EXPECT_TRUE(alpha->incumbent);
    EXPECT_TRUE(alpha->incumbentParty);
    EXPECT_DOUBLE_EQ(alpha->highscoreBonus, 1.5);
    const TPartyOnBallot* beta = general->ballot->GetPartyOnBallotAt(1);
    EXPECT_EQ(beta->party->id, "pb");
    EXPECT_TRUE(beta->running);
    EXPECT_EQ(beta->candidateName, "Seat Candidate B");
    EXPECT_EQ(beta->strength, 1);
    EXPECT_FALSE(beta->incumbent);
    const TPartyOnBallot* gamma = general->ballot->GetPartyOnBallotAt(2);
    EXPECT_EQ(gamma->party->id, "pc");
    // A party added for being absent from the ballot is not running and has no candidate.
    EXPECT_FALSE(gamma->running);
    EXPECT_EQ(gamma->strength, 0);
    EXPECT_EQ(gamma->fundraising, 0);
    EXPECT_EQ(gamma->candidateName, "");

    // w-2's election has off_year="true". The next test shows that only this exact lower-case word
    // sets the flag.
    EXPECT_TRUE(electionOf(mini, "w-2", 0)->offYear);
}

TEST(GameElections, BareBallotPartyTakesTheDefaults)
{
    const MiniGame mini({{"political_units.xml", {{kAlphaEntry, "<party id=\"pa\"/>"}}}});
    const TPartyOnBallot* alpha = electionOf(mini, "w-1", 0)->ballot->GetPartyOnBallotAt(0);
    EXPECT_TRUE(alpha->running);
    EXPECT_EQ(alpha->candidateName, "unknown");
    EXPECT_EQ(alpha->strength, 1);
    EXPECT_EQ(alpha->fundraising, 1);
    EXPECT_DOUBLE_EQ(alpha->funds, 0.0);
    EXPECT_FALSE(alpha->incumbent);
    EXPECT_FALSE(alpha->incumbentParty);
    EXPECT_EQ(alpha->position, "");
    EXPECT_DOUBLE_EQ(alpha->highscoreBonus, 0.0);
}

TEST(GameElections, FlagsAreExactWhileTypeWordsIgnoreCase)
{
    // The flag attributes are given in other cases, and so are the type words. Beta gets a
    // fundraising figure, funds with a decimal comma, and a position.
    const MiniGame mini({{"political_units.xml",
                          {{"incumbent=\"true\" incumbent_party=\"true\"", "incumbent=\"True\" incumbent_party=\"TRUE\""},
                           {"<type>GENERAL</type>", "<type>general</type>"},
                           {"<type>FPP</type>", "<type>fpp</type>"},
                           {"off_year=\"true\"", "off_year=\"True\""},
                           {kBetaEntry, "<party id=\"pb\" fundraising=\"4\" initial_funds=\"1200,5\" position=\"Mayor\"/>"}}}});
    const TElectionEvent* general = electionOf(mini, "w-1", 0);
    EXPECT_EQ(general->type, 0);
    EXPECT_EQ(general->seats->method, TSeats::kFirstPastThePost);
    // The flags accept only the exact word true, so True and TRUE both read as false.
    EXPECT_FALSE(general->ballot->GetPartyOnBallotAt(0)->incumbent);
    EXPECT_FALSE(general->ballot->GetPartyOnBallotAt(0)->incumbentParty);
    const TPartyOnBallot* beta = general->ballot->GetPartyOnBallotAt(1);
    EXPECT_EQ(beta->fundraising, 4);
    // "1200,5" reads as 1200.5; the comma is taken as the decimal mark.
    EXPECT_DOUBLE_EQ(beta->funds, 1200.5);
    EXPECT_EQ(beta->position, "Mayor");
    EXPECT_FALSE(electionOf(mini, "w-2", 0)->offYear);
}

TEST(GameElections, PrimariesAndCaucusesWithPrimariesOn)
{
    const MiniGame mini({{"political_units.xml", {{"<open_closed>OPEN</open_closed>", "<open_closed>open</open_closed>"}}}},
                        setup(true));
    TPoliticalUnit* seat = unitOf(mini, "w-1");
    // w-1 holds three elections: the general election, pa's primary and pb's caucus, in that
    // order.
    ASSERT_EQ(seat->GetElectionEventCount(), 3);
    const TElectionEvent* primary = seat->GetElectionEvent(1);
    EXPECT_EQ(primary->type, 1);
    EXPECT_EQ(primary->party->id, "pa");
    EXPECT_EQ(seat->GetElectionEventForParty(primary->party), primary);
    EXPECT_DOUBLE_EQ(primary->date, ParseScenarioDate("01/13/2031"));
    // open, in lower case, reads as 0, just as OPEN would. The caucus below is read as closed.
    EXPECT_EQ(primary->closed, 0);
    EXPECT_EQ(primary->profileBonus, 1);
    EXPECT_EQ(primary->seats->method, TSeats::kProportional);
    EXPECT_EQ(primary->seats->numberOfSeats, 10);
    // These come from the fixture's PR seat rule with 10 seats and a cut-off of 15.
    EXPECT_DOUBLE_EQ(primary->seats->cutOff, 15.0);
    ASSERT_EQ(primary->ballot->GetCount(), 1);
    const TPartyOnBallot* entry = primary->ballot->GetPartyOnBallotAt(0);
    EXPECT_EQ(entry->party, primary->party);
    EXPECT_TRUE(entry->running);
    // A primary's ballot holds only its own party. It is running with strength 0 and no candidate.
    EXPECT_EQ(entry->strength, 0);
    EXPECT_EQ(entry->candidateName, "");

    const TElectionEvent* caucus = seat->GetElectionEvent(2);
    EXPECT_EQ(caucus->type, 2);
    EXPECT_EQ(caucus->party->id, "pb");
    EXPECT_EQ(caucus->closed, 1);
    EXPECT_EQ(caucus->profileBonus, 0);
    EXPECT_DOUBLE_EQ(caucus->seats->cutOff, 0.0);
}

TEST(GameElections, SkippedContestsAreNotRead)
{
    // A damaged primary is never read with primaries off, nor a caucus of a party switched off.
    const MiniGame off({{"political_units.xml", {{"<date>01/13/2031</date>", "<date>soon</date>"}}}});
    EXPECT_EQ(unitOf(off, "w-1")->GetElectionEventCount(), 1);

    // pb is switched off, so its caucus, dated 01/20, is skipped along with its broken date. The
    // general election and pa's primary remain.
    const MiniGame withoutBeta({{"political_units.xml", {{"<date>01/20/2031</date>", "<date>later</date>"}}}},
                               setup(true, {{"pb", "off"}}));
    ASSERT_EQ(unitOf(withoutBeta, "w-1")->GetElectionEventCount(), 2);
    EXPECT_EQ(electionOf(withoutBeta, "w-1", 1)->type, 1);
}

TEST(GameElections, AbstractUnitsTakeTheirElectionsFromTheirChildren)
{
    // Northshire's own elections are never read, even damaged ones.
    const MiniGame mini(
        {{"political_units.xml",
          {{"<logo>nsh.bmp</logo>", "<logo>nsh.bmp</logo><election_events><election><type>BOGUS</type></election></election_events>"}}}},
        setup(true));
    for (const char* unit : {"u-north", "u-nat"}) {
        SCOPED_TRACE(unit);
        // One election per (seat rule, party) pair of the children, in the order first met.
        ASSERT_EQ(unitOf(mini, unit)->GetElectionEventCount(), 3);
        const TElectionEvent* general = electionOf(mini, unit, 0);
        EXPECT_EQ(general->type, 0);
        EXPECT_EQ(general->seats->method, TSeats::kFirstPastThePost);
        // Only the two parties in the game appear, because pc is not set to play.
        ASSERT_EQ(general->ballot->GetCount(), 2);
        EXPECT_TRUE(general->ballot->GetPartyOnBallotAt(1)->running);
        const TElectionEvent* primary = electionOf(mini, unit, 1);
        EXPECT_EQ(primary->type, 1);
        EXPECT_EQ(primary->party->id, "pa");
        EXPECT_EQ(primary->seats->method, TSeats::kProportional);
        // The primary takes its date from the child seats' primary.
        EXPECT_DOUBLE_EQ(primary->date, ParseScenarioDate("01/13/2031"));
        EXPECT_EQ(electionOf(mini, unit, 2)->party->id, "pb");
    }
    // The gathered election points at the unit that holds it, not at the child it came from.
    EXPECT_EQ(unitOf(mini, "u-nat")->GetElectionEvent(0)->unit, unitOf(mini, "u-nat"));
}

TEST(GameElections, MalformedElectionsAreRefusedNamingFileAndElement)
{
    // primaries defaults to false, so only the cases that need primary sections turn it on.
    const struct {
        TextEdits edits;
        std::string path;
        bool primaries = false;
    } cases[] = {
        {{{"<election_events>\n          <election>", "<events>\n          <election>"},
          {"</election_events>\n      </political_unit>\n    </political_units>",
           "</events>\n      </political_unit>\n    </political_units>"}},
         kSouth + "/election_events"},
        {{{"<type>GENERAL</type>", ""}}, kSeat1Election + "/type"},
        {{{"<type>GENERAL</type>", "<type>RUNOFF</type>"}}, kSeat1Election + "/type"},
        {{{"<type>FPP</type>", "<type>STV</type>"}}, kSeat1Election + "/seat/type"},
        {{{"<type>FPP</type>", ""}}, kSeat1Election + "/seat/type"},
        {{{"<number>1</number>", "<number>one</number>"}}, kSeat1Election + "/seat/number"},
        {{{"<seat><type>FPP</type><number>1</number></seat>", ""}}, kSeat1Election + "/seat"},
        {{{"<ballot>" + kAlphaEntry, "<list>" + kAlphaEntry}, {"</ballot>", "</list>"}}, kSeat1Election + "/ballot"},
        // Only the ballot's direct children stand.
        {{{kAlphaEntry, "<group><party id=\"pa\"/></group>"}}, kSeat1Election + "/ballot/group/party[id=pa]"},
        {{{kBetaEntry, "<party candidate=\"Seat Candidate B\"/>"}}, kSeat1Election + "/ballot/party"},
        {{{"strength=\"3\"", "strength=\"strong\""}}, kSeat1Election + "/ballot/party[id=pa]"},
        {{{"highscore_bonus=\"1.5\"", "highscore_bonus=\"much\""}}, kSeat1Election + "/ballot/party[id=pa]"},
        {{{kBetaEntry, "<party id=\"pb\" initial_funds=\"lots\"/>"}}, kSeat1Election + "/ballot/party[id=pb]"},
        {{{kBetaEntry, "<party id=\"pb\" fundraising=\"1.5\"/>"}}, kSeat1Election + "/ballot/party[id=pb]"},
        // Every seat needs its general election.
        {{{kCindervaleElection, ""}}, kNorth + "/political_units/political_unit[id=w-3]/election_events"},
        {{{"<type>PRIMARY</type><party id=\"pa\"/>", "<type>PRIMARY</type>"}}, kSeat1Election + "/party", true},
        {{{"<type>PRIMARY</type><party id=\"pa\"/>", "<type>PRIMARY</type><party/>"}}, kSeat1Election + "/party", true},
        {{{"<date>01/13/2031</date>", "<date>soon</date>"}}, kSeat1Election + "/date", true},
        {{{"<open_closed>OPEN</open_closed>", ""}}, kSeat1Election + "/open_closed", true},
        {{{"<type>PR</type>", "<type>STV</type>"}}, kSeat1Election + "/seat/type", true},
        {{{"<cut_off>15</cut_off>", "<cut_off>some</cut_off>"}}, kSeat1Election + "/seat/cut_off", true},
        {{{"<profile_bonus>1</profile_bonus>", "<profile_bonus>x</profile_bonus>"}}, kSeat1Election + "/profile_bonus", true},
        {{{"<seat><type>PR</type><number>10</number><cut_off>15</cut_off></seat>", ""}}, kSeat1Election + "/seat", true},
    };
    for (const auto& c : cases) {
        // Several cases share one path, so the trace also shows the first edit's replacement text
        // to tell them apart.
        SCOPED_TRACE(c.path + " / " + c.edits.front().second);
        // The primaries setting travels with each case so the primary entries are actually read
        // before they can be refused.
        ExpectMiniRefused({{"political_units.xml", c.edits}}, c.path, "political_units.xml",
                          setup(c.primaries));
    }
}
