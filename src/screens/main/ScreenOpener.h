#pragma once
// The one place where the main screen gets the screens it opens: one creation function per
// screen, each given the main screen as its owner and host. Tests derive from the opener to put
// fakes in place of the screens, to record what is opened and to answer message boxes.

#include <string>
#include <vector>

class ActivityPalette;
class TIssue;
class TPoliticalUnit;
class TPoliticalUnitIssues;
class TmainForm;
namespace platform {
class Form;
}

class ScreenOpener {
public:
    virtual ~ScreenOpener() = default;

    // The intro, owned by the main screen; the caller shows it modally and deletes it.
    virtual platform::Form* CreateIntroForm(TmainForm& owner);
    // The start screen and the two selection screens, created together and deleted together: the
    // player selection first, then the scenario selection that runs it (the owner's
    // selectPlayerForm), then the start screen with the owner's links.
    virtual platform::Form* CreateStartForm(TmainForm& owner);
    virtual platform::Form* CreateSelectScenarioForm(TmainForm& owner);
    virtual platform::Form* CreateSelectPlayerForm(TmainForm& owner);

    // The screens of a turn's start and end, owned by the main screen; the caller shows each
    // modally and deletes it. The spin screen opens on the news day of that index.
    virtual platform::Form* CreateSpinForm(TmainForm& owner, int newsDay);
    virtual platform::Form* CreateTurnSummaryForm(TmainForm& owner);
    virtual platform::Form* CreateElectionForm(TmainForm& owner);
    // The campaign screens. Each is created with parent as its window's owner (null: the main
    // screen) and the main screen as its host; the caller shows it modally and deletes it. None
    // while there is no game. The screens that open further screens get hooks wired here, so
    // that every screen goes through this opener.
    //
    // The platform screen on a unit, in the momentum view for the momentum commands.
    virtual platform::Form* CreatePlatformForm(TmainForm& owner, platform::Form* parent, TPoliticalUnit* unit,
                                               bool momentumView);
    virtual platform::Form* CreatePollForm(TmainForm& owner);

    // -- analysis screens: spectrum and constituency --
    // The political spectrum of an issue among the unit's issues.
    virtual platform::Form* CreateSpectrumForm(TmainForm& owner, platform::Form* parent, TIssue* issue,
                                               TPoliticalUnitIssues* unitIssues);
    // The constituency screen on unit, paging through the opener's list of units (not copied).
    virtual platform::Form* CreateConstituencyForm(TmainForm& owner, platform::Form* parent, TPoliticalUnit* parentUnit,
                                                   TPoliticalUnit* unit, std::vector<TPoliticalUnit*>* openerUnitList);

    // -- analysis screens: graphs, strategic overview and prediction --
    virtual platform::Form* CreateGraphsForm(TmainForm& owner);
    // The strategic overview of a unit's seats (null: the nation).
    virtual platform::Form* CreateStrategicForm(TmainForm& owner, TPoliticalUnit* unit);
    // The strategic overview as a seat picker for a barnstorm: the chosen seat, null when it was
    // closed without a choice.
    virtual TPoliticalUnit* PickBarnstormSeat(TmainForm& owner);
    virtual platform::Form* CreatePredictionForm(TmainForm& owner);

    // -- action screens: players and offers --
    virtual platform::Form* CreatePlayersForm(TmainForm& owner);
    virtual platform::Form* CreateOffersForm(TmainForm& owner, platform::Form* parent);

    // -- action screens: advertising and spin --
    virtual platform::Form* CreateAdvertisingForm(TmainForm& owner, platform::Form* parent, TPoliticalUnit* unit);

    // -- action screens: endorsers, theme and crusaders --
    virtual platform::Form* CreateEndorsersForm(TmainForm& owner);
    virtual platform::Form* CreateThemeForm(TmainForm& owner);
    virtual platform::Form* CreateCrusadersForm(TmainForm& owner);

    // -- action screens: research and the activity palette --
    virtual platform::Form* CreateResearchForm(TmainForm& owner, platform::Form* parent, TPoliticalUnit* unit);
    // The running mate's activity palette, a child window of the main screen, with its links to
    // the main screen (its refresh, its selected unit, the message box and the list picker); the
    // caller places, fills and shows it, and deletes it. None while there is no game.
    virtual ActivityPalette* CreateActivityPalette(TmainForm& owner);

    // -- game menu, files and help --
    // The game menu (the options screen) and the high-score table, owned by the main screen; the
    // caller shows each modally and deletes it.
    virtual platform::Form* CreateOptionsForm(TmainForm& owner);
    virtual platform::Form* CreateHighscoresForm(TmainForm& owner);
    // The file dialogs: the chosen file, empty when cancelled. The working directory is as it was
    // before. The save dialog starts on the given file and asks before overwriting one.
    virtual std::string ChooseFileToLoad(const std::string& title, const std::string& filter, const std::string& folder);
    virtual std::string ChooseFileToSave(const std::string& title, const std::string& filter, const std::string& file);
    // The system's message box with a caption.
    virtual void ShowSystemMessage(const std::string& caption, const std::string& text);
    // Opens an address in the default browser.
    virtual void OpenUrl(const std::string& url);

    // Shows a screen modally and returns its result.
    virtual int ShowModal(platform::Form& screen);

    // The program's message box with OK, and the Yes/No question (true for Yes).
    virtual void ShowMessage(const std::string& text, TmainForm& owner);
    virtual bool AskYesNo(const std::string& text, TmainForm& owner);
    // The message box with OK, its top edge at the given screen position.
    virtual void ShowMessageAt(const std::string& text, TmainForm& owner, int top);
};
