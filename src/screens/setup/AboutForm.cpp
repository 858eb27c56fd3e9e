/*
 * Builds the about screen in buildScreen, lays it out again in onShow, and paints the frame, the
 * credits and an outlined copy of the web-site address into the back buffer. The constant places
 * give the designed positions. Labels with a left of zero are centred once their captions are set,
 * and the pictures, click areas and picture shapes are placed relative to other controls in
 * onShow. The credit lines push every control below them down by their measured height.
 * onCloseQuery refuses closing until a click on Done sets closingAllowed_, and each showing clears
 * that flag again.
 */
#include "screens/setup/AboutForm.h"

#include "platform/Sound.h"
#include "screens/main/MainGraphics.h"
#include "screens/setup/MakerInfo.h"
#include "screens/toolkit/Toolkit.h"
#include "screens/toolkit/ToolkitShapes.h"
#include "screens/toolkit/ToolkitText.h"
#include "util/Browser.h"

namespace {

const char* const kFolder = "graphics/general/english/about/";

// The designed layout, before the room for the credits is added: title lines, the credits, the two
// pictures, then the links and the copyright line.
struct Place {
    // Only the image helper uses width and height; the label helper takes just left and top.
    int left, top, width, height;
};
constexpr Place kPresentsName{0, 46, 0, 0};
constexpr Place kPresents{0, 62, 0, 0};
constexpr Place kProductName{0, 64, 0, 0};
constexpr Place kCredits{30, 104, 250, 0};
// Both pictures start at this place; onShow moves the logo just below the corporate picture.
constexpr Place kCorporate{95, 112, 120, 80};
constexpr Place kComments{0, 284, 0, 0};
constexpr Place kEmail{0, 300, 0, 0};
constexpr Place kVisit{0, 326, 0, 0};
constexpr Place kUrl{0, 342, 0, 0};
constexpr Place kCopyright{0, 376, 0, 0};

const FontSpec kSmallWhite{"Arial", 8, colors::White, false, false};
const FontSpec kLinkFont{"Arial", 9, colors::White, true, false};

}  // namespace

TaboutForm::TaboutForm(ScreenHost& host, platform::Form* owner, StringList credits)
    : PaintedScreen(host, owner), prompts(ScreenPrompts::MessageBoxesOf(this)), credits_(std::move(credits))
{
    resize(FormWidth, FormHeight);
    Color = colors::Navy;
    SetScreenCursor(1);
}

StringList TaboutForm::DefaultCredits()
{
    return maker::CreditLines();
}

void TaboutForm::buildScreen()
{
    // Adds a named label with the given font at a place's left and top and returns the added
    // control.
    auto label = [this](const std::string& name, const FontSpec& font, const Place& at) {
        Control& l = AddControl(ControlKind::Label, name);
        l.SetFont(font);
        l.Left = at.left;
        l.Top = at.top;
        return &l;
    };
    auto image = [this](const std::string& name, const Place& at) {
        Control& i = AddControl(ControlKind::Image, name);
        i.Left = at.left;
        i.Top = at.top;
        i.Width = at.width;
        i.Height = at.height;
        return &i;
    };
    presentsNameLabel = label("presentsNameLabel", FontSpec{"Arial", 10, 0x00D7FF, true, false}, kPresentsName);
    presentsLabel = label("presentsLabel", kSmallWhite, kPresents);
    productNameLabel = label("productNameLabel", FontSpec{"Arial", 20, colors::White, true, false}, kProductName);
    creditsLabel = label("creditsLabel", FontSpec{"Arial", 8, 0xE0E0E0, false, false}, kCredits);
    creditsLabel->AutoSize = false;
    creditsLabel->Width = kCredits.width;
    commentsLabel = label("commentsLabel", kSmallWhite, kComments);
    emailLabel = label("emailLabel", kLinkFont, kEmail);
    visitLabel = label("visitLabel", kSmallWhite, kVisit);
    urlLabel = label("urlLabel", kLinkFont, kUrl);
    copyrightLabel = label("copyrightLabel", kSmallWhite, kCopyright);

    presentsNameLabel->SetCaption(std::string(maker::MakerName) + " presents");
    presentsLabel->SetCaption("");
    commentsLabel->SetCaption("Any problems, comments, questions, let us know.");
    visitLabel->SetCaption("Visit the web-site:");
    emailLabel->SetCaption(maker::ContactPage);
    urlLabel->SetCaption(maker::WebSitePage);
    for (Control* l : {presentsNameLabel, presentsLabel, commentsLabel, visitLabel})
        CenterControlHorizontally(*l, *this);

    corporateImage = image("corporateImage", kCorporate);
    corporateImage->Picture.LoadFromFile(std::string(kFolder) + "corporate.bmp");
    logoImage = image("logoImage", kCorporate);
    logoImage->Picture.LoadFromFile(std::string(kFolder) + "logo.bmp");
    // These two load no picture and get an all-zero place. onShow copies the contact and web-site
    // labels' bounds onto them, so their hand-cursor click areas lie over the link texts.
    ContactImage = image("ContactImage", {});
    ContactImage->Cursor = 2;
    ContactImage->OnClick = [this](Control*) { ContactImageClick(); };
    urlImage = image("urlImage", {});
    urlImage->Cursor = 2;
    urlImage->OnClick = [this](Control*) { urlImageClick(); };
    doneImage = image("doneImage", {});
    doneImage->Picture.LoadFromFile(std::string(kFolder) + "done.bmp");
    doneImage->Picture.Transparent = true;
    doneImage->Width = doneImage->Picture.Width();
    doneImage->Height = doneImage->Picture.Height();
    doneImage->Cursor = 2;
    doneImage->OnClick = [this](Control*) { doneImageClick(); };

    pictureShape = &AddControl(ControlKind::Shape, "pictureShape");
    corporateShapeOuter = &AddControl(ControlKind::Shape, "corporateShapeOuter");
    for (Control* shape : {pictureShape, corporateShapeOuter}) {
        shape->Brush.style = platform::BrushStyle::Clear;
        shape->Pen.color = 0xC0C0C0;
    }

    // Room for the credits: everything below them moves down, and the screen grows.
    if (!credits_.empty()) {
        // One text height of "A" per credit line, plus 14 pixels. With a 14-pixel font and five
        // lines, extra is 14 × 5 + 14 = 84, so the comments line moves from 284 to 368 and the
        // screen grows from 445 to 529 pixels tall.
        const int extra =
            CurrentTextMeasure().TextHeight("A", creditsLabel->Font()) * static_cast<int>(credits_.size()) + 14;
        // The pictures are in this list because kCorporate's top, 112, lies below the credits'
        // top, 104; the title lines above the credits stay where they are.
        for (Control* c : {commentsLabel, emailLabel, ContactImage, corporateImage, logoImage, visitLabel, urlLabel,
                           urlImage, copyrightLabel})
            c->Top += extra;
        creditsLabel->Height = extra;
        resize(width(), height() + extra);
    }

    images = {doneImage, logoImage, corporateImage, urlImage, ContactImage};
    // Done is the one way out.
    defaultButtons = cancelButtons = {doneImage};
    panels = {pictureShape, corporateShapeOuter};
    labels = {presentsLabel, productNameLabel, commentsLabel, emailLabel, visitLabel,
              urlLabel,      copyrightLabel,   presentsNameLabel};
    // The credits label only frames the credit lines, which are drawn over the lists.
}

void TaboutForm::onShow()
{
    // Labels are centred again here after their final captions are set, since centring uses each
    // label's current width.
    CenterControlHorizontally(*presentsLabel, *this);
    logoImage->Left = corporateImage->Left;
    logoImage->Top = corporateImage->Top + corporateImage->Height + 1;
    // One pixel outside each picture.
    for (auto [shape, picture] : {std::pair{pictureShape, logoImage}, std::pair{corporateShapeOuter, corporateImage}}) {
        shape->Left = picture->Left - 1;
        shape->Top = picture->Top - 1;
        shape->Width = picture->Width + 1;
        shape->Height = picture->Height + 1;
    }
    copyrightLabel->SetCaption(maker::AboutCopyright);
    copyrightLabel->SetFontColor(colors::White);
    productNameLabel->SetCaption(maker::ProgramName);
    productNameLabel->SetFontColor(colors::White);
    emailLabel->SetCaption(maker::ContactPage);
    emailLabel->SetFontColor(colors::White);
    urlLabel->SetFontColor(colors::White);
    for (Control* l : {copyrightLabel, productNameLabel, emailLabel, urlLabel})
        CenterControlHorizontally(*l, *this);
    // This runs after the link labels are centred, so the click areas follow the labels' final
    // positions.
    CopyControlBounds(*emailLabel, *ContactImage);
    CopyControlBounds(*urlLabel, *urlImage);
    // Cleared at each showing, so a screen that was closed once through Done refuses closing again
    // until Done is clicked anew.
    closingAllowed_ = false;
    CenterFormOnScreen(*this);
    SetCutCornerFormRegion(*this);
    // Done is placed before painting because paintFrame uses its left edge to bound the title box.
    Host().GetMainGraphics().PlaceRightTop(*doneImage, *this, 0);
    PaintedScreen::onShow();
}

void TaboutForm::paintFrame()
{
    platform::Canvas& canvas = backBuffer.canvas();
    Host().GetMainGraphics().DrawScreenFrame(canvas, true, true, *this);
    DrawCutCornerBorder(*this, canvas);
    // Centred left of the Done picture, which fills the right of this narrow screen.
    DrawFormTitleBox(canvas, std::string("About ") + maker::ShortName, doneImage->Left);
}

void TaboutForm::paintContent()
{
    platform::Canvas& canvas = backBuffer.canvas();
    const FontSpec& font = creditsLabel->Font();
    // The credit lines are drawn into the box that the credits label spans, whose height
    // buildScreen set to the extra room, with that label's font and colour.
    DrawTextLines(credits_, canvas, creditsLabel->Left, creditsLabel->Top, creditsLabel->Width, creditsLabel->Height,
                  font.name, font.size, font.color, 0);
    // The web-site address once more, in a cyan text box outlined in blue.
    DrawOutlinedText(canvas, 0xFFFF00, 0xFF0000, urlLabel->Font().name, urlLabel->Font().size, urlLabel->Left,
                     urlLabel->Top, urlLabel->Caption(), false);
}

void TaboutForm::doneImageClick()
{
    platform::PlaySoundFile("sounds/form_close.wav", platform::SoundAsync, Host().SoundOn());
    // Set before the modal result, since onCloseQuery answers with this flag and refuses while it
    // is false.
    closingAllowed_ = true;
    setModalResult(1);
}

void TaboutForm::ContactImageClick()
{
    // The browser opens only when the user agrees to the question; declining leaves the screen as
    // it is.
    if (prompts.Ask("You will now go to the Veltrane contact web-page through your default web-browser."))
        OpenUrlInBrowser(maker::PageAddress(maker::ContactPage));
}

void TaboutForm::urlImageClick()
{
    // This follows the same question-then-open steps as the contact link, using the web-site
    // page's address.
    if (prompts.Ask("You will now go to the Veltrane web-site through your default web-browser."))
        OpenUrlInBrowser(maker::PageAddress(maker::WebSitePage));
}
