/*
 * Writes a new game's set-up choices into the loaded scenario's XML elements. Each element is got
 * or appended through childOrNew, so calling a writer again overwrites what is there instead of
 * adding a second element. LoadSetupDefaults gives every party its starting status and
 * "leaders_selected" and returns the counts. CyclePartyStatus then keeps those counts in step
 * while a status is stepped, so the counts it is handed should come from LoadSetupDefaults on the
 * same data. WriteLeaderChoice copies the party's current status to the chosen leader, so its
 * result depends on the statuses being settled first.
 */
#include "xml/GameSetup.h"

#include <iterator>

#include "xml/ScenarioData.h"
#include "xml/XmlDom.h"

namespace {

const char* const kHuman = "human";
const char* const kComputer = "computer";
const char* const kOff = "off";

// Returns the existing child of that name, or appends a new empty one so the caller always has an
// element to set.
TXmlNode* childOrNew(TXmlNode& parent, const std::string& name)
{
    if (TXmlNode* child = parent.GetChildByName(name))
        return child;
    auto* child = new TXmlNode(&parent);
    child->SetName(name);
    parent.AddChild(child);
    return child;
}

// Null when there is no parties root or the index lies outside 0 to count-1, which lets callers
// treat a bad index as no party.
TXmlNode* partyAt(const TScenarioData& data, int partyIndex)
{
    const TXmlNode* parties = data.PartiesRoot();
    if (!parties || partyIndex < 0 || partyIndex >= parties->GetChildCount())
        return nullptr;
    return parties->GetChild(partyIndex);
}

}  // namespace

std::string GetPartyStatus(const TXmlNode& party)
{
    const TXmlNode* status = party.GetChildByName("status");
    return status ? status->GetText() : std::string();
}

TSetupCounts LoadSetupDefaults(TScenarioData& data, const std::string& folderName)
{
    data.SetScenarioPath(folderName);
    TSetupCounts counts;
    const TXmlNode* parties = data.PartiesRoot();
    if (!parties)
        return counts;
    for (int p = 0; p < parties->GetChildCount(); ++p) {
        TXmlNode* party = parties->GetChild(p);
        const TXmlNode* defaultOn = party->GetChildByName("default_on");
        // A missing "default_on" counts as 0, so the party starts "off".
        const bool computer = defaultOn && defaultOn->GetTextAsInt() != 0;
        TXmlNode* status = childOrNew(*party, "status");
        status->SetText(computer ? kComputer : kOff);
        if (computer) {
            ++counts.computers;
            ++counts.activeParties;
        }
        // The first party is always human. If "default_on" made it a computer, only the computer
        // count is undone, since it is already active; otherwise it was off and becomes active
        // here. For example, default_on values 1, 0, 1 give humans 1, computers 1 and
        // activeParties 2.
        if (p == 0) {
            status->SetText(kHuman);
            counts.humans = 1;
            if (computer)
                --counts.computers;
            else
                ++counts.activeParties;
        }
        // The status is read after the human override, so the first party always gets "1".
        childOrNew(*party, "leaders_selected")->SetText(status->GetText() == kOff ? "0" : "1");
    }
    return counts;
}

std::string CyclePartyStatus(TScenarioData& data, int partyIndex, TSetupCounts& counts)
{
    TXmlNode* party = partyAt(data, partyIndex);
    if (!party)
        return {};
    TXmlNode* status = childOrNew(*party, "status");
    TXmlNode* selected = childOrNew(*party, "leaders_selected");
    const std::string current = status->GetText();
    // Human to computer leaves "leaders_selected" unchanged. The other two steps move it by one
    // and change activeParties only when it reaches 0 or 1. A party that LoadSetupDefaults left at
    // "1" goes to 0 when turned off and back to 1 when made human.
    if (current == kHuman) {
        status->SetText(kComputer);
        --counts.humans;
        ++counts.computers;
    } else if (current == kComputer) {
        status->SetText(kOff);
        --counts.computers;
        const int left = selected->GetTextAsInt() - 1;
        selected->SetText(std::to_string(left));
        if (left == 0)
            --counts.activeParties;
    } else {
        status->SetText(kHuman);
        ++counts.humans;
        const int now = selected->GetTextAsInt() + 1;
        selected->SetText(std::to_string(now));
        if (now == 1)
            ++counts.activeParties;
    }
    return status->GetText();
}

void WriteGameOptions(TScenarioData& data, const TGameOptions& options)
{
    TXmlNode* root = data.ScenarioRoot();
    if (!root)
        return;
    const struct {
        const char* name;
        int value;
    } switches[] = {
        {"regionalism_on", 1},
        {"primaries_on", 0},
        {"economy_on", 1},
        {"spies_on", options.spiesOn ? 1 : 0},
        {"fogofwar_on", options.fogOfWarOn ? 1 : 0},
        {"dynamism_on", 0},
        {"computer_difficulty", options.computerDifficulty},
        {"timed_game", options.secondsPerTurn},
    };
    // All eight elements are got or appended first, in table order, and only then given their
    // texts.
    TXmlNode* elements[std::size(switches)];
    for (std::size_t i = 0; i < std::size(switches); ++i)
        elements[i] = childOrNew(*root, switches[i].name);
    for (std::size_t i = 0; i < std::size(switches); ++i)
        elements[i]->SetText(std::to_string(switches[i].value));
}

bool WriteLeaderChoice(TScenarioData& data, int partyIndex, int leaderIndex)
{
    TXmlNode* party = partyAt(data, partyIndex);
    TXmlNode* leaders = party ? party->GetChildByName("leaders") : nullptr;
    if (!leaders || leaderIndex < 0 || leaderIndex >= leaders->GetChildCount())
        return false;
    // This is empty when the party has no "status", and the chosen leader then gets empty text.
    const std::string chosen = GetPartyStatus(*party);
    for (int l = 0; l < leaders->GetChildCount(); ++l)
        childOrNew(*leaders->GetChild(l), "status")->SetText(l == leaderIndex ? chosen : kOff);
    return true;
}
