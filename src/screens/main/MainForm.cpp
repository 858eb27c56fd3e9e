// The main screen's life cycle: creation, the first showing, the start flow into a new or loaded
// game, the pictures of a game, the wait window, the options file and closing.

#include "screens/main/MainForm.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <chrono>
#include <stdexcept>
#include <filesystem>

#include "data/Leader.h"
#include "data/Party.h"
#include "data/Parties.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "game/GameXml.h"
#include "platform/Application.h"
#include "platform/Cursors.h"
#include "platform/DataRoot.h"
#include "platform/Dialogs.h"
#include "platform/Sound.h"
#include "screens/toolkit/MessageForm.h"
#include "screens/main/ScreenOpener.h"
#include "screens/setup/SelectScenarioForm.h"
#include "screens/setup/StartForm.h"
#include "screens/toolkit/Toolkit.h"
#include "screens/toolkit/ToolkitShapes.h"
#include "screens/toolkit/ToolkitText.h"
#include "util/Chance.h"
#include "util/Errors.h"
#include "util/Numbers.h"
#include "util/Paths.h"
#include "xml/ScenarioCheck.h"
#include "xml/ScenarioData.h"
#include "xml/XmlDom.h"

namespace {
const char* const Version = "1.3.0";
const char* const BackdropFile = "graphics/general/background.bmp";
}  // namespace

TmainForm::TmainForm(std::unique_ptr<ScreenOpener> opener)
    : CampaignHost(), PaintedScreen(*this, nullptr), opener_(opener ? std::move(opener) : std::make_unique<ScreenOpener>())
{
    Color = FormColor;
    resize(DesignWidth, DesignHeight);
    paletteForLeader = 1;
    seedRandom = [] { StartRandomFromClock(); };
}

TmainForm::~TmainForm()
{
    FormDestroy();
}

void TmainForm::buildScreen()
{
    FormCreate();
}

void TmainForm::FormCreate()
{
    // The program's folder is the data root, set by the application; every data path is relative
    // to it, so the working directory is left alone.
    programFolder = platform::DataRoot();
    applicationTitle = productTitle + " - Version " + Version;
    setWindowTitle(QString::fromStdString(applicationTitle));

    createControls();
    BindMapCommands();
    BindPaletteCommand();
    BindCommands();
    applicationTitleLabel->SetCaption(applicationTitle);
    if (!std::filesystem::exists(platform::ResolveDataPath(BackdropFile)))
        startupError_ = "The file " + std::string(BackdropFile) + " is missing. " + productTitle + " cannot start.";

    viewingMode = 0;
    showChangesOnMap = 0;
    firstStart = 1;
    backgroundImage->Left = 0;
    backgroundImage->Top = 0;
    CopyControlBounds(*GraphShape, *GraphButton);

    platform::RegisterCursor(1, "graphics/cursors/neon_arrow_off.png", 1, 1);
    platform::RegisterCursor(2, "graphics/cursors/neon_arrow_on2.png", 1, 1);
    platform::RegisterCursor(4, "graphics/cursors/to_neon.png", 1, 1);

    mainGraphics = std::make_unique<MainGraphics>(this);
    twoPartyPreferred = 0;
    mapThirdSwitch = 0;
    if (startupError_.empty()) {
        try {
            mainGraphics->LoadPatterns();
        } catch (const FileOpenError& error) {
            noteMissingPicture(error);
        }
        for (const auto& [image, file] : {std::pair{backgroundImage, "graphics/general/english/main/main-backdrop.bmp"},
                                          std::pair{GraphBackgroundCompleteImage,
                                                    "graphics/general/english/main/graph-backdrop.bmp"}})
            if (std::filesystem::exists(platform::ResolveDataPath(file)))
                image->Picture.LoadFromFile(file);
    }

    SetupHints();
    CreateBackBuffer();
    CreateImageButtonLists();
    CreateImageList();
    CreateIconList();
    if (startupError_.empty()) {
        try {
            CreateImageButtons();
        } catch (const FileOpenError& error) {
            noteMissingPicture(error);
        }
    }
    CreatePanelList();
    CreateLabelList();
    CreateStepChecks();
    CreateActivityChecks();
    BindActivityCommands();

    placeWindow();
    closeButton->Left = ClientWidth() - closeButton->Width - 20;

    game.reset();
    gameRunning = 0;
    closing = 0;
    timedGame = 0;
    secondsPerTurn = 0;
    autoSaveOn = 0;
    savedWidth = width();
    graphBitmap.SetSize(GraphShape->Width - 2, GraphShape->Height - 2);
    graphBitmap.canvas().brush.color = 0x300000;
    graphBitmap.canvas().FillRect(0, 0, graphBitmap.Width(), graphBitmap.Height());
    regionPicture.SetSize(0, 0);
}

// The frame patterns and the button pictures are the program's own: without one of them no screen
// can be drawn, so the program names the file and ends before showing anything.
void TmainForm::noteMissingPicture(const FileOpenError& error)
{
    startupError_ = std::string(error.what()) + " " + productTitle + " cannot start.";
}

// Up to 800 by 600 the screen is all ours; a larger one gets a centred 800 by 600 cut-corner
// window.
void TmainForm::placeWindow()
{
    const QSize desktop = platform::DesktopSize();
    if (desktop.width() <= DesignWidth && desktop.height() <= DesignHeight) {
        setWindowState(Qt::WindowMaximized);
        resize(DesignWidth, DesignHeight);
        clearMask();
    } else {
        resize(DesignWidth, DesignHeight);
        CenterFormOnScreen(*this);
        SetCutCornerFormRegion(*this);
    }
    CreateBackBuffer();
}

void TmainForm::onShow()
{
    if (shown_)
        return;
    shown_ = true;
    // The main screen is not seen behind the intro and the start screen: it keeps no width until
    // a game is entered (this runs before the window is put on the screen).
    resize(0, height());
    // The start flow runs its own modal screens; it starts once this showing is over.
    QTimer::singleShot(0, this, [this] { FormShow(); });
}

void TmainForm::FormShow()
{
    shown_ = true;
    const QSize desktop = platform::DesktopSize();
    if (desktop.width() < DesignWidth || desktop.height() < DesignHeight) {
        opener_->ShowMessage(productTitle +
                                 " requires screen resolution be set at 800x600 or above. You can change this setting "
                                 "by right-clicking on your Desktop, then clicking Properties, clicking Settings, and "
                                 "then changing the resolution.",
                             *this);
        close();
        return;
    }
    moveMode = 0;
    if (seedRandom)
        seedRandom();
    LoadOptions();
    try {
        if (platform::Form* intro = opener_->CreateIntroForm(*this)) {
            opener_->ShowModal(*intro);
            platform::Form::DeleteForm(intro);
        }
    } catch (const FileOpenError& error) {
        // The intro is only a greeting: without its picture the program says which file is
        // missing and goes on to the start screen.
        platform::Application::ShowException(error.what());
    }
    RunStartScreen();
    if (closing || !isVisible())
        return;
    if (!isMaximized())
        CenterFormOnScreen(*this);
    iconButtonFlags.setAll(0);
    RedrawScreen();
    update();
}

// The form's mouse goes through the map's handlers (MainFormMap.cpp).
void TmainForm::onMouseDown(platform::MouseButton button, int x, int y)
{
    FormMouseDown(button, ShiftState{}, x, y);
}

void TmainForm::onMouseMove(int x, int y)
{
    FormMouseMove(ShiftState{}, x, y);
}

void TmainForm::FormActivate()
{
    if (waitForm)
        waitForm->raise();
}

bool TmainForm::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return PaintedScreen::event(e);
}

bool TmainForm::FormCloseQuery()
{
    if (game && gameRunning) {
        if (!opener_->AskYesNo("Are you sure you want to exit?", *this))
            return false;
        closing = 1;
    }
    return true;
}

bool TmainForm::onCloseQuery()
{
    return FormCloseQuery();
}

void TmainForm::onDestroy()
{
    FormDestroy();
}

void TmainForm::FormDestroy()
{
    if (activityForm) {
        activityForm->close();
        platform::Form::DeleteForm(activityForm);
        activityForm = nullptr;
    }
    CloseWaitMessage();
    DeleteStartForms();
    DeleteGame();
    issueImages.Clear();
    regionImages.Clear();
}

void TmainForm::DeleteGame()
{
    game.reset();
    scenarioData.reset();
    currentPlayer = nullptr;
    selectedUnit = nullptr;
    primaryParty = nullptr;
    primaryContests.clear();
    graphValues.Clear();
    regionImageIndex_.clear();
    // A running-mate choice belongs to the game it was made in.
    runningMatePips = 0;
    runningMateEnergy = 0;
    runningMateChoiceBy = nullptr;
    gameRunning = 0;
    lastGoodSave.clear();
    turnStoppedPartWay = false;
}

void TmainForm::RunStartScreen()
{
    primaryRowOffset = 0;
    partyRowOffset = 0;
    closing = 0;
    timedGame = 0;
    secondsPerTurn = 0;
    showMomentum = 1;
    resize(0, height());
    CreateStartForms();
    while (true) {
        int result = 2;
        try {
            result = startForm ? opener_->ShowModal(*startForm) : 2;
        } catch (const FileOpenError& error) {
            // A start screen that cannot read its pictures never shows; with no way into a game
            // the program says which file is missing and ends.
            platform::Application::ShowException(std::string(error.what()) + " " + productTitle + " cannot start.");
            result = 2;
        }
        firstStart = 0;
        if (result == 1) {
            StartNewGame();
            if (game)
                return;
            // The game could not be built: the start screen runs again.
            if (!startForm)
                CreateStartForms();
            continue;
        }
        if (result == 4) {
            EnterLoadedGame();
            return;
        }
        // Exit: the start forms and the documents go, and the program ends without a question.
        DeleteStartForms();
        DeleteGame();
        close();
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return;
    }
}

// The player selection comes first: the scenario selection runs it after its OK.
void TmainForm::CreateStartForms()
{
    selectPlayerForm = opener_->CreateSelectPlayerForm(*this);
    selectScenarioForm = opener_->CreateSelectScenarioForm(*this);
    startForm = opener_->CreateStartForm(*this);
}

StartScreenLinks TmainForm::StartLinks()
{
    StartScreenLinks links;
    links.options = this;
    links.ShowScenarioSelection = [this] { return selectScenarioForm ? opener_->ShowModal(*selectScenarioForm) : 2; };
    links.LoadGame = [this] { return LoadGame(); };
    links.ShowHelpTopic = [this](const std::string& topic) { ShowHelpTopic(topic); };
    links.FirstStart = [this] { return firstStart != 0; };
    return links;
}

void TmainForm::DeleteStartForms()
{
    for (platform::Form** form : {&startForm, &selectScenarioForm, &selectPlayerForm}) {
        if (*form)
            platform::Form::DeleteForm(*form);
        *form = nullptr;
    }
}

std::string FormatMinutesSeconds(int seconds)
{
    auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
    return two(seconds / 60) + ":" + two(seconds % 60);
}

void TmainForm::StartNewGame()
{
    resize(0, height());
    if (auto* selection = dynamic_cast<TselectScenarioForm*>(selectScenarioForm)) {
        if (selection->ScenarioData()) {
            scenarioFolder = selection->ScenarioFolderName();
            panelPicturePrefix = selection->ScenarioPictureFolder();
            scenarioData = selection->TakeScenarioData();
        }
    }
    if (!scenarioData)
        return;
    const TXmlNode* timed = scenarioData->ScenarioRoot() ? scenarioData->ScenarioRoot()->GetChildByName("timed_game") : nullptr;
    const int seconds = timed ? timed->GetTextAsInt() : 0;
    if (seconds > 0) {
        timedGame = 1;
        secondsPerTurn = seconds;
        TimeRemainingLabel->SetCaption("Time remaining : " + FormatMinutesSeconds(seconds));
    } else {
        TimeRemainingLabel->SetCaption("");
    }

    // A scenario whose documents or pictures are wrong leaves no half-built game behind: the
    // message names the file, the wait window closes, and the start screen runs again.
    try {
        CreateNewGame();
    } catch (const std::exception& error) {
        CloseWaitMessage();
        game.reset();
        gameRunning = 0;
        currentPlayer = nullptr;
        primaryParty = nullptr;
        scenarioData.reset();
        opener_->ShowMessage(error.what(), *this);
        return;
    }
    resize(savedWidth, height());
    DeleteStartForms();
    const std::string capitol = panelPicturePrefix + "main-lower-left.bmp";
    if (std::filesystem::exists(platform::ResolveDataPath(capitol)))
        capitolImage->Picture.LoadFromFile(capitol);
    BuildPrimaryContestList();
    selectedUnit = game->getRootUnit();
    EnterMainScreen();
    StartPlayerTurn();
    StartTurnTimer();
}

void TmainForm::CreateNewGame()
{
    viewingMode = 0;
    ShowWaitMessage("Creating game ... Please wait.");
    game.reset();
    lastGoodSave.clear();
    turnStoppedPartWay = false;
    game = std::make_unique<TGameXml>(scenarioData.get(), false);
    primariesView = game->switches.primaries ? 1 : 0;
    LoadIssueImages(scenarioData->IssuesRoot());
    LoadRegionImages();
    LoadMapPicture();
    twoPartyPreferred = 0;
    mapThirdSwitch = 0;
    game->startGame();
    gameRunning = 1;
    moveMode = 0;
    game->nextPlayer();
    currentPlayer = game->getCurrentPlayer();
    primaryParty = currentPlayer && currentPlayer->leader ? currentPlayer->leader->party : nullptr;
    primaryContestIndex = primaryParty ? primaryParty->index : 0;
    CloseWaitMessage();
}

void TmainForm::EnterLoadedGame()
{
    DeleteStartForms();
    const std::string capitol = panelPicturePrefix + "main-lower-left.bmp";
    if (std::filesystem::exists(platform::ResolveDataPath(capitol)))
        capitolImage->Picture.LoadFromFile(capitol);
    resize(savedWidth, height());
    if (!game)
        return;
    BuildPrimaryContestList();
    EnterMainScreenAt(selectedUnit);
}

void TmainForm::ShowWaitMessage(const std::string& text)
{
    CloseWaitMessage();
    waitForm = new TmessageForm(*this, this);
    waitForm->SetMessage(text, true);
    waitForm->ShowWithoutWaiting();
    waitForm->raise();
}

void TmainForm::CloseWaitMessage()
{
    if (!waitForm)
        return;
    waitForm->close();
    platform::Form::DeleteForm(waitForm);
    waitForm = nullptr;
}

// A picture named by the scenario stays inside its folder of the scenario; anything else is a
// scenario error naming the file and element.
void TmainForm::loadScenarioPicture(platform::ImageList& list, const std::string& folder, const std::string& name,
                                    const std::string& element, bool masked)
{
    std::string path;
    try {
        path = ResolveInside(platform::ResolveDataPath("scenarios/" + scenarioFolder + "/" + folder), name);
    } catch (const PathError& error) {
        throw ScenarioError(element == "picture" ? "issues.xml" : "political_units.xml", element,
                            "the picture \"" + name + "\" lies outside the folder " + folder);
    }
    platform::Bitmap picture;
    picture.LoadFromFile(path);
    if (list.Count() == 0)
        list.SetSize(picture.Width(), picture.Height());
    if (picture.Width() != list.Width() || picture.Height() != list.Height()) {
        // Fitted like the button pictures: cropped, or grown with the top-left pixel's colour.
        platform::Bitmap fitted(list.Width(), list.Height(), picture.Pixel(0, 0));
        fitted.canvas().CopyRect(0, 0, std::min(picture.Width(), list.Width()), std::min(picture.Height(), list.Height()),
                                 picture, 0, 0, std::min(picture.Width(), list.Width()),
                                 std::min(picture.Height(), list.Height()));
        picture.Assign(fitted);
    }
    picture.SetTransparentColor(picture.Pixel(0, 0));
    list.Add(picture, masked);
}

void TmainForm::LoadIssueImages(TXmlNode* issuesRoot)
{
    issueImages.Clear();
    for (int i = 0; issuesRoot && i < issuesRoot->GetChildCount(); ++i) {
        TXmlNode* issue = issuesRoot->GetChild(i);
        TXmlNode* picture = issue->GetChildByName("picture");
        if (!picture) {
            picture = new TXmlNode(issue);
            picture->SetName("picture");
            picture->SetText("issue" + std::to_string(i) + ".bmp");
            issue->AddChild(picture);
        }
        if (i == 0)
            issueImages.Clear();
        loadScenarioPicture(issueImages, "issue_images", picture->GetText(), "picture", true);
    }
}

void TmainForm::LoadRegionImages()
{
    regionImages.Clear();
    regionImageIndex_.clear();
    TPoliticalUnit* root = game->getRootUnit();
    for (int i = 0; i < root->getChildCount(); ++i) {
        TPoliticalUnit* child = root->GetChild(i);
        loadScenarioPicture(regionImages, "region_images", child->GetDescription()->logo, "logo", true);
        regionImageIndex_[child] = i;
    }
    loadScenarioPicture(regionImages, "region_images", root->GetDescription()->logo, "logo", false);
    regionImageIndex_[root] = root->getChildCount();
}

void TmainForm::LoadMapPicture()
{
    mapImage->Picture.LoadFromFile("scenarios/" + scenarioFolder + "/map.bmp");
    mapBitmap.Assign(mapImage->Picture);
}

int TmainForm::RegionImageIndex(const TPoliticalUnit* unit) const
{
    const auto found = regionImageIndex_.find(unit);
    return found == regionImageIndex_.end() ? -1 : found->second;
}

void TmainForm::GetSelectedRegionImage()
{
    const int index = RegionImageIndex(selectedUnit);
    if (index < 0 || !regionImages.GetBitmap(index, regionPicture))
        regionPicture.SetSize(0, 0);
    // Drawn over the flag panel keyed by its corner colour, the nation's picture too.
    regionPicture.Transparent = true;
}

void TmainForm::ShowScenarioTitle()
{
    const std::string text = applicationTitle + " - " + (game ? game->scenarioName : std::string());
    const int width = closeButton->Left - 20 - applicationTitleLabel->Left;
    applicationTitleLabel->SetCaption(
        FitTextToWidth(text, "..", width, applicationTitleLabel->Font().name, applicationTitleLabel->Font().size));
}

void TmainForm::LoadOptions()
{
    SetOptions(ReadOptionsFile(Options()));
    mapMode = 1;
}

ProgramOptions TmainForm::Options() const
{
    return {soundOn, hoverHelpOn, showChangesOnMap, autoSaveOn != 0, onlineHelpOn != 0};
}

TGameXml& TmainForm::Game()
{
    // Campaign screens open only over a running game.
    if (!game)
        throw std::logic_error("no game is running");
    return *game;
}

HQ* TmainForm::CurrentHQ() { return currentPlayer ? currentPlayer->GetHQ() : nullptr; }

void TmainForm::SetOptions(const ProgramOptions& options)
{
    // Sound switched off silences what still plays, such as the start screen's looping drum roll.
    if (soundOn && options.soundOn == 0)
        platform::CurrentSoundBackend().Stop();
    soundOn = options.soundOn != 0 ? 1 : 0;
    hoverHelpOn = options.hoverHelpOn != 0 ? 1 : 0;
    showChangesOnMap = options.showChangesOnMap != 0 ? 1 : 0;
    autoSaveOn = options.autoSaveOn ? 1 : 0;
    onlineHelpOn = options.onlineHelpOn ? 1 : 0;
}

namespace {
// The program ends when the main screen closes: from the start screen's exit, or after the
// question during a game. The window system's minimising hides it too, but not by the program.
class EndWithMainScreen : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && !event->spontaneous())
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        return QObject::eventFilter(watched, event);
    }
};
}  // namespace

int RunMainProgram(std::unique_ptr<ScreenOpener> opener)
{
    QApplication::setApplicationName("Quorvane");
    auto* mainForm = new TmainForm(std::move(opener));
    mainForm->EnsureCreated();
    if (!mainForm->StartupError().empty()) {
        platform::Application::ShowException(mainForm->StartupError());
        delete mainForm;
        return 1;
    }
    SetMessageBoxHost(mainForm);
    platform::Application::SetHelpHandler([mainForm] { mainForm->HelpRequested(); });
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { platform::Application::SetHelpHandler(nullptr); });
    EndWithMainScreen ending;
    mainForm->installEventFilter(&ending);
    mainForm->showForm();
    int result = 0;
    try {
        result = QCoreApplication::exec();
    } catch (const std::exception& error) {
        platform::Application::ShowException(error.what());
        result = 0;
    }
    mainForm->removeEventFilter(&ending);
    SetMessageBoxHost(nullptr);
    platform::Form::DeleteForm(mainForm);
    return result;
}
