#pragma once
// The one place where the main screen gets the screens it opens: one creation function per
// screen, each given the main screen as its owner and host. Tests derive from the opener to put
// fakes in place of the screens, to record what is opened and to answer message boxes.

#include <string>

class TPoliticalUnit;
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
    // The campaign screens the main screen's commands open, owned by it; the caller shows each
    // modally and deletes it. The platform screen opens on the selected unit, in the momentum
    // view for the regional momentum command.
    virtual platform::Form* CreatePlatformForm(TmainForm& owner, bool momentumView);
    virtual platform::Form* CreatePollForm(TmainForm& owner);
    // The strategic overview of a region, owned by the main screen; the caller shows it modally
    // and deletes it. None while the overview is not built.
    virtual platform::Form* CreateStrategicForm(TmainForm& owner, TPoliticalUnit* unit);

    // Shows a screen modally and returns its result.
    virtual int ShowModal(platform::Form& screen);

    // The program's message box with OK, and the Yes/No question (true for Yes).
    virtual void ShowMessage(const std::string& text, TmainForm& owner);
    virtual bool AskYesNo(const std::string& text, TmainForm& owner);
    // The message box with OK, its top edge at the given screen position.
    virtual void ShowMessageAt(const std::string& text, TmainForm& owner, int top);
};
