/*
 * Holds the eleven XML documents of one scenario folder and the set-up edits made to them in
 * memory. Load parses the files in a fixed order from a case-resolved folder, throwing on the
 * first failure, then runs CheckScenarioFigures before marking the data loaded. The edits find an
 * element under the scenario or parties root, create a missing child element through childOrNew,
 * and set its text. Each edit reports and returns false when its target is absent.
 * RecountLeadersSelected reads the statuses that SetPartyStatus, SetLeaderStatus and ChooseLeader
 * write.
 */
#include "xml/ScenarioData.h"

#include "util/ErrorReporter.h"
#include "util/Errors.h"
#include "util/Paths.h"
#include "xml/ScenarioCheck.h"
#include "xml/XmlDom.h"

namespace {

// In load order, matching TScenarioData::Document.
const char* const kFileNames[TScenarioData::kDocumentCount] = {
    "scenario.xml",
    "activities.xml",
    "ads.xml",
    "endorsers.xml",
    "events.xml",
    "issues.xml",
    "parties.xml",
    "percentages.xml",
    "political_units.xml",
    "relations.xml",
    "preference_voting.xml",
};

// The status text the edits write and isOff compares against.
const char* const kOff = "off";

// The first child of that name, appended when there is none.
TXmlNode* childOrNew(TXmlNode& parent, const std::string& name)
{
    if (TXmlNode* child = parent.GetChildByName(name))
        return child;
    auto* child = new TXmlNode(&parent);
    child->SetName(name);
    parent.AddChild(child);
    return child;
}

bool isOff(const TXmlNode& element)
{
    const TXmlNode* status = element.GetChildByName("status");
    // An element with no "status" child counts as not off.
    return status && status->GetText() == kOff;
}

bool reportMissing(const std::string& what)
{
    ReportInternalError("Scenario set-up", what + " is not in the scenario documents.");
    // Returns false so that each edit can return this call directly.
    return false;
}

}  // namespace

// The table is indexed directly, so document must be below kDocumentCount.
const char* TScenarioData::FileName(Document document) { return kFileNames[document]; }

TScenarioData::TScenarioData()
{
    // Every slot holds a document, so Root and GetDocument can dereference it before any load.
    for (auto& document : documents_)
        document = std::make_unique<TXmlDom>();
}

TScenarioData::TScenarioData(const std::string& folder) : TScenarioData() { Load(folder); }

TScenarioData::~TScenarioData() = default;

void TScenarioData::Load(const std::string& folder)
{
    // An empty folder returns before anything is reset, so the previous documents, folder and
    // loaded state stay as they were.
    if (folder.empty())
        return;
    // Cleared before parsing, so a throw below leaves IsLoaded false and GetFolder empty.
    loaded_ = false;
    folder_.clear();
    // Each document parses one text in its life: start from empty ones.
    for (auto& document : documents_)
        document = std::make_unique<TXmlDom>();
    std::string found = ResolvePathCase(folder);
    // The trailing slash lets ResolveInside join the folder and a file name directly.
    if (found.back() != '/')
        found.push_back('/');
    for (int i = 0; i < kDocumentCount; ++i) {
        TXmlDom& document = *documents_[i];
        // The first file that fails throws, and the files after it keep their empty documents.
        if (document.LoadFromFile(ResolveInside(found, kFileNames[i])))
            continue;
        // A file nested too deeply gets a ScenarioError naming it rather than the parser's generic
        // message.
        if (document.TooDeep())
            throw ScenarioError(document.GetFileName(), "",
                                "elements are nested more than " + std::to_string(TXmlDom::MaxDepth) +
                                    " levels deep");
        throw FileOpenError(document.GetErrorText());
    }
    // The figures read before the game is built, or after it without a reader's check, are
    // refused now, while the player can still choose another scenario.
    CheckScenarioFigures(*this);
    folder_ = found;
    loaded_ = true;
}

TXmlNode* TScenarioData::Root(Document document) const
{
    // An out-of-range value yields null instead of indexing past the array.
    if (document < 0 || document >= kDocumentCount)
        return nullptr;
    return documents_[document]->GetRoot();
}

bool TScenarioData::SetScenarioSwitch(const std::string& name, int value)
{
    TXmlNode* root = ScenarioRoot();
    if (!root)
        return reportMissing("The scenario settings");
    childOrNew(*root, name)->SetText(std::to_string(value));
    return true;
}

bool TScenarioData::SetScenarioPath(const std::string& folderName)
{
    TXmlNode* root = ScenarioRoot();
    if (!root)
        return reportMissing("The scenario settings");
    // One element only: a path already in the file would otherwise be found first by the readers.
    TXmlNode* path = root->GetChildByName("scenariopath");
    if (!path) {
        path = new TXmlNode(root);
        path->SetName("scenariopath");
        root->AddChild(path);
    }
    // For example, folderName "Election" gives the text "Scenarios\Election".
    path->SetText("Scenarios\\" + folderName);
    return true;
}

TXmlNode* TScenarioData::findParty(const std::string& partyId) const
{
    TXmlNode* root = PartiesRoot();
    return root ? root->FindChildByAttribute("party", "id", partyId) : nullptr;
}

bool TScenarioData::SetPartyStatus(const std::string& partyId, const std::string& status)
{
    TXmlNode* party = findParty(partyId);
    if (!party)
        return reportMissing("Party '" + partyId + "'");
    childOrNew(*party, "status")->SetText(status);
    return true;
}

bool TScenarioData::SetLeaderStatus(const std::string& partyId, const std::string& leaderId,
                                    const std::string& status)
{
    TXmlNode* party = findParty(partyId);
    TXmlNode* leaders = party ? party->GetChildByName("leaders") : nullptr;
    TXmlNode* leader = leaders ? leaders->FindChildByAttribute("", "id", leaderId) : nullptr;
    if (!leader)
        return reportMissing("Leader '" + leaderId + "' of party '" + partyId + "'");
    childOrNew(*leader, "status")->SetText(status);
    return true;
}

bool TScenarioData::ChooseLeader(const std::string& partyId, const std::string& leaderId)
{
    TXmlNode* party = findParty(partyId);
    TXmlNode* leaders = party ? party->GetChildByName("leaders") : nullptr;
    // The leader's existence is checked before any status changes, so a bad id leaves every leader
    // as it was.
    if (!leaders || !leaders->FindChildByAttribute("", "id", leaderId))
        return reportMissing("Leader '" + leaderId + "' of party '" + partyId + "'");
    const TXmlNode* partyStatus = party->GetChildByName("status");
    // A party with no status element passes "computer" to its chosen leader.
    const std::string chosenStatus = partyStatus ? partyStatus->GetText() : "computer";
    for (int i = 0; i < leaders->GetChildCount(); ++i) {
        TXmlNode* leader = leaders->GetChild(i);
        const TXmlAttribute* id = leader->GetAttributeByName("id");
        // For example, with leaders A and B and party status "human", choosing B sets A to "off"
        // and B to "human". A leader without an id attribute is also set to "off".
        childOrNew(*leader, "status")->SetText(id && id->value == leaderId ? chosenStatus : kOff);
    }
    return true;
}

int TScenarioData::RecountLeadersSelected(const std::string& partyId, bool primariesOn)
{
    TXmlNode* party = findParty(partyId);
    if (!party) {
        reportMissing("Party '" + partyId + "'");
        return -1;
    }
    int selected = 0;
    // For example, a party that is not off, with primaries on and three leaders of which one is
    // "off", counts 2. With no "leaders" element it counts 0.
    if (!isOff(*party)) {
        if (!primariesOn) {
            selected = 1;
        } else if (const TXmlNode* leaders = party->GetChildByName("leaders")) {
            for (int i = 0; i < leaders->GetChildCount(); ++i)
                if (!isOff(*leaders->GetChild(i)))
                    ++selected;
        }
    }
    childOrNew(*party, "leaders_selected")->SetText(std::to_string(selected));
    return selected;
}
