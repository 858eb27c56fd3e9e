/*
 * Holds the scenario's scripted events and the names of those that have occurred, and saves them
 * as nested lists of lines. Each list is an optional vector of owned records. An absent list is
 * saved as the single null line and stays distinct from an empty one, which is saved as a count of
 * 0. Events hold conditions and outcomes, and outcomes hold effects. Each Load reads its whole
 * record into locals before assigning, then returns the index after it so the caller continues
 * from there.
 */
#include "data/events/ScenarioEvents.h"

#include <algorithm>
#include <cctype>

#include "data/Issue.h"
#include "data/units/PoliticalUnitIssues.h"
#include "data/SavedRanges.h"
#include "util/Chance.h"
#include "util/LineRecord.h"

namespace {

std::string lowerCased(const std::string& text)
{
    std::string word = text;
    std::transform(word.begin(), word.end(), word.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return word;
}

// The position of the lower-cased text among the words, -1 when it is none of them.
template <size_t N>
int wordCode(const std::string& text, const char* const (&words)[N])
{
    const std::string word = lowerCased(text);
    for (size_t i = 0; i < N; ++i)
        if (word == words[i])
            return static_cast<int>(i);
    return -1;
}

// A list's count, or none for the single line "NULL" that stands for an absent list. Moves pos
// past the line.
std::optional<int> readListCount(LineSpan lines, int& pos, int linesPerItem)
{
    // Only an in-range line equal to the null link marks an absent list; anything else, including
    // a position past the end, goes to the count reader.
    if (pos >= 0 && static_cast<size_t>(pos) < lines.size() && lines[static_cast<size_t>(pos)] == kNullLink) {
        ++pos;
        return std::nullopt;
    }
    LineReader in(lines, pos);
    // The count is given the fewest lines each item takes, for example 9 for an event, so a count
    // too large for the lines that follow is refused before anything is reserved.
    const int count = in.Count(linesPerItem);
    pos = in.Position();
    return count;
}

template <typename Record>
void saveList(LineSink lines, const std::optional<std::vector<std::unique_ptr<Record>>>& list)
{
    LineWriter out(lines);
    if (!list) {
        out.Text(kNullLink);
        return;
    }
    // An empty list writes 0 and comes back present but empty, while an absent one comes back
    // absent.
    out.Int(static_cast<int64_t>(list->size()));
    for (const auto& record : *list)
        record->Save(lines);
}

// Reads a list of records, each loaded by load(record, pos) which returns the position after it.
template <typename Record, typename LoadOne>
std::optional<std::vector<std::unique_ptr<Record>>> loadList(LineSpan lines, int& pos,
                                                             int linesPerItem, LoadOne load)
{
    const std::optional<int> count = readListCount(lines, pos, linesPerItem);
    if (!count)
        return std::nullopt;
    std::vector<std::unique_ptr<Record>> list;
    list.reserve(static_cast<size_t>(*count));
    for (int i = 0; i < *count; ++i) {
        auto record = std::make_unique<Record>();
        // Each record starts where the previous one ended, because records vary in length.
        pos = load(*record, pos);
        list.push_back(std::move(record));
    }
    return list;
}

template <typename Record>
Record* itemAt(const std::optional<std::vector<std::unique_ptr<Record>>>& list, int i)
{
    if (!list || i < 0 || static_cast<size_t>(i) >= list->size())
        return nullptr;
    return (*list)[static_cast<size_t>(i)].get();
}

template <typename Record>
int countOf(const std::optional<std::vector<std::unique_ptr<Record>>>& list)
{
    return list ? static_cast<int>(list->size()) : 0;
}

template <typename Record>
void append(std::optional<std::vector<std::unique_ptr<Record>>>& list, Record* record)
{
    if (!list)
        list.emplace();
    // The list takes ownership of the raw pointer, so callers must not delete it.
    list->emplace_back(record);
}

TIssue* findIssue(const TPoliticalUnitIssues* issues, const std::string& key)
{
    // Without issues, or with an empty key, the result is null and no search is made.
    if (!issues || key.empty())
        return nullptr;
    return issues->FindIssueByName(key);
}

std::string issueKey(const TIssue* issue) { return issue ? issue->key : std::string(); }

// The fewest lines each record can take, so that a damaged count is refused before it is used.
constexpr int kConditionLines = 2;
// Four: target, kind, name and amount.
constexpr int kEffectLines = 4;
// Nine: eight fixed lines plus at least the effects' count or null line.
constexpr int kOutcomeLines = 9;
// Nine: six fixed lines, at least one line for each of the two lists, and the outcome weight.
constexpr int kEventLines = 9;
// Two: the issue link and the text count.
constexpr int kSimpleEventLines = 2;

}  // namespace

// --- TEventCondition -----------------------------------------------------------------------

int TEventCondition::ParseType(const std::string& text)
{
    // In any case, "who" gives 0, "event_occurred" 1 and "event_not_occurred" 2; any other word
    // gives -1.
    static const char* const kWords[] = {"who", "event_occurred", "event_not_occurred"};
    return wordCode(text, kWords);
}

void TEventCondition::Save(LineSink lines) const
{
    LineWriter out(lines);
    out.Int(type);
    out.Text(name);
}

int TEventCondition::Load(LineSpan lines, int index)
{
    LineReader in(lines, index);
    // The type is read without a range, and the name is read before either member changes, so a
    // failed read leaves the condition as it was.
    const int loadedType = in.Int();
    name = in.Text();
    type = loadedType;
    return in.Position();
}

// --- TEventOutcomeEffect -------------------------------------------------------------------

int TEventOutcomeEffect::ParseTarget(const std::string& text)
{
    // Codes 0 to 3 in this order and -1 for other words; ParseKind likewise gives 0 for momentum
    // and 1 for financial.
    static const char* const kWords[] = {"party", "leader", "viceleader", "issue_position"};
    return wordCode(text, kWords);
}

int TEventOutcomeEffect::ParseKind(const std::string& text)
{
    static const char* const kWords[] = {"momentum", "financial"};
    return wordCode(text, kWords);
}

void TEventOutcomeEffect::Save(LineSink lines) const
{
    LineWriter out(lines);
    out.Int(target);
    out.Int(kind);
    out.Text(name);
    out.Int(amount);
}

int TEventOutcomeEffect::Load(LineSpan lines, int index)
{
    LineReader in(lines, index);
    // Built in a scratch copy and assigned whole, so a failure leaves this effect unchanged.
    TEventOutcomeEffect loaded;
    loaded.target = in.Int();
    loaded.kind = in.Int();
    loaded.name = in.Text();
    loaded.amount = in.Int();
    *this = loaded;
    return in.Position();
}

// --- TEventOutcome -------------------------------------------------------------------------

TEventOutcome::TEventOutcome() = default;
TEventOutcome::~TEventOutcome() = default;

void TEventOutcome::AddEffect(TEventOutcomeEffect* effect) { append(effects_, effect); }

TEventOutcomeEffect* TEventOutcome::GetEffect(int i) const { return itemAt(effects_, i); }

int TEventOutcome::getEffectCount() const { return countOf(effects_); }

void TEventOutcome::Save(LineSink lines) const
{
    LineWriter out(lines);
    out.Int(chance);
    out.Int(profileChange);
    out.Int(chanceIssueCenterMoves);
    out.Int(distanceIssueCenterMoves);
    out.Int(targetIssueCenter);
    out.Int(momentumChange);
    out.Text(headline);
    // The issue goes out as its key; a null issue goes out as the empty key.
    out.Link(issueKey(issue));
    saveList(lines, effects_);
}

int TEventOutcome::Load(LineSpan lines, int index, const TPoliticalUnitIssues* issues)
{
    LineReader in(lines, index);
    // Each value is checked against the range its scenario field allows, held in a local, and
    // assigned only after the effects list has loaded.
    const int loadedChance = in.Int(ScenarioRange("events.xml", "chance"));
    const int loadedProfileChange = in.Int(ScenarioRange("events.xml", "profile_change"));
    const int loadedChanceMoves = in.Int(ScenarioRange("events.xml", "chance_issue_center_moves"));
    const int loadedDistanceMoves = in.Int(ScenarioRange("events.xml", "distance_issue_center_moves"));
    const int loadedTargetCenter = in.Int(saved::kTargetPosition);
    const int loadedMomentumChange = in.Int(ScenarioRange("events.xml", "momentum_change"));
    std::string loadedHeadline = in.Text();
    const std::string key = in.Link();
    int pos = in.Position();
    auto loadedEffects = loadList<TEventOutcomeEffect>(
        lines, pos, kEffectLines,
        [&](TEventOutcomeEffect& effect, int at) { return effect.Load(lines, at); });

    chance = loadedChance;
    profileChange = loadedProfileChange;
    chanceIssueCenterMoves = loadedChanceMoves;
    distanceIssueCenterMoves = loadedDistanceMoves;
    targetIssueCenter = loadedTargetCenter;
    momentumChange = loadedMomentumChange;
    headline = std::move(loadedHeadline);
    // A key naming no issue gives a null issue rather than failing the record.
    issue = findIssue(issues, key);
    effects_ = std::move(loadedEffects);
    return pos;
}

// --- TScenarioEvent ------------------------------------------------------------------------

TScenarioEvent::TScenarioEvent() = default;
TScenarioEvent::~TScenarioEvent() = default;

void TScenarioEvent::AddCondition(TEventCondition* condition) { append(conditions_, condition); }

TEventCondition* TScenarioEvent::GetCondition(int i) const { return itemAt(conditions_, i); }

int TScenarioEvent::getConditionCount() const { return countOf(conditions_); }

void TScenarioEvent::AddOutcome(TEventOutcome* outcome)
{
    append(outcomes_, outcome);
    // The weight is the sum of the chances of the outcomes added here; the outcome must be
    // non-null.
    outcomeWeight_ += outcome->chance;
}

TEventOutcome* TScenarioEvent::GetOutcome(int i) const { return itemAt(outcomes_, i); }

int TScenarioEvent::getOutcomeCount() const { return countOf(outcomes_); }

TEventOutcome* TScenarioEvent::GetRandomOutcome() const
{
    if (getOutcomeCount() == 0)
        return nullptr;
    // Walks the running sum of chances and returns the first outcome whose sum reaches r. With
    // chances 30 and 70, weight 100 and r 45, the sums are 30 and then 100, so the second outcome
    // is chosen.
    const int r = RandomInt(outcomeWeight_);
    int sum = 0;
    for (const auto& outcome : *outcomes_) {
        sum += outcome->chance;
        if (sum >= r)
            return outcome.get();
    }
    // Reached when r is above the sum of all chances.
    return nullptr;
}

void TScenarioEvent::Save(LineSink lines) const
{
    LineWriter out(lines);
    out.Text(name);
    out.Int(timesCanOccur);
    out.Flag(willOccur);
    out.Int(chanceOccurs);
    out.Day(startDate);
    out.Day(endDate);
    saveList(lines, conditions_);
    saveList(lines, outcomes_);
    // The weight is saved as it stands and read back as is, not recomputed from the outcomes.
    out.Int(outcomeWeight_);
}

int TScenarioEvent::Load(LineSpan lines, int index, const TPoliticalUnitIssues* issues)
{
    LineReader in(lines, index);
    std::string loadedName = in.Text();
    const int loadedTimes = in.Int(saved::kOccurrences);
    const bool loadedWillOccur = in.Flag();
    const int loadedChance = in.Int(ScenarioRange("events.xml", "chance_occurs"));
    // The dates, written with Day, are read back as integers in the day range.
    const int loadedStart = in.Int(saved::kDay);
    const int loadedEnd = in.Int(saved::kDay);
    int pos = in.Position();
    auto loadedConditions = loadList<TEventCondition>(
        lines, pos, kConditionLines,
        [&](TEventCondition& condition, int at) { return condition.Load(lines, at); });
    auto loadedOutcomes = loadList<TEventOutcome>(
        lines, pos, kOutcomeLines,
        [&](TEventOutcome& outcome, int at) { return outcome.Load(lines, at, issues); });
    // A fresh reader starts where the outcomes list ended.
    LineReader tail(lines, pos);
    const int loadedWeight = tail.Int();

    name = std::move(loadedName);
    timesCanOccur = loadedTimes;
    willOccur = loadedWillOccur;
    chanceOccurs = loadedChance;
    startDate = loadedStart;
    endDate = loadedEnd;
    conditions_ = std::move(loadedConditions);
    outcomes_ = std::move(loadedOutcomes);
    outcomeWeight_ = loadedWeight;
    return tail.Position();
}

// --- TSSimpleEvent -------------------------------------------------------------------------

void TSSimpleEvent::AddText(const std::string& text) { texts_.push_back(text); }

std::string TSSimpleEvent::GetText(int i) const
{
    // An index out of range gives an empty text.
    if (i < 0 || i >= getTextCount())
        return std::string();
    return texts_[static_cast<size_t>(i)];
}

void TSSimpleEvent::Save(LineSink lines) const
{
    LineWriter out(lines);
    out.Link(issueKey(issue));
    out.Int(getTextCount());
    for (const std::string& text : texts_)
        out.Text(text);
}

int TSSimpleEvent::Load(LineSpan lines, int index, const TPoliticalUnitIssues* issues)
{
    LineReader in(lines, index);
    const std::string key = in.Link();
    const int count = in.Count();
    StringList loadedTexts;
    loadedTexts.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        loadedTexts.push_back(in.Text());
    // The texts are read into a local list, so a failed read leaves the event unchanged; an
    // unknown key gives a null issue.
    issue = findIssue(issues, key);
    texts_ = std::move(loadedTexts);
    return in.Position();
}

// --- TScenarioEvents -----------------------------------------------------------------------

TScenarioEvents::TScenarioEvents(TGameServices* owningGame) : game(owningGame) {}

TScenarioEvents::~TScenarioEvents() = default;

void TScenarioEvents::AddSimpleEvent(TSSimpleEvent* simpleEvent) { append(simpleEvents_, simpleEvent); }

void TScenarioEvents::AddEvent(TScenarioEvent* event) { append(events_, event); }

TSSimpleEvent* TScenarioEvents::GetSimpleEvent(int i) const { return itemAt(simpleEvents_, i); }

int TScenarioEvents::getSimpleEventCount() const { return countOf(simpleEvents_); }

TScenarioEvent* TScenarioEvents::GetEvent(int i) const { return itemAt(events_, i); }

int TScenarioEvents::getCount() const { return countOf(events_); }

bool TScenarioEvents::HasOccurred(const std::string& name) const
{
    if (!occurred_)
        return false;
    // An exact, case-sensitive match, while MarkOccurred compares names lower-cased: after marking
    // "Flood", asking for "flood" gives false.
    return std::find(occurred_->begin(), occurred_->end(), name) != occurred_->end();
}

int TScenarioEvents::MarkOccurred(const std::string& name)
{
    // The first mark turns an absent list into a present one, which is then saved as a count.
    if (!occurred_)
        occurred_.emplace();
    const std::string wanted = lowerCased(name);
    // A name equal to a stored one apart from case is not added again; the stored spelling stays
    // and its index is returned.
    for (size_t i = 0; i < occurred_->size(); ++i)
        if (lowerCased((*occurred_)[i]) == wanted)
            return static_cast<int>(i);
    occurred_->push_back(name);
    return static_cast<int>(occurred_->size()) - 1;
}

int TScenarioEvents::getOccurredCount() const { return occurred_ ? static_cast<int>(occurred_->size()) : 0; }

void TScenarioEvents::Save(LineSink lines) const
{
    saveList(lines, simpleEvents_);
    saveList(lines, events_);
    LineWriter out(lines);
    // Three sections follow one another (simple events, events, occurred names), each written as a
    // null line when absent.
    if (!occurred_) {
        out.Text(kNullLink);
        return;
    }
    out.Int(getOccurredCount());
    for (const std::string& name : *occurred_)
        out.Text(name);
}

int TScenarioEvents::Load(LineSpan lines, int index, const TPoliticalUnitIssues* issues)
{
    int pos = index;
    auto loadedSimple = loadList<TSSimpleEvent>(
        lines, pos, kSimpleEventLines,
        [&](TSSimpleEvent& simpleEvent, int at) { return simpleEvent.Load(lines, at, issues); });
    auto loadedEvents = loadList<TScenarioEvent>(
        lines, pos, kEventLines, [&](TScenarioEvent& event, int at) { return event.Load(lines, at, issues); });
    std::optional<StringList> loadedOccurred;
    // One line per name; a null line leaves the list absent.
    if (const std::optional<int> count = readListCount(lines, pos, 1)) {
        LineReader in(lines, pos);
        loadedOccurred.emplace();
        for (int i = 0; i < *count; ++i)
            loadedOccurred->push_back(in.Text());
        pos = in.Position();
    }

    // Members change only once all three sections have loaded, so a failure leaves the events as
    // they were.
    simpleEvents_ = std::move(loadedSimple);
    events_ = std::move(loadedEvents);
    occurred_ = std::move(loadedOccurred);
    return pos;
}
