// The screens whose own build comes later, in one place: each opens a stand-in that closes at
// once, so the commands that open them run through. A screen's build replaces its line here.

#include "screens/MainForm.h"
#include "screens/ScreenOpener.h"

namespace {

// A screen not built yet: shown, it ends at once with result 1.
class StandInScreen : public platform::Form {
public:
    explicit StandInScreen(platform::Form* owner) : platform::Form(owner) { resize(1, 1); }

protected:
    void onShow() override { setModalResult(1); }
};

platform::Form* standIn(TmainForm& owner, platform::Form* parent = nullptr)
{
    return owner.game ? new StandInScreen(parent ? parent : &owner) : nullptr;
}

}  // namespace

platform::Form* ScreenOpener::CreateSpinForm(TmainForm& owner, int) { return standIn(owner); }
platform::Form* ScreenOpener::CreateSpectrumForm(TmainForm& owner, platform::Form* parent, TIssue*, TPoliticalUnitIssues*) { return standIn(owner, parent); }
platform::Form* ScreenOpener::CreateConstituencyForm(TmainForm& owner, platform::Form* parent, TPoliticalUnit*, TPoliticalUnit*, std::vector<TPoliticalUnit*>*) { return standIn(owner, parent); }
platform::Form* ScreenOpener::CreatePlayersForm(TmainForm& owner) { return standIn(owner); }
platform::Form* ScreenOpener::CreateOffersForm(TmainForm& owner, platform::Form* parent) { return standIn(owner, parent); }
platform::Form* ScreenOpener::CreateAdvertisingForm(TmainForm& owner, platform::Form* parent, TPoliticalUnit*) { return standIn(owner, parent); }
platform::Form* ScreenOpener::CreateEndorsersForm(TmainForm& owner) { return standIn(owner); }
platform::Form* ScreenOpener::CreateThemeForm(TmainForm& owner) { return standIn(owner); }
platform::Form* ScreenOpener::CreateCrusadersForm(TmainForm& owner) { return standIn(owner); }
platform::Form* ScreenOpener::CreateResearchForm(TmainForm& owner, platform::Form* parent, TPoliticalUnit*) { return standIn(owner, parent); }
