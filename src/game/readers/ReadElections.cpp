// Each unit's elections, read from its election_events.
#include <memory>
#include <string>
#include <unordered_map>

#include "data/units/Ballot.h"
#include "data/units/ElectionEvent.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/Seats.h"
#include "game/GameXml.h"
#include "util/Paths.h"
#include "util/TextLines.h"
#include "xml/ScenarioCheck.h"

namespace {

constexpr int kGeneralElection = 0;

// The optional ballot attributes of a party standing in a general election, with the values an
// absent one takes.
struct BallotEntryTexts {
    std::string candidate = "unknown";
    std::string strength = "1";
    std::string fundraising = "1";
    std::string initialFunds = "0";
    std::string incumbent = "false";
    std::string position;
    std::string incumbentParty = "false";
    std::string highscoreBonus = "0";
};

// Stores the seat element's counting method, seat number and optional cut-off (0 when absent) into
// the election's seats; a type word that ParseMethod answers with a negative number fails the type
// node with the accepted words in the message.
void readSeatRule(TSeats* seats, const CheckedNode& election)
{
    const CheckedNode seat = election.Child("seat");
    const CheckedNode type = seat.Child("type");
    const int method = TSeats::ParseMethod(TrimBlanks(type.Text()));
    if (method < 0)
        type.Fail("'" + TrimBlanks(type.Text()) + "' is not a seat type (FPP, PR)");
    seats->method = method;
    seats->numberOfSeats = seat.ChildWholeNumber("number");
    seats->cutOff = seat.ChildDecimalOr("cut_off", 0.0);
}

// Walks every level below the node and fails at the first party element it meets; the ballot
// reader calls it on each child, so only the ballot's direct children may be parties.
void refuseNestedBallotParties(const CheckedNode& node)
{
    for (const CheckedNode& child : node.Children()) {
        if (child.Name() == "party")
            child.Fail("a ballot's party must be a direct child of the ballot");
        refuseNestedBallotParties(child);
    }
}

// The ballot's parties by id, the first of each id. Only direct children stand: a party element
// deeper inside would be counted as standing with its attributes never read.
std::unordered_map<std::string, CheckedNode> indexBallotParties(const CheckedNode& ballot)
{
    std::unordered_map<std::string, CheckedNode> standing;
    for (const CheckedNode& child : ballot.Children()) {
        if (child.Name() == "party")
            standing.try_emplace(child.Id(), child);
        refuseNestedBallotParties(child);
    }
    return standing;
}

}  // namespace

void TGameXml::readElectionEvents(const CheckedNode& element, TPoliticalUnit* unit)
{
    // An abstract unit reads nothing from its element: its events are created by the unit itself.
    if (unit->kind == TPoliticalUnit::kAbstract) {
        unit->CreateAbstractElectionEvents();
        return;
    }
    // Any kind other than abstract or fundamental holds no elections and needs no election_events.
    if (unit->kind != TPoliticalUnit::kFundamental)
        return;

    const CheckedNode events = element.Child("election_events");
    bool hasGeneralElection = false;
    for (const CheckedNode& electionElement : events.Children()) {
        const CheckedNode typeElement = electionElement.Child("type");
        const std::string typeWord = TrimBlanks(typeElement.Text());
        const int type = TElectionEvent::ParseType(typeWord);
        if (type < 0)
            typeElement.Fail("'" + typeWord + "' is not an election type (GENERAL, PRIMARY, CAUCUS)");

        // Every type other than the general election is one party's own contest, read and stored
        // here before the loop moves on.
        if (type != kGeneralElection) {
            // With primaries switched off these contests are dropped after their type word has
            // still been checked.
            if (!switches.primaries)
                continue;
            // A party switched off at set-up holds no primaries.
            TParty* party = parties->FindPartyByName(electionElement.Child("party").Id());
            if (!party)
                continue;
            auto election = std::make_unique<TElectionEvent>(unit, type);
            election->date = electionElement.ChildDate("date");
            election->party = party;
            // Only the word OPEN, in any case and with blanks trimmed, makes the contest open; any
            // other word, a misspelling included, leaves it closed.
            election->closed = EqualsIgnoreCase(TrimBlanks(electionElement.ChildText("open_closed")), "OPEN") ? 0 : 1;
            // A party's own contest has a ballot of that party alone, standing, with every text
            // empty.
            election->ballot->AddParty(party, true, "", "", "", "", "", "", "", "");
            readSeatRule(election->seats, electionElement);
            election->profileBonus = electionElement.ChildWholeNumberOr("profile_bonus", 0);
            unit->AddElectionEvent(election.release());
            continue;
        }

        auto election = std::make_unique<TElectionEvent>(unit, kGeneralElection);
        // The attribute must read exactly "true"; any other text, "True" included, or no attribute
        // leaves the election in the regular year.
        election->offYear = electionElement.AttributeOr("off_year", "") == "true";
        // Every general election takes the game's one election date, and none reads a date of its
        // own.
        election->date = dates.election;
        election->party = nullptr;
        election->closed = 0;

        // Every party of the game has an entry, in party order; those the ballot leaves out are
        // off the ballot.
        const auto standing = indexBallotParties(electionElement.Child("ballot"));
        for (int i = 0; i < parties->GetCount(); ++i) {
            TParty* party = parties->GetParty(i);
            const auto found = standing.find(party->id);
            if (found == standing.end()) {
                election->ballot->AddParty(party, false, "", "", "", "", "", "", "", "");
                continue;
            }
            const CheckedNode& entry = found->second;
            BallotEntryTexts texts;
            texts.candidate = entry.AttributeOr("candidate", texts.candidate);
            texts.strength = entry.AttributeOr("strength", texts.strength);
            texts.fundraising = entry.AttributeOr("fundraising", texts.fundraising);
            texts.initialFunds = entry.AttributeOr("initial_funds", texts.initialFunds);
            texts.incumbent = entry.AttributeOr("incumbent", texts.incumbent);
            texts.position = entry.AttributeOr("position", texts.position);
            texts.incumbentParty = entry.AttributeOr("incumbent_party", texts.incumbentParty);
            texts.highscoreBonus = entry.AttributeOr("highscore_bonus", texts.highscoreBonus);

            // The index AddParty returns is the entry's place on this ballot, used just below to
            // reach the entry it built.
            const int index = election->ballot->AddParty(party, true, texts.candidate, texts.strength,
                                                         texts.fundraising, texts.initialFunds, texts.incumbent,
                                                         texts.position, texts.highscoreBonus, texts.incumbentParty);
            // The numbers as checked here, whatever the entry's own lenient reading made of them.
            TPartyOnBallot* added = election->ballot->GetPartyOnBallotAt(index);
            added->strength = entry.AttributeWholeNumberOr("strength", 1);
            added->fundraising = entry.AttributeWholeNumberOr("fundraising", 1);
            // For example, initial_funds="2.5" keeps 2.5 here as a decimal, and an absent
            // attribute gives 0.
            added->funds = entry.AttributeDecimalOr("initial_funds", 0.0);
            added->highscoreBonus = entry.AttributeDecimalOr("highscore_bonus", 0.0);
        }
        readSeatRule(election->seats, electionElement);
        unit->AddElectionEvent(election.release());
        // Set only once a general election has been stored; a unit with two general elections
        // keeps both.
        hasGeneralElection = true;
    }

    // The daily steps work on every seat's general election.
    if (!hasGeneralElection)
        events.Fail("the unit has no GENERAL election");
}
