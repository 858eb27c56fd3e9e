#pragma once
// The range of each figure a saved game holds, in one table: the saved-game reader refuses a
// figure outside its range as it refuses other damage, naming its line. A figure that a scenario
// document gives too takes the document's range (ScenarioRange) where play keeps it there; the
// rows below are the figures that play takes further, or that no scenario document has (running
// totals, counters, dates of play), each with the headroom that play can reach and why.

#include <string_view>

#include "util/FigureRange.h"

// The range the scenario documents give a figure (see FindFigureRange).
const FigureRange& ScenarioRange(std::string_view file, std::string_view figure);

namespace saved {

// Dates are whole day numbers counted from 30 December 1899 (day 0). A scenario may name any day
// of the years 1 (day -693593) to 9999 (its last day, 2958465); play goes a little past its last
// day (the count on the day after election day, a running mate's schedule a turn of up to a week
// ahead), which every calendar routine of the game handles. A record without a date (a party
// without a convention, an endorser without a start or an end) keeps day 0, which is one of them.
inline constexpr FigureRange kDay{-693593, 2958465 + 7, "a day number (years 1 to 9999 and the week after)"};
// The weekday the polls come out, Sunday (0) to Saturday (6).
inline constexpr FigureRange kWeekday{0, 6, "a weekday (0 to 6)"};
// A party's colour: red, green and blue, eight bits each.
inline constexpr FigureRange kColour{0, 0xFFFFFF, "a colour (blue, green, red)"};

// Voters counted in a percentage table or a poll. A seat holds at most 1e10 people (the
// scenario's range); the tallies above it sum their seats, and 1e15 (the ceiling of every saved
// decimal, below which a count of people is still exact) leaves room for a hundred thousand of
// the largest.
inline constexpr FigureRange kVoters{0, 1e15, "a number of voters"};
// People of a seat or of a unit above the seats (summed up the tree, as the voters are).
inline constexpr FigureRange kPeople{0, 1e15, "a number of people"};

// Money held by a party, a candidate or a seat, raised by a player, or a turn's change of it. The
// scenario gives up to a billion either way, once; but a fundraiser brings in up to the money
// coefficient times the fundraising coefficient (1e4 each) times a tenth of a few hundred points
// (about 2.4e9), a candidate and a running mate may hold one every day of the longest campaign
// (3653 days), and each scripted event may give or take a billion a day: 1e15, the ceiling of
// every saved decimal (below which whole money is still exact), either way.
inline constexpr FigureRange kFunds{-1e15, 1e15, "an amount of money"};
// Money a record holds for a cost or a budget: a scenario amount (a billion at most), or an
// activity's cost (1e5 at most) times the money coefficient (1e4 at most).
inline constexpr FigureRange kMoney{-1e10, 1e10, "an amount of money"};

// Money a candidate has moved into a seat. With a cap (a billion at most) transfers stop there,
// the last one passing it by an increment at most; without one (-1) a candidate moves whatever its
// funds allow, so the funds' range.
inline constexpr FigureRange kMoneyTransferred{0, 1e15, "an amount of money"};

// Seats of a unit or won in it: up to 1000 in one seat (the scenario's range), summed up the tree:
// room for ten thousand seats of a thousand members. The rules add seats up in whole numbers of 32
// bits, so a party's seats summed over the 32 candidates a game may have must stay well within them.
inline constexpr FigureRange kSeats{0, 1e7, "a number of seats"};
// A candidate's personal attributes: the scenario's levels (1 to 7); the trained skills among them
// (issue familiarity, debating) fall to 0 without practice, and a candidate the scenario did not
// give them keeps 0.
inline constexpr FigureRange kAttribute{0, 7, "an attribute level"};
// Turns a seat's targeting or ground operation has been building: the scenario's turns to create
// (up to 1000) and a head start of the candidate's strength (up to 10); a seat targeted with no
// turns to create keeps -1.
inline constexpr FigureRange kOperationProgress{-1, 1e4, "a number of turns"};
// A seat's Ground Ops level: 0 to 5.
inline constexpr FigureRange kGroundLevel{0, 5, "a Ground Ops level"};
// A candidate's strength in a seat: the scenario's level (up to 100), raised by one at most once a
// day by the seat's funds.
inline constexpr FigureRange kSeatStrength{0, 1e4, "a level"};

// An issue's profile: 1 to 4 where play moves it (never beyond: the steps stop there); a party's
// or candidate's own copy of an issue keeps 0.
inline constexpr FigureRange kProfile{0, 4, "an issue profile (profiles run 1 to 4)"};
// An issue's buzz runs to 100, where the profile rises instead; below 0 the profile falls a step
// a day, so the buzz goes below 0 by at most a day for each step of profile.
inline constexpr FigureRange kBuzz{-100, 100, "an amount of buzz"};
// A position on an issue (1 to 7), its centre, or 0 for none.
inline constexpr FigureRange kPosition{0, 7, "a position (positions run 1 to 7, 0 for none)"};
// An event outcome's target for an issue's centre, -1 where the scenario names none.
inline constexpr FigureRange kTargetPosition{0, 7, "a position (positions run 1 to 7)", -1, "none"};
// A candidate's momentum on an issue in a unit: the campaign moves it within -2 to 2, events a
// step at a time, once a day at most; its weighted value is that times the profile (up to 4).
inline constexpr FigureRange kIssueScore{-1e4, 1e4, "an issue score"};
inline constexpr FigureRange kWeightedScore{-4e4, 4e4, "a weighted issue score"};
// A candidate's score in a unit: the weighted scores of its issues summed; room for 250 issues.
inline constexpr FigureRange kIssueScoreSum{-1e7, 1e7, "a candidate's issue score"};

// A candidate's permanent bonus on an issue: a point at a time, won by a barnstorm's intuition or a
// speech and lost by a speech or a scandal, so a few a day at most over a campaign's days (see
// kDays). It is added to the powers of activities and ads.
inline constexpr FigureRange kIssueBonus{-1e4, 1e4, "an issue bonus"};

// Days an ad, a crusader or a training still takes or lasts, or has run, or since a poll was
// taken: the scenario's turns (up to 1000) of up to a week each.
inline constexpr FigureRange kDays{-1e4, 1e4, "a number of days"};
// Powers, bonuses and chances of a campaign's ads and crusaders as play combines them: the
// scenario's powers and bonuses (within 100 each) added to each other and multiplied by the
// highly-successful multiple (a percentage); a hundred thousand leaves room for all of them.
inline constexpr FigureRange kPowerInPlay{-1e5, 1e5, "a power"};

// How often a scripted event may still occur: the scenario's count (-1000 to 1000, negative for no
// limit) goes down at every firing, at most once a day, so by a campaign's days at most.
inline constexpr FigureRange kOccurrences{-1e5, 1000, "a number of times (negative: no limit)"};

// A figure stored as a whole number that is set (1) or not (0).
inline constexpr FigureRange kFlag{0, 1, "a flag"};

// A relation score is stored as play moves it and read clamped to 1..100: every day's rivalries
// move it a point or a scandal's power at a time, a gift of PIPs by five points each; a hundred
// million leaves room for a campaign's days of them.
inline constexpr FigureRange kRelation{-1e8, 1e8, "a relation score"};
// A coalition move: -1 withdrawing, 0 none, 1 offering; and its answer: 0 none to 3 withdrawn.
inline constexpr FigureRange kCoalitionStatus{-1, 1, "a coalition status"};
inline constexpr FigureRange kCoalitionResult{0, 3, "a coalition result"};
// Turns a non-aggression pact still runs: set to 20, counted down, removed at 0.
inline constexpr FigureRange kPactTurns{0, 20, "a number of turns"};
// Political influence points held, offered or asked for. Play moves them between candidates
// (up to a thousand each from the scenario, 32 candidates at most) and makes none of its own;
// ten million leaves room for any sum of them either way.
inline constexpr FigureRange kInfluenceInPlay{-1e7, 1e7, "a number of political influence points"};
// An endorser's support points for a candidate: a day adds a few for its stance and the Command
// Points offered, and the candidate's national issue score; the bids end once it has endorsed
// someone (at 100 or more). A hundred million leaves room for a long campaign of large scores.
inline constexpr FigureRange kSupportInPlay{-1e8, 1e8, "a number of support points"};
// An offer's state: 1 pending, 3 accepted, 4 rejected.
inline constexpr FigureRange kOfferState{1, 4, "an offer state"};

// A news story's kind: 0 ordinary to 3 one-day story.
inline constexpr FigureRange kStoryType{0, 3, "a story type"};
// A story's effect: the daily step clamps it to -1..1, but a story of the day may still hold what
// its creator gave it (a power at most, as play combines powers).
inline constexpr FigureRange kStoryEffect{-1e5, 1e5, "a story's effect"};

// An interviewer's stance, a position (1 to 7) or -1 for a word that is none; visibility 0 low
// to 2 high; contentiousness 1 low to 3 high.
inline constexpr FigureRange kStance{1, 7, "a position (positions run 1 to 7)", -1, "none"};
inline constexpr FigureRange kVisibility{0, 2, "a visibility"};
inline constexpr FigureRange kContentiousness{1, 3, "a contentiousness"};

// A research record's kind (0 insight, 1 scandal), state (0 under research to 2 complete), damage
// (0 low to 2 high) and use (0 used, 2 available); its progress is a daily chance, held within
// 0..100.
inline constexpr FigureRange kResearchKind{0, 1, "a research kind"};
inline constexpr FigureRange kResearchState{0, 2, "a research state"};
inline constexpr FigureRange kScandalDamage{0, 2, "a damage level"};
inline constexpr FigureRange kResearchUse{0, 2, "a research use"};
inline constexpr FigureRange kChance{0, 100, "a percentage"};
// A released scandal's power: 3 to 9 at release, one up at most once a day, gone at 0; so up to
// 9 and a campaign's days (see kDays).
inline constexpr FigureRange kScandalPower{0, 2e4, "a scandal's power"};

// Command Points of a headquarters: a day's pool is the days of a turn times the scenario's points
// per command strength (100 at most) times the strength (10 at most), plus leadership, base and
// morale; what is committed, given back or put into targeting over a turn stays far within a
// million either way.
inline constexpr FigureRange kCommandPointsInPlay{-1e6, 1e6, "a number of Command Points"};
// A count of seat-level units: the scenario names each, and ten million is far beyond any map.
inline constexpr FigureRange kUnitCount{0, 1e7, "a number of units"};
// A regional organisation's counters: nothing in play changes them (they stay 0); the second is
// added to an activity's power, so they keep a power's range.
inline constexpr FigureRange kOrganisation{-100, 100, "an organisation counter"};

// A theme's levels and their bonuses (0 to 2), and an issue's progress toward them (0 to 8,
// four a level).
inline constexpr FigureRange kThemeLevel{0, 2, "a theme level"};
inline constexpr FigureRange kThemeProgress{0, 8, "a theme progress"};
// A seat's priority in an electoral strategy, held within 0..100 where it is computed.
inline constexpr FigureRange kPriority{0, 100, "a priority"};

// A candidate's or running mate's energy: full at 100, which resting does not pass. Debates move
// it by the scenario's energy points (-100 to 100) each, so a debate of negative points gives up to
// 100 more each time; activities take up to 100 a day, and Command Points spent beyond a turn's
// total take ten a point. A hundred million either way is more than a scenario's debates or a
// campaign's days can reach, and twice it still fits a whole number, as the chance of a barnstorm
// works it out. A running mate made from a candidate starts with the candidate's.
inline constexpr FigureRange kEnergyInPlay{-1e8, 1e8, "a number of energy points"};
// A trained skill's progress (issue familiarity, debating). A candidate's stays within 0..100 from
// one day to the next: what passes 100 becomes a level, what falls below 0 costs one, and a full
// bar at the top stays at 100 (101 just after study there). A running mate's only rises, 10 or 20
// a preparation and one a day at most, from its candidate's: over the longest campaign (3653 days)
// 50 + 20 x 3653 = 73,110.
inline constexpr FigureRange kSkillProgress{0, 1e5, "a skill's progress"};
// How-well-known progress: what reaches 100 becomes a level (or stays at 100 at the top).
inline constexpr FigureRange kKnownProgress{0, 100, "a how-well-known progress"};
// Visits of a seat: one a day at most, so by a campaign's days (see kDays).
inline constexpr FigureRange kVisits{0, 1e4, "a number of visits"};
// A spy's infiltrations, one a day at most; and its chance of infiltrating, 1 at first and two
// points more each day it tries (-1 marks a spy without a report).
inline constexpr FigureRange kInfiltrations{0, 1e4, "a number of infiltrations"};
inline constexpr FigureRange kInfiltrationChance{-1, 3e4, "a chance of infiltrating"};

// The national economy's daily step (0 or 1) and the speed word of a target (1 slow to 3 fast,
// 0 for any other word).
inline constexpr FigureRange kEconomySpeed{0, 3, "a speed"};
// A vote table's count mode (0 first preferences, 1 two-party preferred) and lead status (0 tie
// to 4 the leader's country).
inline constexpr FigureRange kCountMode{0, 1, "a count mode"};
inline constexpr FigureRange kLeadStatus{0, 4, "a race status"};
// A place in a list the main screen shows (the primaries' parties, the first row of a panel).
inline constexpr FigureRange kListPlace{0, 1e6, "a place in a list"};
// An issue's place in the list that holds it, and its kind (0 attribute, 1 policy issue).
inline constexpr FigureRange kIssueIndex{0, 1e6, "an index of an issue"};
inline constexpr FigureRange kIssueKind{0, 1, "an issue kind"};
// A unit's kind: 0 fundamental, 1 abstract.
inline constexpr FigureRange kUnitKind{0, 1, "a unit kind"};

}  // namespace saved
