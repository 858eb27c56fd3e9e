#pragma once
// The eleven XML documents of one scenario folder: loaded when the scenario is chosen, edited in
// memory by the set-up screens, read by the game object's constructor. The game does not own them
// but reads the preference-voting document during play, so they must outlive the game.

#include <array>
#include <memory>
#include <string>

class TXmlDom;
class TXmlNode;

class TScenarioData {
public:
    // The documents in the order they are loaded.
    enum Document {
        kScenario,
        kActivities,
        kAds,
        kEndorsers,
        kEvents,
        kIssues,
        kParties,
        kPercentages,
        kPoliticalUnits,
        kRelations,
        kPreferenceVoting,
        kDocumentCount
    };
    static const char* FileName(Document document);

    // Empty documents; with a folder, Load(folder).
    TScenarioData();
    explicit TScenarioData(const std::string& folder);
    ~TScenarioData();
    TScenarioData(const TScenarioData&) = delete;
    TScenarioData& operator=(const TScenarioData&) = delete;

    // Loads the eleven files of folder (stored form allowed: backslashes, any case) in order. An
    // empty folder loads nothing. A missing file throws FileOpenError naming it and the files
    // after it are not loaded; a file that is not well formed throws FileOpenError with the
    // parser's message, and one nested deeper than TXmlDom::MaxDepth a ScenarioError naming it.
    // A figure that the set-up screens show or that play reads unchecked (CheckScenarioFigures)
    // and is not a number in its range throws a ScenarioError naming its file and element.
    // The scenario is loaded only when all eleven parsed and those figures passed.
    void Load(const std::string& folder);
    bool IsLoaded() const { return loaded_; }
    // The folder as found on disk, ending with "/" (empty until loaded).
    const std::string& GetFolder() const { return folder_; }

    // The root element of each document; null when the document holds none.
    TXmlNode* Root(Document document) const;
    // The document itself, for readers that name its file in their errors.
    const TXmlDom& GetDocument(Document document) const { return *documents_[document]; }
    TXmlNode* ScenarioRoot() const { return Root(kScenario); }
    TXmlNode* ActivitiesRoot() const { return Root(kActivities); }
    TXmlNode* AdsRoot() const { return Root(kAds); }
    TXmlNode* EndorsersRoot() const { return Root(kEndorsers); }
    TXmlNode* EventsRoot() const { return Root(kEvents); }
    TXmlNode* IssuesRoot() const { return Root(kIssues); }
    TXmlNode* PartiesRoot() const { return Root(kParties); }
    TXmlNode* PercentagesRoot() const { return Root(kPercentages); }
    TXmlNode* PoliticalUnitsRoot() const { return Root(kPoliticalUnits); }
    TXmlNode* RelationsRoot() const { return Root(kRelations); }
    TXmlNode* PreferenceVotingRoot() const { return Root(kPreferenceVoting); }

    // Set-up edits, made in memory before the game reads the documents. Each returns false (after
    // reporting an internal error) when the element it edits is not there.

    // A switch of the scenario root ("primaries_on", "timed_game", ...): the first child of that
    // name, appended when missing, gets the value as decimal text.
    bool SetScenarioSwitch(const std::string& name, int value);
    // Sets "scenariopath" of the scenario root to "Scenarios\" + folderName, adding it when missing.
    bool SetScenarioPath(const std::string& folderName);
    // The party's "status" ("human", "computer" or "off").
    bool SetPartyStatus(const std::string& partyId, const std::string& status);
    // The "status" of the leader with that id under the party's "leaders".
    bool SetLeaderStatus(const std::string& partyId, const std::string& leaderId, const std::string& status);
    // Player selection: the chosen leader takes the party's status, every other leader "off".
    bool ChooseLeader(const std::string& partyId, const std::string& leaderId);
    // Sets the party's "leaders_selected" from the statuses and returns it: 0 when the party's
    // status is "off"; else with primaries off 1, with primaries on the number of its leaders
    // whose status is not "off". Returns -1 when there is no such party.
    int RecountLeadersSelected(const std::string& partyId, bool primariesOn);

private:
    TXmlNode* findParty(const std::string& partyId) const;

    std::string folder_;
    std::array<std::unique_ptr<TXmlDom>, kDocumentCount> documents_;
    bool loaded_ = false;
};
