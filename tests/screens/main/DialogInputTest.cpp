// The modal screens a player opens over a game, as the desktop's conventions have them: Return
// presses the default button and Escape the cancel one (both the one way out where there is only
// one), and a control acts on a click only when the press and the release are both on it.

#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>

#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitIssues.h"
#include "platform/ListBox.h"
#include "screens/actions/EndorsersForm.h"
#include "screens/actions/PlayersInfoForm.h"
#include "screens/actions/SelectFocusForm.h"
#include "screens/actions/SpinMeistersForm.h"
#include "screens/actions/ThemeForm.h"
#include "screens/analysis/PolSpectrumForm.h"
#include "screens/analysis/PollForm.h"
#include "screens/analysis/PredictionForm.h"
#include "screens/main/MainFormFixture.h"
#include "screens/main/TurnSummaryForm.h"
#include "screens/setup/AboutForm.h"
#include "screens/setup/EvoluteForm.h"
#include "screens/setup/HighscoresForm.h"
#include "screens/setup/OptionsForm.h"
#include "screens/toolkit/LoadForm.h"

namespace {

// How each screen is made over the main screen and shown without waiting.
using MakeScreen = std::function<platform::Form*(TmainForm&)>;

// Factories for the screens under test. The lambdas capture this, and the picker is given a
// pointer to items, so a Screens must outlive every screen made from it.
struct Screens {
    ScreenOpener opener;
    StringList items{"Alpha", "Beta"};

    // okOnly is passed to SetMessage. The table below expects result 1 for both keys when it is
    // true, and two different results when it is false.
    MakeScreen box(bool okOnly)
    {
        return [okOnly](TmainForm& main) {
            auto* box = new TmessageForm(main, &main);
            box->SetMessage("Carry on?", okOnly);
            return box;
        };
    }
    // With allowCancel false the picker has no cancel, and the table expects Escape to end it with
    // result 1, the same as OK.
    MakeScreen picker(bool allowCancel)
    {
        return [this, allowCancel](TmainForm& main) {
            auto* picker = new TloadForm(main, &main);
            picker->SetUp("Pick a Player", "Choose:", &items, allowCancel);
            return picker;
        };
    }
    // The chooser is set on the game's first issue and the current player, so this factory needs a
    // main screen with a game.
    MakeScreen focusChooser()
    {
        return [](TmainForm& main) {
            auto* chooser = new TselectFocusForm(main, &main);
            chooser->SetFocusContext(main.game->getIssue(0), main.currentPlayer, "Focus");
            return chooser;
        };
    }
    // Wraps a ScreenOpener creator given as a member pointer and calls it on this Screens' own
    // opener, which is why this is captured.
    MakeScreen opened(platform::Form* (ScreenOpener::*create)(TmainForm&))
    {
        return [this, create](TmainForm& main) { return (opener.*create)(main); };
    }
};

// Sends only the key press, never a release. autoRepeat marks the press as coming from a held key.
void sendKey(QWidget& target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool autoRepeat = false)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(&target, &press);
}

// Presses report the left button down. Releases report the left button with nothing held. Moves
// report no button at all.
void mouse(QWidget& target, QEvent::Type type, QPoint at)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, at, target.mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
}

// Every event goes to the screen widget itself at screen coordinates, so the screen's own handling
// of press and release positions decides whether anything is clicked.
void drag(QWidget& target, QPoint from, QPoint to)
{
    mouse(target, QEvent::MouseButtonPress, from);
    mouse(target, QEvent::MouseMove, to);
    mouse(target, QEvent::MouseButtonRelease, to);
}

// Integer centre of a control. For example, Left 10 and Width 75 give x = 10 + 37 = 47.
QPoint centre(const Control& c)
{
    return {c.Left + c.Width / 2, c.Top + c.Height / 2};
}

// The list box where a screen has one (the key then comes through the screen's preview of its
// widgets' keys), else the screen itself.
QWidget& keyTarget(platform::Form& screen)
{
    // A list picker's keys go to its list box.
    if (auto* picker = dynamic_cast<TloadForm*>(&screen))
        return *picker->listBox;
    // The turn summary's keys go to its list box.
    if (auto* summary = dynamic_cast<TturnSummaryForm*>(&screen))
        return *summary->turnSummaryListBox;
    return screen;
}

}  // namespace

// Each case makes a screen, shows it without waiting, sends one key and reads the modal result the
// screen set.
TEST_F(MainFormTest, ReturnAndEscapePressTheDefaultAndTheCancelButtons)
{
    // A main screen with a started game, from the MainFormTest fixture.
    auto main = formInGame();
    ASSERT_TRUE(main->game);
    Screens screens;
    const MakeScreen okBox = screens.box(true), question = screens.box(false);
    const MakeScreen picker = screens.picker(true), pickerWithoutCancel = screens.picker(false);
    const MakeScreen summary = screens.opened(&ScreenOpener::CreateTurnSummaryForm);
    const MakeScreen about = [](TmainForm& m) { return new TaboutForm(m, &m); };
    const MakeScreen options = screens.opened(&ScreenOpener::CreateOptionsForm);
    const MakeScreen highScores = screens.opened(&ScreenOpener::CreateHighscoresForm);
    const MakeScreen players = screens.opened(&ScreenOpener::CreatePlayersForm);
    const MakeScreen endorsers = screens.opened(&ScreenOpener::CreateEndorsersForm);
    const MakeScreen focus = screens.focusChooser();
    // Captures screens by reference, so it uses the same opener as the other factories.
    const MakeScreen spin = [&](TmainForm& m) { return screens.opener.CreateSpinForm(m, 0); };
    // Each case holds a reference to one of the factories above, so those factories must stay
    // alive for the whole loop.
    const struct {
        const char* screen;
        const MakeScreen& make;
        int key;
        Qt::KeyboardModifiers modifiers;
        // The modal result expected right after the key. The focus chooser's Escape expects -1
        // rather than a button's result.
        int result;
    } cases[] = {
        {"OK box", okBox, Qt::Key_Return, Qt::NoModifier, 1},
        {"OK box", okBox, Qt::Key_Escape, Qt::NoModifier, 1},
        {"OK box", okBox, Qt::Key_Enter, Qt::KeypadModifier, 1},
        {"Yes/No box", question, Qt::Key_Return, Qt::NoModifier, 6},
        {"Yes/No box", question, Qt::Key_Escape, Qt::NoModifier, 7},
        {"list picker", picker, Qt::Key_Return, Qt::NoModifier, 1},
        {"list picker", picker, Qt::Key_Enter, Qt::KeypadModifier, 1},
        {"list picker", picker, Qt::Key_Escape, Qt::NoModifier, 2},
        {"list picker without Cancel", pickerWithoutCancel, Qt::Key_Escape, Qt::NoModifier, 1},
        {"turn summary", summary, Qt::Key_Return, Qt::NoModifier, 1},
        {"turn summary", summary, Qt::Key_Escape, Qt::NoModifier, 1},
        {"about", about, Qt::Key_Return, Qt::NoModifier, 1},
        {"about", about, Qt::Key_Escape, Qt::NoModifier, 1},
        {"options", options, Qt::Key_Return, Qt::NoModifier, 1},
        {"options", options, Qt::Key_Escape, Qt::NoModifier, 1},
        {"high scores", highScores, Qt::Key_Return, Qt::NoModifier, 1},
        {"high scores", highScores, Qt::Key_Escape, Qt::NoModifier, 1},
        {"players info", players, Qt::Key_Return, Qt::NoModifier, 1},
        {"players info", players, Qt::Key_Escape, Qt::NoModifier, 1},
        {"endorsers", endorsers, Qt::Key_Escape, Qt::NoModifier, 1},
        {"focus chooser", focus, Qt::Key_Return, Qt::NoModifier, 1},
        {"focus chooser", focus, Qt::Key_Escape, Qt::NoModifier, -1},
        {"spin", spin, Qt::Key_Escape, Qt::NoModifier, 1},
    };
    for (const auto& c : cases) {
        // Each failure names the screen and the key, because the same screen appears in several
        // cases.
        SCOPED_TRACE(std::string(c.screen) + ", key " + QKeySequence(c.key).toString().toStdString());
        platform::Form* screen = c.make(*main);
        ASSERT_NE(screen, nullptr);
        // showForm does not block, so the key can be sent right after and the result read straight
        // away.
        screen->showForm();
        sendKey(keyTarget(*screen), c.key, c.modifiers);
        // The result is read while the screen still exists; DeleteForm then frees it before the
        // next case.
        EXPECT_EQ(screen->modalResult(), c.result);
        platform::Form::DeleteForm(screen);
    }

    // A held Return answers the box it went down on, not the next one.
    platform::Form* next = question(*main);
    next->showForm();
    // The press is flagged as auto-repeat, as if Return had been held down since an earlier box.
    sendKey(*next, Qt::Key_Return, Qt::NoModifier, true);
    // A result of 0 means the box has not been answered.
    EXPECT_EQ(next->modalResult(), 0);
    platform::Form::DeleteForm(next);

    // The evolve tool's Escape is its close box.
    TEvoluteForm evolve(main.get());
    evolve.showForm();
    sendKey(evolve, Qt::Key_Escape);
    // Checked by visibility rather than by a modal result.
    EXPECT_FALSE(evolve.isVisible());
}

TEST_F(MainFormTest, ADragOntoAControlOrOffItClicksNothingOnAnyScreen)
{
    auto main = formInGame();
    ASSERT_TRUE(main->game);
    Screens screens;
    // Unlike the key table, the factories are held by value here, because most are made inline.
    const struct {
        const char* screen;
        MakeScreen make;
        // The control that closes the screen, once shown.
        std::function<Control*(platform::Form&)> closer;
        int result;
    } cases[] = {
        {"message box", screens.box(true), [](platform::Form& f) { return static_cast<TmessageForm&>(f).okButton; }, 1},
        {"options", screens.opened(&ScreenOpener::CreateOptionsForm),
         [](platform::Form& f) { return static_cast<ToptionsForm&>(f).doneImage; }, 1},
        {"players info", screens.opened(&ScreenOpener::CreatePlayersForm),
         [](platform::Form& f) { return static_cast<TplayersInfoForm&>(f).DoneButton; }, 1},
        {"endorsers", screens.opened(&ScreenOpener::CreateEndorsersForm),
         [](platform::Form& f) { return static_cast<TendorsersForm&>(f).doneImage; }, 1},
        {"theme", screens.opened(&ScreenOpener::CreateThemeForm),
         [](platform::Form& f) { return static_cast<TthemeForm&>(f).DoneButton; }, 1},
        {"focus chooser", screens.focusChooser(),
         [](platform::Form& f) { return static_cast<TselectFocusForm&>(f).okButton; }, 1},
        {"polls", screens.opened(&ScreenOpener::CreatePollForm),
         [](platform::Form& f) { return static_cast<TpollForm&>(f).doneImage; }, 1},
        {"political spectrum",
         [&](TmainForm& m) {
             // The spectrum screen is opened on the root unit's issues and their first issue.
             TPoliticalUnitIssues* issues = m.game->getRootUnit()->GetIssues();
             return screens.opener.CreateSpectrumForm(m, nullptr, issues->GetIssue(0), issues);
         },
         [](platform::Form& f) { return static_cast<TPolSpectrumForm&>(f).doneImage; }, 1},
        {"prediction tool", screens.opened(&ScreenOpener::CreatePredictionForm),
         [](platform::Form& f) { return static_cast<TPredictionForm&>(f).closeButton; }, 1},
        {"spin", [&](TmainForm& m) { return screens.opener.CreateSpinForm(m, 0); },
         [](platform::Form& f) { return static_cast<TspinMeistersForm&>(f).doneImage; }, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen);
        platform::Form* screen = c.make(*main);
        ASSERT_NE(screen, nullptr);
        screen->showForm();
        // The centre of the closing control, in the screen's coordinates, since every drag is sent
        // to the screen itself.
        const QPoint close = centre(*c.closer(*screen));
        // The middle of the footer band holds nothing to click.
        const QPoint bare(screen->width() / 2, screen->height() - 8);
        // The order matters. Both stray drags must leave the result at 0, so that only the final
        // click can account for the result set.
        drag(*screen, bare, close);
        EXPECT_EQ(screen->modalResult(), 0) << "a drag from bare space onto the close control";
        drag(*screen, close, bare);
        EXPECT_EQ(screen->modalResult(), 0) << "a press on the close control released elsewhere";
        drag(*screen, close, close);
        EXPECT_EQ(screen->modalResult(), c.result) << "a click on the close control";
        // Deleted before the next case, so that only one screen is over the main screen at a time.
        platform::Form::DeleteForm(screen);
    }
}
