// A whole campaign of the default scenario, played in real windows on an X server by the keyboard
// and mouse of a person: every key and click goes through the server (XTest), so it reaches the
// window that has the focus or lies under the pointer, never a widget the test picks. Two people
// share the screen and answer each screen at a person's pace, a reaction time after it appears.
// They end turns with the Done button and with the space bar, press space on every newspaper and
// question and Return on every message with OK alone. Before the first game one opens the about
// screen and leaves it with Escape, and on the scenario screen opens the list of scenarios and
// leaves it with Escape. Early on, one drags from the bare panel under the poll
// graph onto Done and from Done onto that panel (neither ends the turn), closes the players screen
// by its close control, drags the game menu by its title band and closes it by the part of Done
// that lies in that band, then saves with the home region selected, starts a new game from the
// game menu and loads that save from the start screen. Along the way one presses "q" and answers
// No to the exit question and right-clicks Done. Once the last person of a day clicks Done and
// presses space six times within about 128 ms, as a quick hand does, the last spaces coming while
// the day is processed or the next turn's first screen is up; once the first person ends a turn
// by holding space down until the server repeats it on the next screen. Each screen of the turn
// after each of those, the main screen's new turn among them, gets three more spaces in its first
// moments. Then they play on through election night, leave each high-score table with Escape and
// leave by the start screen's exit.
//
// What must hold all along: nothing but the player's own end of turn moves the game on (a key
// meant for a screen in front never ends the turn behind it, nor does a drag onto Done); every
// modal screen open is the one in front or stands under it in the chain of screens that opened
// it; a screen whose loop has ended is gone; a screen left by a key closes; each screen in front
// takes the keyboard and shows on the screen (not black) at a size fixed for the window manager;
// every hand-over waits over the curtain; loading opens no screen; "q" answered No keeps the game
// as it was; a right click on Done ends no turn; keys pressed while a turn is processed or in a
// screen's first moments, and the repeats of a held key, answer nothing: every screen of the turn
// after is answered by the player, and no turn ends that the player has not seen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <typeinfo>
#include <unistd.h>
#include <vector>

#include "XInput.h"
#include "data/Leader.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "game/GameXml.h"
#include "platform/Application.h"
#include "platform/BusyInput.h"
#include "platform/DataRoot.h"
#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "screens/night/ElectionForm.h"
#include "screens/setup/HighscoresForm.h"
#include "screens/setup/IntroForm.h"
#include "screens/main/MainForm.h"
#include "screens/main/MainMap.h"
#include "screens/toolkit/MessageForm.h"
#include "screens/setup/OptionsForm.h"
#include "screens/actions/PlayersInfoForm.h"
#include "screens/main/ScreenOpener.h"
#include "screens/setup/SelectPlayerForm.h"
#include "screens/setup/SelectScenarioForm.h"
#include "screens/actions/SpinMeistersForm.h"
#include "screens/setup/AboutForm.h"
#include "screens/setup/StartForm.h"
#include "screens/analysis/StrategicForm.h"
#include "screens/toolkit/LoadForm.h"
#include "screens/main/TurnSummaryForm.h"
#include "screens/night/WinnerForm.h"
#include "util/ErrorReporter.h"

namespace fs = std::filesystem;

namespace {

// The player looks every 15 ms; a screen is taken as shown after 2 looks, and the player waits 6
// looks after an action before acting on the same screen again.
constexpr int kTickMs = 15;
constexpr int kSettleTicks = 2;
constexpr int kCooldownTicks = 6;
// How long a screen may wait for the keyboard, or stay black, or stay in front with nothing to do.
constexpr int kFocusTicks = 200;
constexpr int kBlackTicks = 200;
constexpr int kStallTicks = 4000;
// The whole campaign, with its election night, at a person's pace: under the sanitizers on a busy
// machine it takes most of this; the test runner stops it after 25 minutes.
constexpr qint64 kCampaignLimitMs = 24 * 60 * 1000;
// How far the game menu is dragged by its title band.
const QPoint kMenuDrag(-60, 40);
// The game is saved on the first player's turn after this many ends of turn.
constexpr int kSaveAfterTurnEnds = 4;
// A person answers a screen a reaction time after it has appeared on the screen, never sooner: the
// screens take no input in their first moments.
constexpr qint64 kReactionMs = 300;
static_assert(kReactionMs >= platform::Form::kDefaultInputGraceMs + 50);
// The quick hand after Done: six spaces, 21 ms apart, about 128 ms in all.
constexpr int kBurstSpaces = 6;
constexpr int kBurstSpacingMs = 21;
// The spaces each screen of the turn after gets in its first moments: sent within this many looks
// of its coming in front.
constexpr int kEarlySpaces = 3;
constexpr int kEarlySpacingMs = 15;
constexpr int kEarlyLooks = 3;
// A held space is let go once the next screen has been in front for a reaction time and a few
// repeats; at the latest after this long.
constexpr qint64 kHoldLimitMs = 15000;

// A program folder of its own: the built artwork, sounds and scenarios, the options file with
// the sound off, and empty saved games; the high-score table is written here too.
std::string MakeProgramFolder()
{
    const fs::path built = QUORVANE_GAME_DIR;
    const fs::path folder = fs::temp_directory_path() / ("quorvane-window-" + std::to_string(getpid()));
    fs::remove_all(folder);
    for (const char* made : {"scenarios", "options", "savegames"})
        fs::create_directories(folder / made);
    for (const char* shared : {"graphics", "sounds", "help"})
        if (fs::exists(built / shared))
            fs::create_directory_symlink(built / shared, folder / shared);
    // The scenario folders are only read; the start texts' counter is written.
    for (const auto& entry : fs::directory_iterator(built / "scenarios")) {
        const fs::path target = folder / "scenarios" / entry.path().filename();
        if (entry.is_directory())
            fs::create_directory_symlink(entry.path(), target);
        else
            fs::copy_file(entry.path(), target);
    }
    std::ofstream(folder / "options" / "options.hvx")
        << "// sound\n0\n// hoverhelp\n1\n// show percentages\n0\n// autosave\n0\n// online help\n0\n";
    return folder.string();
}

std::string nameOf(const QWidget* widget)
{
    if (!widget)
        return "nothing";
    const std::string name = typeid(*widget).name();
    // The class name without the mangling's length prefix is enough to tell the screens apart.
    size_t start = 0;
    while (start < name.size() && std::isdigit(static_cast<unsigned char>(name[start])))
        ++start;
    return name.substr(start);
}

QPoint centreOf(const QWidget& form, const Control& control)
{
    return form.mapToGlobal(QPoint(control.Left + control.Width / 2, control.Top + control.Height / 2));
}

// What the test counts of the campaign.
struct CampaignRecord {
    int turnEnds = 0;
    int campaignDays = 0;
    int newspaperSpaces = 0;
    int questionSpaces = 0;
    int handOvers = 0;
    int handOversWithinATurn = 0;
    bool aboutEscaped = false;
    bool pickerEscaped = false;
    int okBoxReturns = 0;
    bool doneDragsMade = false;
    bool playersClosed = false;
    bool menuClosed = false;
    bool saved = false;
    bool loaded = false;
    bool quitRefused = false;
    bool doneRightClicked = false;
    // The turns after the quick hand and after the held space, played to the main screen.
    bool burstTurnPlayed = false;
    bool heldTurnPlayed = false;
    // Spaces that reached a screen of those turns in its grace: one of the first screens, the main
    // screen's new turn; and the repeats of the held space that reached the program.
    int spacesInGraceOnScreens = 0;
    int spacesInGraceOnMain = 0;
    int heldRepeats = 0;
    bool nightOver = false;
    int verdicts = 0;
    int highScoreTables = 0;
    bool exited = false;
    std::vector<std::string> screensSeen;
};

class CampaignPlayer : public QObject {
public:
    CampaignPlayer(XInput& input, std::string savePath) : input_(input), savePath_(std::move(savePath))
    {
        timer_.setInterval(kTickMs);
        connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
        timer_.start();
        clock_.start();
        qApp->installEventFilter(this);
    }
    ~CampaignPlayer() override { qApp->removeEventFilter(this); }

    CampaignRecord record;

protected:
    // Counts the spaces that reach the program: the held space's repeats, and, on the turns after
    // the quick hand or the held space, those that reach a screen in its grace.
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !receiver->isWidgetType())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Space)
            return false;
        const bool repeat = platform::Application::IsHeldKeyRepeat(*key);
        if (holdingSpace_ && repeat)
            ++record.heldRepeats;
        if (!watching_ || platform::BusyInput::Dropping())
            return false;
        for (auto* widget = static_cast<QWidget*>(receiver); widget; widget = widget->parentWidget()) {
            if (auto* form = dynamic_cast<platform::Form*>(widget)) {
                if (form->InInputGrace())
                    ++(dynamic_cast<TmainForm*>(form) ? record.spacesInGraceOnMain : record.spacesInGraceOnScreens);
                break;
            }
        }
        return false;
    }

private:
    enum class Phase {
        NewGame,
        Playing,
        DraggedOntoDone,
        DraggedOffDone,
        PlayersOpened,
        MenuToDrag,
        MenuDragged,
        MenuToClose,
        MenuClosing,
        MenuToSave,
        SaveAsked,
        MenuToNewGame,
        QuitAsked,
        QuitRefused,
        DoneRightClicked,
        LoadFromStart,
        Loading,
        Ending
    };

    // A fault ends the program at once: what is wrong, what was in front, and a picture of the
    // screen beside the test.
    [[noreturn]] void fail(const std::string& what)
    {
        if (holdingSpace_)
            input_.KeyUp("space");
        std::fprintf(stderr, "window campaign: %s\n  in front: %s; ends of turn so far: %d; %.1f s\n", what.c_str(),
                     nameOf(front_).c_str(), record.turnEnds, clock_.elapsed() / 1000.0);
        if (QScreen* screen = QGuiApplication::primaryScreen())
            screen->grabWindow(0).save("window_campaign_failure.png");
        std::fflush(stderr);
        std::_Exit(1);
    }

    TmainForm* findMain() const
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* main = dynamic_cast<TmainForm*>(widget))
                return main;
        return nullptr;
    }

    void tick()
    {
        // A look that comes late tells that the program was busy since the one before.
        const bool lateLook = clock_.elapsed() - lastLookAt_ > 2 * kTickMs;
        lastLookAt_ = clock_.elapsed();
        if (clock_.elapsed() > kCampaignLimitMs)
            fail("the campaign did not end in time");
        TmainForm* main = findMain();
        if (!main)
            return;
        QWidget* front = QApplication::activeModalWidget();
        if (!front && main->isVisible() && main->width() > 0 && main->game)
            front = main;
        checkModalScreens(front);
        checkTurnState(*main);
        checkEndedScreensGone();
        if (holdingSpace_)
            letGoOfSpaceInTime(front, *main);
        if (front != front_) {
            // On the turn after a quick hand or a held key, each screen is answered by the player.
            if (watching_ && frontIsScreen_ && actedOn_ != frontSerial_)
                fail(frontName_ + " went away before the player answered it: keys meant for an earlier screen did");
            if (front_ && !front_->isVisible() && !keptByTheStartFlow(front_))
                ended_.push_back({front_, 5});
            front_ = front;
            ++frontSerial_;
            frontIsScreen_ = front && front != main;
            frontName_ = nameOf(front);
            frontSince_ = clock_.elapsed();
            frontSeenLate_ = lateLook;
            earlySpacesSent_ = false;
            settled_ = 0;
            cooldown_ = 0;
            focusWait_ = 0;
            blackWait_ = 0;
            shownChecked_ = false;
            if (front)
                note(nameOf(front));
            return;
        }
        if (front && watching_ && !holdingSpace_ && !earlySpacesSent_) {
            if (lateLook)
                frontSeenLate_ = true;
            pressSpacesEarly(*front);
        }
        if (!front || ++settled_ < kSettleTicks)
            return;
        if (cooldown_ > 0) {
            --cooldown_;
            return;
        }
        if (!shownChecked_) {
            if (!isShown(*front)) {
                if (++blackWait_ > kBlackTicks)
                    fail(nameOf(front) + " stays black on the screen");
                return;
            }
            shownChecked_ = true;
            shownAt_ = clock_.elapsed();
            const QWidget& window = *front->window();
            if (window.minimumSize() != window.size() || window.maximumSize() != window.size() ||
                !input_.SizeFixedByHints(window.winId(), window.size()))
                fail(nameOf(front) + " can be resized");
        }
        if (clock_.elapsed() - shownAt_ < kReactionMs)
            return;
        // A person acts on a screen once it has the focus, and where the window manager has not
        // given it, gives it by a click on a bare part of the window: a press on a window that
        // does not have the focus may go to the window manager instead. The intro ends by itself.
        if (!dynamic_cast<TintroForm*>(front) && QApplication::activeWindow() != front->window()) {
            if (focusWait_ % 50 == 0)
                input_.Click(front->mapToGlobal(QPoint(front->width() / 2, front->height() - 8)));
            if (++focusWait_ > kFocusTicks)
                fail(nameOf(front) + " in front never gets the focus");
            return;
        }
        if (settled_ > kStallTicks)
            fail("nothing moves on " + nameOf(front));
        // The held space is the one key down until it is let go.
        if (holdingSpace_)
            return;
        actedOn_ = frontSerial_;
        act(*main, *front);
    }

    // A few spaces at once on a screen that has just come in front, once it has the keyboard: they
    // must answer nothing. They go only while the screen is surely a few looks old at most (the
    // looks since the one before it came have all been on time), and never behind the keys of a
    // burst still on their way, which would hold them back.
    void pressSpacesEarly(QWidget& front)
    {
        const qint64 now = clock_.elapsed();
        if (frontSeenLate_ || now - frontSince_ > (kEarlyLooks + 1) * kTickMs || now < burstOverAt_ ||
            QApplication::activeWindow() != front.window())
            return;
        sendBurst(std::nullopt, kEarlySpaces, kEarlySpacingMs);
        earlySpacesSent_ = true;
    }

    void sendBurst(std::optional<QPoint> clickAt, int spaces, int spacingMs)
    {
        input_.Burst(clickAt, "space", spaces, spacingMs);
        burstOverAt_ = clock_.elapsed() + spaces * spacingMs + 2 * kTickMs;
    }

    // The held space is let go once its repeats have reached the next screen: a screen has been in
    // front for a reaction time and a few repeats, well after the server began repeating.
    void letGoOfSpaceInTime(QWidget* front, TmainForm& main)
    {
        const qint64 now = clock_.elapsed();
        const bool repeatedOnAScreen = front && front != &main && now - holdStart_ >= repeatDelay_ + 10 * repeatInterval_ &&
                                       now - frontSince_ >= kReactionMs + 5 * repeatInterval_;
        if (!repeatedOnAScreen && now - holdStart_ < kHoldLimitMs)
            return;
        input_.KeyUp("space");
        holdingSpace_ = false;
    }

    void note(const std::string& screen)
    {
        if (std::find(record.screensSeen.begin(), record.screensSeen.end(), screen) == record.screensSeen.end())
            record.screensSeen.push_back(screen);
    }

    // The start, scenario and player screens are created together, run nested over the main
    // screen and deleted together when a game starts.
    static bool keptByTheStartFlow(const QWidget* widget)
    {
        return dynamic_cast<const TstartForm*>(widget) || dynamic_cast<const TselectScenarioForm*>(widget) ||
               dynamic_cast<const TselectPlayerForm*>(widget);
    }

    // Every modal screen on the screen is the one in front or one it was opened over.
    void checkModalScreens(QWidget* front)
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (!widget->isVisible() || !widget->isModal() || keptByTheStartFlow(widget))
                continue;
            bool under = false;
            for (QWidget* up = front; up && !under; up = up->parentWidget())
                under = up == widget;
            if (!under)
                fail(nameOf(widget) + " is still open, and not under the screen in front");
        }
    }

    // Only the player's own end of turn moves the game to the next player or day.
    void checkTurnState(TmainForm& main)
    {
        TGameXml* game = main.game.get();
        if (game != game_) {
            game_ = game;
            turnEndAllowed_ = false;
            if (game) {
                date_ = game->getCurrentDate();
                player_ = game->getCurrentPlayer();
                if (record.campaignDays == 0)
                    record.campaignDays = static_cast<int>(game->dates.election - game->dates.start) + 1;
            }
            return;
        }
        if (!game || (game->getCurrentDate() == date_ && game->getCurrentPlayer() == player_))
            return;
        if (!turnEndAllowed_)
            fail("the game moved to another player or day, though no turn was ended");
        turnEndAllowed_ = false;
        date_ = game->getCurrentDate();
        player_ = game->getCurrentPlayer();
    }

    void checkEndedScreensGone()
    {
        for (auto it = ended_.begin(); it != ended_.end();) {
            if (!it->screen) {
                it = ended_.erase(it);
                continue;
            }
            if (--it->ticksLeft < 0)
                fail(nameOf(it->screen) + " was not deleted when its modal loop ended");
            ++it;
        }
    }

    // Shown: the window is mapped (before that, the screen beneath shows where it will stand, and
    // a click there goes to that screen), and what the X server has on the screen where it stands
    // is not all black (five small patches of it are looked at, the centre and the middles of its
    // quarters).
    bool isShown(QWidget& front) const
    {
        const QWindow* handle = front.windowHandle();
        if (!handle || !handle->isExposed())
            return false;
        QScreen* screen = QGuiApplication::primaryScreen();
        const QRect window = front.frameGeometry();
        int black = 0, all = 0;
        for (const auto& [fx, fy] : {std::pair{2, 2}, {1, 1}, {3, 1}, {1, 3}, {3, 3}}) {
            const QRect patch = QRect(window.x() + window.width() * fx / 4 - 8, window.y() + window.height() * fy / 4 - 8,
                                      16, 16)
                                    .intersected(screen->geometry());
            if (patch.isEmpty())
                continue;
            const QImage shot = screen->grabWindow(0, patch.x(), patch.y(), patch.width(), patch.height()).toImage();
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x, ++all)
                    black += (shot.pixel(x, y) & 0xFFFFFF) == 0;
        }
        return all > 0 && black * 10 < all * 9;
    }

    // True the first time the player acts on this screen: a click may take a few looks to land.
    bool firstLookAt(QWidget& front)
    {
        if (lastCounted_ == &front)
            return false;
        lastCounted_ = &front;
        return true;
    }

    void click(QWidget& form, const Control& control)
    {
        input_.Click(centreOf(form, control));
        cooldown_ = kCooldownTicks;
    }

    // A key goes to the window that has the keyboard: the screen in front, once it has the focus
    // (tick waits for that).
    bool pressKey(QWidget& front, const std::string& key)
    {
        if (QApplication::activeWindow() != front.window())
            return false;
        input_.Key(key);
        cooldown_ = kCooldownTicks;
        return true;
    }

    // A key that must close the screen in front: acting on the same screen again means it stayed.
    bool closeByKey(QWidget& front, const std::string& key)
    {
        if (closedByKey_ == &front)
            fail(nameOf(&front) + " stays open after " + key);
        if (!pressKey(front, key))
            return false;
        closedByKey_ = &front;
        return true;
    }

    void act(TmainForm& main, QWidget& front)
    {
        // After the quick hand or the held space, the first screen the player answers is the
        // hand-over prompt, there for the player: the spaces answered nothing.
        if (firstScreenPending_) {
            auto* box = dynamic_cast<TmessageForm*>(&front);
            if (!box || box->messageLabel->Caption().rfind("Click 'OK' for ", 0) != 0)
                fail("quick or held spaces answered the screens after the end of a turn");
            firstScreenPending_ = false;
        }
        if (auto* start = dynamic_cast<TstartForm*>(&front))
            return actOnStart(*start);
        if (auto* scenario = dynamic_cast<TselectScenarioForm*>(&front)) {
            // The list of scenarios opens once and is left with Escape.
            if (!record.pickerEscaped)
                return click(*scenario, *scenario->loadScenarioButton);
            // The second party is played by a second person: computer, off, human.
            if (scenario->playerTypeLabel[1]->Caption() != "Human")
                return click(*scenario, *scenario->playerTypeButton[1]);
            return click(*scenario, *scenario->okButton);
        }
        if (auto* players = dynamic_cast<TselectPlayerForm*>(&front))
            return click(*players, *players->okButton);
        if (auto* box = dynamic_cast<TmessageForm*>(&front))
            return actOnMessage(main, *box);
        if (dynamic_cast<TloadForm*>(&front)) {
            const bool asked = closedByKey_ == &front || !record.pickerEscaped;
            if (!asked || !dynamic_cast<TselectScenarioForm*>(front.parentWidget()))
                fail("a list picker opened unasked");
            if (closeByKey(front, "Escape"))
                record.pickerEscaped = true;
            return;
        }
        if (dynamic_cast<TaboutForm*>(&front)) {
            if (record.aboutEscaped && closedByKey_ != &front)
                fail("the about screen opened unasked");
            if (closeByKey(front, "Escape"))
                record.aboutEscaped = true;
            return;
        }
        if (dynamic_cast<TspinMeistersForm*>(&front)) {
            if (pressKey(front, "space"))
                ++record.newspaperSpaces;
            return;
        }
        if (dynamic_cast<TturnSummaryForm*>(&front)) {
            pressKey(front, "space");
            return;
        }
        if (auto* players = dynamic_cast<TplayersInfoForm*>(&front)) {
            if (phase_ != Phase::PlayersOpened)
                fail("the players screen stays open after its close control was clicked");
            phase_ = Phase::Playing;
            record.playersClosed = true;
            return click(*players, *players->DoneButton);
        }
        if (auto* menu = dynamic_cast<ToptionsForm*>(&front)) {
            if (phase_ == Phase::MenuToDrag) {
                // The bare title band drags the window: it lands where the pointer took it.
                phase_ = Phase::MenuDragged;
                menuBeforeDrag_ = menu->pos();
                const QPoint grab = menu->mapToGlobal(QPoint(24, 12));
                input_.Drag(grab, grab + kMenuDrag);
                cooldown_ = kCooldownTicks;
                return;
            }
            if (phase_ == Phase::MenuDragged) {
                if (menu->pos() != menuBeforeDrag_ + kMenuDrag)
                    fail("the game menu was not moved by the drag of its title band");
                phase_ = Phase::MenuToClose;
            }
            if (phase_ == Phase::MenuToClose) {
                // Done's left part lies in the title band, where a press on the bare band drags.
                phase_ = Phase::MenuClosing;
                input_.Click(menu->mapToGlobal(QPoint(menu->doneImage->Left + 4, menu->doneImage->Top + 4)));
                cooldown_ = kCooldownTicks;
                return;
            }
            if (phase_ == Phase::MenuClosing)
                fail("a press on the game menu's Done did not close it");
            if (phase_ == Phase::MenuToSave) {
                phase_ = Phase::SaveAsked;
                return click(*menu, *menu->saveGameButton);
            }
            if (phase_ == Phase::MenuToNewGame) {
                phase_ = Phase::LoadFromStart;
                return click(*menu, *menu->newGameButton);
            }
            fail("the game menu opened unasked");
        }
        if (auto* night = dynamic_cast<TelectionForm*>(&front)) {
            if (!night->Night().IsNightOver()) {
                if (!fastForward_) {
                    fastForward_ = true;
                    click(*night, *night->fastForwardImage);
                }
                return;
            }
            record.nightOver = true;
            phase_ = Phase::Ending;
            return click(*night, *night->continueImage);
        }
        if (auto* verdict = dynamic_cast<TwinnerForm*>(&front)) {
            if (firstLookAt(front))
                ++record.verdicts;
            return click(*verdict, *verdict->doneImage);
        }
        // Each verdict is followed by the high-score table with the new entry.
        if (dynamic_cast<ThighscoresForm*>(&front)) {
            if (firstLookAt(front) && ++record.highScoreTables > record.verdicts)
                fail("a high-score table came without a verdict");
            closeByKey(front, "Escape");
            return;
        }
        if (dynamic_cast<TStrategicForm*>(&front))
            fail("the strategic overview opened though nobody asked for it");
        if (&front == &main)
            return actOnMain(main);
        // The intro ends by itself.
        if (dynamic_cast<TintroForm*>(&front))
            return;
        fail("an unexpected screen is in front");
    }

    void actOnStart(TstartForm& start)
    {
        switch (phase_) {
        case Phase::NewGame:
            if (!record.aboutEscaped)
                return click(start, *start.aboutButton);
            return click(start, *start.newGameButton);
        case Phase::LoadFromStart:
            phase_ = Phase::Loading;
            return click(start, *start.loadGameButton);
        case Phase::Loading:
            fail("the start screen's load command loaded nothing");
        case Phase::Ending:
            record.exited = true;
            return click(start, *start.exitButton);
        default:
            fail("the start screen came back in the middle of the game");
        }
    }

    void actOnMessage(TmainForm& main, TmessageForm& box)
    {
        const std::string text = box.messageLabel->Caption();
        const bool question = !box.yesButton->Hidden();
        if (text == "Are you sure you want to exit?") {
            if (phase_ != Phase::QuitAsked)
                fail("the exit question came unasked");
            if (pressKey(box, "n"))
                phase_ = Phase::QuitRefused;
            return;
        }
        if (text.rfind("Click 'OK' for ", 0) == 0) {
            // The hand-over waits with the board hidden.
            if (main.nextPlayerShape->Hidden())
                fail("the hand-over prompt shows the board of the player who has finished");
            if (!handOverCounted_) {
                handOverCounted_ = true;
                ++record.handOvers;
                if (main.game && main.game->getCurrentDate() == dateOfLastTurnEnd_)
                    ++record.handOversWithinATurn;
            }
        }
        // A question is answered Yes by space; a message with OK alone is closed by Return.
        if (question ? pressKey(box, "space") : closeByKey(box, "Return")) {
            handOverCounted_ = false;
            ++(question ? record.questionSpaces : record.okBoxReturns);
        }
    }

    // The bare panel under the poll graph, where a press clicks nothing.
    static QPoint panelUnderGraph(TmainForm& main)
    {
        const Control& graph = *main.GraphButton;
        return main.mapToGlobal(QPoint(graph.Left + graph.Width / 2, graph.Top + graph.Height + 2));
    }

    TPoliticalUnit* homeRegion(TmainForm& main) const
    {
        TPlayer* player = main.currentPlayer;
        if (!player || !player->leader || !main.game)
            return nullptr;
        return main.game->getRootUnit()->FindChildByName(player->leader->homeUnit);
    }

    void actOnMain(TmainForm& main)
    {
        // The turn after the quick hand or the held space has come to the player whole.
        if (watching_) {
            watching_ = false;
            (heldSpaceSent_ ? record.heldTurnPlayed : record.burstTurnPlayed) = true;
        }
        if (phase_ == Phase::NewGame)
            phase_ = Phase::Playing;
        if (phase_ == Phase::Loading) {
            // Loading entered the game where it was saved, and opened nothing on the way.
            if (!main.selectedUnit || main.selectedUnit->name != savedUnit_ || !main.currentPlayer ||
                main.currentPlayer->leader->lastName != savedPlayer_ || main.game->getCurrentDate() != savedDate_)
                fail("the loaded game is not the one saved");
            record.loaded = true;
            phase_ = Phase::Playing;
        }
        if (phase_ == Phase::MenuClosing) {
            record.menuClosed = true;
            phase_ = Phase::Playing;
        }
        // A drag onto Done, and one off it, end no turn: the game may not move meanwhile.
        if (phase_ == Phase::Playing && !record.doneDragsMade && record.turnEnds >= 1) {
            phase_ = Phase::DraggedOntoDone;
            input_.Drag(panelUnderGraph(main), centreOf(main, *main.doneButton));
            cooldown_ = kCooldownTicks;
            return;
        }
        if (phase_ == Phase::DraggedOntoDone) {
            phase_ = Phase::DraggedOffDone;
            input_.Drag(centreOf(main, *main.doneButton), panelUnderGraph(main));
            cooldown_ = kCooldownTicks;
            return;
        }
        if (phase_ == Phase::DraggedOffDone) {
            record.doneDragsMade = true;
            phase_ = Phase::Playing;
        }
        // "q" asks before it leaves; No keeps the game as it was.
        if (phase_ == Phase::Playing && !record.quitRefused && record.doneDragsMade) {
            if (!pressKey(main, "q"))
                return;
            phase_ = Phase::QuitAsked;
            gameBeforeQuit_ = main.game.get();
            dateBeforeQuit_ = main.game->getCurrentDate();
            playerBeforeQuit_ = main.currentPlayer;
            return;
        }
        if (phase_ == Phase::QuitAsked)
            fail("\"q\" asked no question");
        if (phase_ == Phase::QuitRefused) {
            if (main.game.get() != gameBeforeQuit_ || main.game->getCurrentDate() != dateBeforeQuit_ ||
                main.currentPlayer != playerBeforeQuit_)
                fail("the game changed though the exit question was answered No");
            record.quitRefused = true;
            phase_ = Phase::Playing;
        }
        // A right click on Done ends no turn (the turn state check would see it).
        if (phase_ == Phase::Playing && !record.doneRightClicked && record.quitRefused) {
            phase_ = Phase::DoneRightClicked;
            input_.Click(centreOf(main, *main.doneButton), 3);
            cooldown_ = kCooldownTicks;
            return;
        }
        if (phase_ == Phase::DoneRightClicked) {
            record.doneRightClicked = true;
            phase_ = Phase::Playing;
        }
        if (phase_ == Phase::Playing && !record.playersClosed && record.turnEnds >= 2) {
            // The players screen closes by its close control, back to this game.
            phase_ = Phase::PlayersOpened;
            return click(main, *main.playersButton);
        }
        if (phase_ == Phase::Playing && !record.menuClosed && record.playersClosed) {
            phase_ = Phase::MenuToDrag;
            return click(main, *main.optionsButton);
        }
        if (phase_ == Phase::Playing && !record.saved && record.turnEnds >= kSaveAfterTurnEnds &&
            main.game->isFirstHuman(main.currentPlayer)) {
            // The player looks at the home region on the map, then saves from the game menu.
            TPoliticalUnit* home = homeRegion(main);
            TIntPoint anchor{-1, -1};
            if (!home || !UnitAnchor(home, anchor))
                fail("the player has no home region on the map");
            if (main.selectedUnit != home) {
                input_.Click(main.mapToGlobal(QPoint(main.mapImage->Left + anchor.x, main.mapImage->Top + anchor.y)));
                cooldown_ = kCooldownTicks;
                return;
            }
            phase_ = Phase::MenuToSave;
            return click(main, *main.optionsButton);
        }
        if (phase_ == Phase::SaveAsked) {
            if (!fs::exists(savePath_))
                fail("the game was not saved");
            record.saved = true;
            savedUnit_ = main.selectedUnit->name;
            savedPlayer_ = main.currentPlayer->leader->lastName;
            savedDate_ = main.game->getCurrentDate();
            phase_ = Phase::MenuToNewGame;
            return click(main, *main.optionsButton);
        }
        if (phase_ != Phase::Playing)
            fail("the main screen is in front where another screen was expected");
        // The turn ends by the Done button and by the space bar, in turn. Once, the last person of a
        // day clicks Done and goes on pressing space quickly while the day is processed and the
        // next turn begins; once, the first person holds space down.
        const bool bySpace = record.turnEnds % 2 == 1;
        if (!burstSent_ && record.doneRightClicked && !main.game->isFirstHuman(main.currentPlayer)) {
            sendBurst(centreOf(main, *main.doneButton), kBurstSpaces, kBurstSpacingMs);
            cooldown_ = kCooldownTicks;
            burstSent_ = true;
            watching_ = true;
            firstScreenPending_ = true;
        } else if (!heldSpaceSent_ && record.burstTurnPlayed && main.game->isFirstHuman(main.currentPlayer)) {
            if (!input_.HeldKeysRepeat(repeatDelay_, repeatInterval_))
                fail("the X server does not repeat a held key");
            input_.KeyDown("space");
            holdingSpace_ = true;
            holdStart_ = clock_.elapsed();
            heldSpaceSent_ = true;
            watching_ = true;
            firstScreenPending_ = true;
        } else if (bySpace) {
            if (!pressKey(main, "space"))
                return;
        } else {
            click(main, *main.doneButton);
        }
        turnEndAllowed_ = true;
        dateOfLastTurnEnd_ = main.game->getCurrentDate();
        ++record.turnEnds;
    }

    struct EndedScreen {
        QPointer<QWidget> screen;
        int ticksLeft;
    };

    XInput& input_;
    // The screen last counted; it forgets a screen once that is deleted.
    QPointer<QWidget> lastCounted_;
    // The screen last sent a key that closes it.
    QPointer<QWidget> closedByKey_;
    std::string savePath_;
    QTimer timer_;
    QElapsedTimer clock_;
    Phase phase_ = Phase::NewGame;
    QPointer<QWidget> front_;
    int settled_ = 0;
    int cooldown_ = 0;
    int focusWait_ = 0;
    int blackWait_ = 0;
    bool shownChecked_ = false;
    std::vector<EndedScreen> ended_;
    TGameXml* game_ = nullptr;
    double date_ = 0;
    TPlayer* player_ = nullptr;
    bool turnEndAllowed_ = false;
    double dateOfLastTurnEnd_ = -1;
    bool handOverCounted_ = false;
    bool fastForward_ = false;
    QPoint menuBeforeDrag_;
    std::string savedUnit_;
    std::string savedPlayer_;
    double savedDate_ = 0;
    const TGameXml* gameBeforeQuit_ = nullptr;
    double dateBeforeQuit_ = 0;
    const TPlayer* playerBeforeQuit_ = nullptr;
    bool firstScreenPending_ = false;
    bool burstSent_ = false;
    bool heldSpaceSent_ = false;
    // From the quick hand or the held space until the player acts on the main screen's next turn.
    bool watching_ = false;
    bool holdingSpace_ = false;
    qint64 holdStart_ = 0;
    int repeatDelay_ = 0;
    int repeatInterval_ = 0;
    // The screen in front is counted: the player has acted on the one with actedOn_'s number.
    int frontSerial_ = 0;
    int actedOn_ = -1;
    bool frontIsScreen_ = false;
    std::string frontName_;
    qint64 frontSince_ = 0;
    qint64 shownAt_ = 0;
    bool earlySpacesSent_ = false;
    bool frontSeenLate_ = false;
    qint64 lastLookAt_ = 0;
    qint64 burstOverAt_ = 0;
};

}  // namespace

TEST(WindowCampaign, TwoPeoplePlayTheDefaultScenarioFromTheStartScreenToItsExit)
{
    XInput input;
    if (!input.Ready() || QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X server with the XTest extension (DISPLAY) and QT_QPA_PLATFORM=xcb";
    const std::string folder = MakeProgramFolder();
    platform::SetDataRoot(folder);
    const std::string savePath = folder + "/savegames/window.sav";
    // The file dialogs are the platform's; the player's answer is the one file of this game.
    platform::SetFileDialogScript([&](const platform::FileDialogRequest&) { return std::optional(savePath); });

    CampaignPlayer player(input, savePath);
    const int result = RunMainProgram(std::make_unique<ScreenOpener>());
    platform::SetFileDialogScript(nullptr);

    const CampaignRecord& r = player.record;
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(r.exited);
    EXPECT_TRUE(r.nightOver);
    EXPECT_EQ(r.highScoreTables, r.verdicts);
    EXPECT_TRUE(r.aboutEscaped);
    EXPECT_TRUE(r.pickerEscaped);
    EXPECT_GT(r.okBoxReturns, 0);
    EXPECT_TRUE(r.doneDragsMade);
    EXPECT_TRUE(r.playersClosed);
    EXPECT_TRUE(r.menuClosed);
    EXPECT_TRUE(r.saved);
    EXPECT_TRUE(r.loaded);
    EXPECT_TRUE(r.quitRefused);
    EXPECT_TRUE(r.doneRightClicked);
    EXPECT_TRUE(r.burstTurnPlayed);
    EXPECT_TRUE(r.heldTurnPlayed);
    EXPECT_GT(r.spacesInGraceOnScreens, 0) << "no space reached a screen of those turns in its first moments";
    EXPECT_GT(r.spacesInGraceOnMain, 0) << "no space reached the main screen's new turn in its first moments";
    EXPECT_GT(r.heldRepeats, 0) << "the held space was not repeated";
    EXPECT_GE(r.turnEnds, 2 * (r.campaignDays - 1)) << "both people play every day of the campaign";
    EXPECT_GT(r.newspaperSpaces, 0);
    EXPECT_GT(r.questionSpaces, 0);
    EXPECT_GT(r.handOversWithinATurn, 0);
    EXPECT_GT(r.handOvers, r.handOversWithinATurn);
    std::string seen;
    for (const std::string& screen : r.screensSeen)
        seen += " " + screen;
    std::printf("window campaign: %d ends of turn over %d days; spaces in a screen's first moments: %d on the first "
                "screens, %d on the main screen; repeats of the held space: %d; screens:%s\n",
                r.turnEnds, r.campaignDays, r.spacesInGraceOnScreens, r.spacesInGraceOnMain, r.heldRepeats,
                seen.c_str());
    fs::remove_all(folder);
}

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    platform::Application app(argc, argv);
    // Internal errors print instead of opening a box the player would have to close.
    SetInternalErrorHandler({});
    return RUN_ALL_TESTS();
}
