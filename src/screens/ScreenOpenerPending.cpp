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

platform::Form* ScreenOpener::CreateGraphsForm(TmainForm& owner) { return standIn(owner); }
platform::Form* ScreenOpener::CreateStrategicForm(TmainForm&, TPoliticalUnit*) { return nullptr; }
TPoliticalUnit* ScreenOpener::PickBarnstormSeat(TmainForm&) { return nullptr; }
platform::Form* ScreenOpener::CreatePredictionForm(TmainForm& owner) { return standIn(owner); }
