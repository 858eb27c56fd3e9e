// Saving and loading games and the game menu. The file itself (its lines, the atomic write, the
// checks of a read file) is the engine's; the main screen gives its own lines to the header and
// takes them back, and builds everything a loaded game needs before the running game is let go.

#include <QDebug>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <system_error>

#include "data/Parties.h"
#include "data/Party.h"
#include "data/units/PoliticalUnit.h"
#include "game/GameXml.h"
#include "game/saves/SavedGameFile.h"
#include "platform/DataRoot.h"
#include "platform/Timer.h"
#include "screens/main/MainForm.h"
#include "screens/main/MainMap.h"
#include "screens/toolkit/MessageForm.h"
#include "screens/setup/OptionsForm.h"
#include "screens/main/ScreenOpener.h"
#include "xml/XmlDom.h"

namespace {

const char* const SavedGamesFilter = "Saved games (*.sav)";
const char* const DefaultSaveName = "quorvane.sav";
const char* const AutoSaveName = "autosave.sav";
const char* const VersionQuestion =
    "Saved game version is not same as current game version. If you load saved game, you may experience "
    "instability playing the loaded game. Do you wish to continue?";

// The save dialog's question about a file that exists.
std::string ReplaceQuestion(const std::string& path)
{
    return std::filesystem::path(path).filename().string() + " already exists. Do you want to replace it?";
}

}  // namespace

std::string TmainForm::SavedGamesFolder()
{
    return platform::ResolveDataPath("savegames");
}

SavedGameHeader TmainForm::MakeSavedGameHeader()
{
    SavedGameHeader h;
    h.scenarioFolder = scenarioFolder;
    h.panelPicturePrefix = panelPicturePrefix;
    h.autoSaveOn = autoSaveOn != 0;
    h.timedGame = timedGame != 0;
    h.secondsPerTurn = secondsPerTurn;
    h.secondsLeft = secondsLeft;
    h.soundOn = soundOn;
    h.hoverHelpOn = hoverHelpOn;
    h.showChangesOnMap = showChangesOnMap;
    h.onlineHelpOn = onlineHelpOn != 0;
    h.gameRunning = gameRunning != 0;
    h.noSubScreenOpen = noSubScreenOpen != 0;
    h.moveMode = moveMode;
    h.firstStart = firstStart;
    h.storedA = savedValueA;
    h.storedB = savedValueB;
    h.primaryContestIndex = primaryContestIndex;
    h.viewingMode = viewingMode;
    h.mapMode = mapMode;
    h.primariesView = primariesView;
    h.graphMode = graphMode;
    h.primaryParty = primaryParty ? primaryParty->id : std::string();
    h.primaryRowOffset = primaryRowOffset;
    h.partyRowOffset = partyRowOffset;
    h.selectedUnit = selectedUnit ? selectedUnit->name : std::string();
    h.hareNiemeyer = Map().hareNiemeyer;
    h.twoPartyPreferred = twoPartyPreferred;
    h.thirdMapSwitch = Map().thirdSwitch;
    return h;
}

void TmainForm::ApplySavedGameHeader(const SavedGameHeader& h)
{
    scenarioFolder = h.scenarioFolder;
    panelPicturePrefix = h.panelPicturePrefix;
    autoSaveOn = h.autoSaveOn ? 1 : 0;
    timedGame = h.timedGame ? 1 : 0;
    secondsPerTurn = h.secondsPerTurn;
    secondsLeft = h.secondsLeft;
    soundOn = h.soundOn;
    hoverHelpOn = h.hoverHelpOn;
    showChangesOnMap = h.showChangesOnMap;
    onlineHelpOn = h.onlineHelpOn ? 1 : 0;
    gameRunning = h.gameRunning ? 1 : 0;
    noSubScreenOpen = h.noSubScreenOpen ? 1 : 0;
    moveMode = h.moveMode;
    firstStart = h.firstStart;
    savedValueA = h.storedA;
    savedValueB = h.storedB;
    primaryContestIndex = h.primaryContestIndex;
    viewingMode = h.viewingMode;
    mapMode = h.mapMode;
    primariesView = h.primariesView;
    graphMode = h.graphMode;
    primaryRowOffset = h.primaryRowOffset;
    partyRowOffset = h.partyRowOffset;
    Map().hareNiemeyer = h.hareNiemeyer;
    twoPartyPreferred = h.twoPartyPreferred;
    Map().thirdSwitch = h.thirdMapSwitch;
    // The shown party and the selected unit are names in the file, looked up in the game read.
    primaryParty = game && game->getParties() ? game->getParties()->FindPartyByName(h.primaryParty) : nullptr;
    selectedUnit = game && game->getRootUnit() ? game->getRootUnit()->FindUnitByName(h.selectedUnit) : nullptr;
}

void TmainForm::SaveGame(const std::string& path, bool silent)
{
    if (!game)
        return;
    SetScreenCursor(1);
    update();
    if (!silent) {
        savingForm = new TmessageForm(*this, this);
        savingForm->SetMessage("Saving game ... Please wait.", true);
        savingForm->ShowWithoutWaiting();
    }
    bool saved = true;
    try {
        saveGameFile(path, MakeSavedGameHeader(), *game);
    } catch (const SavedGameError& error) {
        // The player is told the usual words; why the file could not be written goes to the log.
        qWarning("%s", error.cause().c_str());
        saved = false;
    } catch (const std::exception& error) {
        qWarning("%s: %s", path.c_str(), error.what());
        saved = false;
    }
    if (savingForm) {
        savingForm->close();
        platform::Form::DeleteForm(savingForm);
        savingForm = nullptr;
    }
    // A failed write is reported also when silent: an autosave that did not happen must be known.
    if (!saved) {
        opener_->ShowMessage(SavedGameError::kWriteMessage, *this);
        return;
    }
    // A game saved after one of its turns stopped part-way is the player's choice, not a good save.
    if (!turnStoppedPartWay)
        lastGoodSave = path;
    update();
    if (!silent)
        opener_->ShowMessage("Game saved.", *this);
}

void TmainForm::AutoSave()
{
    if (autoSaveOn && !turnStoppedPartWay)
        SaveGame(SavedGamesFolder() + "/" + AutoSaveName, true);
}

void TmainForm::SaveGameAs()
{
    // The dialog lists the folder: what interrupted saves left there goes first.
    removeInterruptedSaves(SavedGamesFolder());
    std::string proposed = SavedGamesFolder() + "/" + DefaultSaveName;
    for (;;) {
        std::string chosen = opener_->ChooseFileToSave("Save Game As", SavedGamesFilter, proposed);
        if (chosen.empty())
            return;
        // The dialog adds the extension itself and asks about the file it names. A name it left
        // without one (".turn2") gets it here, and the file then written is asked about as the
        // dialog would; No goes back to the dialog.
        if (std::filesystem::path(chosen).extension().empty()) {
            chosen += ".sav";
            std::error_code ignored;
            if (std::filesystem::exists(chosen, ignored) && !opener_->AskYesNo(ReplaceQuestion(chosen), *this)) {
                proposed = chosen;
                continue;
            }
        }
        SaveGame(chosen, false);
        return;
    }
}

// Everything the loaded game needs is made first, beside the running game: the game from the
// file, the map, issue, region and capitol pictures. Only when all of it is there is the running
// game let go, so a damaged file or a missing picture leaves the game, the main screen and the
// start screen as they were.
bool TmainForm::LoadGame()
{
    removeInterruptedSaves(SavedGamesFolder());
    const std::string chosen = opener_->ChooseFileToLoad("Load Game", SavedGamesFilter, SavedGamesFolder());
    if (chosen.empty()) {
        CloseWaitMessage();
        return false;
    }
    return LoadGameFile(chosen);
}

bool TmainForm::LoadGameFile(std::string chosen)
{
    SavedGameFile file;
    try {
        file = readSavedGameFile(chosen);
    } catch (const SavedGameError& error) {
        CloseWaitMessage();
        opener_->ShowSystemMessage("File Error", error.what());
        return false;
    }
    if (file.version != kSavedGameVersion && !opener_->AskYesNo(VersionQuestion, *this))
        return false;

    if (startForm)
        startForm->update();
    SetScreenCursor(1);
    ShowWaitMessage("Loading game ... Please wait.");

    LoadedGame loaded;
    try {
        loaded = loadSavedGame(file);
    } catch (const SavedGameError& error) {
        CloseWaitMessage();
        opener_->ShowSystemMessage("File Error", error.what());
        return false;
    }

    platform::Bitmap map;
    platform::Bitmap capitol;
    bool hasCapitol = false;
    platform::ImageList issues;
    platform::ImageList regions;
    std::map<const TPoliticalUnit*, int> regionIndex;
    try {
        const std::string folder = "scenarios/" + loaded.header.scenarioFolder;
        map.LoadFromFile(folder + "/map.bmp");
        const std::string capitolFile = loaded.header.panelPicturePrefix + "main-lower-left.bmp";
        // As for a new game, the capitol picture is shown when the picture folder has one.
        if (std::filesystem::exists(platform::ResolveDataPath(capitolFile))) {
            capitol.LoadFromFile(capitolFile);
            hasCapitol = true;
        }
        // The issue and region pictures come from the same loaders as a new game's; they read
        // the scenario folder and the game and fill the lists of the main screen, so the loaded
        // game's are put in their place while they run and the running game's taken back after.
        std::string loadedFolder = loaded.header.scenarioFolder;
        const auto exchange = [&] {
            std::swap(scenarioFolder, loadedFolder);
            std::swap(game, loaded.game);
            std::swap(issueImages, issues);
            std::swap(regionImages, regions);
            std::swap(regionImageIndex_, regionIndex);
        };
        exchange();
        try {
            // The issues document of its own: a loaded game keeps no scenario documents.
            TXmlDom document;
            if (!document.LoadFromFile(platform::ResolveDataPath(folder + "/issues.xml")))
                throw std::runtime_error(document.GetErrorText());
            LoadIssueImages(document.GetRoot());
            LoadRegionImages();
        } catch (...) {
            exchange();
            throw;
        }
        exchange();
    } catch (const std::exception& error) {
        CloseWaitMessage();
        opener_->ShowMessage(error.what(), *this);
        return false;
    }

    // From here on nothing can fail: the running game goes and the loaded one takes its place.
    CloseActivityWindow();
    TurnTimer().SetEnabled(false);
    DeleteGame();
    game = std::move(loaded.game);
    issueImages = std::move(issues);
    regionImages = std::move(regions);
    regionImageIndex_ = std::move(regionIndex);
    mapImage->Picture.Assign(map);
    mapBitmap.Assign(map);
    if (hasCapitol)
        capitolImage->Picture.Assign(capitol);
    ApplySavedGameHeader(loaded.header);
    lastGoodSave = chosen;
    TPoliticalUnit* savedUnit = selectedUnit;
    twoPartyPreferred = 0;
    activityMode = 0;

    CloseWaitMessage();
    if (startForm)
        startForm->update();
    update();
    BuildPrimaryContestList();
    EnterMainScreenAt(savedUnit);
    StartTurnTimer();
    return true;
}

void TmainForm::EnterMainScreenAt(TPoliticalUnit* unit)
{
    EnterMainScreen();
    // Entering the main screen selects the nation; the player goes on where the game was saved.
    if (game && unit && unit != selectedUnit) {
        selectedUnit = unit;
        RefreshMapAndScreen();
    }
}

void TmainForm::optionsButtonClick()
{
    platform::Form* menu = opener_->CreateOptionsForm(*this);
    if (!menu)
        return;
    const int result = opener_->ShowModal(*menu);
    update();
    platform::Form::DeleteForm(menu);
    // The game goes with its palette and its timer.
    const auto dropGame = [this] {
        CloseActivityWindow();
        TurnTimer().SetEnabled(false);
        DeleteGame();
    };
    switch (result) {
    case ToptionsForm::Quit:
        dropGame();
        close();
        break;
    case ToptionsForm::NewGame:
        dropGame();
        RunStartScreen();
        break;
    case ToptionsForm::LoadGame:
        LoadGame();
        break;
    case ToptionsForm::SaveGame:
        SaveGameAs();
        break;
    case ToptionsForm::HighScores:
        ShowCommandScreen(opener_->CreateHighscoresForm(*this));
        break;
    default:
        break;
    }
}
