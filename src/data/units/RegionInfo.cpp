/*
 * Reads and writes an organisation track as a fixed line record, and keeps one fresh track shared
 * by every record that holds it. Upgrade::Save writes ten numbers and then three counted text
 * lists, and Upgrade::Load reads them back in the same order. RegionInfo builds the fresh track
 * and its saved lines once, in function-local statics. Save copies the cached lines instead of
 * writing the track again. Load compares the incoming lines with that cache before building
 * anything, so equal records end up sharing the one object.
 */
#include "data/units/RegionInfo.h"

#include <algorithm>

#include "data/SavedRanges.h"
#include "util/LineRecord.h"

namespace {

// Clears the list before filling it, so a reused list holds only the loaded lines.
void readList(LineReader& in, StringList& list)
{
    const int count = in.Count(1);
    list.clear();
    list.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        list.push_back(in.Text());
}

void writeList(LineWriter& out, const StringList& list)
{
    out.Int(static_cast<int>(list.size()));
    for (const std::string& line : list)
        out.Text(line);
}

}  // namespace

Upgrade::Upgrade(int a, int b) : parameter1(a), parameter2(b) {}

void Upgrade::Save(LineSink lines) const
{
    LineWriter out(lines);
    for (int value : {topLevel, stepCounter1, stepCounter2, stepCounter3, parameter1, parameter2, stepCounter4,
                      stepCounter5, parameter3, parameter4})
        out.Int(value);
    writeList(out, levelNames);
    writeList(out, levelCosts);
    writeList(out, levelValues);
}

// Reads into a local Upgrade and moves it into this one only after every read has passed, so a
// throw partway leaves this track as it was. Returns the index of the line after the record.
int Upgrade::Load(LineSpan lines, int index)
{
    LineReader in(lines, index);
    Upgrade loaded;
    for (int* field : {&loaded.topLevel, &loaded.stepCounter1, &loaded.stepCounter2, &loaded.stepCounter3,
                       &loaded.parameter1, &loaded.parameter2, &loaded.stepCounter4, &loaded.stepCounter5,
                       &loaded.parameter3, &loaded.parameter4})
        *field = in.Int();
    readList(in, loaded.levelNames);
    readList(in, loaded.levelCosts);
    readList(in, loaded.levelValues);
    *this = std::move(loaded);
    return in.Position();
}

const std::shared_ptr<const Upgrade>& RegionInfo::freshTrack()
{
    // Built once, on the first call: top level 4, both parameters 1, and four costs and four
    // values, one per step between the five named levels.
    static const std::shared_ptr<const Upgrade> fresh = [] {
        auto track = std::make_shared<Upgrade>(1, 1);
        track->topLevel = 4;
        track->levelNames = {"None", "Outpost", "War-room", "Comm Center", "Headquarters"};
        track->levelCosts = {"3", "3", "3", "3"};
        track->levelValues = {"0", "1", "2", "3"};
        return std::shared_ptr<const Upgrade>(std::move(track));
    }();
    return fresh;
}

const StringList& RegionInfo::freshTrackLines()
{
    // Saving the fresh track writes 10 numbers, then 6, 5 and 5 lines for the three counted lists:
    // 26 lines. With the three counters, a fresh record is 29 lines.
    static const StringList lines = [] {
        StringList written;
        freshTrack()->Save(written);
        return written;
    }();
    return lines;
}

RegionInfo::RegionInfo() : track(freshTrack()) {}

// Compares pointers, not contents, so a separately built track that equals the fresh one does not
// count.
bool RegionInfo::SharesFreshTrack() const { return track == freshTrack(); }

void RegionInfo::Save(LineSink lines) const
{
    // The cached lines equal what freshTrack()->Save would write, so both branches give the same
    // record.
    if (SharesFreshTrack()) {
        for (const std::string& line : freshTrackLines())
            lines.Add(line);
    } else {
        track->Save(lines);
    }
    LineWriter out(lines);
    out.Int(counter1);
    out.Int(counter2);
    out.Int(counter3);
}

int RegionInfo::Load(LineSpan lines, int index)
{
    // Nearly every record holds the fresh track: recognised by its lines, it is shared without
    // being built.
    const StringList& fresh = freshTrackLines();
    const auto holdsFresh = [&] {
        // Needs the 26 fresh lines plus 3 counter lines at hand from index. A shorter span falls
        // through to the full load.
        if (index < 0 || static_cast<size_t>(index) > lines.size() ||
            lines.size() - static_cast<size_t>(index) < fresh.size() + 3)
            return false;
        for (size_t i = 0; i < fresh.size(); ++i)
            if (lines[static_cast<size_t>(index) + i] != fresh[i])
                return false;
        return true;
    };
    if (holdsFresh()) {
        // All three counters are read before any field changes, so a bad counter leaves the record
        // as it was.
        LineReader in(lines, index + static_cast<int>(fresh.size()));
        const int c1 = in.Int(saved::kOrganisation);
        const int c2 = in.Int(saved::kOrganisation);
        const int c3 = in.Int(saved::kOrganisation);
        track = freshTrack();
        counter1 = c1;
        counter2 = c2;
        counter3 = c3;
        return in.Position();
    }
    Upgrade loaded;
    LineReader in(lines, loaded.Load(lines, index));
    const int c1 = in.Int(saved::kOrganisation);
    const int c2 = in.Int(saved::kOrganisation);
    const int c3 = in.Int(saved::kOrganisation);
    // A track equal in value to the fresh one is replaced by the shared one, so SharesFreshTrack
    // holds again and Save uses the cached lines.
    if (loaded == *freshTrack())
        track = freshTrack();
    else
        track = std::make_shared<const Upgrade>(std::move(loaded));
    counter1 = c1;
    counter2 = c2;
    counter3 = c3;
    return in.Position();
}
