/*
 * Owns the game's endorsers through unique pointers, in load order, and answers lookups by index,
 * by id and by start date. Whether an endorser has started is judged against the game services'
 * current date. Load rebinds the game services and replaces the whole list; Save writes the count
 * and then each endorser's own lines.
 */
#include "data/campaign/EndorsersBox.h"

#include "data/campaign/Endorser.h"
#include "data/GameServices.h"
#include "util/LineRecord.h"

TEndorsersBox::TEndorsersBox(TGameServices* owningGame) : game(owningGame) {}

TEndorsersBox::TEndorsersBox(std::vector<std::unique_ptr<TEndorser>> list, TGameServices* owningGame)
    : game(owningGame), endorsers(std::move(list))
{
}

TEndorsersBox::~TEndorsersBox() = default;

TEndorser* TEndorsersBox::GetEndorser(int i) const
{
    // An index out of range gives null instead of failing.
    return i >= 0 && i < getCount() ? endorsers[static_cast<size_t>(i)].get() : nullptr;
}

std::vector<TEndorser*> TEndorsersBox::GetAll() const
{
    std::vector<TEndorser*> all;
    // The pointers are not owning; they stay valid only while this box holds those endorsers, and
    // Load replaces them all.
    for (const auto& endorser : endorsers)
        all.push_back(endorser.get());
    return all;
}

TEndorser* TEndorsersBox::FindEndorser(const std::string& id) const
{
    // A linear search that returns the first endorser with the id, so with duplicate ids the later
    // ones are never found.
    for (const auto& endorser : endorsers)
        if (endorser->id == id)
            return endorser.get();
    return nullptr;
}

bool TEndorsersBox::hasStarted(const TEndorser& endorser) const
{
    // A start date of 0.0 counts as started even without game services; any other date needs them.
    // Example: start 10.0 with current date 12.0 counts as started.
    return endorser.startDate == 0.0 || (game && endorser.startDate <= game->getCurrentDate());
}

void TEndorsersBox::GetActiveEndorsers(IndexedEndorsers& out) const
{
    // Results are appended to out without clearing it; each pair holds the endorser's position in
    // this box.
    for (size_t i = 0; i < endorsers.size(); ++i)
        if (hasStarted(*endorsers[i]))
            out.emplace_back(static_cast<int>(i), endorsers[i].get());
}

void TEndorsersBox::GetAvailableEndorsers(const std::string& unitName, IndexedEndorsers* out) const
{
    // A null output is ignored rather than dereferenced.
    if (!out)
        return;
    for (size_t i = 0; i < endorsers.size(); ++i) {
        const TEndorser& endorser = *endorsers[i];
        if (!endorser.wholeNation && endorser.AffectsUnit(unitName) && hasStarted(endorser))
            out->emplace_back(static_cast<int>(i), endorsers[i].get());
    }
}

void TEndorsersBox::Save(LineSink lines) const
{
    // The count comes first so Load knows how many endorser records follow.
    LineWriter(lines).Int(getCount());
    for (const auto& endorser : endorsers)
        endorser->Save(lines);
}

int TEndorsersBox::Load(LineSpan lines, int index, const TParties* parties, TGameServices* owningGame)
{
    game = owningGame;
    LineReader in(lines, index);
    const int count = in.Count();
    int next = in.Position();
    std::vector<std::unique_ptr<TEndorser>> loaded;
    for (int i = 0; i < count; ++i) {
        auto endorser = std::make_unique<TEndorser>();
        // Each endorser reads from where the last one stopped and returns where it ended.
        next = endorser->Load(lines, next, parties, game);
        loaded.push_back(std::move(endorser));
    }
    // The old list is replaced only after every endorser has loaded.
    endorsers = std::move(loaded);
    return next;
}
