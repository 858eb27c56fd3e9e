/*
 * Makes the options screen's check boxes in the constructor and its painted controls in
 * buildScreen. Each time the screen is shown, it loads the store's current switches into the
 * boxes. Done gathers the boxes back into a ProgramOptions, writes the file and hands the switches
 * to the store. The command buttons come from one table, which gives each button its position, a
 * picture stem for the on and off image lists, and a click that either asks for confirmation first
 * or sets the modal result straight away; the caller acts on that result.
 */
#include "screens/setup/OptionsForm.h"

#include <QCheckBox>

#include "platform/Sound.h"
#include "screens/main/MainGraphics.h"
#include "screens/toolkit/ToolkitShapes.h"
#include "util/Errors.h"

namespace {

const char* const kButtonFolder = "graphics/general/english/options/";
const char* const kDonePicture = "graphics/general/english/options/done.bmp";
constexpr int kButtonWidth = 137;
constexpr int kButtonHeight = 23;

// The layout: the check boxes under the title band, the command column below them.
constexpr int kBoxLeft = 44;
// There are four tops for five boxes: the online-help box sits 28 below the last one and is
// hidden.
constexpr int kBoxTops[] = {56, 84, 112, 140};
constexpr int kBoxWidth = 200;
constexpr int kBoxHeight = 22;
// This centres the column across the form: (276 - 137) / 2 = 69 with integer division.
constexpr int kButtonLeft = (ToptionsForm::FormWidth - kButtonWidth) / 2;
// There is one top per entry of the buttons table in buildScreen, in the same order; the table's
// index picks the top, so both must keep five entries.
constexpr int kButtonTops[] = {180, 210, 240, 270, 300};

}  // namespace

ToptionsForm::ToptionsForm(ScreenHost& host, OptionsStore& options, platform::Form* owner)
    : PaintedScreen(host, owner), prompts(ScreenPrompts::MessageBoxesOf(this)), options_(options)
{
    resize(FormWidth, FormHeight);
    Color = 0x400000;
    SetScreenCursor(1);

    // Each box is given the form as its Qt parent, so Qt deletes it with the form; the palette
    // makes its caption text white.
    auto makeBox = [this](int top) {
        auto* box = new QCheckBox(this);
        box->setGeometry(kBoxLeft, top, kBoxWidth, kBoxHeight);
        QPalette palette = box->palette();
        palette.setColor(QPalette::WindowText, Qt::white);
        box->setPalette(palette);
        return box;
    };
    soundCheckBox = makeBox(kBoxTops[0]);
    hoverHelpCheckBox = makeBox(kBoxTops[1]);
    showPercentageChangesCheckBox = makeBox(kBoxTops[2]);
    AutoSaveCheckBox = makeBox(kBoxTops[3]);
    OnlineHelpCheckBox = makeBox(kBoxTops[3] + 28);
    OnlineHelpCheckBox->hide();
    // QCheckBox emits clicked only for the user's own clicks, so the note appears when the box is
    // ticked by hand, not when onShow sets it.
    QObject::connect(showPercentageChangesCheckBox, &QCheckBox::clicked,
                     [this](bool) { showPercentageChangesCheckBoxMouseUp(); });
}

void ToptionsForm::buildScreen()
{
    MainGraphics& graphics = Host().GetMainGraphics();

    doneImage = &AddControl(ControlKind::Image, "doneImage");
    // The control is sized to the bitmap it shows, so the Done picture's own size decides its
    // click area.
    doneImage->Picture.LoadFromFile(kDonePicture);
    doneImage->Picture.Transparent = true;
    doneImage->Width = doneImage->Picture.Width();
    doneImage->Height = doneImage->Picture.Height();
    doneImage->Cursor = 2;
    doneImage->OnClick = [this](Control*) { doneImageClick(); };
    // Click areas without pictures, kept for their (empty) handlers.
    soundImage = &AddControl(ControlKind::Image, "soundImage");
    hoverHelpImage = &AddControl(ControlKind::Image, "hoverHelpImage");
    // Only these three image controls go into images; the command buttons are listed in
    // iconButtons instead.
    images = {doneImage, soundImage, hoverHelpImage};
    // Done is the one way out that keeps the game going: Return and Escape press it.
    defaultButtons = cancelButtons = {doneImage};

    soundCheckBox->setText("Sound");
    hoverHelpCheckBox->setText("Hover Help");
    showPercentageChangesCheckBox->setText("Show +- On Map");
    AutoSaveCheckBox->setText("Autosave Each Turn");
    OnlineHelpCheckBox->setText("View Online Help (most recent) or Local Help (viewable off-line).");

    // There is one row per command: the member that receives the control, the control's name, the
    // picture stem and the click action.
    const struct {
        Control** control;
        const char* name;
        const char* picture;
        std::function<void()> click;
    } buttons[] = {
        {&quitButton, "quitButton", "quit-game", [this] { quitButtonClick(); }},
        {&newGameButton, "newGameButton", "new-game", [this] { newGameButtonClick(); }},
        {&loadGameButton, "loadGameButton", "load-game", [this] { setModalResult(LoadGame); }},
        {&saveGameButton, "saveGameButton", "save-game", [this] { setModalResult(SaveGame); }},
        {&highscoresButton, "highscoresButton", "highscores", [this] { setModalResult(HighScores); }},
    };
    // The stems are collected in button order, so each image list entry lines up by index with
    // iconButtons.
    StringList pictures;
    for (size_t i = 0; i < std::size(buttons); ++i) {
        Control& button = AddControl(ControlKind::Button, buttons[i].name);
        button.Left = kButtonLeft;
        button.Top = kButtonTops[i];
        button.Width = kButtonWidth;
        button.Height = kButtonHeight;
        button.Cursor = 2;
        // The click is copied into the handler because the buttons table is a local array that
        // ends with this method.
        button.OnClick = [click = buttons[i].click](Control*) { click(); };
        *buttons[i].control = &button;
        iconButtons.push_back(&button);
        pictures.push_back(buttons[i].picture);
    }
    iconButtonOnImages.SetSize(kButtonWidth, kButtonHeight);
    iconButtonOffImages.SetSize(kButtonWidth, kButtonHeight);
    // Both image lists are loaded from the same stems under kButtonFolder, one with the suffix
    // -on.bmp and one with -off.bmp.
    graphics.LoadImageList(iconButtonOnImages, kButtonWidth, kButtonHeight, pictures, kButtonFolder, true, "-on.bmp");
    graphics.LoadImageList(iconButtonOffImages, kButtonWidth, kButtonHeight, pictures, kButtonFolder, true, "-off.bmp");

    // The hover-help target; in no painted list, so no hint shows here.
    helpLabel = &AddControl(ControlKind::Label, "helpLabel");
}

void ToptionsForm::onShow()
{
    CenterFormOnScreen(*this);
    SetCutCornerFormRegion(*this);
    Host().GetMainGraphics().PlaceRightTop(*doneImage, *this, 0);
    // The boxes are refreshed from the store on every show, so ticks left by a visit that ended
    // with a command other than Done do not carry over.
    const ProgramOptions o = options_.Options();
    soundCheckBox->setChecked(o.soundOn != 0);
    hoverHelpCheckBox->setChecked(o.hoverHelpOn != 0);
    showPercentageChangesCheckBox->setChecked(o.showChangesOnMap != 0);
    AutoSaveCheckBox->setChecked(o.autoSaveOn);
    OnlineHelpCheckBox->setChecked(o.onlineHelpOn);
    PaintedScreen::onShow();
}

void ToptionsForm::paintFrame()
{
    platform::Canvas& canvas = backBuffer.canvas();
    Host().GetMainGraphics().DrawScreenFrame(canvas, true, true, *this);
    DrawCutCornerBorder(*this, canvas);
    // Centred in the band left of the Done picture, which fills the right of this narrow screen.
    DrawFormTitleBox(canvas, "Game Options", doneImage->Left);
}

void ToptionsForm::doneImageClick()
{
    // The close sound follows the host's current sound switch, not the box the user may have just
    // changed.
    platform::PlaySoundFile("sounds/form_close.wav", platform::SoundAsync, Host().SoundOn());
    // This starts from the defaults and then sets every field from a box, so nothing carries over
    // from the store; the hidden online-help box still holds the value that onShow gave it.
    ProgramOptions o;
    o.soundOn = soundCheckBox->isChecked() ? 1 : 0;
    o.hoverHelpOn = hoverHelpCheckBox->isChecked() ? 1 : 0;
    o.showChangesOnMap = showPercentageChangesCheckBox->isChecked() ? 1 : 0;
    o.autoSaveOn = AutoSaveCheckBox->isChecked();
    o.onlineHelpOn = OnlineHelpCheckBox->isChecked();
    // A failed write only shows a message; the screen still closes with Done.
    try {
        WriteOptionsFile(o);
    } catch (const FileWriteError&) {
        prompts.Show("Error writing to file.");
    }
    // The switches apply for this run even when the file could not be written.
    options_.SetOptions(o);
    setModalResult(Done);
}

void ToptionsForm::showPercentageChangesCheckBoxMouseUp()
{
    // The note shows only when the click leaves the box ticked; unticking gives no message.
    if (showPercentageChangesCheckBox->isChecked())
        prompts.Show("Your change in percentage will be displayed on the regions on the main map. Note these will "
                     "only be displayed after the second poll in the game has been taken.");
}

void ToptionsForm::quitButtonClick()
{
    // Quit is set only on a yes; a no leaves the screen open with no result.
    if (prompts.Ask("Are you sure you want to quit?"))
        setModalResult(Quit);
}

void ToptionsForm::newGameButtonClick()
{
    // As with quit, a no keeps the screen open and sets no result.
    if (prompts.Ask("Are you sure you want to start a new game?"))
        setModalResult(NewGame);
}
