/*
 * Builds a party's ballot entry from scenario text and stores it as a fixed sequence of values.
 * Save and Load walk the same fields in the same order. Load checks each number against a range
 * and finds the party again by its id in the parties list.
 */
#include "data/units/PartyOnBallot.h"

#include "data/Parties.h"
#include "data/Party.h"
#include "data/SavedRanges.h"
#include "util/LineRecord.h"
#include "util/Numbers.h"

namespace {

// A scenario integer read leniently: 0 when the text is not a plain integer.
int lenientInt(const std::string& text)
{
    // The text is parsed as 64 bits and anything outside the int range is refused, so "3000000000"
    // gives 0 instead of wrapping.
    int64_t value = 0;
    if (!ParseInteger(text, value) || value < INT32_MIN || value > INT32_MAX)
        return 0;
    return static_cast<int>(value);
}

// Any text that does not parse as a decimal gives 0.0.
double lenientDecimal(const std::string& text)
{
    double value = 0.0;
    return ParseDecimal(text, value) ? value : 0.0;
}

}  // namespace

// Only the highscore bonus text has its decimal separator localized before parsing; the initial
// funds text is parsed as it is.
TPartyOnBallot::TPartyOnBallot(TParty* entryParty, bool onBallot, const std::string& candidate,
                               const std::string& strengthText, const std::string& fundraisingText,
                               const std::string& initialFundsText, const std::string& incumbentText,
                               const std::string& positionText, const std::string& highscoreBonusText,
                               const std::string& incumbentPartyText)
    : party(entryParty),
      running(onBallot),
      candidateName(candidate),
      strength(lenientInt(strengthText)),
      fundraising(lenientInt(fundraisingText)),
      funds(lenientDecimal(initialFundsText)),
      incumbent(incumbentText == "true"),
      position(positionText),
      incumbentParty(incumbentPartyText == "true"),
      highscoreBonus(lenientDecimal(LocalizeDecimalSeparator(highscoreBonusText)))
{
}

void TPartyOnBallot::Save(LineSink lines) const
{
    LineWriter out(lines);
    // The party is stored by its id, empty when there is none, and Load turns an empty id back
    // into no party.
    out.Link(party ? party->id : std::string());
    out.Flag(running);
    out.Text(candidateName);
    out.Int(strength);
    out.Int(fundraising);
    out.Decimal(funds);
    out.Decimal(fundsTransferred);
    out.Flag(targeting);
    out.Flag(targeted);
    out.Int(targetingProgress);
    out.Flag(groundBuilding);
    out.Int(groundProgress);
    out.Int(groundLevel);
    out.Flag(pollingActive);
    out.Flag(pollingSetUp);
    out.Int(pollingSetUpDays);
    out.Flag(onWatchlist);
    out.Flag(watchlistAddedThisTurn);
    out.Flag(spinningScandal);
    out.Flag(incumbent);
    out.Text(position);
    out.Flag(incumbentParty);
    // The 23 values written here match kRecordLines.
    out.Decimal(highscoreBonus);
}

int TPartyOnBallot::Load(LineSpan lines, int index, const TParties* parties)
{
    LineReader in(lines, index);
    const std::string partyId = in.Link();
    // Without a parties list, the party stays null.
    party = parties && !partyId.empty() ? parties->FindPartyByName(partyId) : nullptr;
    running = in.Flag();
    candidateName = in.Text();
    strength = in.Int(saved::kSeatStrength);
    // The fundraising and highscore bonus figures are checked against the scenario's ranges for
    // those attributes, not against fixed saved ranges.
    fundraising = in.Int(ScenarioRange("political_units.xml", "@fundraising"));
    funds = in.Decimal(saved::kFunds);
    fundsTransferred = in.Decimal(saved::kMoneyTransferred);
    targeting = in.Flag();
    targeted = in.Flag();
    targetingProgress = in.Int(saved::kOperationProgress);
    groundBuilding = in.Flag();
    groundProgress = in.Int(saved::kOperationProgress);
    groundLevel = in.Int(saved::kGroundLevel);
    pollingActive = in.Flag();
    pollingSetUp = in.Flag();
    pollingSetUpDays = in.Int(saved::kDays);
    onWatchlist = in.Flag();
    watchlistAddedThisTurn = in.Flag();
    spinningScandal = in.Flag();
    incumbent = in.Flag();
    position = in.Text();
    incumbentParty = in.Flag();
    highscoreBonus = in.Decimal(ScenarioRange("political_units.xml", "@highscore_bonus"));
    // Returns the position after the last field, where the next record starts.
    return in.Position();
}
