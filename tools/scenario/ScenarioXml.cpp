// The generated documents of a scenario: its unit tree (political_units.xml) and the starting
// percentages of every seat (percentages.xml).

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <stdexcept>

#include "Prng.h"
#include "ScenarioSources.h"
#include "XmlText.h"
#include "xml/XmlDom.h"

namespace {

// One party's place on a seat's ballot. Each field becomes an attribute of a ballot party element,
// and the two flags and the bonus are written only when set.
struct BallotEntry {
    std::string party;
    std::string candidate;
    int strength = 1;
    int fundraising = 1;
    int initialFunds = 0;
    bool incumbent = false;
    bool incumbentParty = false;
    std::string highscoreBonus;  // empty: none
};

// One party's general-election figures in one seat for percentages.xml. alienated stays -1 when no
// value is drawn for it.
struct SeatShare {
    std::string party;
    int start = 0;
    int committed = 0;
    int undecided = 0;
    int leaning = 0;
    int alienated = -1;
};

// A generated district. ballot and shares are filled in the same loop, so entry k of each belongs
// to the same standing party.
struct Seat {
    std::string id;
    std::string name;
    int population = 0;
    int eligibleVoters = 0;
    bool offYear = false;
    std::vector<BallotEntry> ballot;
    std::vector<SeatShare> shares;
};

// Abbreviation plus a dash and a number padded to two digits. "AB" and 7 give "AB-07"; 100 gives
// "AB-100".
std::string seatId(const RegionSource& region, int number) {
    char text[16];
    std::snprintf(text, sizeof text, "-%02d", number);
    return region.abbreviation + text;
}

// Whole percentages that sum to 100: each weight's share rounded down, the rest handed out by
// largest remainder (earlier entries first on equal remainders).
std::vector<int> toHundred(const std::vector<int>& weights) {
    // For weights {1, 1, 1}: total is 3, each floor is 33 with remainder 1, and given is 99. The
    // sorted order keeps index 0 first, so it gets the extra point: {34, 33, 33}. With no weights,
    // or a total of zero or less, every result stays 0.
    int total = 0;
    for (int w : weights) total += w;
    std::vector<int> result(weights.size(), 0);
    if (total <= 0) return result;
    std::vector<std::pair<int, std::size_t>> remainders;
    int given = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        result[i] = weights[i] * 100 / total;
        given += result[i];
        remainders.push_back({weights[i] * 100 % total, i});
    }
    // A stable sort with a strict comparison keeps the lower index first among equal remainders.
    // This makes the tie rule deterministic.
    std::stable_sort(remainders.begin(), remainders.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t k = 0; given < 100; ++k, ++given) ++result[remainders[k % remainders.size()].second];
    return result;
}

// Leaders' home regions by party, from the hand-written parties document.
std::map<std::string, std::set<std::string>> homeRegions(const std::string& scenarioFolder) {
    // Party elements are the root's children. A party with no id attribute collects its homes
    // under the key "". Leaders without a home_political_unit id are skipped.
    TXmlDom parties;
    if (!parties.LoadFromFile(scenarioFolder + "/parties.xml") || !parties.GetRoot())
        throw std::runtime_error("cannot read " + scenarioFolder + "/parties.xml");
    std::map<std::string, std::set<std::string>> homes;
    const TXmlNode* root = parties.GetRoot();
    for (int p = 0; p < root->GetChildCount(); ++p) {
        const TXmlNode* party = root->GetChild(p);
        const TXmlNode* leaders = party->GetChildByName("leaders");
        if (!leaders) continue;
        const int idIndex = party->IndexOfAttribute("id");
        const std::string partyId = idIndex >= 0 ? party->GetAttribute(idIndex)->value : "";
        for (int l = 0; l < leaders->GetChildCount(); ++l) {
            const TXmlNode* home = leaders->GetChild(l)->GetChildByName("home_political_unit");
            if (!home || home->IndexOfAttribute("id") < 0) continue;
            homes[partyId].insert(home->GetAttribute(home->IndexOfAttribute("id"))->value);
        }
    }
    return homes;
}

// The seat and candidate pickers share one Prng. Every Pick, like every other draw in buildSeats,
// advances the same sequence, so the order of calls fixes all output.
class NamePicker {
public:
    // unique: every name once (seat names); otherwise names may repeat (candidates).
    NamePicker(Prng& prng, bool unique) : prng_(prng), unique_(unique) {}
    std::string Pick(const std::vector<std::string>& first, const std::vector<std::string>& second, const char* join) {
        // A non-unique picker returns its first draw. A unique one redraws while the name is
        // already used, and gives up after 1000 tries.
        for (int attempt = 0; attempt < 1000; ++attempt) {
            // The two draws in a fixed order (the second word's first), so that every compiler
            // makes the same names from the same start.
            const int secondWord = prng_.Below(static_cast<int>(second.size()));
            const int firstWord = prng_.Below(static_cast<int>(first.size()));
            std::string name = first[firstWord] + join + second[secondWord];
            // insert(...).second is true only for a name not seen before by this picker.
            if (!unique_ || used_.insert(name).second) return name;
        }
        throw std::runtime_error("the word lists are too short for the names asked of them");
    }

private:
    Prng& prng_;
    bool unique_;
    std::set<std::string> used_;
};

std::vector<std::vector<Seat>> buildSeats(const ScenarioSources& sources,
                                          const std::map<std::string, std::vector<std::string>>& words,
                                          const std::map<std::string, std::set<std::string>>& homes) {
    // Seeding from prng_start makes the same sources give the same seats. Adding, removing or
    // reordering any draw below changes every value drawn after it.
    Prng prng(sources.prngStart);
    NamePicker seatNames(prng, true);
    NamePicker candidateNames(prng, false);
    // at() throws if the word file lacks any of these four lists.
    const auto& seatFirst = words.at("seat_first");
    const auto& seatSecond = words.at("seat_second");
    const auto& given = words.at("given");
    const auto& family = words.at("family");
    std::vector<std::vector<Seat>> all;
    for (const auto& region : sources.regions) {
        std::vector<Seat> seats;
        // This is reset per region, so each party gets the bonus on at most one seat in a region.
        std::set<std::string> homePartyPlaced;
        for (int n = 1; n <= region.seats; ++n) {
            Seat seat;
            seat.id = seatId(region, n);
            seat.name = seatNames.Pick(seatFirst, seatSecond, "");
            // Eligible voters are a drawn percentage of population, rounded down by integer
            // division. For example, 50000 * 70 / 100 = 35000.
            seat.population = region.peoplePerSeat + prng.Between(-3000, 3000);
            seat.eligibleVoters = seat.population * prng.Between(66, 78) / 100;
            seat.offYear = std::find(sources.offYear.begin(), sources.offYear.end(), seat.id) != sources.offYear.end();
            const auto aside = sources.standAside.find(seat.id);
            std::vector<int> weights;
            std::vector<std::string> standing;
            for (std::size_t p = 0; p < sources.parties.size(); ++p) {
                const std::string& party = sources.parties[p];
                // A party whose regional share is 0 or less never stands. The seat's stand_aside
                // list then removes further parties.
                if (region.shares[p] <= 0) continue;
                if (aside != sources.standAside.end() &&
                    std::find(aside->second.begin(), aside->second.end(), party) != aside->second.end())
                    continue;
                standing.push_back(party);
                // Each share is jittered and floored at 1, so a standing party keeps a nonzero
                // weight. A share of 2 with a draw of -4 gives max(1, -2) = 1.
                weights.push_back(std::max(1, region.shares[p] + prng.Between(-4, 4)));
            }
            const std::vector<int> percent = toHundred(weights);
            // The strict > picks the first of equal top percentages. With no standing parties,
            // percent is empty and leader is never compared.
            std::size_t leader = 0;
            for (std::size_t k = 1; k < percent.size(); ++k)
                if (percent[k] > percent[leader]) leader = k;
            for (std::size_t k = 0; k < standing.size(); ++k) {
                BallotEntry entry;
                entry.party = standing[k];
                entry.candidate = candidateNames.Pick(given, family, " ");
                entry.strength = prng.Between(1, 5);
                entry.fundraising = prng.Between(1, 5);
                entry.initialFunds = prng.Between(0, 10) * 500;
                entry.incumbentParty = k == leader;
                // On seats numbered 6, 12, 18 and so on, the leading party keeps incumbentParty
                // but its candidate is not the incumbent.
                entry.incumbent = k == leader && n % 6 != 0;  // every sixth member retires
                const auto home = homes.find(entry.party);
                // The bonus goes to a party only if one of its leaders is at home in this region.
                // insert succeeds only the first time, which marks the first such seat.
                if (home != homes.end() && home->second.count(region.id) && homePartyPlaced.insert(entry.party).second)
                    entry.highscoreBonus = "2.5";
                seat.ballot.push_back(entry);

                SeatShare share;
                share.party = standing[k];
                share.start = percent[k];
                share.committed = prng.Between(40, 60);
                share.leaning = prng.Between(18, 28);
                // undecided is the remainder, so the three parts sum to 100. For example,
                // committed 50 and leaning 22 give undecided 28.
                share.undecided = 100 - share.committed - share.leaning;
                // Seats 7, 14 and so on keep -1 and skip this draw, which shifts every later value
                // from the shared Prng.
                share.alienated = n % 7 == 0 ? -1 : prng.Between(8, 16);
                seat.shares.push_back(share);
            }
            seats.push_back(seat);
        }
        all.push_back(seats);
    }
    return all;
}

// "-" writes nothing, and "shift=word" writes one shift element. Otherwise each comma-separated
// entry "tax=Left/HIGH" becomes issue id "tax", center "Left" and profile "HIGH". A position of
// "-" leaves out center. Only the nation also gets the primaries profile.
void writeCentres(XmlText& xml, const std::string& centres, bool nation) {
    if (centres == "-") return;
    xml.Open("issue_centers");
    // rfind with position 0 can only match at the start, so this is a prefix test.
    if (centres.rfind("shift=", 0) == 0) {
        xml.Leaf("shift", centres.substr(6));
    } else {
        for (const auto& entry : SplitText(centres, ',')) {
            const auto eq = entry.find('=');
            const auto slash = entry.find('/');
            if (eq == std::string::npos || slash == std::string::npos) throw std::runtime_error("bad issue centre: " + entry);
            const std::string position = entry.substr(eq + 1, slash - eq - 1);
            const std::string profile = entry.substr(slash + 1);
            xml.Open("issue", {{"id", entry.substr(0, eq)}});
            if (position != "-") xml.Leaf("center", position);
            xml.Leaf("initial_generalelection_profile", profile);
            if (nation) xml.Leaf("initial_primaries_profile", profile);
            xml.Close();
        }
    }
    xml.Close();
}

void writeDescription(XmlText& xml, const RegionSource& unit, const std::string& layer, const std::string& logo,
                      bool nation) {
    xml.Leaf("name", unit.name);
    xml.Leaf("layer", layer);
    xml.Leaf("abbreviation", unit.abbreviation);
    xml.Leaf("capital", unit.capital);
    // A motto of "-" writes no element.
    if (unit.motto != "-") xml.Leaf("motto", unit.motto);
    xml.Leaf("logo", logo);
    xml.Leaf("nickname", unit.nickname);
    // The blurb text is made here from the unit's name and, for provinces, its year of entry.
    xml.Leaf("blurb", nation ? unit.name + ", twelve provinces joined by one river and its canals."
                             : unit.name + " has sent members to the Federal Assembly since " + unit.yearOfEntry + ".");
    xml.Leaf("year_of_entry", unit.yearOfEntry);
    // "-" in either field writes no element.
    if (unit.governor != "-") xml.Empty("party_with_governor", {{"id", unit.governor}});
    if (unit.majority != "-") xml.Empty("party_with_existing_majority", {{"id", unit.majority}});
    xml.Leaf("poll_close_time", std::to_string(unit.pollCloseTime));
}

// Maps only ASCII A to Z, whatever the locale. It is used for logo file names.
std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

// Writes nation, then provinces, then districts. map.regions and seats are indexed like
// sources.regions, so the map must list regions in the same order. at(r) throws if the map has
// fewer regions.
std::string politicalUnitsXml(const ScenarioSources& sources, const ScenarioMap& map,
                              const std::vector<std::vector<Seat>>& seats) {
    XmlText xml;
    xml.Open("political_units");
    xml.Open("political_unit", {{"id", sources.nation.id}});
    writeDescription(xml, sources.nation, "Nation", lower(sources.nation.abbreviation) + ".bmp", true);
    xml.Open("cities");
    for (const auto& region : sources.regions) xml.Leaf("city", region.capital);
    xml.Close();
    writeCentres(xml, sources.nation.centres, true);
    xml.Open("political_units");
    for (std::size_t r = 0; r < sources.regions.size(); ++r) {
        const RegionSource& region = sources.regions[r];
        xml.Open("political_unit", {{"id", region.id}});
        writeDescription(xml, region, "Province", lower(region.abbreviation) + ".bmp", false);
        xml.Open("cities");
        xml.Leaf("city", region.capital);
        // Province cities are the capital plus the names of at most its first three seats.
        for (std::size_t s = 0; s < seats[r].size() && s < 3; ++s) xml.Leaf("city", seats[r][s].name);
        xml.Close();
        const RegionOnMap& onMap = map.regions.at(r);
        xml.Open("map");
        xml.Open("fill_positions");
        for (const auto& point : onMap.fillPoints) {
            xml.Open("point");
            xml.Leaf("x", std::to_string(point.x));
            xml.Leaf("y", std::to_string(point.y));
            xml.Close();
        }
        xml.Close();
        xml.Open("abbreviation_position");
        xml.Leaf("x", std::to_string(onMap.abbreviation.x));
        xml.Leaf("y", std::to_string(onMap.abbreviation.y));
        xml.Close();
        xml.Close();
        writeCentres(xml, region.centres, false);
        xml.Open("political_units");
        for (const Seat& seat : seats[r]) {
            xml.Open("political_unit", {{"id", seat.id}});
            xml.Leaf("name", seat.name);
            xml.Leaf("layer", "District");
            xml.Leaf("abbreviation", seat.id);
            xml.Leaf("population", std::to_string(seat.population));
            xml.Leaf("eligible_voters", std::to_string(seat.eligibleVoters));
            xml.Open("cities");
            xml.Leaf("city", seat.name);
            xml.Close();
            xml.Open("election_events");
            // Only off-year seats carry the off_year attribute on their election.
            if (seat.offYear) xml.Open("election", {{"off_year", "true"}});
            else xml.Open("election");
            xml.Leaf("type", "GENERAL");
            xml.Open("ballot");
            for (const BallotEntry& entry : seat.ballot) {
                XmlText::Attributes attributes{{"id", entry.party},
                                               {"candidate", entry.candidate},
                                               {"strength", std::to_string(entry.strength)},
                                               {"fundraising", std::to_string(entry.fundraising)},
                                               {"initial_funds", std::to_string(entry.initialFunds)}};
                if (entry.incumbent) attributes.push_back({"incumbent", "true"});
                if (entry.incumbentParty) attributes.push_back({"incumbent_party", "true"});
                if (!entry.highscoreBonus.empty()) attributes.push_back({"highscore_bonus", entry.highscoreBonus});
                xml.Empty("party", attributes);
            }
            xml.Close();
            xml.Open("seat");
            xml.Leaf("type", "FPP");
            xml.Leaf("number", "1");
            xml.Close();
            // These three closes end the election, election_events and the district's
            // political_unit, in that order.
            xml.Close();
            xml.Close();
            xml.Close();
        }
        // These end the province's list of districts and then the province.
        xml.Close();
        xml.Close();
    }
    // These end the list of provinces, the nation unit and the root, matching the three opens at
    // the top.
    xml.Close();
    xml.Close();
    xml.Close();
    return xml.Text();
}

// Seats are grouped under their region's id in sources order. Every party's relative shift is
// written as 0.
std::string percentagesXml(const ScenarioSources& sources, const std::vector<std::vector<Seat>>& seats) {
    XmlText xml;
    xml.Open("percentages");
    xml.Leaf("universal_alienated", "12");
    xml.Open("shift");
    for (const auto& party : sources.parties) xml.Leaf("relative_percentage", "0", {{"id", party}});
    xml.Close();
    xml.Open("political_units");
    for (std::size_t r = 0; r < sources.regions.size(); ++r) {
        xml.Open("region", {{"id", sources.regions[r].id}});
        for (const Seat& seat : seats[r]) {
            xml.Open("political_unit", {{"id", seat.id}});
            xml.Open("parties");
            for (const SeatShare& share : seat.shares) {
                xml.Open("party", {{"id", share.party}});
                xml.Open("general_election");
                xml.Leaf("starting_percentage", std::to_string(share.start));
                xml.Leaf("committed", std::to_string(share.committed));
                xml.Leaf("undecided", std::to_string(share.undecided));
                xml.Leaf("leaning", std::to_string(share.leaning));
                xml.Leaf("alienated", std::to_string(share.alienated));
                xml.Close();
                xml.Close();
            }
            xml.Close();
            xml.Close();
        }
        xml.Close();
    }
    xml.Close();
    xml.Close();
    return xml.Text();
}

}  // namespace

// parties.xml must already exist in the scenario folder, because homeRegions reads it before any
// seat is drawn. The map is drawn from the sources folder. The two documents are returned for the
// caller to write.
std::vector<GeneratedText> GenerateScenarioXml(const std::string& sourcesFolder, const std::string& namesFile,
                                               const std::string& scenarioFolder) {
    const ScenarioSources sources = ReadScenarioSources(sourcesFolder);
    const auto words = ReadWordLists(namesFile);
    const auto seats = buildSeats(sources, words, homeRegions(scenarioFolder));
    const ScenarioMap map = DrawScenarioMap(sourcesFolder);
    return {{"political_units.xml", politicalUnitsXml(sources, map, seats)},
            {"percentages.xml", percentagesXml(sources, seats)}};
}
