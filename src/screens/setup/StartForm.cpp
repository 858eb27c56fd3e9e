/*
 * The program's start screen. buildScreen loads the icon image lists, then adds the background,
 * the quotation window, the labels and the eight icon buttons described by kIcons. onShow fits the
 * window to the desktop, fills in the captions, picks a quotation and starts the looping drum
 * roll. ShowQuotation draws the chosen lines into a white text bitmap and a dark shade bitmap;
 * each timer tick then redraws the window from the background and copies part of both bitmaps over
 * it, first revealing text upward from the bottom edge, then scrolling it until the bitmap runs
 * out. Commands either set the modal result or open a sub-screen through OpenSubScreen.
 */
#include "screens/setup/StartForm.h"

#include <QKeyEvent>
#include <algorithm>

#include "platform/drawing/Canvas.h"
#include "platform/DataRoot.h"
#include "platform/Dialogs.h"
#include "platform/Sound.h"
#include "platform/Waits.h"
#include "screens/setup/AboutForm.h"
#include "screens/setup/EvoluteForm.h"
#include "screens/setup/HighscoresForm.h"
#include "screens/main/MainGraphics.h"
#include "screens/setup/MakerInfo.h"
#include "screens/setup/OptionsFile.h"
#include "screens/setup/OptionsForm.h"
#include "screens/toolkit/Toolkit.h"
#include "screens/toolkit/ToolkitShapes.h"
#include "util/Browser.h"
#include "util/Chance.h"
#include "util/ErrorReporter.h"
#include "util/Errors.h"
#include "util/Quotation.h"

namespace {

const char* const kBackground = "graphics/general/english/start/background.bmp";
const char* const kButtonFolder = "graphics/general/english/start/";
const char* const kDrumRollLoop = "sounds/drum_roll_heavy.wav";
const char* const kCounterFile = "scenarios/quotation_number.hvx";
const char* const kStartTextFile = "scenarios/start_text.hvx";
// The cell size of both icon image lists; every button in kIcons fits inside it.
constexpr int kIconWidth = 137;
constexpr int kIconHeight = 32;

// The layout of the 800 by 600 screen: the command column on the left, the small icons in the
// bottom right corner, the quotation window right of the title, the hints and credits at the
// bottom left.
struct IconPlace {
    const char* name;
    const char* picture;
    int left, top, width, height;
};
// buildScreen walks this table by index alongside its buttons and clicks arrays, and image i of
// the icon lists comes from picture i, so all three must keep the same order or a button gets
// another's action or picture.
constexpr IconPlace kIcons[] = {
    {"newGameButton", "new-game", 60, 170, 137, 23},
    {"loadGameButton", "load-game", 60, 205, 137, 23},
    {"highscoresButton", "highscores", 60, 240, 137, 23},
    {"exitButton", "exit_24x24", 756, 556, 24, 24},
    {"aboutButton", "about", 60, 275, 137, 23},
    {"helpButton", "question_mark_24x24", 724, 556, 24, 24},
    {"optionsButton", "options_24x24", 692, 556, 24, 24},
    {"UpdateButton", "update", 60, 310, 137, 23},
};
// The quotation window's rectangle on the background; the same rectangle is cut from the
// background to repaint the window.
constexpr int kWindowLeft = 380;
constexpr int kWindowTop = 250;
constexpr int kWindowWidth = 369;
constexpr int kWindowHeight = 36;
constexpr int kVersionTop = 28;
constexpr int kHintsLeft = 60;
constexpr int kContactTop = 500;
constexpr int kHelpInfoTop = 520;
constexpr int kUpdatesTop = 540;
constexpr int kCopyrightTop = 564;
constexpr int kDesignTop = 578;
constexpr TColor kLightBlue = 0xFFC080;
constexpr TColor kShade = 0x2A2A2A;

// Draws a rectangle of src onto dst with black left out, clipped to both pictures.
void copyKeyed(platform::Bitmap& dst, int dx, int dy, const platform::Bitmap& src, int sx, int sy, int w, int h)
{
    // Moves the start of both rectangles onto their pictures and trims the extent; for example s =
    // -3, d = 10, extent = 20 gives d = 13, s = 0, extent = 17, and the extent is then capped by
    // the room left in source and destination.
    auto clip = [](int& d, int& s, int& extent, int dstSize, int srcSize) {
        if (s < 0) {
            d -= s;
            extent += s;
            s = 0;
        }
        if (d < 0) {
            s -= d;
            extent += d;
            d = 0;
        }
        extent = std::min({extent, srcSize - s, dstSize - d});
    };
    clip(dx, sx, w, dst.Width(), src.Width());
    clip(dy, sy, h, dst.Height(), src.Height());
    // This happens in the first ticks of the scroll, when the revealed height is still under 8 and
    // the requested height is negative.
    if (w <= 0 || h <= 0)
        return;
    // The piece starts black and black is made transparent, so the black fill of the text bitmaps
    // never covers the background.
    platform::Bitmap piece(w, h, colors::Black);
    piece.canvas().CopyRect(0, 0, w, h, src, sx, sy, sx + w, sy + h);
    piece.SetTransparentColor(colors::Black);
    piece.Transparent = true;
    dst.canvas().Draw(dx, dy, piece);
}

}  // namespace

// OpenSubScreen defaults to the real openSubScreen; the timer is set up disabled at 250 ms and
// only ShowQuotation turns it on.
TstartForm::TstartForm(ScreenHost& host, platform::Form* owner, StartScreenLinks links)
    : PaintedScreen(host, owner), prompts(ScreenPrompts::MessageBoxesOf(this)), links_(std::move(links))
{
    OpenSubScreen = [this](SubScreen screen) { return openSubScreen(screen); };
    resize(FormWidth, FormHeight);
    Color = colors::Black;
    SetScreenCursor(1);
    scrollingTextTimer.SetEnabled(false);
    scrollingTextTimer.SetInterval(250);
    scrollingTextTimer.OnTimer = [this] { scrollingTextTimerTimer(); };
}

// The timer's callback captures this, so it is stopped before the screen goes away.
TstartForm::~TstartForm()
{
    scrollingTextTimer.SetEnabled(false);
}

void TstartForm::buildScreen()
{
    MainGraphics& graphics = Host().GetMainGraphics();

    // The icon pictures, item i of the list painted with picture i.
    StringList pictures;
    for (const IconPlace& icon : kIcons)
        pictures.push_back(icon.picture);
    iconButtonOnImages.SetSize(kIconWidth, kIconHeight);
    iconButtonOffImages.SetSize(kIconWidth, kIconHeight);
    graphics.LoadImageList(iconButtonOnImages, kIconWidth, kIconHeight, pictures, kButtonFolder, true, "-on.bmp");
    graphics.LoadImageList(iconButtonOffImages, kIconWidth, kIconHeight, pictures, kButtonFolder, true, "-off.bmp");
    // The font warning is shown while the screen is built, before it is first shown.
    fontSizeCheck();

    backgroundImage = &AddControl(ControlKind::Image, "backgroundImage");
    backgroundImage->Picture.LoadFromFile(kBackground);
    // The background control takes the size of its picture.
    backgroundImage->Width = backgroundImage->Picture.Width();
    backgroundImage->Height = backgroundImage->Picture.Height();
    scrollingTextImage = &AddControl(ControlKind::Image, "scrollingTextImage");
    scrollingTextImage->Left = kWindowLeft;
    scrollingTextImage->Top = kWindowTop;
    scrollingTextImage->Width = kWindowWidth;
    scrollingTextImage->Height = kWindowHeight;
    ContactImage = &AddControl(ControlKind::Image, "ContactImage");
    ContactImage->Cursor = 2;
    ContactImage->OnClick = [this](Control*) { ContactImageClick(); };
    // The painting lists that paintLists draws each frame.
    images = {backgroundImage, scrollingTextImage, ContactImage};

    auto label = [this](const std::string& name, TColor color, int left, int top, int size = 8) {
        Control& l = AddControl(ControlKind::Label, name);
        l.SetFont(FontSpec{"Arial", size, color, false, false});
        l.Left = left;
        l.Top = top;
        return &l;
    };
    versionLabel = label("versionLabel", colors::White, 0, kVersionTop, 14);
    copyrightLabel = label("copyrightLabel", colors::White, kHintsLeft, kCopyrightTop);
    DesignLabel = label("DesignLabel", colors::White, kHintsLeft, kDesignTop);
    UpdatesLabel = label("UpdatesLabel", colors::White, kHintsLeft, kUpdatesTop);
    helpInfoLabel = label("helpInfoLabel", colors::White, kHintsLeft, kHelpInfoTop);
    ContactLabel = label("ContactLabel", kLightBlue, kHintsLeft, kContactTop);
    labels = {versionLabel, copyrightLabel, DesignLabel, UpdatesLabel, helpInfoLabel, ContactLabel};

    // Indexed in step with kIcons and clicks: button i gets place i and action i.
    Control** buttons[] = {&newGameButton, &loadGameButton, &highscoresButton, &exitButton,
                           &aboutButton,   &helpButton,     &optionsButton,    &UpdateButton};
    const std::function<void()> clicks[] = {
        [this] { newGameButtonClick(); }, [this] { loadGameButtonClick(); }, [this] { highscoresButtonClick(); },
        [this] { exitButtonClick(); },    [this] { aboutButtonClick(); },    [this] { helpButtonClick(); },
        [this] { optionsButtonClick(); }, [this] { UpdateButtonClick(); },
    };
    for (size_t i = 0; i < std::size(kIcons); ++i) {
        Control& button = AddControl(ControlKind::Button, kIcons[i].name);
        button.Left = kIcons[i].left;
        button.Top = kIcons[i].top;
        button.Width = kIcons[i].width;
        button.Height = kIcons[i].height;
        button.Cursor = 2;
        // Each button keeps its own copy of its action.
        button.OnClick = [click = clicks[i]](Control*) { click(); };
        *buttons[i] = &button;
        iconButtons.push_back(&button);
    }
    // Hover help is off on this screen: no hint text is shown.
    helpLabel = &AddControl(ControlKind::Label, "helpLabel");

    // Seeds the random source from the clock before onShow chooses a quotation.
    StartRandomFromClock();

    // The window's picture starts as the background pixels under it, so before any text appears it
    // looks like plain background.
    backgroundPiece_.SetSize(kWindowWidth, kWindowHeight);
    backgroundPiece_.canvas().CopyRect(0, 0, kWindowWidth, kWindowHeight, backgroundImage->Picture, kWindowLeft,
                                       kWindowTop, kWindowLeft + kWindowWidth, kWindowTop + kWindowHeight);
    scrollingTextImage->Picture.Assign(backgroundPiece_);
}

void TstartForm::fontSizeCheck()
{
    // The warning appears only above 96 dpi, and only when the FirstStart link is set and returns
    // true; exactly 120 dpi gets the Large message, any other higher value the general one.
    const int dpi = platform::LogicalDpi();
    if (dpi <= 96 || !links_.FirstStart || !links_.FirstStart())
        return;
    if (dpi == 120)
        prompts.Show("Your system font setting is Large, and text might not display properly. See the Help file, "
                     "under Troubleshooting.");
    else
        prompts.Show("Your system font setting is not Small (normal), and text might not display properly. See the "
                     "Help file, under Troubleshooting.");
}

void TstartForm::onShow()
{
    const QSize desktop = platform::DesktopSize();
    // A desktop no larger than the form in both directions gets a maximized window with no
    // cut-corner mask; any larger desktop gets a centered window with its corners cut.
    if (desktop.width() <= FormWidth && desktop.height() <= FormHeight) {
        clearMask();
        setWindowState(windowState() | Qt::WindowMaximized);
    } else {
        CenterFormOnScreen(*this);
        SetCutCornerFormRegion(*this);
    }

    versionLabel->SetCaption(std::string(maker::ProgramName) + " - Version " + maker::Version);
    // Set after the caption so the label's width is known: its right edge ends 40 pixels from the
    // form's right edge.
    versionLabel->Left = width() - versionLabel->Width - 40;
    helpInfoLabel->SetCaption("Click the ? button or press the F1 key at any time for help.");
    helpInfoLabel->SetFontColor(colors::White);
    ContactLabel->SetCaption("Any questions or feedback? Click here to contact us.");
    // The contact image lies over the contact label, so a click on the label's text reaches
    // ContactImageClick.
    CopyControlBounds(*ContactLabel, *ContactImage);
    UpdatesLabel->SetCaption("Click 'Update' to check if you have the latest version.");
    UpdatesLabel->SetFontColor(colors::White);
    copyrightLabel->SetCaption(maker::StartCopyright);
    DesignLabel->SetCaption(maker::StartDesign);
    DesignLabel->Left = copyrightLabel->Left + copyrightLabel->Width / 2 - DesignLabel->Width / 2;

    // The quotation is chosen and its bitmaps drawn before the first paint and before the sound
    // starts.
    ShowQuotation();
    PaintedScreen::onShow();
    startDrumRoll();
}

void TstartForm::ShowQuotation()
{
    StringList startText;
    // Without the start-text file the screen shows no quotation and returns before the counter
    // file is read or written.
    try {
        startText = LoadSmallTextFile(platform::ResolveDataPath(kStartTextFile));
    } catch (const FileOpenError&) {
        // Without quotations the window keeps its background and the counter is left alone.
        quotationLines_.clear();
        scrollingTextTimer.SetEnabled(false);
        return;
    }
    const std::string counterFile = platform::ResolveDataPath(kCounterFile);
    StringList counter;
    // A missing counter file is passed on as null; the counter lines chosen are written back
    // either way, and a failed write is reported but the quotation is still shown.
    bool counterRead = true;
    try {
        counter = LoadSmallTextFile(counterFile);
    } catch (const FileOpenError&) {
        counterRead = false;
    }
    QuotationChoice choice = ChooseQuotation(counterRead ? &counter : nullptr, startText);
    try {
        SaveTextFile(counterFile, choice.counterLines);
    } catch (const FileWriteError&) {
        ReportInternalError("", "Cannot write file.");
    }
    quotationLines_ = std::move(choice.lines);

    scrollingTextTimer.SetEnabled(true);
    // Every showing starts the scroll from an empty window.
    revealHeight_ = 0;
    scrollOffset_ = 0;

    FontSpec font{"MS Sans Serif", 8, colors::White, false, false};
    // The bitmaps are the window's height plus the text's height, so the last line can scroll
    // fully out of the top: a 36-pixel window and three 13-pixel lines give 75 pixels.
    int total = 0;
    for (const std::string& line : quotationLines_)
        total += CurrentTextMeasure().TextHeight(line, font);
    const int w = scrollingTextImage->Width;
    const int h = scrollingTextImage->Height + total;
    // Both bitmaps get the same layout and differ only in text color; their black fill is the key
    // that copyKeyed leaves out.
    for (auto [bitmap, color] : {std::pair{&textBitmap_, colors::White}, std::pair{&shadeBitmap_, kShade}}) {
        bitmap->SetSize(w, h);
        bitmap->Image().fill(ToQRgb(colors::Black));
        platform::Canvas& canvas = bitmap->canvas();
        canvas.font = font;
        canvas.font.color = color;
        canvas.brush.style = platform::BrushStyle::Clear;
        for (size_t i = 0; i < quotationLines_.size(); ++i) {
            const std::string& line = quotationLines_[i];
            // Each line is centered across the window and placed at its index times the line
            // height.
            canvas.TextOut((w - canvas.TextWidth(line)) / 2, static_cast<int>(i) * canvas.TextHeight(line), line);
        }
    }
}

void TstartForm::scrollingTextTimerTimer()
{
    const int h = scrollingTextImage->Height;
    const int w = textBitmap_.Width();
    // Two phases: the revealed height grows by one per tick up to the window height, then the
    // offset grows. With a 36-pixel window, ticks 1 to 35 only reveal, and on tick 36 the height
    // reaches 36 and the offset becomes 1 in the same tick.
    if (h > revealHeight_)
        ++revealHeight_;
    if (h <= revealHeight_)
        ++scrollOffset_;
    const int r = revealHeight_;
    const int s = scrollOffset_;
    // The window is first restored from the background, or the text of the last tick would stay
    // under the new one.
    backgroundPiece_.canvas().CopyRect(0, 0, scrollingTextImage->Width, h, backgroundImage->Picture,
                                       scrollingTextImage->Left, scrollingTextImage->Top,
                                       scrollingTextImage->Left + scrollingTextImage->Width,
                                       scrollingTextImage->Top + h);
    // The revealed text, then its lowest 8 pixels again in dark grey: text entering at the bottom
    // edge shows grey first.
    copyKeyed(backgroundPiece_, 0, h - 1 - r, textBitmap_, 0, s, w - 1, r - 8);
    // The shade strip comes from the rows just below the white part (source row s + r - 8) and
    // lands on the window's bottom 8 rows above the last one.
    copyKeyed(backgroundPiece_, 0, h - 9, shadeBitmap_, 0, s + r - 8, w - 1, 8);
    scrollingTextImage->Picture.Assign(backgroundPiece_);
    // The scroll stops when offset plus revealed height reaches the bitmap's height: for a
    // 75-pixel bitmap in a 36-pixel window, at offset 39.
    if (textBitmap_.Height() <= s + r)
        scrollingTextTimer.SetEnabled(false);
    // The whole screen is repainted so the new window picture shows.
    PaintScreen();
}

void TstartForm::paintLists()
{
    // Painted in this order, so the hover icon buttons are drawn over the images and labels.
    PaintImages(backBuffer, images);
    PaintImageButtons(backBuffer, imageButtons, imageButtonOnImages, imageButtonOffImages, imageButtonFlags);
    PaintLabels(backBuffer, labels);
    PaintHoverImageListIcons(backBuffer, iconButtons, iconButtonFlags, iconButtonOnImages, iconButtonOffImages);
}

void TstartForm::paintContent()
{
    DrawCutCornerBorder(*this, backBuffer.canvas());
}

bool TstartForm::onKeyPress(QKeyEvent& event)
{
    const QString text = event.text();
    // Space works like the new-game button and "e" opens the Evolve screen; any other key returns
    // false and is left to other handlers.
    if (text == " ") {
        newGameButtonClick();
        return true;
    }
    if (text == "e") {
        OpenSubScreen(SubScreen::Evolve);
        return true;
    }
    return false;
}

void TstartForm::onDestroy()
{
    // Stops the timer here as well, so no tick runs during teardown.
    scrollingTextTimer.SetEnabled(false);
}

void TstartForm::startDrumRoll()
{
    // The loop plays asynchronously and keeps repeating until another sound replaces it.
    platform::PlaySoundFile(kDrumRollLoop, platform::SoundAsync | platform::SoundLoop, Host().SoundOn());
}

int TstartForm::openSubScreen(SubScreen screen)
{
    // Each sub-screen is made fresh, shown modally and deleted before its result is returned; the
    // Options screen dereferences links_.options, so that link must be set.
    platform::Form* form = nullptr;
    switch (screen) {
    case SubScreen::Options:
        form = new ToptionsForm(Host(), *links_.options, this);
        break;
    case SubScreen::HighScores:
        form = new ThighscoresForm(Host(), this);
        break;
    case SubScreen::About:
        form = new TaboutForm(Host(), this);
        break;
    case SubScreen::Evolve:
        form = new TEvoluteForm(this);
        break;
    }
    const int result = form->showModal();
    platform::Form::DeleteForm(form);
    return result;
}

void TstartForm::newGameButtonClick()
{
    // The result is set only when the link exists and returns anything but 2, so a cancelled
    // scenario selection leaves the start screen up.
    if (links_.ShowScenarioSelection && links_.ShowScenarioSelection() != 2)
        setModalResult(NewGameSetUp);
}

void TstartForm::loadGameButtonClick()
{
    // The drum roll restarts before the load; the screen closes only when LoadGame reports a
    // loaded game.
    startDrumRoll();
    if (links_.LoadGame && links_.LoadGame())
        setModalResult(GameLoaded);
}

void TstartForm::highscoresButtonClick()
{
    // The drum roll is restarted once the sub-screen has closed.
    OpenSubScreen(SubScreen::HighScores);
    startDrumRoll();
}

void TstartForm::aboutButtonClick()
{
    OpenSubScreen(SubScreen::About);
    startDrumRoll();
}

void TstartForm::helpButtonClick()
{
    if (links_.ShowHelpTopic)
        links_.ShowHelpTopic("");
}

void TstartForm::optionsButtonClick()
{
    // The screen is repainted once the options screen closes, then its result picks a follow-up
    // command on this screen.
    const int result = OpenSubScreen(SubScreen::Options);
    PaintScreen();
    switch (result) {
    case ToptionsForm::Quit:
        exitButtonClick();
        break;
    case ToptionsForm::NewGame:
        newGameButtonClick();
        break;
    case ToptionsForm::LoadGame:
        loadGameButtonClick();
        break;
    case ToptionsForm::HighScores:
        highscoresButtonClick();
        break;
    case ToptionsForm::SaveGame:
        // No game runs while the start screen is up: say so rather than close without a word.
        prompts.Show("There is no game to save.");
        break;
    default:  // Done changes nothing here
        break;
    }
}

void TstartForm::UpdateButtonClick()
{
    const std::string question = std::string("You will now go to the ") + maker::MakerName +
                                 " updates page through your default web-browser. It will display the latest program "
                                 "version, and allow you to download the latest install file to update your program. "
                                 "Your current version is " +
                                 maker::ProgramName + " " + maker::Version + ".";
    // The browser opens only when the user agrees; the drum roll restarts either way.
    if (prompts.Ask(question)) {
        prompts.Show(std::string("Make sure to close ") + maker::ProgramName + " before installing a new version.");
        OpenUrlInBrowser(maker::PageAddress(maker::UpdatesPage));
    }
    startDrumRoll();
}

void TstartForm::ContactImageClick()
{
    // The contact page opens after the notice, without asking first.
    prompts.Show("You will now go to the Veltrane contact web-page through your default web-browser.");
    OpenUrlInBrowser(maker::PageAddress(maker::ContactPage));
}
