// Released opposition research breaks as national news or starts a local scandal, and every
// local scandal is fought over day by day until it exhausts itself. Also the computer players'
// response to a scandal issue: taking it into their themes.
#include <memory>
#include <string>

#include "data/Issue.h"
#include "data/Leader.h"
#include "data/events/News.h"
#include "data/Party.h"
#include "data/units/PartyOnBallot.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/campaign/Research.h"
#include "data/events/Scandal.h"
#include "data/campaign/Theme.h"
#include "game/GameXml.h"
#include "util/Chance.h"

namespace {

// A local scandal whose power reaches this value gets a national story once, guarded by
// nationalStory.
constexpr int kNationalNewsPower = 9;
// The length of that one-off national story.
constexpr int kNationalNewsDays = 3;
// The target must win this many daily fights in a row to end the scandal outright; a loss resets
// the count to 0.
constexpr int kTargetWinsToExhaust = 3;
// The chance each computer player takes a scandal issue into its theme.
constexpr double kAdoptThemeIssuePercent = 60.0;

// Damage 0 Low, 1 Medium, 2 High; anything else counts as Medium.
int damageLevel(int damage) { return damage < 0 || damage > 2 ? 1 : damage; }

// Yields nullptr for a missing player or leader, and the three name helpers below then give an
// empty string.
const TParty* partyOf(const TPlayer* player)
{
    return player && player->leader ? player->leader->party : nullptr;
}

std::string partyName(const TPlayer* player) { return partyOf(player) ? partyOf(player)->name : std::string(); }
std::string partyNoun(const TPlayer* player) { return partyOf(player) ? partyOf(player)->nameNoun : std::string(); }
std::string partyAbbreviation(const TPlayer* player)
{
    return partyOf(player) ? partyOf(player)->abbreviation : std::string();
}

// The name players read: the unit's description name, else its key.
std::string unitName(const TPoliticalUnit* unit)
{
    if (!unit)
        return std::string();
    // Falls back to the unit's own name when the unit has no description.
    return unit->GetDescription() ? unit->GetDescription()->name : unit->name;
}

// The nation's profile of the issue (by key); 0 for an issue the nation does not hold.
double nationalProfile(const TPoliticalUnit* root, const TIssue* issue)
{
    if (!root || !issue || !root->GetIssues())
        return 0.0;
    // Looked up by key, because the issue passed in may be any copy of it.
    const TIssue* national = root->GetIssues()->FindIssueByName(issue->key);
    return national ? national->profile : 0.0;
}

}  // namespace

// A scandal story with effect -1 on the target, headlined with the target's party name.
void TGameXml::addScandalStory(TPlayer* target, TIssue* issue, int days)
{
    if (todaysNews)
        todaysNews->AddStory(target, issue, days, -1, partyName(target) + " Scandal!!!", TNewsStory::kScandal);
}

// Each computer player (type 1) without the issue in its theme has a 60% chance to put it in the
// first slot whose national profile is no higher than the issue's. With slot profiles 3, 2, 1 and
// an issue at 2, the second slot is replaced. An empty slot counts as profile 0.
void TGameXml::aiAdoptThemeIssue(const TIssue* issue)
{
    // The themes hold the game's own issues; any copy of the issue names it by its key.
    TIssue* gameIssue = issue ? findIssueByName(issue->key) : nullptr;
    if (!gameIssue)
        return;
    const double profile = nationalProfile(rootUnit.get(), gameIssue);
    for (const auto& entry : players) {
        Theme* theme = entry->GetTheme();
        if (entry->type != 1 || !theme || theme->IsIssueInTheme(gameIssue->key))
            continue;
        if (!PercentChance(kAdoptThemeIssuePercent))
            continue;
        for (int slot = 0; slot < Theme::kSlotCount; ++slot)
            if (nationalProfile(rootUnit.get(), theme->GetSlotIssue(slot)) <= profile) {
                theme->SetSlotIssue(gameIssue, slot);
                break;
            }
    }
}

// Turns each used scandal breakthrough into a local scandal or into national news, deleting it
// from the research. The index advances only past records it keeps, because DeleteAt shifts later
// records down.
void TGameXml::releaseScandals()
{
    TPoliticalUnit* root = rootUnit.get();
    for (const auto& entry : players) {
        TPlayer* releaser = entry.get();
        TResearch* research = releaser->GetResearch();
        if (releaser->withdrawn || !research)
            continue;
        int i = 0;
        while (i < research->getCount()) {
            TBreakthrough* record = research->GetAt(i);
            if (record->kind != TBreakthrough::kScandal || record->use != TBreakthrough::kUsed || !record->target ||
                !record->unit) {
                ++i;
                continue;
            }
            const int damage = damageLevel(record->damage);
            // Low, Medium and High give power 3, 6 and 9. A High local scandal therefore meets
            // kNationalNewsPower on its first daily update.
            const int power = 3 * (damage + 1);
            TPlayer* target = record->target;
            TIssue* issue = record->issue;
            TPoliticalUnit* unit = record->unit;
            // Research aimed at any unit other than the root becomes a local scandal; aimed at the
            // root, it breaks at once as national news.
            if (unit != root) {
                addScandal(std::make_unique<TScandal>(issue, target, unit, power));
                postMessage(nullptr, "", false);
                postMessage(nullptr,
                            "Local scandal on " + partyNoun(target) + " in " + unitName(unit) + "!" +
                                " Can help spin scandal by viewing that district.",
                            false);
                research->DeleteAt(i);
                continue;
            }
            changeRelationsBoth(-power, releaser, target);
            postMessage(nullptr, "", false);
            postMessage(nullptr, "Scandal on " + partyNoun(target) + "!", false);
            // A Low scandal never sticks; Medium sticks 40% of the time and High 80%.
            static constexpr double kSticksPercent[] = {0.0, 40.0, 80.0};
            const bool sticks = PercentChance(kSticksPercent[damage]);
            // The bonus must be at least 2, so the single point lost leaves it at 1 or more.
            if (sticks && issue && target->leader && target->leader->GetIssueBonus(issue->key) >= 2) {
                target->leader->AddIssueBonus(issue->key, -1);
                postMessage(nullptr, "Scandal on " + partyNoun(target) + " sticks! (-1 to " + issue->name + ".)",
                            false);
            }
            postMessage(nullptr, "", false);
            // The national story runs for as many days as the scandal's power.
            addScandalStory(target, issue, power);
            aiAdoptThemeIssue(issue);
            research->DeleteAt(i);
            makeIssueSpeechAvailable(issue);
        }
    }
}

// Each day, every local scandal hits its unit with its current power, may go national, and is then
// fought over. The fight raises or lowers its power by one, and the scandal is removed once its
// power reaches zero.
void TGameXml::updateLocalScandals()
{
    size_t i = 0;
    while (i < scandals.size()) {
        TScandal& scandal = *scandals[i];
        const std::string where = "Local scandal in " + unitName(scandal.unit) +
                                  " on " + partyAbbreviation(scandal.target);
        // The scandal's power is applied as a negative campaign effect against the target in the
        // scandal's unit.
        applyCampaignEffect(scandal.unit, -scandal.power, scandal.issue, nullptr, scandal.target, 0.0);
        if (scandal.power >= kNationalNewsPower && !scandal.nationalStory) {
            scandal.nationalStory = true;
            addScandalStory(scandal.target, scandal.issue, kNationalNewsDays);
            aiAdoptThemeIssue(scandal.issue);
            makeIssueSpeechAvailable(scandal.issue);
            postMessage(nullptr, where + " causes national news story!", false);
        }

        // Every campaign fights over the scandal with its local strength; ties go to the target,
        // and between two others to the first.
        int best = -1;
        const TPlayer* winner = nullptr;
        for (const auto& entry : players) {
            TPartyOnBallot* ballot = generalBallotEntry(scandal.unit, entry.get());
            int strength = ballot ? ballot->GetStrength() : 0;
            // The spin flag is consumed: a campaign has to set it again each day to keep adding
            // its leader's spin strength.
            if (ballot && ballot->spinningScandal) {
                strength = static_cast<int>(strength + (entry->leader ? entry->leader->spinStrength : 0.0));
                ballot->spinningScandal = false;
            }
            const int roll = RandomInt(strength);
            // Because best starts at -1, the first player's roll always takes the lead.
            if (roll > best || (roll == best && entry.get() == scandal.target)) {
                winner = entry.get();
                best = roll;
            }
        }
        // Any winner other than the target feeds the scandal and breaks the target's run; a target
        // win weakens it and extends the run.
        if (winner != scandal.target) {
            ++scandal.power;
            scandal.counter = 0;
            postMessage(nullptr, where + " increased to Power " + std::to_string(scandal.power) + ".", false);
        } else {
            --scandal.power;
            ++scandal.counter;
            postMessage(nullptr, where + " decreased to Power " + std::to_string(scandal.power) + ".", false);
        }
        // For example, at power 6, three target wins in a row leave it at 3, and this line then
        // sets it to 0.
        if (scandal.counter == kTargetWinsToExhaust)
            scandal.power = 0;
        if (scandal.power <= 0) {
            postMessage(nullptr, where + " exhausted itself.", false);
            // The erase shifts the next scandal into slot i, so the index is not advanced.
            scandals.erase(scandals.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}
