/*
 * Wraps QListWidget for the screens. Items are plain strings, and each gets the stored item height
 * as its size hint. Selection is a single row, reported as -1 when there is none. Key presses pass
 * through the OnKeyPress hook before the list's own handling.
 */
#include "platform/ListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPalette>

#include "platform/Cursors.h"

namespace platform {

ListBox::ListBox(QWidget* parent) : QListWidget(parent)
{
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void ListBox::ClearItems()
{
    clear();
}

void ListBox::AddItem(const std::string& text)
{
    auto* item = new QListWidgetItem(QString::fromStdString(text), this);
    // Only the height of the hint is set here; SetItemHeight later rewrites it for items already
    // added.
    item->setSizeHint(QSize(0, itemHeight_));
}

std::string ListBox::Item(int index) const
{
    const QListWidgetItem* found = item(index);
    return found ? found->text().toStdString() : std::string();
}

std::vector<std::string> ListBox::Items() const
{
    std::vector<std::string> texts;
    for (int i = 0; i < count(); ++i)
        texts.push_back(item(i)->text().toStdString());
    return texts;
}

int ListBox::SelectedIndex() const
{
    const int row = currentRow();
    // A current row alone is not enough, since it can exist without being selected (after
    // clearSelection, for one), so both are checked.
    return row >= 0 && row < count() && item(row)->isSelected() ? row : -1;
}

void ListBox::SetSelectedIndex(int index)
{
    // Any index out of range, -1 among them, clears both the selection and the current row, so
    // SelectedIndex then returns -1.
    if (index < 0 || index >= count()) {
        clearSelection();
        setCurrentRow(-1);
        return;
    }
    setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
}

void ListBox::SetItemHeight(int height)
{
    itemHeight_ = height;
    for (int i = 0; i < count(); ++i)
        item(i)->setSizeHint(QSize(0, height));
}

void ListBox::SetColors(TColor background, TColor text)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Base, ToQColor(background));
    colours.setColor(QPalette::Window, ToQColor(background));
    colours.setColor(QPalette::Text, ToQColor(text));
    setPalette(colours);
    // Without auto fill the widget would not paint its Window colour behind itself.
    setAutoFillBackground(true);
}

void ListBox::SetItemFont(const FontSpec& font)
{
    setFont(MakeQFont(font));
}

void ListBox::SetCursorNumber(int number)
{
    viewport()->setCursor(CursorForNumber(number));
}

// A double click anywhere in the list counts, also below the last item.
void ListBox::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidget::mouseDoubleClickEvent(event);
    if (OnDoubleClick && event->button() == Qt::LeftButton)
        OnDoubleClick();
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    // A hook that returns true consumes the key, so the list never moves its selection or scrolls
    // for it.
    if (OnKeyPress && OnKeyPress(*event))
        return;
    QListWidget::keyPressEvent(event);
}

}  // namespace platform
