// The game's sounds played through Qt Multimedia to an audio server whose output is a null sink,
// and the intro in a real window with its drum roll; then, on a machine with no audio server, a
// silent program that says so once.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QScreen>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <optional>

#include "platform/DataRoot.h"
#include "platform/Sound.h"
#include "platform/Waits.h"
#include "screens/setup/IntroForm.h"
#include "screens/main/MainFormFixture.h"
#include "util/Bitmap.h"

namespace {

const std::string kGameDir = QUORVANE_GAME_DIR;

// The audio server holds a stream of this process: the sound really reached the output.
bool audioServerHoldsOurStream()
{
    QProcess pactl;
    pactl.start("pactl", {"list", "sink-inputs"});
    if (!pactl.waitForFinished(5000))
        return false;
    const QString streams = QString::fromUtf8(pactl.readAllStandardOutput());
    return streams.contains(QString("application.process.id = \"%1\"").arg(QCoreApplication::applicationPid()));
}

// Lets the event loop run for a while, as the program does between sounds.
void runEventsFor(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The audio output reports a sound's end only once its buffer has drained, which on a null sink
// can take a second or two after the sound itself.
constexpr int kDrainTime = 4000;

// Runs the event loop until the backend has nothing playing (or the drain time has passed).
void runEventsUntilQuiet(const platform::SoundBackend& backend)
{
    QElapsedTimer clock;
    clock.start();
    while (backend.IsPlaying() && clock.elapsed() < kDrainTime)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

int lengthOf(const std::string& sound)
{
    return platform::WavDurationMs(platform::ResolveDataPath(sound));
}

// The Qt Multimedia backend installed over the program's folder of the build.
class RealSound : public ::testing::Test {
protected:
    RealSound() : previousRoot_(platform::DataRoot())
    {
        platform::SetDataRoot(kGameDir);
        previous_ = platform::SetSoundBackend(backend);
    }
    ~RealSound() override
    {
        platform::SetSoundBackend(previous_);
        platform::SetDataRoot(previousRoot_);
    }

    std::shared_ptr<platform::MultimediaSoundBackend> backend = std::make_shared<platform::MultimediaSoundBackend>();

private:
    std::string previousRoot_;
    std::shared_ptr<platform::SoundBackend> previous_;
};

// The audio output may end a sound a little before the file's length (its buffer drains after).
constexpr int kOutputSlack = 300;

}  // namespace

TEST_F(RealSound, ABlockingSoundIsPlayedToItsEndBeforeTheProgramGoesOn)
{
    ASSERT_TRUE(platform::MultimediaSoundBackend::AudioOutputExists());
    // The click of every button and the intro's drum roll.
    for (const std::string sound : {"sounds/mouse_click.wav", "sounds/drum_roll.wav"}) {
        SCOPED_TRACE(sound);
        const int length = lengthOf(sound);
        ASSERT_GT(length, 0);
        std::optional<bool> reachedServer;
        QTimer probe;
        probe.setSingleShot(true);
        QObject::connect(&probe, &QTimer::timeout, [&] { reachedServer = audioServerHoldsOurStream(); });
        if (length > 1000)
            probe.start(length / 3);
        QElapsedTimer clock;
        clock.start();
        platform::PlaySoundFile(sound, 0, true);
        const qint64 waited = clock.elapsed();

        // The program waits for the sound's length, not for the output's late report of its end
        // (a second or two later on a null sink).
        EXPECT_GE(waited, length - kOutputSlack);
        EXPECT_LE(waited, length + 1000);
        runEventsUntilQuiet(*backend);
        ASSERT_FALSE(backend->Record().empty());
        const platform::MultimediaSoundBackend::Played& played = backend->Record().back();
        EXPECT_EQ(played.file, platform::ResolveDataPath(sound));
        EXPECT_TRUE(played.loaded);
        EXPECT_FALSE(backend->IsPlaying());
        EXPECT_GE(played.playedMs, length - kOutputSlack);
        if (length > 1000) {
            ASSERT_TRUE(reachedServer.has_value());
            EXPECT_TRUE(*reachedServer) << "no stream of the program on the audio server";
        }
    }
}

TEST_F(RealSound, BackgroundSoundsReturnAtOnceAndALoopPlaysUntilTheNextSound)
{
    const std::string loop = "sounds/drum_roll_heavy.wav";
    QElapsedTimer clock;
    clock.start();
    platform::PlaySoundFile(loop, platform::SoundAsync | platform::SoundLoop, true);
    EXPECT_LT(clock.elapsed(), 500);
    // Longer than the sound itself: the loop goes on.
    runEventsFor(lengthOf(loop) + 600);
    EXPECT_TRUE(backend->IsPlaying());
    EXPECT_TRUE(audioServerHoldsOurStream());

    clock.restart();
    platform::PlaySoundFile("sounds/form_close.wav", platform::SoundAsync, true);
    EXPECT_LT(clock.elapsed(), 500);
    runEventsUntilQuiet(*backend);

    ASSERT_EQ(backend->Record().size(), 2u);
    const auto& looped = backend->Record()[0];
    EXPECT_TRUE(looped.loop);
    EXPECT_TRUE(looped.loaded);
    EXPECT_GE(looped.playedMs, lengthOf(loop) + 500);
    const auto& closing = backend->Record()[1];
    EXPECT_FALSE(closing.loop);
    EXPECT_TRUE(closing.loaded);
    EXPECT_GE(closing.playedMs, 0) << "the closing sound ended by itself";
    EXPECT_FALSE(backend->IsPlaying());
}

namespace {

// The start of the program with the real intro: the start screen (scripted) ends the program at
// once. The intro's showing and hiding are timed, and the screen is photographed while the drum
// roll plays.
class IntroOpener : public RecordingOpener {
public:
    platform::Form* CreateIntroForm(TmainForm& owner) override
    {
        auto* intro = dynamic_cast<TintroForm*>(ScreenOpener::CreateIntroForm(owner));
        watcher = std::make_unique<Watcher>(*this);
        intro->installEventFilter(watcher.get());
        return intro;
    }

    QElapsedTimer clock;
    std::optional<qint64> shownAt;
    std::optional<qint64> hiddenAt;
    QImage screenDuringDrumRoll;
    QRect introPlace;

private:
    class Watcher : public QObject {
    public:
        explicit Watcher(IntroOpener& opener) : opener_(opener) {}

    protected:
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            auto* intro = static_cast<QWidget*>(watched);
            if (event->type() == QEvent::Show && !opener_.shownAt) {
                opener_.clock.start();
                opener_.shownAt = 0;
                // A second into the drum roll.
                QTimer::singleShot(1000, [this, intro] {
                    opener_.introPlace = intro->geometry();
                    opener_.screenDuringDrumRoll = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
                });
            } else if (event->type() == QEvent::Hide && opener_.shownAt && !opener_.hiddenAt) {
                opener_.hiddenAt = opener_.clock.elapsed();
            }
            return false;
        }

    private:
        IntroOpener& opener_;
    };
    std::unique_ptr<Watcher> watcher;
};

}  // namespace

TEST_F(RealSound, TheIntroAloneIsOnTheScreenForAsLongAsTheDrumRollPlays)
{
    // A program folder of the build's pictures and sounds, with the sound option on.
    TempFolder program;
    for (const char* shared : {"graphics", "sounds"})
        fs::create_directory_symlink(fs::path(kGameDir) / shared, fs::path(program.Path()) / shared);
    program.MakeFolder("options");
    program.Write("options/options.hvx", "// sound\n1\n// hoverhelp\n1\n// show percentages\n0\n// autosave\n0\n"
                                         "// online help\n0\n");
    platform::SetDataRoot(program.Path());

    auto recorder = std::make_unique<IntroOpener>();
    IntroOpener& opener = *recorder;
    auto* form = new TmainForm(std::move(recorder));
    form->showForm();
    QElapsedTimer clock;
    clock.start();
    while (!contains(opener.log, "start 2") && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(contains(opener.log, "start 2")) << "the start screen never came";
    runEventsUntilQuiet(*backend);

    // The picture was shown for the drum roll's length.
    const int drumRoll = lengthOf("sounds/drum_roll.wav");
    ASSERT_TRUE(opener.shownAt && opener.hiddenAt);
    EXPECT_GE(*opener.hiddenAt - *opener.shownAt, drumRoll - kOutputSlack);
    ASSERT_FALSE(backend->Record().empty());
    EXPECT_EQ(backend->Record().front().file, platform::ResolveDataPath("sounds/drum_roll.wav"));
    EXPECT_GE(backend->Record().front().playedMs, drumRoll - kOutputSlack);

    // On the screen meanwhile: the intro's picture and nothing else (the screen is black around
    // it, with no empty main window behind).
    const QImage& screen = opener.screenDuringDrumRoll;
    ASSERT_FALSE(screen.isNull());
    platform::Bitmap picture;
    picture.LoadFromFile(TintroForm::PictureFile);
    ASSERT_EQ(opener.introPlace.size(), QSize(picture.Width(), picture.Height()));
    const QPoint centre = opener.introPlace.center();
    EXPECT_EQ(screen.pixel(centre) & 0xFFFFFF,
              picture.Image().pixel(centre - opener.introPlace.topLeft()) & 0xFFFFFF);
    int lit = 0;
    for (int y = 0; y < screen.height(); y += 4)
        for (int x = 0; x < screen.width(); x += 4)
            if (!opener.introPlace.contains(x, y) && (screen.pixel(x, y) & 0xFFFFFF) != 0)
                ++lit;
    EXPECT_EQ(lit, 0) << "something else is on the screen beside the intro";

    platform::Form::DeleteForm(form);
    platform::SetDataRoot(kGameDir);
}

TEST(NoAudioOutput, TheProgramStaysSilentAndSaysSoInOneLine)
{
    static std::vector<std::string> lines;
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
            lines.push_back(text.toStdString());
        });
    const std::string previousRoot = platform::DataRoot();
    platform::SetDataRoot(kGameDir);
    platform::InstallDefaultSoundBackend();
    EXPECT_FALSE(platform::MultimediaSoundBackend::AudioOutputExists());
    // Nothing plays, but a sound the program waits for (the intro's drum roll) still takes its
    // length as a pause; one played in the background takes none.
    std::vector<int> waits;
    const platform::WaitFunction previousWait = platform::SetWaitFunction([&](int ms) { waits.push_back(ms); });
    for (int i = 0; i < 3; ++i)
        platform::PlaySoundFile("sounds/drum_roll.wav", 0, true);
    platform::PlaySoundFile("sounds/drum_roll_heavy.wav", platform::SoundAsync | platform::SoundLoop, true);
    platform::SetWaitFunction(previousWait);
    const int drumRoll = lengthOf("sounds/drum_roll.wav");
    EXPECT_GT(drumRoll, 1000);
    EXPECT_EQ(waits, (std::vector<int>{drumRoll, drumRoll, drumRoll}));
    EXPECT_FALSE(platform::CurrentSoundBackend().IsPlaying());
    platform::SetSoundBackend(nullptr);
    platform::SetDataRoot(previousRoot);
    qInstallMessageHandler(previous);
    EXPECT_EQ(lines, (std::vector<std::string>{"No audio output was found: the game goes on without sound."}));
}
