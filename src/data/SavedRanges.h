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

// Dates are whole day numbers counted from 30 December 1899, within the years 1900 (day 2) to
// 9999 (its last day), which every calendar routine of the game handles.
inline constexpr FigureRange kDay{2, 2958465, "a day number (years 1900 to 9999)"};
// A date of a record that may have none (a party without a convention, an endorser without a
// start or an end, a scripted event made without dates, which never fires).
inline constexpr FigureRange kDayOrNone{2, 2958465, "a day number (years 1900 to 9999)", 0, "none"};
// The weekday the polls come out, Sunday (0) to Saturday (6).
inline constexpr FigureRange kWeekday{0, 6, "a weekday (0 to 6)"};
// A party's colour: red, green and blue, eight bits each.
inline constexpr FigureRange kColour{0, 0xFFFFFF, "a colour (blue, green, red)"};

// Voters counted in a percentage table or a poll. A seat holds at most 1e10 people (the
// scenario's range); the tallies above it sum their seats, and 1e13 leaves room for a thousand
// of the largest.
inline constexpr FigureRange kVoters{0, 1e13, "a number of voters"};
// People of a seat or of a unit above the seats (summed up the tree, as the voters are).
inline constexpr FigureRange kPeople{0, 1e13, "a number of people"};

// Money held by a party or candidate. The scenario gives at most a billion; a campaign of a few
// hundred days of fundraising and block grants stays far within ten times that either way.
inline constexpr FigureRange kFunds{-1e10, 1e10, "an amount of money"};
// Money a record holds for a cost, a budget or a change of a turn: a scenario amount (a billion
// at most) times the coefficients that a turn applies stays within ten billion.
inline constexpr FigureRange kMoney{-1e10, 1e10, "an amount of money"};

// Money a candidate has moved into a seat: transfers stop at the scenario's cap (a billion at most),
// the last one passing it by an increment (a billion at most); the rules take it as whole money.
inline constexpr FigureRange kMoneyTransferred{0, 2e9, "an amount of money"};

// Seats of a unit or won in it: up to 1000 in one seat (the scenario's range), summed up the tree.
inline constexpr FigureRange kSeats{0, 1e7, "a number of seats"};
// A candidate's personal attributes: the scenario's levels (1 to 7); the trained skills among them
// (issue familiarity, debating) fall to 0 without practice, and a candidate the scenario did not
// give them keeps 0.
inline constexpr FigureRange kAttribute{0, 7, "an attribute level"};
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

// Days an ad, a crusader or a training still takes or lasts, or has run: the scenario's turns (up
// to 1000) of up to a week each.
inline constexpr FigureRange kDays{-1e4, 1e4, "a number of days"};
// Powers, bonuses and chances of a campaign's ads and crusaders as play combines them: the
// scenario's powers and bonuses (within 100 each) added to each other and multiplied by the
// highly-successful multiple (a percentage); a hundred thousand leaves room for all of them.
inline constexpr FigureRange kPowerInPlay{-1e5, 1e5, "a power"};

// How often a scripted event may still occur: the scenario's count (-1000 to 1000, negative for no
// limit) goes down at every firing, at most once a day, so by a campaign's days at most.
inline constexpr FigureRange kOccurrences{-1e5, 1000, "a number of times (negative: no limit)"};

}  // namespace saved
