#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/Application.h"
#include "platform/BusyInput.h"
#include "platform/Cursors.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "platform/PushButton.h"
#include "platform/ScreenTestSupport.h"
#include "platform/Timer.h"
#include "support/TestSupport.h"
#include "util/Browser.h"
#include "util/ErrorReporter.h"

namespace platform {

namespace {
class ProbeForm : public Form {
public:
    using Form::Form;
    bool veto = false;
    int closeQueries = 0;
    bool throwOnPress = false;

protected:
    bool onCloseQuery() override
    {
        ++closeQueries;
        return !veto;
    }
    void onMouseDown(MouseButton, int, int) override
    {
        if (throwOnPress)
            throw std::runtime_error("the handler failed");
    }
};

void sendPress(QWidget& widget, QPoint at)
{
    QMouseEvent press(QEvent::MouseButtonPress, at, widget.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
}
}  // namespace

TEST(Timer, IntervalAndEnabledAreKeptApart)
{
    struct Step {
        const char* what;
        std::function<void(Timer&)> apply;
        bool ticking;
    };
    const Step steps[] = {
        {"a new timer ticks every second", [](Timer&) {}, true},
        {"interval 0 stops it", [](Timer& t) { t.SetInterval(0); }, false},
        {"an interval again restarts it", [](Timer& t) { t.SetInterval(50); }, true},
        {"disabled it stops", [](Timer& t) { t.SetEnabled(false); }, false},
        {"interval 0 while disabled", [](Timer& t) { t.SetInterval(0); }, false},
        {"restoring the interval does not re-enable it", [](Timer& t) { t.SetInterval(50); }, false},
        {"enabling it starts it", [](Timer& t) { t.SetEnabled(true); }, true},
        {"an unchanged interval keeps it running", [](Timer& t) { t.SetInterval(50); }, true},
    };
    Timer timer;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.apply(timer);
        EXPECT_EQ(timer.IsTicking(), step.ticking);
    }
    EXPECT_EQ(timer.Interval(), 50);
}

TEST(Timer, TicksArriveInsideAModalLoop)
{
    Form form;
    Timer timer;
    timer.SetInterval(5);
    int ticks = 0;
    timer.OnTimer = [&] {
        if (++ticks == 3)
            form.setModalResult(5);
    };
    EXPECT_EQ(form.showModal(), 5);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(form.isVisible());
}

TEST(FormModal, ResultsAndTheCloseVeto)
{
    ProbeForm form;
    // A window-system close ends the loop with 2.
    QTimer::singleShot(0, &form, [&] { form.close(); });
    EXPECT_EQ(form.showModal(), 2);

    // A vetoed close and a vetoed result leave the loop running.
    form.veto = true;
    form.closeQueries = 0;
    QTimer::singleShot(0, &form, [&] { form.close(); });
    QTimer::singleShot(5, &form, [&] {
        form.setModalResult(6);
        EXPECT_EQ(form.modalResult(), 0);
        EXPECT_TRUE(form.isModalRunning());
        form.veto = false;
        form.setModalResult(7);
    });
    EXPECT_EQ(form.showModal(), 7);
    EXPECT_EQ(form.closeQueries, 3);
}

TEST(FormModal, HandlerExceptionIsShownAndTheLoopGoesOn)
{
    std::vector<std::string> shown;
    auto previous = Application::SetExceptionViewer([&](const std::string& text) { shown.push_back(text); });
    ProbeForm form;
    form.resize(50, 50);
    form.throwOnPress = true;
    QTimer::singleShot(0, &form, [&] { sendPress(form, {10, 10}); });
    QTimer::singleShot(5, &form, [&] { form.setModalResult(1); });
    EXPECT_EQ(form.showModal(), 1);
    EXPECT_EQ(shown, std::vector<std::string>{"the handler failed"});
    Application::SetExceptionViewer(previous);
}

TEST(FormOwners, VisibleFormsInTheOwnerChainLessTheExcludedOne)
{
    Form main;
    auto* screen = new Form(&main);
    auto* subScreen = new Form(screen);
    auto* palette = new Form(&main);
    auto* hidden = new Form(&main);
    Form stranger;
    for (Form* form : {screen, subScreen, palette, &stranger})
        form->show();
    hidden->hide();
    const auto all = Form::VisibleOwnedForms(&main, nullptr);
    EXPECT_EQ(all.size(), 3u);
    EXPECT_EQ(Form::VisibleOwnedForms(&main, palette), (std::vector<Form*>{screen, subScreen}));
    EXPECT_EQ(Form::VisibleOwnedForms(screen, nullptr), std::vector<Form*>{subScreen});
    for (Form* form : {screen, subScreen, palette})
        form->hide();
    EXPECT_TRUE(Form::VisibleOwnedForms(&main, nullptr).empty());
}

TEST(FormKeys, KeysOfChildWidgetsReachTheFormFirst)
{
    class KeyForm : public Form {
    public:
        std::vector<int> keys;

    protected:
        bool onKeyPress(QKeyEvent& event) override
        {
            keys.push_back(event.key());
            return event.key() == Qt::Key_Space;
        }
    };
    KeyForm form;
    auto* inner = new QWidget(&form);
    auto* innermost = new QWidget(inner);
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
    QApplication::sendEvent(innermost, &space);
    EXPECT_EQ(form.keys, std::vector<int>{Qt::Key_Space});
    // A key nobody takes travels up through the form, but reaches its hook once.
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, "q");
    QApplication::sendEvent(innermost, &letter);
    QApplication::sendEvent(&form, &letter);
    EXPECT_EQ(form.keys, (std::vector<int>{Qt::Key_Space, Qt::Key_Q, Qt::Key_Q}));
}

TEST(FormKeys, AKeyTheChildKeepsDoesNotHideTheNextPress)
{
    class KeyForm : public Form {
    public:
        int presses = 0;

    protected:
        bool onKeyPress(QKeyEvent&) override
        {
            ++presses;
            return false;
        }
    };
    class KeepingWidget : public QWidget {
    public:
        using QWidget::QWidget;

    protected:
        void keyPressEvent(QKeyEvent* event) override { event->accept(); }
    };
    KeyForm form;
    auto* child = new KeepingWidget(&form);
    // Qt reuses its key events' addresses; the same object stands for two presses here.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Down, Qt::NoModifier);
    for (int i = 0; i < 2; ++i) {
        QApplication::sendEvent(child, &down);
        QApplication::sendEvent(child, &up);
    }
    EXPECT_EQ(form.presses, 2);
}

namespace {
// Records every key its hook sees and every press of the mouse; keeps the keys it is told to.
class RecordingForm : public Form {
public:
    using Form::Form;
    std::vector<std::string> seen;
    bool keepKeys = true;

protected:
    bool onKeyPress(QKeyEvent& event) override
    {
        seen.push_back("key " + event.text().toStdString());
        return keepKeys;
    }
    void onMouseDown(MouseButton, int, int) override { seen.push_back("press"); }
    void onMouseUp(MouseButton, int, int) override { seen.push_back("release"); }
};

void sendKey(QWidget& widget, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, text == " " ? Qt::Key_Space : Qt::Key_Q, Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, text);
    QApplication::sendEvent(&widget, &release);
}
}  // namespace

// The main screen owns every window opened over it; its space bar (end of turn) must never act on
// a key pressed in one of them, whether the window is complete or its widgets still come.
TEST(FormKeys, AKeyInAnOwnedWindowIsThatWindowsAlone)
{
    RecordingForm owner;
    auto* owned = new RecordingForm(&owner);
    auto* field = new QWidget(owned);
    sendKey(*owned, " ");
    sendKey(*field, "q");
    EXPECT_TRUE(owner.seen.empty());
    EXPECT_EQ(owned->seen, (std::vector<std::string>{"key  ", "key q"}));
    // A key its window does not keep stops at that window.
    owned->keepKeys = false;
    sendKey(*field, " ");
    EXPECT_TRUE(owner.seen.empty());
    // The owner's own widgets still reach its hook.
    auto* ownField = new QWidget(&owner);
    sendKey(*ownField, "q");
    EXPECT_EQ(owner.seen, std::vector<std::string>{"key q"});
}

// A painted child run modally holds the mouse and keys of its whole window and of every other
// window, but not those of a modal box it opens; when its loop ends it is hidden.
TEST(FormModal, APaintedChildHoldsTheInputWhileItRuns)
{
    RecordingForm main;
    main.resize(200, 200);
    auto* mainField = new QWidget(&main);
    RecordingForm other;
    auto* child = new RecordingForm(&main, true);
    child->resize(50, 50);
    main.show();
    other.show();
    int result = 0;
    QTimer::singleShot(0, &main, [&] {
        sendPress(main, {150, 150});
        sendKey(*mainField, " ");
        sendPress(other, {5, 5});
        sendKey(other, "q");
        sendPress(*child, {5, 5});
        sendKey(*child, "q");
        RecordingForm box(child);
        QTimer::singleShot(0, &box, [&] {
            sendKey(box, "q");
            box.setModalResult(1);
        });
        box.showModal();
        EXPECT_EQ(box.seen, std::vector<std::string>{"key q"});
        EXPECT_TRUE(child->isVisible());
        child->setModalResult(3);
    });
    result = child->showModal();
    EXPECT_EQ(result, 3);
    EXPECT_FALSE(child->isVisible());
    EXPECT_TRUE(main.seen.empty());
    EXPECT_TRUE(other.seen.empty());
    EXPECT_EQ(child->seen, (std::vector<std::string>{"press", "key q"}));
    // Once it has ended the others take input again.
    sendPress(main, {150, 150});
    EXPECT_EQ(main.seen, std::vector<std::string>{"press"});
    delete child;
}

namespace {
// A key press and a mouse press as the window system would queue them for later delivery.
void postKeyAndPress(QWidget& widget)
{
    QCoreApplication::postEvent(&widget, new QKeyEvent(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, "q"));
    QCoreApplication::postEvent(&widget, new QMouseEvent(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5),
                                                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
}

// A box that, once shown, is given a key and a press, and closes when it has seen both.
class AnsweredBox : public RecordingForm {
public:
    using RecordingForm::RecordingForm;
    bool droppingWhenShown = true;

protected:
    void onShow() override
    {
        droppingWhenShown = BusyInput::Dropping();
        postKeyAndPress(*this);
        // Should the press never come, the box still ends and the test reports it.
        QTimer::singleShot(5000, this, [this] { setModalResult(2); });
    }
    void onMouseDown(MouseButton button, int x, int y) override
    {
        RecordingForm::onMouseDown(button, x, y);
        setModalResult(1);
    }
};
}  // namespace

// Input queued while the program is busy is dropped, before, between and after the modal screens
// the busy period opens; each of those screens takes what arrives while it is shown.
TEST(BusyInput, DropsWhatArrivedWhileBusyAndLetsEachScreenTakeItsOwn)
{
    RecordingForm main;
    main.resize(100, 100);
    main.show();
    std::vector<std::string> firstBox, secondBox;
    {
        BusyInput busy;
        EXPECT_TRUE(BusyInput::Dropping());
        postKeyAndPress(main);
        for (auto* seen : {&firstBox, &secondBox}) {
            AnsweredBox box(&main);
            box.resize(50, 50);
            // Queued before the box is shown: dropped.
            postKeyAndPress(box);
            box.showModal();
            EXPECT_FALSE(box.droppingWhenShown);
            *seen = box.seen;
            postKeyAndPress(main);
        }
        // Between and after the screens, input is dropped again.
        EXPECT_TRUE(BusyInput::Dropping());
        postKeyAndPress(main);
    }
    EXPECT_FALSE(BusyInput::Dropping());
    const std::vector<std::string> own{"key q", "press"};
    EXPECT_EQ(firstBox, own);
    EXPECT_EQ(secondBox, own);
    QCoreApplication::processEvents();
    EXPECT_TRUE(main.seen.empty());
    // Once the busy period is over the program takes input again.
    postKeyAndPress(main);
    QCoreApplication::processEvents();
    EXPECT_EQ(main.seen, own);
}

namespace {
// The keys a screen acts on: each comes either as a press of its own or as a repeat of a held key.
struct KeyCase {
    const char* what;
    Qt::Key key;
    const char* text;
};
const KeyCase kScreenKeys[] = {
    {"space", Qt::Key_Space, " "},
    {"Return", Qt::Key_Return, "\r"},
    {"the keypad's Enter", Qt::Key_Enter, "\r"},
    {"Escape", Qt::Key_Escape, "\x1b"},
    {"a letter", Qt::Key_Q, "q"},
};

// A held key as it reaches the program: its first press, three repeats, then its release. The
// window system marks the repeats, or, as the X server sends them, gives each as an unmarked
// release and press at one moment. The clock is the window system's, in milliseconds.
void holdKey(QWidget& widget, const KeyCase& key, bool marked, quint64& clock)
{
    auto send = [&](QEvent::Type type, bool repeat) {
        QKeyEvent event(type, key.key, Qt::NoModifier, key.text, repeat);
        event.setTimestamp(clock);
        QApplication::sendEvent(&widget, &event);
    };
    send(QEvent::KeyPress, false);
    clock += 660;
    for (int repeat = 0; repeat < 3; ++repeat, clock += 40) {
        send(QEvent::KeyRelease, marked);
        send(QEvent::KeyPress, marked);
    }
    send(QEvent::KeyRelease, false);
    clock += 100;
}

// Every way a screen answers a key is recorded; it keeps every key but the letter, which goes on
// to the widget it was meant for.
class AnsweringForm : public Form {
public:
    using Form::Form;
    std::vector<std::string> answers;

protected:
    bool onDefaultKey() override
    {
        answers.push_back("default");
        return true;
    }
    bool onCancelKey() override
    {
        answers.push_back("cancel");
        return true;
    }
    bool onKeyPress(QKeyEvent& event) override
    {
        answers.push_back("key " + event.text().toStdString());
        return event.key() != Qt::Key_Q;
    }
};

void sendMouse(QWidget& widget, QEvent::Type type, QPoint at)
{
    QMouseEvent event(type, at, widget.mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}
}  // namespace

// A held key answers only the screen it went down on, once: its repeats answer no screen and press
// no button, whether the form, a field or a button of it has the focus, and however the window
// system sends them; a held letter still types into an edit field, and a key pressed anew answers.
TEST(FormKeys, AHeldKeysRepeatsAnswerNoScreen)
{
    quint64 clock = 5000;
    for (const bool marked : {true, false}) {
        for (const KeyCase& key : kScreenKeys) {
            SCOPED_TRACE(std::string(key.what) + (marked ? ", repeats marked" : ", repeats as the X server sends them"));
            AnsweringForm form;
            auto* field = new QLineEdit(&form);
            auto* button = new PushButton(&form);
            int clicks = 0;
            button->OnClick = [&] { ++clicks; };
            for (QWidget* target : {static_cast<QWidget*>(&form), static_cast<QWidget*>(field), static_cast<QWidget*>(button)}) {
                form.answers.clear();
                holdKey(*target, key, marked, clock);
                EXPECT_EQ(form.answers.size(), 1u) << "held, it answers once";
                holdKey(*target, key, marked, clock);
                EXPECT_EQ(form.answers.size(), 2u) << "pressed anew, it answers again";
            }
            EXPECT_EQ(clicks, 0);
            if (key.key == Qt::Key_Q) {
                EXPECT_EQ(field->text(), "qqqqqqqq") << "the letter the screen leaves alone, held, types on";
            }
        }
    }
}

// A screen takes no key or click in its first moments on the screen; what comes then is dropped,
// not kept for later, and what comes after acts at once. A click whose press fell in the grace is
// dropped whole. Keys and clicks on a widget of the screen count as the screen's.
TEST(FormGrace, AScreenTakesNoKeyOrClickInItsFirstMoments)
{
    constexpr int grace = 250;
    struct Case {
        const char* what;
        int pressAfter;    // milliseconds after the screen was painted
        int releaseAfter;  // the same, for the release of the mouse button and of the key
        bool acts;
    };
    const Case cases[] = {
        {"at once", 0, 0, false},
        {"just inside the grace", grace - 1, grace - 1, false},
        {"pressed inside, released after", grace - 1, grace + 100, false},
        {"as the grace ends", grace, grace, true},
        {"well after", 2 * grace, 2 * grace, true},
    };
    for (const bool onWidget : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (onWidget ? ", on a widget of the screen" : ", on the screen"));
            ScopedInputGrace clock(grace);
            RecordingForm form;
            form.resize(100, 100);
            auto* widget = new QWidget(&form);
            widget->setGeometry(0, 0, 50, 50);
            QWidget& target = onWidget ? *widget : static_cast<QWidget&>(form);
            form.show();
            QCoreApplication::processEvents();
            clock.advance(c.pressAfter);
            QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
            QApplication::sendEvent(&target, &space);
            sendMouse(target, QEvent::MouseButtonPress, {10, 10});
            clock.advance(c.releaseAfter - c.pressAfter);
            sendMouse(target, QEvent::MouseButtonRelease, {10, 10});
            // Nothing dropped comes back later.
            clock.advance(grace);
            QCoreApplication::processEvents();
            const std::vector<std::string> none;
            const std::vector<std::string> all{"key  ", "press", "release"};
            EXPECT_EQ(form.seen, c.acts ? all : none);
        }
    }
}

// The grace runs from when the screen is painted, which may come a while after it was shown, and
// starts again when a screen that stays up shows the player something new (the main screen's next
// turn). Mouse moves are never held.
TEST(FormGrace, TheGraceRunsFromThePaintingAndStartsAgainForWhatIsNew)
{
    class MovesForm : public RecordingForm {
    public:
        using RecordingForm::RecordingForm;

    protected:
        void onMouseMove(int, int) override { seen.push_back("move"); }
    };
    ScopedInputGrace clock(250);
    MovesForm form;
    form.resize(100, 100);
    form.show();
    clock.advance(200);
    QCoreApplication::processEvents();
    ASSERT_TRUE(form.InInputGrace());
    clock.advance(100);
    sendKey(form, " ");
    sendMouse(form, QEvent::MouseMove, {10, 10});
    EXPECT_EQ(form.seen, std::vector<std::string>{"move"}) << "painted 100 ms ago, shown 300 ms ago";
    clock.advance(150);
    sendKey(form, " ");
    EXPECT_EQ(form.seen, (std::vector<std::string>{"move", "key  "}));

    form.seen.clear();
    form.StartInputGrace();
    sendKey(form, " ");
    clock.advance(249);
    sendKey(form, " ");
    EXPECT_TRUE(form.seen.empty());
    clock.advance(1);
    sendKey(form, " ");
    EXPECT_EQ(form.seen, std::vector<std::string>{"key  "});
    // Repainting a screen that has been up a while starts nothing.
    form.update();
    QCoreApplication::processEvents();
    sendKey(form, "q");
    EXPECT_EQ(form.seen, (std::vector<std::string>{"key  ", "key q"}));
}

// A screen run modally keeps its grace while its loop runs, a painted child as well as a window.
TEST(FormGrace, AModalScreenAnswersOnlyAfterItsGrace)
{
    for (const bool child : {false, true}) {
        SCOPED_TRACE(child ? "a painted child" : "a window");
        ScopedInputGrace clock(250);
        RecordingForm main;
        main.resize(200, 200);
        main.show();
        auto* box = new RecordingForm(&main, child);
        box->resize(50, 50);
        QTimer::singleShot(0, box, [&] {
            sendKey(*box, " ");
            clock.advance(250);
            sendKey(*box, "q");
            box->setModalResult(1);
        });
        EXPECT_EQ(box->showModal(), 1);
        EXPECT_EQ(box->seen, std::vector<std::string>{"key q"});
        delete box;
    }
}

// A window keeps the size the program gives it, whenever it gives one; a child form is sized as
// any widget.
TEST(FormSize, AWindowIsFixedAtEachSizeTheProgramGivesIt)
{
    Form window;
    for (const QSize size : {QSize(800, 600), QSize(0, 600), QSize(800, 600), QSize(320, 200)}) {
        window.resize(size);
        EXPECT_EQ(window.size(), size);
        EXPECT_EQ(window.minimumSize(), size);
        EXPECT_EQ(window.maximumSize(), size);
    }
    window.show();
    window.resize(400, 300);
    EXPECT_EQ(window.size(), QSize(400, 300));
    EXPECT_EQ(window.maximumSize(), QSize(400, 300));
    Form child(&window, true);
    child.resize(50, 40);
    EXPECT_EQ(child.size(), QSize(50, 40));
    EXPECT_EQ(child.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

TEST(Application, F1GoesToTheOneHelpHandlerWhereverTheFocusIs)
{
    int helpRequests = 0;
    Application::SetHelpHandler([&] { ++helpRequests; });
    Form form;
    auto* child = new QWidget(&form);
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(child, &f1);
    QApplication::sendEvent(&form, &f1);
    Application::SetHelpHandler({});
    EXPECT_EQ(helpRequests, 2);
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
}

// The registry lasts as long as the program, and every main screen a test builds registers 2 and
// 4: the stand-ins are looked at in a fresh process of this test alone.
TEST(Cursors, NumbersMapToRegisteredPicturesOrStandIns)
{
    const std::string style = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            {
                ScopedDataRoot root;
                std::filesystem::create_directories(root.Path() + "/graphics/cursors");
                QImage picture(24, 24, QImage::Format_ARGB32);
                picture.fill(Qt::transparent);
                const std::string file = root.Path() + "/graphics/cursors/neon_arrow_on2.png";
                EXPECT_TRUE(picture.save(QString::fromStdString(file)));
                EXPECT_EQ(CursorForNumber(2).shape(), Qt::PointingHandCursor);
                EXPECT_TRUE(RegisterCursor(2, "graphics/cursors/neon_arrow_on2.png", 3, 4));
                EXPECT_FALSE(RegisterCursor(4, "graphics/cursors/to_neon.png", 0, 0));
                // Nor is what is not a regular file read, a named pipe among them.
                for (const NotAFileCase& n : kNotFiles) {
                    PutNotAFile(root.Path() + "/graphics/cursors/to_neon.png", n.kind);
                    EXPECT_FALSE(RegisterCursor(4, "graphics/cursors/to_neon.png", 0, 0)) << n.words;
                }
                const QCursor cursor = CursorForNumber(2);
                EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
                EXPECT_EQ(cursor.hotSpot(), QPoint(3, 4));
                EXPECT_EQ(CursorForNumber(4).shape(), Qt::ArrowCursor);

                Form form;
                form.SetScreenCursor(2);
                EXPECT_EQ(form.cursor().shape(), Qt::BitmapCursor);
            }
            // The exit code carries the checks' outcome; their messages go to the output.
            std::_Exit(::testing::Test::HasFailure() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

TEST(FileDialogs, ScriptedAnswersAndTheWorkingDirectoryComesBack)
{
    ScopedDataRoot root;
    const QString before = QDir::currentPath();
    std::vector<FileDialogRequest> asked;
    auto previous = SetFileDialogScript([&](const FileDialogRequest& request) -> std::optional<std::string> {
        asked.push_back(request);
        QDir::setCurrent(QString::fromStdString(root.Path()));  // as a real dialog may
        if (request.save)
            return std::nullopt;
        return root.Path() + "/savegames/game1.sav";
    });
    EXPECT_EQ(GetOpenFileName("Load Game", "Saved games (*.sav)", "savegames"), root.Path() + "/savegames/game1.sav");
    EXPECT_EQ(QDir::currentPath(), before);
    EXPECT_EQ(GetSaveFileName("Save Game", "Saved games (*.sav)", "savegames"), std::nullopt);
    EXPECT_EQ(QDir::currentPath(), before);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].title, "Load Game");
    EXPECT_TRUE(asked[1].save);
    SetFileDialogScript(previous);
}

// The save dialog itself, typed into as a player does: a name without the extension is asked
// about as the file that will be written, once, and comes back with the extension; a name typed
// with it is asked about once too; a new name is not asked about. No keeps the dialog open.
TEST(FileDialogs, TheSaveDialogAsksAboutTheFileThatWillBeWritten)
{
    TempFolder folder;
    folder.Write("turn2.sav", "a saved game");
    const std::string question = "turn2.sav already exists.\nDo you want to replace it?";
    const struct {
        const char* typed;
        QMessageBox::StandardButton answer;
        std::vector<std::string> questions;
        const char* chosen;  // empty: the dialog stays open
    } cases[] = {
        {"turn2", QMessageBox::No, {question}, ""},
        {"turn2", QMessageBox::Yes, {question}, "turn2.sav"},
        {"turn2.sav", QMessageBox::Yes, {question}, "turn2.sav"},
        {"turn3", QMessageBox::Yes, {}, "turn3.sav"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.answer == QMessageBox::Yes ? ", yes" : ", no"));
        const std::unique_ptr<QFileDialog> dialog =
            MakeSaveFileDialog({true, "Save Game As", "Saved games (*.sav)", folder.Path() + "/quorvane.sav"});
        dialog->show();
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text(), "quorvane.sav");
        name->setText(c.typed);
        // The question is a modal box of its own: it is read and answered from the event loop it runs.
        std::vector<std::string> asked;
        QTimer answerer;
        QObject::connect(&answerer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                asked.push_back(box->text().toStdString());
                box->button(c.answer)->click();
            }
        });
        answerer.start(1);
        static_cast<QDialog*>(dialog.get())->accept();  // as the dialog's Save button does
        answerer.stop();
        EXPECT_EQ(asked, c.questions);
        if (*c.chosen == '\0') {
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_NE(dialog->result(), QDialog::Accepted);
        } else {
            EXPECT_EQ(dialog->result(), QDialog::Accepted);
            ASSERT_EQ(dialog->selectedFiles().size(), 1);
            const std::filesystem::path chosen = dialog->selectedFiles().front().toStdString();
            EXPECT_EQ(chosen.filename(), c.chosen);
            EXPECT_TRUE(std::filesystem::equivalent(chosen.parent_path(), folder.Path()));
        }
        dialog->close();
    }
}

// Receives the addresses QDesktopServices hands to the "https" scheme.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.push_back(url); }
};

TEST(Browser, OpenerGivesTheExactAddressToTheDesktop)
{
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    InstallPlatformServices();
    SetInternalErrorHandler({});
    const std::string address = "https://www.example.com/quorvane/help.html?page=2&topic=ads#top";
    OpenUrlInBrowser(address);
    QDesktopServices::unsetUrlHandler("https");
    ASSERT_EQ(catcher.urls.size(), 1u);
    EXPECT_EQ(catcher.urls[0].toString().toStdString(), address);
}

}  // namespace platform

#include "FormTest.moc"
