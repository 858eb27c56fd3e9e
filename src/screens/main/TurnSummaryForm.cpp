/*
 * Builds the turn summary window and refills it from the main screen's game each time it is shown.
 * The constructor creates every control and then calls FormCreate, which sizes the captions and
 * collects the four where-labels. Each show clears the close flag, centres and shapes the window,
 * places the close picture, runs Fill and starts the bring-to-front timer. Space, Return, Escape
 * and the close picture all set modal result 1 with closingByResult_ raised, so onCloseQuery sets
 * a result only for a close that none of them started. The frame is painted into a bitmap on each
 * paint, and mouse drags are passed to the main screen's drag helper.
 */
#include "screens/main/TurnSummaryForm.h"

#include <QKeyEvent>
#include <QPainter>
#include <algorithm>

#include "data/Player.h"
#include "game/GameXml.h"
#include "platform/drawing/Bitmap.h"
#include "platform/drawing/Canvas.h"
#include "platform/drawing/Fonts.h"
#include "platform/ListBox.h"
#include "platform/PictureControl.h"
#include "platform/PushButton.h"
#include "platform/Sound.h"
#include "screens/main/MainForm.h"
#include "screens/main/MainGraphics.h"
#include "screens/toolkit/ToolkitShapes.h"
#include "screens/toolkit/ToolkitText.h"
#include "util/Dates.h"

namespace {

constexpr TColor Blue = 0xFF0000;
constexpr TColor ListColour = 0x550000;
// onPaint draws the title band from y 1 to 35, and onMouseDown uses the same bound for its close
// zone.
constexpr int TitleBandHeight = 34;
// The close picture sits in the title band's right end; a press there is no drag.
constexpr int CloseZone = 44;
// The list box's place.
constexpr int ListLeft = 40, ListTop = 74, ListWidth = 692, ListHeight = 278;

const FontSpec Arial8{"Arial", 8, 0xFFFFFF, false, false};
const FontSpec Arial12{"Arial", 12, 0xFFFFFF, false, false};

// White text on a transparent background, so the navy painted in onPaint shows through; the form
// is the Qt parent, which owns the label and deletes it.
QLabel* makeLabel(QWidget* parent, const FontSpec& font, int left, int top)
{
    auto* label = new QLabel(parent);
    label->setFont(MakeQFont(font));
    label->setStyleSheet("color: white; background: transparent;");
    label->move(left, top);
    return label;
}

// The close picture: a white X on the title band's navy.
void drawClosePicture(platform::Bitmap& picture)
{
    // The picture matches doneImage's 24 by 24; the two strokes of the X run from 5 to 19 on each
    // axis with a 3-pixel pen.
    picture.SetSize(24, 24);
    picture.canvas().brush.color = TturnSummaryForm::Navy;
    picture.canvas().FillRect(0, 0, 24, 24);
    platform::Canvas& canvas = picture.canvas();
    canvas.pen.color = 0xFFFFFF;
    canvas.pen.width = 3;
    canvas.MoveTo(5, 5);
    canvas.LineTo(19, 19);
    canvas.MoveTo(19, 5);
    canvas.LineTo(5, 19);
}

}  // namespace

// All controls must exist before FormCreate, which sets their captions and fills whereLabels.
TturnSummaryForm::TturnSummaryForm(TmainForm& owner) : platform::Form(&owner), main_(owner)
{
    Color = Navy;
    resize(DesignWidth, DesignHeight);
    SetScreenCursor(1);
    setFont(MakeQFont(FontSpec{}));

    // The 100-pixel width is replaced in FormCreate, where adjustSize sizes the label to its text.
    messageTitleLabel = makeLabel(this, Arial12, 0, 8);
    messageTitleLabel->resize(100, 18);
    dateLabel = makeLabel(this, Arial8, 43, 44);
    // Two columns at x 84 and 356 and two rows at y 68 and 84; the rows lie over the list's top at
    // 74, which Fill allows for.
    wherePlayer1Label = makeLabel(this, Arial8, 84, 68);
    wherePlayer2Label = makeLabel(this, Arial8, 356, 68);
    wherePlayer3Label = makeLabel(this, Arial8, 84, 84);
    wherePlayer4Label = makeLabel(this, Arial8, 356, 84);
    helpLabel = makeLabel(this, Arial8, 42, 368);

    turnSummaryListBox = new platform::ListBox(this);
    turnSummaryListBox->setGeometry(ListLeft, ListTop, ListWidth, ListHeight);
    turnSummaryListBox->setFrameShape(QFrame::NoFrame);
    turnSummaryListBox->SetColors(ListColour, 0xFFFFFF);
    turnSummaryListBox->SetItemFont(FontSpec{"MS Sans Serif", 8, 0xFFFFFF, false, false});
    turnSummaryListBox->SetItemHeight(13);
    turnSummaryListBox->SetCursorNumber(1);
    turnSummaryListBox->setSelectionMode(QAbstractItemView::SingleSelection);

    doneImage = new platform::PictureControl(this);
    doneImage->resize(24, 24);
    platform::Bitmap picture;
    drawClosePicture(picture);
    doneImage->SetPicture(picture);
    doneImage->SetCursorNumber(2);
    doneImage->OnClick = [this] { doneImageClick(); };

    // With no width the button shows nothing; FormShow gives it the keyboard focus.
    Button1 = new platform::PushButton(this);
    Button1->setGeometry(96, 64, 0, 25);

    // Stays off until FormShow; once running, it raises the window over its siblings every 1000
    // ms.
    bringToFrontTimer.SetEnabled(false);
    bringToFrontTimer.SetInterval(1000);
    bringToFrontTimer.OnTimer = [this] { bringToFrontTimerTimer(); };

    FormCreate();
}

void TturnSummaryForm::FormCreate()
{
    messageTitleLabel->setText("Turn Summary");
    // The designed width cuts the caption in Arial 12; the label takes its text's width.
    messageTitleLabel->adjustSize();
    helpLabel->setText("Press the space bar or click the X button to continue.");
    helpLabel->adjustSize();
    // Centred across the form: with a width of 772 and a caption 110 wide, x = (772 - 110) / 2 =
    // 331.
    messageTitleLabel->move((width() - messageTitleLabel->width()) / 2, messageTitleLabel->y());
    whereLabels = {wherePlayer1Label, wherePlayer2Label, wherePlayer3Label, wherePlayer4Label};
    // The where-lines sit over the list's top edge; they stay in front of it (Fill starts the
    // list's rows under them).
    for (QLabel* label : whereLabels)
        label->raise();
}

void TturnSummaryForm::onShow()
{
    FormShow();
}

void TturnSummaryForm::FormShow()
{
    // Cleared on every show, so a window that is shown again can once more be ended by
    // onCloseQuery's own path.
    closingByResult_ = false;
    CenterFormOnScreen(*this);
    SetCutCornerFormRegion(*this);
    // The picture's right edge sits 20 pixels in from the right, inside the title band: with a
    // client width of 772 it lands at x = 772 - 20 - 24 = 728.
    doneImage->move(ClientWidth() - 20 - doneImage->width(), 6);
    Fill();
    Button1->setFocus();
    bringToFrontTimer.SetEnabled(true);
}

void TturnSummaryForm::Fill()
{
    // Without a game or a current player Fill returns early, and the labels and the list keep
    // whatever they last held.
    const TGameXml* game = main_.game.get();
    const TPlayer* player = game ? game->getCurrentPlayer() : nullptr;
    if (!game || !player)
        return;
    dateLabel->setText(QString::fromStdString(FormatCampaignDate(DayOfWeek(game->getCurrentDate()), game->getCurrentDate())));
    dateLabel->adjustSize();
    // The right margin mirrors the left one: 772 - 356 - 84 = 332 pixels for each line before it
    // is cut with "..".
    const int limit = width() - wherePlayer2Label->x() - wherePlayer1Label->x();
    for (int k = 0; k < 4; ++k) {
        QLabel* label = whereLabels[static_cast<size_t>(k)];
        // Positions past the game's player count get empty text, which the top computation below
        // skips.
        const std::string text = game->getPlayerCount() > k
                                     ? FitTextToWidth(player->summaryTexts[static_cast<size_t>(k)], "..", limit,
                                                      Arial8.name, Arial8.size)
                                     : "";
        label->setText(QString::fromStdString(text));
        label->adjustSize();
    }
    // The where-lines lie over the top of the list's place: its first rows begin under the lowest
    // line shown, so neither prints over the other; without where-lines the list has its whole place.
    int top = ListTop;
    for (const QLabel* label : whereLabels)
        if (!label->text().isEmpty())
            top = std::max(top, label->y() + label->height() + 2);
    // For example, if the lowest line shown is at y 84 and 14 pixels high, top = 84 + 14 + 2 = 100
    // and the list is 74 + 278 - 100 = 252 high.
    turnSummaryListBox->setGeometry(ListLeft, top, ListWidth, ListTop + ListHeight - top);
    WrapParagraphs(*turnSummaryListBox, player->turnMessages, 1);
}

void TturnSummaryForm::doneImageClick()
{
    platform::PlaySoundFile("sounds/form_close.wav", platform::SoundAsync, main_.SoundOn());
    // Raised before the result, so onCloseQuery does not set the result a second time if the close
    // reaches it.
    closingByResult_ = true;
    setModalResult(1);
}

void TturnSummaryForm::bringToFrontTimerTimer()
{
    raise();
}

void TturnSummaryForm::onPaint(QPainter& painter)
{
    // The whole frame is redrawn into a form-sized bitmap and copied to the window in one
    // drawImage.
    platform::Bitmap frame(width(), height(), Navy);
    platform::Canvas& canvas = frame.canvas();
    canvas.pen.color = Blue;
    canvas.brush.color = Navy;
    // The title band and the foot band are outlined in blue; the list's backing rectangle reaches
    // 8 pixels left of and above the list's place (32 against 40, 66 against 74).
    canvas.Rectangle(0, 1, 772, 1 + TitleBandHeight);
    canvas.Rectangle(0, 363, 772, 388);
    canvas.brush.color = ListColour;
    canvas.Rectangle(32, 66, 32 + 708, 66 + 291);
    DrawCutCornerBorder(*this, canvas);
    painter.drawImage(0, 0, frame.Image());
}

void TturnSummaryForm::onMouseDown(platform::MouseButton button, int x, int y)
{
    if (button != platform::MouseButton::Left)
        return;
    // A press in the title band's right 44 pixels, e.g. x of 728 or more when the form is 772
    // wide, starts no drag, so the close picture gets its click.
    if (y < 1 + TitleBandHeight && x >= width() - CloseZone)
        return;
    // Move and release events always go to the same drag helper, whether or not this press started
    // a drag.
    main_.Drag().BeginFormDrag(x, y, MainGraphics::TitleBandHeight, *this);
}

void TturnSummaryForm::onMouseMove(int x, int y)
{
    main_.Drag().MoveFormDragOutline(x, y, *this);
}

void TturnSummaryForm::onMouseUp(platform::MouseButton, int x, int y)
{
    main_.Drag().EndFormDrag(x, y, *this);
}

bool TturnSummaryForm::onKeyPress(QKeyEvent& event)
{
    if (event.key() == Qt::Key_Space)
        closeByKey();
    // No other key does anything.
    return true;
}

// The window's one way out: Return and Escape close it as space does.
bool TturnSummaryForm::onDefaultKey()
{
    closeByKey();
    return true;
}

bool TturnSummaryForm::onCancelKey()
{
    closeByKey();
    return true;
}

void TturnSummaryForm::closeByKey()
{
    closingByResult_ = true;
    setModalResult(1);
}

bool TturnSummaryForm::onCloseQuery()
{
    // A close from the window system ends it as the close picture does, without the sound.
    if (!closingByResult_) {
        // The close is always allowed; only the result is set here, and only when nothing has set
        // it yet.
        closingByResult_ = true;
        setModalResult(1);
    }
    return true;
}
