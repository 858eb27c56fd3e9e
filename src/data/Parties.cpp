/*
 * Keeps the parties and their icons in list order and answers lookups by index, by party id and by
 * candidate id. Candidate lookups go through an open-addressed table of candidate pointers. The
 * table is rebuilt lazily when it is marked stale or when the candidate total has moved, and a
 * scan of each party's list backs it up. Save and Load write and read one block in a fixed order:
 * the icon size and party count, every party record, then per party its polls, a repeated
 * platform, and each candidate's platform and bonuses.
 */
#include "data/Parties.h"

#include <cstdint>
#include <cstring>

#include "data/Issue.h"
#include "data/Leader.h"
#include "data/Party.h"
#include "data/SavedRanges.h"
#include "data/units/PollData.h"
#include "data/ViceLeader.h"
#include "util/LineRecord.h"

namespace {

// Both icon sides read from a saved game must lie from 1 to this bound, or the block fails.
constexpr int kMaxIconSide = 4096;
// Lines a record takes at the least, for checking counts against the lines left.
constexpr int kPartyLines = 25;
constexpr int kIssueLines = 15;

// Ids are short: the hash mixes the length with the first and last eight bytes.
size_t idHash(std::string_view id)
{
    // Ids of eight bytes or more hash their first and last eight bytes, which overlap when the id
    // is shorter than sixteen. Shorter ids are packed into head byte by byte, the first byte
    // highest, and leave tail zero; the length is mixed in as well.
    const size_t n = id.size();
    uint64_t head = 0;
    uint64_t tail = 0;
    if (n >= 8) {
        std::memcpy(&head, id.data(), 8);
        std::memcpy(&tail, id.data() + n - 8, 8);
    } else {
        for (size_t i = 0; i < n; ++i)
            head = (head << 8) | static_cast<unsigned char>(id[i]);
    }
    uint64_t h = (n + 1) * 0x9E3779B97F4A7C15ULL;
    h ^= head * 0xC2B2AE3D27D4EB4FULL;
    h = (h ^ (h >> 29)) + tail * 0x165667B19E3779F9ULL;
    h ^= h >> 32;
    // Only the high 32 bits of the last product are returned; callers mask them with a
    // power-of-two table size.
    return static_cast<size_t>(h * 0x9E3779B97F4A7C15ULL >> 32);
}

// The two texts are equal; ids of eight to sixteen bytes are compared in two words.
bool sameId(const std::string& name, std::string_view id)
{
    const size_t n = id.size();
    if (name.size() != n)
        return false;
    // Past sixteen bytes the two words would miss middle bytes, so the whole text is compared.
    if (n > 16)
        return std::memcmp(name.data(), id.data(), n) == 0;
    if (n < 8) {
        for (size_t i = 0; i < n; ++i)
            if (name[i] != id[i])
                return false;
        return true;
    }
    // From 8 to 16 bytes the first and last eight bytes cover every byte: with 12 bytes the words
    // span bytes 0-7 and 4-11.
    uint64_t a;
    uint64_t b;
    std::memcpy(&a, name.data(), 8);
    std::memcpy(&b, id.data(), 8);
    if (a != b)
        return false;
    std::memcpy(&a, name.data() + n - 8, 8);
    std::memcpy(&b, id.data() + n - 8, 8);
    return a == b;
}

Bitmap iconOf(const Bitmap& picture, int width, int height)
{
    // A picture already of the icon size is copied as it is; any other is scaled.
    if (picture.Width() == width && picture.Height() == height)
        return picture;
    return picture.Scaled(width, height);
}

}  // namespace

TParties::TParties(TGameServices* owningGame, int width, int height)
    : game(owningGame), iconWidth(width), iconHeight(height)
{
}

TParties::~TParties() = default;

int TParties::AddParty(TParty* party)
{
    // Pushing the icon with the party keeps both vectors the same length, so GetIcon(i) belongs to
    // GetParty(i).
    icons.push_back(iconOf(party->picture, iconWidth, iconHeight));
    list.emplace_back(party);
    // The new party may bring candidates the table lacks.
    leadersIndexed = false;
    return static_cast<int>(list.size()) - 1;
}

TParty* TParties::GetParty(int i) const
{
    if (i < 0 || i >= GetCount())
        return nullptr;
    return list[static_cast<size_t>(i)].get();
}

const Bitmap* TParties::GetIcon(int i) const
{
    if (i < 0 || i >= static_cast<int>(icons.size()))
        return nullptr;
    return &icons[static_cast<size_t>(i)];
}

TParty* TParties::FindPartyByName(std::string_view id) const
{
    for (const auto& party : list)
        if (party->id == id)
            return party.get();
    return nullptr;
}

TLeader* TParties::FindLeaderByName(std::string_view leaderName) const
{
    const size_t total = leaderTotal();
    if (!leadersIndexed || total != indexedLeaderTotal)
        indexLeaders(total);
    // Rebuilding before probing keeps the table at most half full, so the probe below always meets
    // an empty slot and ends.
    const size_t mask = leaderSlots.size() - 1;
    // Linear probing from the hash slot; a slot whose candidate no longer bears the asked id is
    // stepped over, and an empty slot ends the chain.
    for (size_t i = idHash(leaderName) & mask;; i = (i + 1) & mask) {
        TLeader* leader = leaderSlots[i];
        if (!leader)
            break;
        if (sameId(leader->name, leaderName))
            return leader;
    }
    // Reached on an empty slot: the id may belong to a candidate renamed into it, or to no
    // candidate, in which case the scan also returns none.
    TLeader* found = scanForLeader(leaderName);
    // Found only in the lists: a candidate was renamed since the index was built.
    if (found)
        leadersIndexed = false;
    return found;
}

TLeader* TParties::scanForLeader(std::string_view leaderName) const
{
    for (const auto& party : list)
        if (TLeader* leader = party->FindLeaderByName(leaderName))
            return leader;
    return nullptr;
}

size_t TParties::leaderTotal() const
{
    size_t total = 0;
    for (const auto& party : list)
        total += party->leaders.size();
    return total;
}

void TParties::indexLeaders(size_t total) const
{
    // The slot count is the smallest power of two of at least eight and at least twice the total,
    // so masking works and half the slots stay empty: 5 candidates give 16 slots and mask 15.
    size_t slots = 8;
    while (slots < 2 * total)
        slots *= 2;
    leaderSlots.assign(slots, nullptr);
    const size_t mask = slots - 1;
    for (const auto& party : list) {
        for (TLeader* leader : party->leaders) {
            if (!leader)
                continue;
            // The first one of an id met, as the scan finds.
            size_t i = idHash(leader->name) & mask;
            // A later candidate of an id already placed stops at the earlier one's slot and is
            // left out of the table.
            while (leaderSlots[i] && !sameId(leaderSlots[i]->name, leader->name))
                i = (i + 1) & mask;
            if (!leaderSlots[i])
                leaderSlots[i] = leader;
        }
    }
    indexedLeaderTotal = total;
    leadersIndexed = true;
}

TViceLeader* TParties::FindViceLeaderByName(const std::string& viceLeaderName) const
{
    for (const auto& party : list)
        if (TViceLeader* viceLeader = party->FindViceLeaderByName(viceLeaderName))
            return viceLeader;
    return nullptr;
}

void TParties::Save(LineSink lines) const
{
    // Each count is written before its items, and Load reads them back in exactly this order.
    LineWriter out(lines);
    out.Int(iconWidth);
    out.Int(iconHeight);
    out.Int(GetCount());
    for (const auto& party : list)
        party->Save(lines);
    for (const auto& party : list) {
        out.Int(party->GetPollCount());
        for (int i = 0; i < party->GetPollCount(); ++i)
            party->GetPoll(i)->Save(lines);
        // The platform once more; the load reads past it.
        out.Int(party->getIssueCount());
        for (int i = 0; i < party->getIssueCount(); ++i)
            party->GetIssue(i)->Save(lines);
        for (const TLeader* leader : party->leaders) {
            out.Int(leader->getPlatformCount());
            for (int i = 0; i < leader->getPlatformCount(); ++i)
                leader->GetIssuePosition(i)->Save(lines);
            const TNumberList<int>& bonuses = leader->GetIssueBonusList();
            out.Int(bonuses.Count());
            for (int i = 0; i < bonuses.Count(); ++i) {
                // Each bonus is a value and the key of its issue, written empty for an untagged
                // entry; Load turns an empty key back into no tag.
                out.Int(bonuses.GetValue(i));
                const auto* issue = static_cast<const TIssue*>(bonuses.GetTag(i));
                out.Link(issue ? issue->key : std::string());
            }
        }
    }
}

int TParties::Load(LineSpan lines, int index, TGameServices* owningGame)
{
    // Earlier content is dropped first, so a failed load never mixes old and new parties.
    game = owningGame;
    list.clear();
    icons.clear();
    leadersIndexed = false;
    try {
        return loadBlock(lines, index);
    } catch (...) {
        // A half-read list is of no use; its parties go with their loaded candidates.
        list.clear();
        icons.clear();
        leadersIndexed = false;
        throw;
    }
}

int TParties::loadBlock(LineSpan lines, int index)
{
    LineReader head(lines, index);
    const int width = head.Int();
    const int height = head.Int();
    // A bad size fails through the reader, which throws before any party is read.
    if (width < 1 || width > kMaxIconSide || height < 1 || height > kMaxIconSide)
        head.Fail("icon size " + std::to_string(width) + " by " + std::to_string(height) + " is not valid");
    iconWidth = width;
    iconHeight = height;
    // The count is checked against the lines left, with each party record taking at least 25
    // lines.
    const int partyCount = head.Count(kPartyLines);
    int next = head.Position();
    for (int i = 0; i < partyCount; ++i) {
        // The party joins the list before its record is read, so if its Load throws the list still
        // owns it and the catch in Load frees it.
        auto* party = new TParty(game);
        list.emplace_back(party);
        leadersIndexed = false;
        const int partyAt = next;
        next = party->Load(lines, next, this, game);
        // A party's index is its place in the list, which the screens step through.
        if (party->index != i)
            LineReader(lines, partyAt).Fail("party " + std::to_string(i) + " is saved at position " +
                                            std::to_string(party->index));
        // The icon is made only after Load, since the picture is part of the party record.
        icons.push_back(iconOf(party->picture, iconWidth, iconHeight));
    }

    for (const auto& party : list) {
        LineReader polls(lines, next);
        const int pollCount = polls.Count(1);
        next = polls.Position();
        for (int i = 0; i < pollCount; ++i) {
            // Added to the party before loading, so a throw leaves the poll owned rather than
            // lost.
            auto* poll = new TPollData(nullptr, game);
            party->AddPoll(poll);
            next = poll->Load(lines, next, this);
        }

        // The party keeps the platform read with its record; this copy is read past.
        LineReader platform(lines, next);
        // These issues go into a temporary TIssue and are discarded; reading them only advances
        // past the copy.
        const int issueCount = platform.Count(kIssueLines);
        next = platform.Position();
        for (int i = 0; i < issueCount; ++i)
            next = TIssue().Load(lines, next, this);

        for (TLeader* leader : party->leaders) {
            LineReader entries(lines, next);
            const int entryCount = entries.Count(kIssueLines);
            next = entries.Position();
            for (int i = 0; i < entryCount; ++i) {
                // Each position is owned by the candidate before its record is read.
                auto* entry = new TIssue();
                leader->AddIssuePosition(entry);
                next = entry->Load(lines, next, this);
            }
            LineReader bonusLines(lines, next);
            TNumberList<int>& bonuses = leader->GetIssueBonusList();
            // Bonuses are read after the positions because each key is looked up among the
            // positions just added.
            bonuses.Clear();
            const int bonusCount = bonusLines.Count(2);
            for (int i = 0; i < bonusCount; ++i) {
                const int value = bonusLines.Int(saved::kIssueBonus);
                const std::string key = bonusLines.Link();
                // A key that matches no position of this candidate also yields no tag.
                bonuses.Add(value, key.empty() ? nullptr : leader->FindIssuePosition(key));
            }
            next = bonusLines.Position();
        }
    }
    return next;
}

void TParties::SetupAll(TPoliticalUnit* unit)
{
    for (const auto& party : list)
        party->Setup(unit, this);
}

TLeaderIndex::TLeaderIndex(const TParties* parties)
{
    // Without parties the map stays empty and every Find returns none.
    if (!parties)
        return;
    for (int i = 0; i < parties->GetCount(); ++i)
        for (TLeader* leader : parties->GetParty(i)->leaders)
            if (leader && !leader->name.empty())
                byId.emplace(leader->name, leader);  // keeps the first one met
}

TLeader* TLeaderIndex::Find(const std::string& id) const
{
    if (id.empty())
        return nullptr;
    const auto found = byId.find(id);
    return found != byId.end() ? found->second : nullptr;
}
