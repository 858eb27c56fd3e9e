/*
 * Writes the demo's pictures and click sound to disk, then builds, shows and paints a demo screen
 * made of toolkit controls. WriteDemoArtwork has to run before buildScreen, because buildScreen
 * loads the portrait and the button faces from the same relative paths the writer fills in under
 * the program folder. buildScreen files each control's pointer into the panels, images,
 * iconButtons and labels lists, and paintLists draws those lists in that order. The ok button
 * steps readiness and repaints, and paintContent draws readiness as a rating bar and a progress
 * bar.
 */
#include "screens/DemoScreen.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "platform/drawing/BitmapConvert.h"
#include "platform/drawing/Canvas.h"
#include "platform/DataRoot.h"
#include "platform/TestColors.h"
#include "screens/toolkit/Toolkit.h"
#include "screens/toolkit/ToolkitShapes.h"

using platform::BrushStyle;

namespace {
// Relative folder used twice: prefixed with the program folder when the faces are written, and
// passed to LoadImageList when they are read back.
const char* const ButtonFolder = "graphics/general/english/demo/";
constexpr int PanelBlue = 0x5B0000;

// Written straight to the file: the demo's pictures need no safe replacement nor a wait for the disk.
void savePicture(const platform::Bitmap& picture, const std::string& path)
{
    // Creates the missing folders first, so a fresh, empty program folder can receive the
    // pictures.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    const std::vector<std::uint8_t> bytes = ToUtilBitmap(picture).EncodeBmp();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed flush throws, so a test stops at once instead of going on without the picture.
    if (!out.flush())
        throw std::runtime_error(path + ": cannot write the demo picture");
}

// A button face: a keyed background with a rounded body and its caption; the "on" face is lit.
void writeButton(const std::string& folder, const std::string& name, const std::string& caption, bool on)
{
    // 85 by 23 is the size buildScreen gives both button image lists and every button; the face
    // starts as a solid key colour.
    platform::Bitmap face(85, 23, Key);
    face.Transparent = true;  // hard-edged text: the key colour must stay exact
    platform::Canvas& canvas = face.canvas();
    canvas.pen.color = on ? 0xFFFF80 : 0xFF8000;
    canvas.brush.color = on ? 0xD76B00 : 0x802000;
    // The rounded body covers the whole face, leaving only the corners in the key colour so they
    // show through.
    canvas.RoundRect(0, 0, 85, 23, 10, 10);
    canvas.brush.style = BrushStyle::Clear;
    canvas.font = FontSpec{"Arial", 9, on ? 0x00FFFF : 0xFFFFFF, true, false};
    // Centres the caption on (42, 11), the middle of the 85 by 23 face; a caption 40 pixels wide,
    // for example, starts at x = 22.
    canvas.TextOut(42 - canvas.TextWidth(caption) / 2, 11 - canvas.TextHeight(caption) / 2, caption);
    // The "-on.bmp" and "-off.bmp" suffixes must match those buildScreen passes to LoadImageList.
    savePicture(face, folder + name + (on ? "-on.bmp" : "-off.bmp"));
}

void writeClick(const std::string& path)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::string samples;
    // The sign flips every 8 samples while the amplitude falls by one every 4 samples: i = 0 gives
    // 128 - 100 = 28, i = 8 gives 128 + 98 = 226, and i = 399 gives 127, so every value fits in an
    // unsigned byte.
    for (int i = 0; i < 400; ++i)  // 50 ms of a fading square wave, 8-bit mono at 8000 Hz
        samples += static_cast<char>(128 + ((i / 8) % 2 ? 1 : -1) * (100 - i / 4));
    std::ofstream out(path, std::ios::binary);
    auto le = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    out << "RIFF";
    // The RIFF size counts everything after this field: 4 bytes of "WAVE", 8 of fmt header, 16 of
    // fmt body and 8 of data header, which makes 36, plus the samples.
    le(36 + static_cast<std::uint32_t>(samples.size()), 4);
    out << "WAVEfmt ";
    // Standard PCM fmt chunk: body size 16, format 1 (PCM), 1 channel, 8000 samples a second, 8000
    // bytes a second (rate × 1 channel × 1 byte), block align 1, 8 bits a sample.
    le(16, 4);
    le(1, 2);
    le(1, 2);
    le(8000, 4);
    le(8000, 4);
    le(1, 2);
    le(8, 2);
    out << "data";
    le(static_cast<std::uint32_t>(samples.size()), 4);
    out << samples;
}
}  // namespace

void WriteDemoArtwork(const std::string& programFolder)
{
    const std::string general = programFolder + "/graphics/general/";
    // Bands: a navy weave; inner area: a dark field with a faint grid.
    platform::Bitmap frame(8, 8, 0x6B2000);
    // An 8 by 8 tile with both diagonals in two other shades, so the pattern repeats seamlessly
    // when tiled.
    for (int i = 0; i < 8; ++i) {
        frame.SetPixel(i, i, 0x8B3A10);
        frame.SetPixel(7 - i, i, 0x501800);
    }
    savePicture(frame, general + "frame.bmp");
    platform::Bitmap background(16, 16, 0x300000);
    // Only the top row and the left column are lighter, so the 16 by 16 tile repeated makes a grid
    // line every 16 pixels.
    for (int i = 0; i < 16; ++i) {
        background.SetPixel(i, 0, 0x3C0808);
        background.SetPixel(0, i, 0x3C0808);
    }
    savePicture(background, general + "background.bmp");

    const std::string buttons = programFolder + "/" + ButtonFolder;
    // Writes both faces of each button, four files in all.
    for (bool on : {true, false}) {
        writeButton(buttons, "ok", "Accept", on);
        writeButton(buttons, "close", "Close", on);
    }

    // A candidate's portrait on a key colour.
    platform::Bitmap portrait(40, 40, Key);
    platform::Canvas& canvas = portrait.canvas();
    canvas.pen.color = 0x204080;
    canvas.brush.color = 0x80B0E0;
    canvas.RoundRect(10, 4, 30, 26, 20, 22);
    canvas.brush.color = 0x802020;
    canvas.RoundRect(4, 24, 36, 40, 16, 16);
    savePicture(portrait, programFolder + "/graphics/scenario-specific/default/candidate.bmp");

    // The screen tests expect this file to be played, logged as "play mouse_click.wav", before a
    // button's command.
    writeClick(programFolder + "/sounds/mouse_click.wav");
}

DemoScreen::DemoScreen(DemoHost& host) : PaintedScreen(host, nullptr), demoHost_(host)
{
    // The client area is set to the fixed 480 by 320 declared in the header.
    resize(ClientWidth, ClientHeight);
    Color = DarkNavy;
    setWindowTitle("Quorvane screen demo");
}

void DemoScreen::buildScreen()
{
    MainGraphics& graphics = demoHost_.GetMainGraphics();
    graphics.LoadPatterns();

    Control& panel = AddControl(ControlKind::Shape, "planPanel");
    panel.Left = 40;
    panel.Top = 60;
    panel.Width = 400;
    panel.Height = 160;
    panel.Shape = ShapeKind::RoundRect;
    panel.Brush.color = PanelBlue;
    panel.Pen.color = colors::Blue;
    // Panels are painted first in paintLists, so this panel lies under the portrait and the
    // labels.
    panels.push_back(&panel);

    portrait = &AddControl(ControlKind::Image, "portrait");
    portrait->Left = 64;
    portrait->Top = 80;
    portrait->Width = 40;
    portrait->Height = 40;
    portrait->Picture.LoadFromFile("graphics/scenario-specific/default/candidate.bmp");
    // The key colour around the figure becomes transparent, letting the panel painted before it
    // show through.
    portrait->Picture.Transparent = true;
    portrait->Hint = "Your candidate, rested and ready.";
    images.push_back(portrait);

    const struct {
        const char* caption;
        int left, top;
        int size;
    } texts[] = {
        {"Campaign readiness", 120, 76, 12},
        {"Organisation", 120, 110, 8},
        {"Funds", 120, 130, 8},
        {"Momentum", 120, 150, 8},
        {"Week's plan", 120, 178, 8},
    };
    for (const auto& text : texts) {
        Control& label = AddControl(ControlKind::Label, text.caption);
        label.SetFont(FontSpec{"Arial", text.size, colors::White, false, false});
        label.SetCaption(text.caption);
        label.Left = text.left;
        label.Top = text.top;
        labels.push_back(&label);
    }

    const struct {
        const char* name;
        const char* hint;
        int left;
    } buttons[] = {
        {"ok", "Accept the week's plan.", 110},
        {"close", "Close the demo screen.", 285},
    };
    StringList pictureNames;
    // The array order fixes the indices: iconButtons[0] and picture name 0 are "ok", index 1 is
    // "close", so image list entry i belongs to button i and iconButtonFlags index 0 is the ok
    // button.
    for (const auto& b : buttons) {
        Control& button = AddControl(ControlKind::Button, b.name);
        button.Left = b.left;
        button.Top = 236;
        button.Width = 85;
        button.Height = 23;
        button.Cursor = 2;
        button.Hint = b.hint;
        iconButtons.push_back(&button);
        pictureNames.push_back(b.name);
    }
    okButton = iconButtons[0];
    closeButton = iconButtons[1];
    okButton->OnClick = [this](Control*) {
        // Cycles through 1 to 5: 3 becomes 4 and 5 wraps to 1.
        readiness = readiness % 5 + 1;
        if (OnCommand)
            OnCommand("ok");
        PaintScreen();
    };
    closeButton->OnClick = [this](Control*) {
        if (OnCommand)
            OnCommand("close");
        // The command is reported before the modal result closes the screen.
        setModalResult(1);
    };
    iconButtonOnImages.SetSize(85, 23);
    iconButtonOffImages.SetSize(85, 23);
    graphics.LoadImageList(iconButtonOnImages, 85, 23, pictureNames, ButtonFolder, true, "-on.bmp");
    graphics.LoadImageList(iconButtonOffImages, 85, 23, pictureNames, ButtonFolder, true, "-off.bmp");

    helpLabel = &AddControl(ControlKind::Label, "helpLabel");
    helpLabel->SetFont(FontSpec{"Arial", 8, colors::White, false, false});
    // The hover help text appears in this label; the demo test reads its caption.
    graphics.PlaceLabel(*helpLabel, *this, 0);
    labels.push_back(helpLabel);
}

void DemoScreen::onShow()
{
    CenterFormOnScreen(*this);
    SetCutCornerFormRegion(*this);
    PaintedScreen::onShow();
}

void DemoScreen::paintFrame()
{
    // Each later call draws over the earlier one: first the frame, then the cut-corner border,
    // then the title box.
    demoHost_.GetMainGraphics().DrawScreenFrame(backBuffer.canvas(), true, true, *this);
    DrawCutCornerBorder(*this, backBuffer.canvas());
    DrawFormTitleBox(backBuffer.canvas(), "Campaign Desk", width());
}

// The panel lies under the portrait, so panels come first on this screen.
void DemoScreen::paintLists()
{
    PaintPanels(backBuffer, panels);
    PaintImages(backBuffer, images);
    PaintHoverImageListIcons(backBuffer, iconButtons, iconButtonFlags, iconButtonOnImages, iconButtonOffImages);
    // Labels come last, so text stays on top of the panel, the portrait and the button faces.
    PaintLabels(backBuffer, labels);
}

void DemoScreen::paintContent()
{
    // The first rating bar follows readiness and the second stays at 2; the progress bar is given
    // readiness against a maximum of 5.
    DrawRatingBar(backBuffer, 230, 112, readiness, false);
    DrawRatingBar(backBuffer, 230, 132, 2, true);
    DrawProgressBar(backBuffer.canvas(), 230, 150, 101, 12, readiness, 5, colors::Blue, 0x300000, 0x00C000);
    DrawOutlinedText(backBuffer.canvas(), 0x00FFFF, Navy, "Arial", 10, 230, 176, "Rally in the capital", false);
}
