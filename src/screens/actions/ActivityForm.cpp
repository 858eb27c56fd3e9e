// The activity palette's window: its frames and buttons, its layout for the size the main screen
// gives it, the template buttons and their grid, its painting and the minimise button.

#include "screens/actions/ActivityForm.h"

#include <QPainter>
#include <QResizeEvent>
#include <algorithm>
#include <filesystem>
#include <iterator>

#include "data/campaign/Activity.h"
#include "platform/drawing/BitmapConvert.h"
#include "platform/DataRoot.h"
#include "screens/toolkit/ImageButton.h"
#include "screens/toolkit/Toolkit.h"
#include "screens/toolkit/ToolkitShapes.h"

namespace {

// Both fonts use the palette's text colour: 12 points for the title and the minimise caption, 8
// for the details.
const FontSpec kTitleFont{"Arial", 12, ActivityPalette::TextColor, false, false};
const FontSpec kDetailFont{"Arial", 8, ActivityPalette::TextColor, false, false};

void setBounds(Control& control, int left, int top, int width, int height)
{
    control.Left = left;
    control.Top = top;
    control.Width = width;
    control.Height = height;
}

}  // namespace

// The window starts black at 315 by 617, the size the design coordinates assume. FormResize later
// fits everything to the size the main screen gives.
ActivityPalette::ActivityPalette(platform::Form* owner) : platform::Form(owner, true)
{
    Color = 0x000000;
    resize(315, 617);
    FormCreate();
}

ActivityPalette::~ActivityPalette() = default;

void ActivityPalette::FormCreate()
{
    // The frames are outline only, a blue pen with a clear brush, so the background shows inside
    // them.
    for (Control* shape : {&headingShape, &availableActivitiesShape, &selectedActivitiesShape, &activityInfoShape}) {
        shape->Shape = ShapeKind::Rectangle;
        shape->Pen.color = Blue;
        shape->Brush.style = platform::BrushStyle::Clear;
    }
    // Each frame starts one pixel before the previous one ends, so neighbours share a border line:
    // 40 = 0 + 41 - 1 and 184 = 40 + 145 - 1.
    setBounds(headingShape, 0, 0, 315, 41);
    setBounds(availableActivitiesShape, 0, 40, 315, 145);
    setBounds(selectedActivitiesShape, 0, 184, 315, 185);
    setBounds(activityInfoShape, 0, 368, 315, 185);
    messageTitleLabel.SetFont(kTitleFont);
    messageTitleLabel.Left = 126;
    messageTitleLabel.Top = 12;
    for (Control* label : detailLabels()) {
        label->SetFont(kDetailFont);
        label->Left = 23;
    }
    PlaceDetailLabels();

    // A missing icon file leaves its bitmap empty and is not treated as an error.
    for (int i = 0; i < 2; ++i) {
        const std::string file = std::string(IconFolder) + (i == 0 ? "edit.bmp" : "delete.bmp");
        if (std::filesystem::exists(platform::ResolveDataPath(file)))
            buttonIcons[i].LoadFromFile(file);
    }
    auto makeButton = [this](const QRect& bounds) {
        auto* button = new TImageButton(this);
        button->SetHover(true);
        button->SetHoverColor(Blue);
        button->SetBackColor(0x000000);
        button->setGeometry(bounds);
        return button;
    };
    // Both the edit and the delete button take their icon width from delButton, which is 32
    // pixels.
    editImageButton = makeButton(editButton);
    editImageButton->SetIconWidth(delButton.width());
    editImageButton->SetButtonIcon(buttonIcons[0]);
    editImageButton->OnClick = [this] { EditSelectedActivity(); };
    editImageButton->hide();
    deleteImageButton = makeButton(delButton);
    deleteImageButton->SetIconWidth(delButton.width());
    deleteImageButton->SetButtonIcon(buttonIcons[1]);
    deleteImageButton->OnClick = [this] { DeleteSelectedSlot(); };
    deleteImageButton->hide();
    minimizeImageButton = makeButton(MinimizeButton);
    minimizeImageButton->Font = kTitleFont;
    minimizeImageButton->SetCaption("__");
    minimizeImageButton->OnClick = [this] { MinimizeButtonClick(); };
    minimizeImageButton->show();
    selectedSlot = -1;
}

std::vector<Control*> ActivityPalette::focusLabels()
{
    return {&ActivityFocus1, &ActivityFocus2, &ActivityFocus3};
}

std::vector<Control*> ActivityPalette::detailLabels()
{
    return {&ActivityName,  &ActivityFocus1,    &ActivityFocus2, &ActivityFocus3, &CommandPoints,
            &EnergyPoints,  &ActivityCostLabel, &ChanceOfNews,   &Location};
}

// A null template is ignored. templates and templateButtons grow together, so index i matches in
// both. The button stays where it was created until ArrangeTemplateButtons places it.
void ActivityPalette::AddActivityButton(TActivity* activityTemplate)
{
    if (!activityTemplate)
        return;
    templates.push_back(activityTemplate);
    auto* button = new TImageButton(this);
    templateButtons.push_back(button);
    button->OnClick = [this, button] { TemplateButtonClick(button); };
    button->SetBackColor(Navy);
    button->SetHoverColor(Blue);
    button->SetHover(true);
    platform::Bitmap icon;
    platform::FromUtilBitmap(icon, activityTemplate->icon);
    button->SetButtonIcon(icon);
    button->SetIconWidth(TemplateSize);
    // Reached by a click, never by the tab key.
    button->setFocusPolicy(Qt::ClickFocus);
    button->resize(TemplateSize, TemplateSize);
    button->show();
}

void ActivityPalette::resizeEvent(QResizeEvent* event)
{
    platform::Form::resizeEvent(event);
    FormResize();
}

// With 259 by 358, third = (358 - 41) / 3 = 105, so the frames are 65, 105 and 145 high at tops
// 41, 105 and 209. Edit lands at 190, 321 and delete at 224, and the minimise button keeps its
// top.
void ActivityPalette::FormResize()
{
    const int w = width() - 1;
    const int h = height();
    setBounds(headingShape, 1, 1, w, headingShape.Height);
    messageTitleLabel.Left = 1;
    messageTitleLabel.Top = 1;
    int y = 1 + headingShape.Height - 1;
    const int third = (h - headingShape.Height) / 3;
    setBounds(availableActivitiesShape, 1, y, w, third - 40);
    y += availableActivitiesShape.Height - 1;
    setBounds(selectedActivitiesShape, 1, y, w, third);
    y += selectedActivitiesShape.Height - 1;
    setBounds(activityInfoShape, 1, y, w, third + 40);
    PlaceDetailLabels();
    editButton.moveTop(h - editButton.height() - 5);
    delButton.moveTop(editButton.top());
    editButton.moveLeft(width() - editButton.width() - delButton.width() - 5);
    delButton.moveLeft(editButton.left() + editButton.width() + 2);
    MinimizeButton.moveLeft(delButton.left());
    // The image buttons exist only after FormCreate, so a resize before that moves only the
    // rectangles.
    if (editImageButton) {
        editImageButton->setGeometry(editButton);
        deleteImageButton->setGeometry(delButton);
        minimizeImageButton->setGeometry(MinimizeButton);
    }
}

void ActivityPalette::PlaceDetailLabels()
{
    // The designed gaps between the lines: the figures stand apart from the name and its focus
    // lines, the cost and the place apart again.
    static constexpr int kGaps[] = {16, 16, 16, 26, 13, 13, 20, 16};
    static constexpr int kMargin = 4;
    const std::vector<Control*> details = detailLabels();
    const int lineHeight = details.front()->Height;
    // A frame too short for the designed spacing takes the room from what each gap has beyond a
    // line's height, so the last line still ends inside and no two lines overlap.
    int designed = 0;
    int least = 0;
    for (int gap : kGaps) {
        designed += gap;
        least += std::min(gap, lineHeight);
    }
    const int room = std::max(least, activityInfoShape.Height - 2 * kMargin - lineHeight);
    int top = activityInfoShape.Top + kMargin;
    for (size_t i = 0; i < details.size(); ++i) {
        details[i]->Top = top;
        if (i < std::size(kGaps)) {
            const int floor = std::min(kGaps[i], lineHeight);
            // Each gap keeps its floor plus the same share of its surplus, here 13/26: 16 becomes
            // 15, 26 becomes 20 and 20 becomes 17, summing to 123. Division only happens when room
            // < designed, which forces designed > least. The last line gets no gap.
            top += room >= designed ? kGaps[i] : floor + (kGaps[i] - floor) * (room - least) / (designed - least);
        }
    }
}

ActivityPalette::TemplateGrid ActivityPalette::GridFor(int frameWidth, int templateCount)
{
    // A 258-wide frame gives gap 0 at 8 columns and 4 at 7, so it settles on 6 columns with gap
    // (258 - 192) / 7 = 9. Four templates then take 4 columns with gap 26. A frame under 32 pixels
    // keeps one column with a negative gap.
    auto gapFor = [frameWidth](int columns) { return (frameWidth - columns * TemplateSize) / (columns + 1); };
    TemplateGrid grid;
    grid.columns = std::max(1, frameWidth / TemplateSize);
    grid.gap = gapFor(grid.columns);
    // A frame too narrow for the gaps keeps one column rather than none.
    while (grid.gap < MinimumGap && grid.columns > 1) {
        --grid.columns;
        grid.gap = gapFor(grid.columns);
    }
    if (templateCount > 0 && templateCount < grid.columns) {
        grid.columns = templateCount;
        grid.gap = gapFor(grid.columns);
    }
    return grid;
}

void ActivityPalette::ArrangeTemplateButtons()
{
    const int left = availableActivitiesShape.Left;
    const int top = availableActivitiesShape.Top;
    const int count = static_cast<int>(templateButtons.size());
    TemplateGrid grid = GridFor(availableActivitiesShape.Width, count);
    // A frame too short for the rows the grid needs takes more columns, down to touching
    // buttons, so that no row runs under the schedule's slots below it.
    const int rowsThatFit = std::max(1, (availableActivitiesShape.Height - 10 - TemplateSize) / TemplateRowPitch + 1);
    const int widest = std::max(1, availableActivitiesShape.Width / TemplateSize);
    if (count > grid.columns * rowsThatFit && grid.columns < widest) {
        grid.columns = std::min(widest, (count + rowsThatFit - 1) / rowsThatFit);
        grid.gap = std::max(0, (availableActivitiesShape.Width - grid.columns * TemplateSize) / (grid.columns + 1));
    }
    int column = 0;
    int row = 0;
    for (TImageButton* button : templateButtons) {
        // Buttons fill each row left to right, one gap plus 32 pixels apart. Rows are 42 apart,
        // below a 10-pixel inset.
        button->setGeometry(left + (grid.gap + TemplateSize) * column + grid.gap, top + TemplateRowPitch * row + 10,
                            TemplateSize, TemplateSize);
        if (++column == grid.columns) {
            column = 0;
            ++row;
        }
    }
}

void ActivityPalette::ShowPalette()
{
    show();
    raise();
    // A hidden widget gets its resize event only once on screen: lay out for the size given now.
    FormResize();
    FormShow();
}

void ActivityPalette::FormShow()
{
    // The buttons are placed first, then the slots are refreshed, then the details pane, which
    // also repaints the palette and refreshes the main screen.
    ArrangeTemplateButtons();
    RefreshSlots();
    ShowActivityInfo();
}

void ActivityPalette::PaintPalette()
{
    // The buffer is rebuilt from nothing: fill colour, background when it has pixels, frames, then
    // texts. update() then asks for a repaint from it.
    backBuffer.SetSize(width(), height());
    backBuffer.Image().fill(ToQRgb(Color));
    if (background.Width() > 0 && background.Height() > 0)
        backBuffer.canvas().Draw(0, 0, background);
    PaintPanels(backBuffer, {&headingShape, &availableActivitiesShape, &selectedActivitiesShape, &activityInfoShape});
    ControlList labels{&messageTitleLabel};
    for (Control* label : detailLabels())
        labels.push_back(label);
    // Texts whose places lie outside the window are cut off by its edge.
    PaintLabels(backBuffer, labels);
    update();
}

void ActivityPalette::onPaint(QPainter& painter)
{
    // The buffer is rebuilt here only after a size change. Any other change shows only once
    // PaintPalette has run.
    if (backBuffer.Width() != width() || backBuffer.Height() != height())
        PaintPalette();
    painter.drawImage(0, 0, backBuffer.Image());
}

void ActivityPalette::MinimizeButtonClick()
{
    close();
}

void ActivityPalette::refreshMain()
{
    PaintPalette();
    if (refreshMainScreen)
        refreshMainScreen();
}
