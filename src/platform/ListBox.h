#pragma once
// A list box for the few screens that use real controls: string items, a selected index (-1 for
// none), a fixed item height, its own colours and font, a double-click hook anywhere in the list,
// and keys that reach the owning form first (the form previews its children's keys).

#include <QListWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/drawing/Colors.h"
#include "platform/drawing/Fonts.h"

namespace platform {

class ListBox : public QListWidget {
public:
    explicit ListBox(QWidget* parent = nullptr);

    void ClearItems();
    void AddItem(const std::string& text);
    int ItemCount() const { return count(); }
    std::string Item(int index) const;
    std::vector<std::string> Items() const;

    // -1 when nothing is selected.
    int SelectedIndex() const;
    void SetSelectedIndex(int index);

    int ItemHeight() const { return itemHeight_; }
    void SetItemHeight(int height);
    void SetColors(TColor background, TColor text);
    void SetItemFont(const FontSpec& font);
    void SetCursorNumber(int number);

    std::function<void()> OnDoubleClick;
    // Offered every key before the list's own handling; true consumes it. The form passes its
    // key hook here, so its keys work in the list whatever the key preview saw.
    std::function<bool(QKeyEvent&)> OnKeyPress;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int itemHeight_ = 13;
};

}  // namespace platform
