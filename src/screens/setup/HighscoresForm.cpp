/*
 * Shows the high-score table inside a painted frame. buildScreen creates each row's number, name,
 * portrait, score, seats and popularity controls at fixed positions, along with a "No high scores
 * yet" message and the reset button with its on and off pictures. onShow reloads the table, resets
 * the image-button flags and calls RedrawScreen, which fills the controls from the table's slots
 * before painting. A reset writes the historical table, reads it back and redraws.
 */
#include "screens/setup/HighscoresForm.h"

#include <filesystem>

#include "platform/DataRoot.h"
#include "platform/Sound.h"
#include "screens/main/MainGraphics.h"
#include "screens/toolkit/ToolkitShapes.h"

namespace {

const char* const kFolder = "graphics/general/english/highscores/";
const char* const kBackground = "graphics/general/english/highscores/highscores.bmp";
const char* const kDonePicture = "graphics/general/english/highscores/done.bmp";

// The layout: the background inside the frame, ten rows of 43 pixels under the title band, the
// reset button in the footer band.
constexpr int kBackgroundLeft = 21;
constexpr int kBackgroundTop = 38;
constexpr int kFirstRowTop = 42;
// Row r starts at 42 + 43 × r. The tenth row therefore starts at 429, and its 42-pixel portrait
// ends at 471, above the reset button's top of 483.
constexpr int kRowHeight = 43;
constexpr int kNumberLeft = 30;
constexpr int kPortraitLeft = 60;
constexpr int kNameLeft = 104;
constexpr int kSecondLine = 22;
constexpr int kSeatsLeft = 250;
constexpr int kPopularityLeft = 400;
constexpr int kClearWidth = 85;
constexpr int kClearHeight = 23;
// 583 − 20 − 85 − 10 gives a left of 468, and 510 − 27 gives a top of 483.
constexpr int kClearLeft = ThighscoresForm::FormWidth - 20 - kClearWidth - 10;
constexpr int kClearTop = ThighscoresForm::FormHeight - 27;

const FontSpec kNameFont{"Arial", 10, colors::White, true, false};
const FontSpec kTextFont{"Arial", 8, 0xC0C0C0, false, false};
const FontSpec kNumberFont{"Arial", 12, 0x00D7FF, true, false};

}  // namespace

ThighscoresForm::ThighscoresForm(ScreenHost& host, platform::Form* owner)
    : PaintedScreen(host, owner),
      prompts(ScreenPrompts::MessageBoxesOf(this))
{
    resize(FormWidth, FormHeight);
    Color = colors::Black;
    SetScreenCursor(1);
}

void ThighscoresForm::buildScreen()
{
    MainGraphics& graphics = Host().GetMainGraphics();

    backgroundImage = &AddControl(ControlKind::Image, "backgroundImage");
    backgroundImage->Left = kBackgroundLeft;
    backgroundImage->Top = kBackgroundTop;
    // The background is loaded only when its file exists under the data root; otherwise the image
    // stays empty.
    if (std::filesystem::exists(platform::ResolveDataPath(kBackground)))
        backgroundImage->Picture.LoadFromFile(kBackground);
    doneImage = &AddControl(ControlKind::Image, "doneImage");
    doneImage->Picture.LoadFromFile(kDonePicture);
    doneImage->Picture.Transparent = true;
    doneImage->Width = doneImage->Picture.Width();
    doneImage->Height = doneImage->Picture.Height();
    doneImage->Cursor = 2;
    doneImage->OnClick = [this](Control*) { doneImageClick(); };
    images = {backgroundImage, doneImage};
    // Done is the one way out.
    defaultButtons = cancelButtons = {doneImage};

    auto label = [this](const std::string& name, const FontSpec& font, int left, int top) {
        Control& l = AddControl(ControlKind::Label, name);
        l.SetFont(font);
        l.Left = left;
        l.Top = top;
        return &l;
    };
    for (int row = 0; row < Rows; ++row) {
        const int top = kFirstRowTop + row * kRowHeight;
        // The one-based row number names the row's controls, such as "numberLabel1", and gives the
        // visible caption, such as "1.".
        const std::string n = std::to_string(row + 1);
        numberLabels[row] = label("numberLabel" + n, kNumberFont, kNumberLeft, top + 12);
        numberLabels[row]->SetCaption(n + ".");
        playerNameLabels[row] = label("playerNameLabel" + n, kNameFont, kNameLeft, top + 2);
        scoreTextLabels[row] = label("scoreTextLabel" + n, kTextFont, kNameLeft, top + kSecondLine);
        scoreTextLabels[row]->SetCaption("Score:");
        // This label sits 9 pixels right of the "Score:" label, so that label's caption is set
        // first and its width is read afterwards.
        scoreLabels[row] = label("scoreLabel" + n, FontSpec{"Arial", 8, colors::White, true, false},
                                 scoreTextLabels[row]->Left + scoreTextLabels[row]->Width + 9, top + kSecondLine);
        electoralTextLabels[row] = label("electoralTextLabel" + n, kTextFont, kSeatsLeft, top + kSecondLine);
        popularityTextLabels[row] = label("popularityTextLabel" + n, kTextFont, kPopularityLeft, top + kSecondLine);
        Control& portrait = AddControl(ControlKind::Image, "portraitImage" + n);
        portrait.Left = kPortraitLeft;
        portrait.Top = top;
        portrait.Width = 34;
        portrait.Height = 42;
        portraitImages[row] = &portrait;
        images.push_back(&portrait);
        for (Control* l : {numberLabels[row], playerNameLabels[row], scoreLabels[row], scoreTextLabels[row],
                           electoralTextLabels[row], popularityTextLabels[row]})
            labels.push_back(l);
    }
    noHighscoresYetLabel = label("noHighscoresYetLabel", FontSpec{"Arial", 14, colors::White, true, false}, 0, 220);
    noHighscoresYetLabel->SetCaption("No high scores yet.");
    CenterControlHorizontally(*noHighscoresYetLabel, *this);
    labels.push_back(noHighscoresYetLabel);

    clearImage = &AddControl(ControlKind::Button, "clearImage");
    clearImage->Left = kClearLeft;
    clearImage->Top = kClearTop;
    clearImage->Width = kClearWidth;
    clearImage->Height = kClearHeight;
    clearImage->Cursor = 2;
    clearImage->OnClick = [this](Control*) { clearImageClick(); };
    imageButtons = {clearImage};
    // The pictures come from image lists loaded from the folder as "clear" plus "-on.bmp" or
    // "-off.bmp". The first image of each list goes into its own picture control, and the on and
    // off lists each hold one entry for the one image button.
    platform::ImageList on(kClearWidth, kClearHeight);
    platform::ImageList off(kClearWidth, kClearHeight);
    graphics.LoadImageList(on, kClearWidth, kClearHeight, {"clear"}, kFolder, true, "-on.bmp");
    graphics.LoadImageList(off, kClearWidth, kClearHeight, {"clear"}, kFolder, true, "-off.bmp");
    Control& onPicture = AddControl(ControlKind::Image, "clearOnPicture");
    Control& offPicture = AddControl(ControlKind::Image, "clearOffPicture");
    graphics.SetImageFromList(onPicture, on, 0);
    graphics.SetImageFromList(offPicture, off, 0);
    onPicture.Picture.Transparent = true;
    offPicture.Picture.Transparent = true;
    imageButtonOnImages = {&onPicture};
    imageButtonOffImages = {&offPicture};
}

void ThighscoresForm::onShow()
{
    CenterFormOnScreen(*this);
    SetCutCornerFormRegion(*this);
    Host().GetMainGraphics().PlaceRightTop(*doneImage, *this, 0);
    // The table is read anew at each showing, so results added and resets made since the last
    // showing appear.
    LoadHighScores();
    imageButtonFlags.setAll(0);
    RedrawScreen();
}

void ThighscoresForm::fillRows()
{
    // ShowHint gets the value that marks a row's controls when its score is "0". The message gets
    // the opposite test on the first slot, so it is marked exactly when row one holds a score.
    noHighscoresYetLabel->ShowHint = table.Slot(0).score != "0";
    for (int row = 0; row < Rows; ++row) {
        const HighScoreSlot& slot = table.Slot(row);
        // A free slot shows "empty" and its value texts without values.
        playerNameLabels[row]->SetCaption(slot.used ? slot.name : "empty");
        // For a free slot the captions read "empty", a blank score, "Seats: /" and "Popularity:
        // %".
        scoreLabels[row]->SetCaption(slot.used ? slot.score : "");
        const std::string seats = slot.used ? slot.seats : "";
        const std::string total = slot.used ? slot.totalSeats : "";
        const std::string popularity = slot.used ? slot.popularity : "";
        electoralTextLabels[row]->SetCaption("Seats: " + seats + "/" + total);
        popularityTextLabels[row]->SetCaption("Popularity: " + popularity + "%");

        Control& portrait = *portraitImages[row];
        // The portrait is cleared first. A missing file, a path that is not a regular file or a
        // failed load then leaves it empty rather than showing an earlier picture.
        portrait.Picture.SetSize(0, 0);
        const std::string file = HighScoreTable::PortraitFile(slot);
        if (!file.empty() && std::filesystem::is_regular_file(file)) {
            try {
                portrait.Picture.LoadFromFile(file);
            } catch (const std::exception&) {
                portrait.Picture.SetSize(0, 0);
            }
        }
        // Whether a row is hidden depends on its score text alone, whether the slot is used or
        // not.
        const bool hidden = slot.score == "0";
        for (Control* c : {numberLabels[row], playerNameLabels[row], &portrait, scoreLabels[row], scoreTextLabels[row],
                           electoralTextLabels[row], popularityTextLabels[row]})
            c->ShowHint = hidden;
    }
}

void ThighscoresForm::RedrawScreen()
{
    fillRows();
    PaintScreen();
}

void ThighscoresForm::paintFrame()
{
    platform::Canvas& canvas = backBuffer.canvas();
    Host().GetMainGraphics().DrawScreenFrame(canvas, true, true, *this);
    DrawCutCornerBorder(*this, canvas);
    DrawFormTitleBox(canvas, "High Scores", width());
}

void ThighscoresForm::doneImageClick()
{
    platform::PlaySoundFile("sounds/form_close.wav", platform::SoundAsync, Host().SoundOn());
    setModalResult(1);
}

void ThighscoresForm::clearImageClick()
{
    // When the first slot's score is "0" the table shows no scores, and nothing is asked or
    // written.
    if (table.Slot(0).score == "0")
        return;
    if (!prompts.Ask("Are you sure you want to reset the High Scores?"))
        return;
    // Writing, reading back and redrawing run in this order, so the rows show the file as it was
    // written.
    WriteHistoricalHighScores();
    LoadHighScores();
    RedrawScreen();
}
