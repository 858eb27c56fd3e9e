#pragma once
// The main screen: the one window that lives for the whole run. It owns the game and the scenario
// documents it was built from, runs the start flow, paints its designed controls into its back
// buffer and shows the current player's figures on its status panels. It is also the host of
// every other screen: the options, the layout object and the one drag outline come from here.
//
// Files: MainForm.cpp (life cycle, start flow, pictures, options), MainFormLayout.cpp (the layout
// table, painting, badges, steps strip), MainFormPanels.cpp (the status panels and the text
// builders), MainFormMap.cpp (the map and its clicks), MainFormTurn.cpp (the turn cycle),
// MainFormGraph.cpp (graph panel and seat bar), MainFormOffers.cpp (start-of-turn offers),
// MainFormCommands.cpp (the command buttons, keys and help), MainFormFiles.cpp (saving, loading,
// the game menu), MainFormActivity.cpp (the leader's activity bar), MainFormPickers.cpp (the list
// pickers), MainFormPlayers.cpp (the players command), MainFormPalette.cpp (the running mate's
// activity palette).

#include <QRect>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/drawing/Bitmap.h"
#include "platform/drawing/ImageList.h"
#include "screens/analysis/CampaignScreen.h"
#include "screens/toolkit/FormDrag.h"
#include "screens/main/MainGraphics.h"
#include "screens/setup/OptionsFile.h"
#include "screens/toolkit/PaintedScreen.h"
#include "util/NumberList.h"
#include "util/TextLines.h"

struct FileOpenError;
class ActivityPalette;
class ScreenOpener;
class TGameXml;
class TLeader;
class TParty;
class TPlayer;
class TPollData;
class TPoliticalUnit;
class TScenarioData;
class TXmlNode;
class TmessageForm;
struct PlayerGoal;
struct SavedGameHeader;
struct StartScreenLinks;

namespace platform {
class Timer;
}

class TmainForm : public CampaignHost, public OptionsStore, public PaintedScreen {
public:
    static constexpr int DesignWidth = 800;
    static constexpr int DesignHeight = 600;
    static constexpr TColor FormColor = 0x400000;

    // The opener gives every screen the main screen opens; null takes the program's own.
    explicit TmainForm(std::unique_ptr<ScreenOpener> opener = nullptr);
    ~TmainForm() override;

    // ScreenHost: every other screen reaches the options, layout and drag through here.
    bool SoundOn() const override { return soundOn != 0; }
    bool HoverHelpOn() const override { return hoverHelpOn != 0; }
    MainGraphics& GetMainGraphics() override { return *mainGraphics; }
    FormDrag& Drag() override { return drag_; }
    // CampaignHost: what the campaign screens read of the game shown here.
    TGameXml& Game() override;
    TPlayer* CurrentPlayer() override { return currentPlayer; }
    HQ* CurrentHQ() override;
    std::string PictureFolder() const override { return panelPicturePrefix; }
    const platform::ImageList& IssueImages() const override { return issueImages; }
    const platform::ImageList& RegionImages() const override { return regionImages; }
    TPoliticalUnit* SelectedUnit() override { return selectedUnit; }
    int PollMode() const override { return primariesView; }
    TParty* ShownParty() override { return primaryParty; }
    bool TwoPartyPreferred() const override { return twoPartyPreferred != 0; }
    void SetTwoPartyPreferred(bool on) override { twoPartyPreferred = on ? 1 : 0; }
    TPlayer* PickPlayer(const std::string& prompt) override;
    TIssue* PickIssue(const std::string& prompt, bool details, TPoliticalUnit* unit, TPlayer* player,
                      bool speechesOnly) override;
    // OptionsStore: the options screen reads and sets the five switches here.
    ProgramOptions Options() const override;
    void SetOptions(const ProgramOptions& options) override;

    ScreenOpener& Opener() { return *opener_; }

    // -- life cycle --
    // The form's events. FormCreate runs on creation; FormShow once, on the first showing.
    void FormCreate();
    void FormShow();
    void FormActivate();
    bool FormCloseQuery();
    void FormDestroy();
    // Set when the program cannot start (the backdrop, the frame patterns or a button picture is
    // missing): the message to show, naming the file.
    const std::string& StartupError() const { return startupError_; }

    void RunStartScreen();
    void CreateStartForms();
    void DeleteStartForms();
    // What the start screen takes from the main screen: its options, the scenario selection
    // shown modally, the load command, help and the first-start flag.
    StartScreenLinks StartLinks();
    // Takes the documents, the scenario folder name and the picture folder of a new game from
    // the scenario selection screen (a screen holding none leaves them as they are), then builds
    // the game and enters it.
    void StartNewGame();
    void CreateNewGame();
    void EnterLoadedGame();
    void ShowWaitMessage(const std::string& text);
    void CloseWaitMessage();
    // Fills issueImages from the issues document; an issue without "picture" gets "issue" + i +
    // ".bmp" written into the document.
    void LoadIssueImages(TXmlNode* issuesRoot);
    void LoadRegionImages();
    void LoadMapPicture();
    void GetSelectedRegionImage();
    void ShowScenarioTitle();
    void LoadOptions();
    // The picture index of a unit in regionImages (children 0..n-1, the nation n), -1 for none.
    int RegionImageIndex(const TPoliticalUnit* unit) const;
    // Deletes the game and the scenario documents it was built from.
    void DeleteGame();

    // -- layout and painting --
    void SetupHints();
    void CreateBackBuffer();
    void CreateImageButtonLists();
    void CreateImageList();
    void CreateIconList();
    void CreateImageButtons();
    void CreatePanelList();
    void CreateLabelList();
    void CreateStepChecks();
    void CreateActivityChecks();
    void RedrawScreen();
    void FormPaint(QPainter& painter);
    void UpdateDisplayHelp();
    // Forgets the hover of the last pointer move, the footer's hint and the lit button: they belong
    // to the player and the game the pointer moved over, so a new player or game starts without.
    void ForgetHover();
    void MarkStepDone(Control* button);
    bool IsStepDone(Control* button) const;
    void ClearStepChecks();
    void DrawButtonBadge(platform::Bitmap& bitmap, const Control& button, const std::string& text, bool above);
    // The count badges of this frame, button by button: the activity badges in activity mode,
    // else the crusader, ad and spy badges.
    std::vector<std::pair<Control*, std::string>> ButtonBadges() const;
    void DrawButtonBadges();
    void DrawResearchBadges();
    void DrawStepStrip();

    // -- status panels --
    void RefreshPanels();
    TPollData* GetDisplayedPoll() const;
    TPollData* GetPreviousPoll() const;
    void BuildPrimaryContestList();
    std::string BuildRegionInfoText() const;
    std::string GetPartyGoalText(const TPlayer* player) const;

    // -- operations whose screens are built later; each records its name --
    void EnterMainScreen();
    void StartPlayerTurn();
    void StartTurnTimer();
    void BuildGraphBitmap();
    void DrawSeatPicture();
    // The figures of the last seat bar drawn, with their boxes in the screen's coordinates.
    struct SeatBarText {
        std::string text;
        QRect box;
    };
    std::vector<SeatBarText> seatBarTexts;
    // The race summary of selectedUnit and its colour.
    std::string RaceSummaryText(TColor& color);
    void RefreshMap();
    void MapImageMouseDown(Control* sender, platform::MouseButton button, ShiftState shift, int x, int y);
    void MapImageMouseMove(int x, int y);
    void HelpRequested();
    // Asks for a saved game and loads it; true when a game was loaded.
    bool LoadGame();
    // Loads the saved game in the file; true when it was loaded and entered. The path is taken
    // by value: it may be one of the running game's own fields, which loading clears.
    bool LoadGameFile(std::string path);
    // Opens the help; the topic does not change the page. Returns true.
    bool ShowHelpTopic(const std::string& topic);
    // -- map --
    // The form's mouse: the drag outline and hover (no hover while a move is pending); a window
    // drag unless maximised; a release ends the drag, reaches the buttons, then clicks the map
    // when it lies strictly inside mapImage.
    void FormMouseMove(ShiftState shift, int x, int y);
    void FormMouseDown(platform::MouseButton button, ShiftState shift, int x, int y);
    void FormMouseUp(platform::MouseButton button, ShiftState shift, int x, int y);
    void onMouseUp(platform::MouseButton button, int x, int y) override;
    // mapImage's own release: a map click (the form's release reaches the map instead).
    void mapImageMouseUp(Control* sender, platform::MouseButton button, ShiftState shift, int x, int y);
    // Selects the region at (x, y) of the map (the nation off every region), completes a
    // pending move, redraws the map and panels, and opens the region's overview on a repeated
    // click of the user's. A click the program replays (entering the main screen, refreshing
    // the map) only selects.
    void MapClick(int x, int y, bool byUser = true);
    // RefreshMap, then the screen is redrawn and repainted.
    void RefreshMapAndScreen();
    // Re-sorts the current player's own poll first-past-the-post or two-party-preferred and
    // recomputes its seats and totals.
    void RecalculateTwoPartyPreferred() override;
    // The map's switches and the viewing-mode buttons.
    void AustralianButtonClick();
    void MomentumButtonClick();
    void percentagesUpButtonClick();
    void percentagesDownButtonClick();
    // Switches viewingMode to the mode, or back to 0 when it is on.
    void ToggleViewingMode(int mode);
    void MainViewModeButtonClick();
    void hareNiemeyerButtonClick();
    // Binds the map's commands to their buttons.
    void BindMapCommands();
    // The map drawer that MainGraphics owns, made on first use.
    main_map& Map();
    // The map picture with its region colours and overlays, drawn on the given copy.
    void DrawMapOn(platform::Bitmap& copy);

    // The names of those operations, in call order.
    const StringList& PendingCalls() const { return pendingCalls_; }
    void ClearPendingCalls() { pendingCalls_.clear(); }

    // -- turn cycle --
    // Ends the current human's turn: hand-over, the turn's processing, election day and the next
    // turn's start. sender is the clicked button, null for the space key, the timer or a lost
    // primary.
    void doneButtonClick(Control* sender);
    // Election night when the current date has passed election day; true when it ran (the game
    // is then gone and the start screen has run).
    bool CheckElectionDay();
    // Shows the current player's pop-up queue in order, then empties it.
    void ShowQueuedMessages();
    // The note about new endorsers below the map, once per flag.
    void ShowNewEndorsersNote();
    // Some human is still in the race at this screen (or a computer player about to be taken over).
    bool IsAnyHumanPlaying() const;
    // "Click 'OK' for ..." whenever play passes to the next of several humans at this screen.
    void ShowHotSeatPrompt();
    void CloseActivityWindow();
    // One tick of the turn timer: counts down; at 0, with no sub-screen open, queues the end of
    // the turn.
    void TurnTimerTimer();
    // Sets noSubScreenOpen: no screen owned by the main screen is visible but the activity palette.
    void CheckNoSubScreenOpen();
    // The timer of a timed turn, interval 1000 ms; made on first use.
    platform::Timer& TurnTimer();
    // Start-of-turn offers, public funding and the primaries' outcome. OfferPublicFunding is true
    // when the grant was accepted; HandlePrimariesOutcome false when the current player lost the
    // primaries (the turn has then been ended again).
    void AnswerCoalitionOffers();
    void ShowOfferResults();
    void AnswerOffers();
    bool OfferPublicFunding(TPlayer* player);
    bool HandlePrimariesOutcome();
    // Saves the game under the autosave name, unless a turn of this game stopped part-way.
    void AutoSave();
    // A turn that stopped part-way leaves a half-processed game: the player is told what failed
    // and offered the last good save of this game. True when that save was loaded (the end of
    // the turn then goes no further).
    bool ReportStoppedTurn();
    // The last file this game was saved to or loaded from before any of its turns stopped
    // part-way; empty when there is none.
    std::string lastGoodSave;
    // Set once a turn of this game stopped part-way; from then on the game is not autosaved, so
    // the last good save is kept.
    bool turnStoppedPartWay = false;
    // The players command: the players screen, then refused offers dropped and the running-mate
    // cost it leaves kept with the player who chose (runningMateChoiceBy).
    void PlayersCommand();
    // The player whose running-mate choice runningMatePips and runningMateEnergy cost; they are
    // charged to that player only.
    TPlayer* runningMateChoiceBy = nullptr;
    // The graph panel and the seat bar: percentages and seats in turn, then everything is redrawn.
    void GraphButtonClick(Control* sender);
    // The tracking-poll graph of the players in the unit over the polls, drawn onto destination
    // over a copy of background; fontSize is not used. Also used by the graphs screens.
    void DrawTrackingPollGraph(platform::Bitmap& destination, const platform::Bitmap& background, TGraphing& graph,
                               const std::vector<TPollData*>& polls, TPoliticalUnit* unit,
                               const std::vector<TPlayer*>& players, int fontSize, const std::string& fontName,
                               bool seatsMode) override;
    // "[" + for i in first..last the fill when i <= filled, else "-" + "]".
    static std::string MakeTextBar(int filled, int first, int last, const std::string& fill);
    // Set while an end of turn runs, so a queued end of a timed turn does not end a second one.
    bool endingTurn = false;
    // Counts the turns started; a queued end of turn belongs to the turn it was queued in.
    int turnSerial = 0;
    std::shared_ptr<platform::Timer> turnTimer;

    // -- main screen commands, game menu, saving and loading, help --
    // Binds the commands of the step bar, the panels' buttons, help, close and the game menu to
    // their buttons (the map's, the activity bar's and the running mate's are bound by theirs).
    void BindCommands();
    // The step buttons that open a campaign screen: the step marked, the screen shown modally
    // through the opener and deleted, then what it may have changed refreshed.
    void regionalMomentumButtonClick();
    void spinButtonClick();
    void researchButtonClick();
    void themeButtonClick();
    void platformButtonClick();
    void endorsersButtonClick();
    void crusadersButtonClick();
    void adsButtonClick();
    void recapButtonClick();
    void strategyButtonClick();
    // Shows a screen the opener made (none: nothing) modally, repaints and deletes it.
    void ShowCommandScreen(platform::Form* screen);
    // Foot soldiers of the selected region; the nation selected gets a note.
    void fsButtonClick();
    // The primaries view on and off, back on the current player's party.
    void PollModeButtonClick();
    // The next / previous party of the primaries view; nothing past either end.
    void nextPartyButtonClick();
    void previousPartyButtonClick();
    // The activity bar of the leader in place of the step bar.
    void LeaderActivityButtonClick();
    void helpButtonClick();
    // Closes the main screen, with the question while a game runs.
    void closeButtonClick();
    // Neither does anything.
    void regionFlagButtonClick();
    void showMessageTimerTimer();
    // Commands no control offers: the graphs screen, the prediction tool, private polling, the
    // unit lists of the selected unit and the Command Points put into targeting.
    void graphsButtonClick();
    void predictionButtonClick();
    void pollingButtonClick();
    void GetPUsButtonClick();
    void GetFunPUsButtonClick();
    void lessTargetingPointsButtonClick();
    void moreTargetingPointsButtonClick();
    // The keys: space ends the turn, "q" quits at once; true when the key was used.
    bool FormKeyPress(int key, const std::string& text);
    bool onKeyPress(QKeyEvent& event) override;
    // The help request (F1) for the given foreground window: the topic of that screen's help
    // context. Returns true.
    bool FormHelp(const QWidget* foreground);
    // The note that the browser opens, then the help page in it.
    void OpenOnlineHelp();
    // The help context number of one of the program's windows; 0 for others.
    static int HelpContext(const QWidget* window);

    // Writes the game to path; silent leaves out the wait box and the confirmation, never the
    // failure message.
    void SaveGame(const std::string& path, bool silent);
    // Enters the main screen of a loaded game with the unit that was selected when it was saved.
    void EnterMainScreenAt(TPoliticalUnit* unit);
    // The game menu: the options screen, then what its result asks for.
    void optionsButtonClick();
    // The "Save Game As" dialog, then the save.
    void SaveGameAs();
    // The folder of saved games in the program's folder.
    static std::string SavedGamesFolder();
    // The main screen's lines of a saved game, and taking them back from a loaded one.
    SavedGameHeader MakeSavedGameHeader();
    void ApplySavedGameHeader(const SavedGameHeader& header);
    // The box shown while a game is written (not silent); null otherwise.
    TmessageForm* savingForm = nullptr;
    // Two values a saved game holds for the main screen without a use: kept to be written back.
    int savedValueA = 1;
    int savedValueB = 0;

    // -- leader activity commands and the list pickers --
    // Shows the step bar, or the activity bar while activityMode is on (the other one hidden).
    void ShowStepOrActivityButtons();
    // Binds the activity bar, its cancel buttons, the two icons and the seat swing button.
    void BindActivityCommands();
    // The queue buttons: each checks the turn's limit of its kind and the Command Points, asks
    // for the target where it has one, then charges the points, queues one record on the leader
    // and confirms.
    void FundraiseButtonClick();
    void IssueKnowledgeButtonClick();
    void DebatePrepButtonClick();
    void PolicySpeechButtonClick();
    void BarnstormButtonClick();
    // The cancel buttons: after a Yes, the last queued record of the kind is removed and its
    // points given back; then the map selection and the panels are refreshed.
    void BarnstormCancelButtonClick();
    void PolicySpeechCancelButtonClick();
    void IssueKnowledgeCancelButtonClick();
    void DebatePrepCancelButtonClick();
    void FundraiserCancelButtonClick();
    // Back to the step bar.
    void BackButtonClick();
    // The next map click moves the leader.
    void MoveButtonClick();
    // The current player's expenses and Command Point use, each in the list picker.
    void moneyIconButtonClick();
    void cpIconButtonClick();
    // The seat swing list of selectedUnit in the list picker.
    void SeatSwingButtonClick();
    // The seat swing list's lines for the unit as the player sees it from its own poll: swing,
    // seats sitting, projected seats and the incumbents projected to be defeated, by player.
    static StringList BuildSeatSwingLines(TGameXml& game, const TPlayer* player, TPoliticalUnit* unit);
    // Shows the list picker over the items; the chosen line's index, -1 on Cancel or for none.
    int ShowListPicker(const std::string& title, const std::string& prompt, const StringList& items, bool allowCancel);

    // -- the players command --

    // -- the running mate's activity palette --
    // Opens the running mate's activity palette inside the main screen, or closes it when it is
    // open and visible; a hidden (minimised) palette is deleted and replaced. Then the map
    // selection is replayed and the screen redrawn and painted.
    void ViceLeaderActivityButtonClick();
    // Gives ViceLeaderActivityButton its command.
    void BindPaletteCommand();
    // The open palette, or none.
    ActivityPalette* Palette() const;

    // -- fields shared by the main-screen operations --
    std::string programFolder;
    std::string scenarioFolder;
    std::string panelPicturePrefix;
    std::unique_ptr<TScenarioData> scenarioData;
    std::unique_ptr<TGameXml> game;
    TPoliticalUnit* selectedUnit = nullptr;
    TPlayer* currentPlayer = nullptr;
    platform::Form* activityForm = nullptr;
    int paletteForLeader = 1;
    TmessageForm* waitForm = nullptr;
    int autoSaveOn = 0;
    int soundOn = 1;
    int hoverHelpOn = 1;
    int showChangesOnMap = 0;
    int onlineHelpOn = 0;
    int timedGame = 0;
    int secondsPerTurn = 0;
    int secondsLeft = 0;
    int gameRunning = 0;
    int closing = 0;
    int noSubScreenOpen = 1;
    int moveMode = 0;
    int panelsDirty = 0;
    std::unique_ptr<MainGraphics> mainGraphics;
    platform::Bitmap mapBitmap;
    platform::Bitmap regionPicture;
    platform::ImageList issueImages;
    platform::ImageList regionImages;
    platform::Bitmap graphBitmap;
    std::vector<TParty*> primaryContests;
    int primaryContestIndex = 0;
    TParty* primaryParty = nullptr;
    int primariesView = 0;
    int partyRowOffset = 0;
    int primaryRowOffset = 0;
    TNumberList<double> graphValues;
    int viewingMode = 0;
    int mapMode = 0;
    int twoPartyPreferred = 0;
    // The map drawer's third switch; cleared with twoPartyPreferred.
    int mapThirdSwitch = 0;
    int showMomentum = 1;
    int graphMode = 0;
    TNumberList<bool> stepChecks;
    TNumberList<bool> activityChecks;
    int activityMode = 0;
    int runningMatePips = 0;
    int runningMateEnergy = 0;
    int firstStart = 0;
    int savedWidth = 0;
    // The start screen and the two selection screens, while the start screen runs.
    platform::Form* startForm = nullptr;
    platform::Form* selectScenarioForm = nullptr;
    platform::Form* selectPlayerForm = nullptr;

    // -- designed controls --
    Control* backgroundImage = nullptr;
    Control* capitolImage = nullptr;
    Control* portraitImage = nullptr;
    Control* mapImage = nullptr;
    Control* pIconImage = nullptr;
    Control* SeatsImage = nullptr;
    Control* GraphBackgroundCompleteImage = nullptr;

    Control* adsButton = nullptr;
    Control* platformButton = nullptr;
    Control* fsButton = nullptr;
    Control* optionsButton = nullptr;
    Control* playersButton = nullptr;
    Control* recapButton = nullptr;
    Control* fsViewingModeButton = nullptr;
    Control* adViewingModeButton = nullptr;
    Control* doneButton = nullptr;
    Control* regionalMomentumButton = nullptr;
    Control* endorsersButton = nullptr;
    Control* themeButton = nullptr;
    Control* crusadersButton = nullptr;
    Control* pollingButton = nullptr;
    Control* spinButton = nullptr;
    Control* researchButton = nullptr;
    Control* closeButton = nullptr;
    Control* lessTargetingPointsButton = nullptr;
    Control* moreTargetingPointsButton = nullptr;
    Control* hareNiemeyerButton = nullptr;
    Control* percentagesUpButton = nullptr;
    Control* percentagesDownButton = nullptr;
    Control* targetedViewingModeButton = nullptr;
    Control* helpButton = nullptr;
    Control* momentumViewingModeButton = nullptr;
    Control* ballotViewingModeButton = nullptr;
    Control* previousPartyButton = nullptr;
    Control* nextPartyButton = nullptr;
    Control* strategyButton = nullptr;
    Control* PollModeButton = nullptr;
    Control* LeaderActivityButton = nullptr;
    Control* ViceLeaderActivityButton = nullptr;
    Control* MainViewModeButton = nullptr;
    Control* cpIconButton = nullptr;
    Control* moneyIconButton = nullptr;
    Control* epIconButton = nullptr;
    Control* regionFlagButton = nullptr;
    Control* GraphButton = nullptr;
    Control* SeatSwingButton = nullptr;
    Control* AustralianButton = nullptr;
    Control* MomentumButton = nullptr;
    Control* MoveButton = nullptr;
    Control* BarnstormButton = nullptr;
    Control* PolicySpeechButton = nullptr;
    Control* IssueKnowledgeButton = nullptr;
    Control* DebatePrepButton = nullptr;
    Control* FundraiseButton = nullptr;
    Control* BackButton = nullptr;
    Control* BarnstormCancelButton = nullptr;
    Control* PolicySpeechCancelButton = nullptr;
    Control* IssueKnowledgeCancelButton = nullptr;
    Control* DebatePrepCancelButton = nullptr;
    Control* FundraiserCancelButton = nullptr;

    Control* regionalPercentageShape0 = nullptr;
    Control* regionalPercentageShape1 = nullptr;
    Control* regionalPercentageShape2 = nullptr;
    Control* regionalPercentageShape3 = nullptr;
    Control* playerPortrait_TSh = nullptr;
    Control* PlayerInfoShape = nullptr;
    Control* flag_TSh = nullptr;
    Control* PollModeShape = nullptr;
    Control* GraphShape = nullptr;
    Control* applicationTitleShape = nullptr;
    Control* applicationFooterShape = nullptr;
    Control* SeatsShape = nullptr;
    Control* ActivityFormShape = nullptr;
    Control* nextPlayerShape = nullptr;

    Control* dateLabel = nullptr;
    Control* daysLeftLabel = nullptr;
    Control* regionLabel = nullptr;
    Control* howMuchAheadLabel = nullptr;
    Control* NamePercentage0Label = nullptr;
    Control* NamePercentage1Label = nullptr;
    Control* NamePercentage2Label = nullptr;
    Control* NamePercentage3Label = nullptr;
    Control* NamePercentageUndecidedLabel = nullptr;
    Control* publicPollPercentagesLabel0 = nullptr;
    Control* publicPollPercentagesLabel1 = nullptr;
    Control* publicPollPercentagesLabel2 = nullptr;
    Control* publicPollPercentagesLabel3 = nullptr;
    Control* publicPollUndecidedPercentageLabel = nullptr;
    Control* numRegionalPercentage1Label = nullptr;
    Control* numRegionalPercentage2Label = nullptr;
    Control* numRegionalPercentage3Label = nullptr;
    Control* numRegionalPercentage4Label = nullptr;
    Control* PercentageUndecidedLabel = nullptr;
    Control* changeRegionalPercentage1Label = nullptr;
    Control* changeRegionalPercentage2Label = nullptr;
    Control* changeRegionalPercentage3Label = nullptr;
    Control* changeRegionalPercentage4Label = nullptr;
    Control* changeRegionalPercentageUndecidedLabel = nullptr;
    Control* LeaderNameLabel = nullptr;
    Control* ViceLeaderNameLabel = nullptr;
    Control* cpLabel = nullptr;
    Control* moneyLabel = nullptr;
    Control* moneyChangeLabel = nullptr;
    Control* energyLabel = nullptr;
    Control* WhereLeaderLabel = nullptr;
    Control* WhereViceLeaderLabel = nullptr;
    Control* targetingPointsLabel = nullptr;
    Control* applicationTitleLabel = nullptr;
    Control* displayHelpLabel = nullptr;
    Control* partyNameLabel = nullptr;
    Control* HighscoreLabel = nullptr;
    Control* TimeRemainingLabel = nullptr;
    Control* MomentumOrPercentagesLabel = nullptr;
    Control* moraleLabel = nullptr;

    // The four rows of the percentages panel: names, percentages, changes (the fifth is the
    // undecided change), public-poll values and row frames.
    Control* nameRows[4] = {};
    Control* percentRows[4] = {};
    Control* changeRows[5] = {};
    Control* publicPollRows[4] = {};
    Control* rowShapes[4] = {};

    // Seeds the random source at the first showing; tests put their own source in its place.
    std::function<void()> seedRandom;

    std::string applicationTitle;
    std::string productTitle = "Quorvane";

protected:
    void buildScreen() override;
    void paintFrame() override;
    void paintLists() override;
    void paintContent() override;
    void onShow() override;
    void onPaint(QPainter& painter) override;
    void onMouseDown(platform::MouseButton button, int x, int y) override;
    void onMouseMove(int x, int y) override;
    bool onCloseQuery() override;
    void onDestroy() override;
    bool event(QEvent* event) override;

private:
    void createControls();
    void placeWindow();
    void noteMissingPicture(const FileOpenError& error);
    void loadScenarioPicture(platform::ImageList& list, const std::string& folder, const std::string& name,
                             const std::string& element, bool masked);
    void refreshHints();
    void refreshDate();
    void refreshPlayerBox();
    void refreshMorale();
    void refreshPercentages();
    void refreshPublicPoll();
    void refreshScrollButtons();
    void refreshPollModeButtons();
    void refreshRegionTitle();
    void refreshLocations();
    void refreshButtonVisibility();
    void refreshHiddenTexts();
    void recordPending(const std::string& name) { pendingCalls_.push_back(name); }

    std::unique_ptr<ScreenOpener> opener_;
    FormDrag drag_;
    std::string startupError_;
    bool shown_ = false;
    std::map<const TPoliticalUnit*, int> regionImageIndex_;
    StringList pendingCalls_;
};

// "Far-Left" .. "Far-Right" for 1 to 7, else "".
std::string GetSpectrumPositionName(int position);
// The party's goals as the player selection screen shows them before a game exists.
std::string GetPartyGoalShortText(const TXmlNode* goals, const TXmlNode* settings);
// The goal text from the goals of a player, with the game's word for a seat.
std::string BuildPartyGoalText(const std::vector<PlayerGoal>& goals, const std::string& seatWord);
// "mm:ss" of a number of seconds.
std::string FormatMinutesSeconds(int seconds);
// "mm/dd/yyyy" with two digits for month and day.
std::string FormatContestDate(double date);
// The program: the application title, the main screen, help to the main screen, the event loop.
// Returns the program's result.
int RunMainProgram(std::unique_ptr<ScreenOpener> opener);
