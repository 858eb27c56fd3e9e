/*
 * Saves and loads endorsers, and the offers candidates make to them, as line records; on load,
 * leaders, players, the issue and units are resolved by name or key. An endorser owns its offers.
 * Its Save writes each offer's record inline, after the offer count and before the remaining
 * fields, and Load hands the read position to each offer in turn before reading the rest.
 * ForgetLeader removes a departing candidate both from the offer list and from every remaining
 * offer's per-candidate counts.
 */
#include "data/campaign/Endorser.h"

#include <algorithm>

#include "data/campaign/CampaignLinks.h"
#include "data/GameServices.h"
#include "data/Leader.h"
#include "data/Parties.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/SavedRanges.h"
#include "util/LineRecord.h"

// Only an offer built here starts with a list; a default-built one saves a zero count until it is
// loaded.
TEndorsementOffer::TEndorsementOffer(TLeader* offeringLeader, TEndorser* owningEndorser, TNumberList<int> perLeader,
                                     int points)
    : leader(offeringLeader), endorser(owningEndorser), offersPerLeader(std::move(perLeader)), hasOffersList(true),
      commandPoints(points)
{
}

void TEndorsementOffer::Save(LineSink lines) const
{
    LineWriter out(lines);
    out.Link(leader ? leader->name : std::string());
    // With no list or no leader, the per-leader count is written as 0, so the record loads back
    // with an empty list.
    if (hasOffersList && leader) {
        out.Int(offersPerLeader.Count());
        for (int i = 0; i < offersPerLeader.Count(); ++i) {
            out.Int(offersPerLeader.GetValue(i));
            const auto* entry = static_cast<const TLeader*>(offersPerLeader.GetTag(i));
            out.Link(entry ? entry->name : std::string());
        }
    } else {
        out.Int(0);
    }
    out.Int(commandPoints);
}

int TEndorsementOffer::Load(LineSpan lines, int index, TEndorser* owningEndorser, const TParties* parties)
{
    LineReader in(lines, index);
    const std::string leaderName = in.Link();
    // An empty name, or no parties, leaves the offer without a leader.
    leader = parties && !leaderName.empty() ? parties->FindLeaderByName(leaderName) : nullptr;
    endorser = owningEndorser;
    offersPerLeader.Clear();
    hasOffersList = true;
    // Political influence points offered to each candidate, which are handed over.
    for (int i = 0, n = in.Count(2); i < n; ++i) {
        const int count = in.Int(saved::kInfluenceInPlay);
        const std::string entryName = in.Link();
        offersPerLeader.Add(count, parties && !entryName.empty() ? parties->FindLeaderByName(entryName) : nullptr);
    }
    commandPoints = in.Int();
    return in.Position();
}

TEndorser::TEndorser(const std::string& endorserId, TIssue* endorserIssue, int position, double bonus,
                     const std::string& endorserName, bool endDated, TDateTime lastDate, int effect,
                     const std::string& text, bool nation, const std::vector<std::string>& units,
                     const TNumberList<int>& momentumList, const TNumberList<int>& footsoldierList,
                     const TNumberList<int>& chanceList)
    : name(endorserName), description(text), id(endorserId), hasEndDate(endDated), endDate(lastDate),
      issue(endorserIssue), favoredPosition(position), ppEffect(effect), wholeNation(nation),
      affectedUnitNames(units), monetaryBonus(bonus), momentum(momentumList), footsoldiers(footsoldierList),
      chance(chanceList), totalFootsoldiers(footsoldierList.Sum())
{
}

TEndorser::~TEndorser() = default;

void TEndorser::SetStatus(int newStatus, TPlayer* player)
{
    // statusPlayer follows every change, but endorsedPlayer is set only on kEndorsed and no other
    // status clears it. HasEndorsed therefore stays true after later changes.
    status = newStatus;
    statusPlayer = player;
    if (newStatus == kEndorsed)
        endorsedPlayer = player;
}

bool TEndorser::AffectsUnit(const std::string& unitName) const
{
    return std::find(affectedUnitNames.begin(), affectedUnitNames.end(), unitName) != affectedUnitNames.end();
}

std::string TEndorser::GetAffectedUnitDisplayName(int i, TPoliticalUnit* root) const
{
    if (i < 0 || i >= static_cast<int>(affectedUnitNames.size()))
        return std::string();
    const std::string& key = affectedUnitNames[static_cast<size_t>(i)];
    const TPoliticalUnit* unit = FindUnitLink(root, key);
    return unit && unit->GetDescription() ? unit->GetDescription()->GetDisplayName() : key;
}

int TEndorser::IndexOfOffer(const TLeader* leader) const
{
    for (size_t i = 0; i < offers.size(); ++i)
        if (offers[i]->leader == leader)
            return static_cast<int>(i);
    return -1;
}

std::string TEndorser::GetStatusText(int statusCode)
{
    static const char* const kTexts[] = {"open", "leaning", "decided", "endorsed"};
    // Codes 0 to 3 are kOpen to kEndorsed; any other code gives "error".
    return statusCode >= 0 && statusCode <= 3 ? kTexts[statusCode] : "error";
}

int TEndorser::AddOffer(std::unique_ptr<TEndorsementOffer> offer)
{
    // Offers are not merged by leader: a second offer from the same leader is appended too, and
    // IndexOfOffer finds the first.
    offers.push_back(std::move(offer));
    return getOfferCount() - 1;
}

TEndorsementOffer* TEndorser::GetOffer(int i) const
{
    return i >= 0 && i < getOfferCount() ? offers[static_cast<size_t>(i)].get() : nullptr;
}

namespace {
void saveUnitList(LineWriter& out, const TNumberList<int>& list)
{
    // Each entry is two lines, value then unit name, in the order loadUnitList reads them.
    out.Int(list.Count());
    for (int i = 0; i < list.Count(); ++i) {
        out.Int(list.GetValue(i));
        out.Link(UnitNameOf(static_cast<const TPoliticalUnit*>(list.GetTag(i))));
    }
}

TNumberList<int> loadUnitList(LineReader& in, TPoliticalUnit* root, const FigureRange& range)
{
    TNumberList<int> list;
    for (int i = 0, n = in.Count(2); i < n; ++i) {
        const int value = in.Int(range);
        list.Add(value, FindUnitLink(root, in.Text()));
    }
    return list;
}
}  // namespace

void TEndorser::Save(LineSink lines) const
{
    LineWriter out(lines);
    out.Text(name);
    out.Text(description);
    out.Text(id);
    out.Int(status);
    out.Link(LeaderNameOf(endorsedPlayer));
    out.Int(getOfferCount());
    // Offers write into the same sink, so their lines sit between the count and hasEndDate.
    for (const auto& offer : offers)
        offer->Save(lines);
    out.Flag(hasEndDate);
    out.Day(startDate);
    out.Day(endDate);
    out.Link(LeaderNameOf(statusPlayer));
    out.Link(IssueKeyOf(issue));
    out.Int(favoredPosition);
    out.Int(ppEffect);
    out.Flag(wholeNation);
    out.Int(static_cast<int>(affectedUnitNames.size()));
    for (const auto& unitName : affectedUnitNames)
        out.Text(unitName);
    out.Decimal(monetaryBonus);
    for (const TNumberList<int>* list : {&momentum, &footsoldiers, &chance})
        saveUnitList(out, *list);
    out.Int(totalFootsoldiers);
}

int TEndorser::Load(LineSpan lines, int index, const TParties* parties, const TGameServices* game)
{
    TPoliticalUnit* root = game ? game->getRootUnit() : nullptr;
    LineReader in(lines, index);
    name = in.Text();
    description = in.Text();
    id = in.Text();
    status = in.Int();
    endorsedPlayer = FindPlayerLink(game, in.Text());
    // An offer record is at least three lines (leader, list count, points), the minimum passed to
    // Count. Each offer reads through its own Load, and `rest` resumes where the last offer
    // stopped.
    const int offerCount = in.Count(3);
    int next = in.Position();
    offers.clear();
    for (int i = 0; i < offerCount; ++i) {
        auto offer = std::make_unique<TEndorsementOffer>();
        next = offer->Load(lines, next, this, parties);
        offers.push_back(std::move(offer));
    }
    LineReader rest(lines, next);
    hasEndDate = rest.Flag();
    startDate = rest.Int(saved::kDay);
    endDate = rest.Int(saved::kDay);
    statusPlayer = FindPlayerLink(game, rest.Text());
    issue = FindIssueLink(game, rest.Text());
    favoredPosition = rest.Int(saved::kPosition);
    ppEffect = rest.Int(ScenarioRange("endorsers.xml", "pp_effect"));
    wholeNation = rest.Flag();
    affectedUnitNames.clear();
    for (int i = 0, n = rest.Count(); i < n; ++i)
        affectedUnitNames.push_back(rest.Text());
    monetaryBonus = rest.Decimal(ScenarioRange("endorsers.xml", "monetary_bonus"));
    // The scenario's figures per unit: the momentum given, the footsoldiers (each a roll for
    // turnout) and their chance.
    momentum = loadUnitList(rest, root, ScenarioRange("endorsers.xml", "momentum"));
    footsoldiers = loadUnitList(rest, root, ScenarioRange("endorsers.xml", "footsoldiers"));
    chance = loadUnitList(rest, root, ScenarioRange("endorsers.xml", "@chance"));
    // The total is read as saved, not summed again from footsoldiers as the constructor does.
    totalFootsoldiers = rest.Int();
    return rest.Position();
}

void TEndorser::ForgetLeader(const TLeader* leader)
{
    // A null leader is ignored, so entries whose saved name resolved to no leader are never
    // removed here.
    if (!leader)
        return;
    // Offers made by the leader go first. Its entries in the remaining offers' lists are then
    // deleted back to front, so a deletion never shifts an entry not yet checked.
    std::erase_if(offers, [leader](const auto& offer) { return offer->leader == leader; });
    for (const auto& offer : offers)
        for (int i = offer->offersPerLeader.Count() - 1; i >= 0; --i)
            if (offer->offersPerLeader.GetTag(i) == leader)
                offer->offersPerLeader.Delete(i);
}
