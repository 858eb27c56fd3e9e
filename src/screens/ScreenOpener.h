#pragma once
// The one place where the main screen gets the screens it opens: one creation function per
// screen, each given the main screen as its owner and host. A screen whose own build is not there
// yet is given by a stand-in here; each screen plugs its own class into its function. Tests
// derive from the opener to record what is opened and to answer message boxes.

#include <string>

class TmainForm;
namespace platform {
class Form;
}

class ScreenOpener {
public:
    virtual ~ScreenOpener() = default;

    // The intro, owned by the main screen; the caller shows it modally and deletes it.
    virtual platform::Form* CreateIntroForm(TmainForm& owner);
    // The start screen and the two selection screens, created together and deleted together.
    virtual platform::Form* CreateStartForm(TmainForm& owner);
    virtual platform::Form* CreateSelectScenarioForm(TmainForm& owner);
    virtual platform::Form* CreateSelectPlayerForm(TmainForm& owner);

    // Shows a screen modally and returns its result.
    virtual int ShowModal(platform::Form& screen);

    // The program's message box with OK, and the Yes/No question (true for Yes).
    virtual void ShowMessage(const std::string& text, TmainForm& owner);
    virtual bool AskYesNo(const std::string& text, TmainForm& owner);
};

// Until the start flow's screens are built: the start screen's stand-in sets up the documents of
// the scenario list's first scenario with the selection screens' defaults, as a new game from the
// scenario selection would have them, and returns 1 (new game).
void SetUpDefaultScenario(TmainForm& owner);
