#pragma once
// The modal list picker: a prompt, a list of the caller's strings and OK (and optionally Cancel)
// on a small framed window of real controls. Results: 1 OK, 2 Cancel; after 1 the caller reads
// SelectedIndex (-1 when the list was empty) and maps it back to its own list, which the picker
// never changes.

#include <string>

#include "platform/drawing/Bitmap.h"
#include "platform/Form.h"
#include "platform/drawing/ImageList.h"
#include "util/TextLines.h"

class QLabel;
class ScreenHost;
namespace platform {
class ListBox;
class PictureControl;
}  // namespace platform

class TloadForm : public platform::Form {
public:
    static constexpr int FormWidth = 412;
    static constexpr int FormHeight = 338;

    TloadForm(ScreenHost& host, platform::Form* owner);
    ~TloadForm() override;

    // Keeps the title, the prompt and the caller's items (read again at every show); without
    // cancel, Cancel is hidden, OK centred and a close request refused.
    void SetUp(const std::string& title, const std::string& prompt, const StringList* items, bool allowCancel);
    int SelectedIndex() const;

    // Widens the window, the panel behind the list and the list together, for longer lines: the
    // list and its highlight then still end inside the panel's frame, and OK and Cancel move by
    // half the widening, so they stay about the middle.
    void Widen(int pixels);

    const std::string& Title() const { return title_; }
    const platform::Bitmap& BackBuffer() const { return backBuffer_; }

    platform::ListBox* listBox = nullptr;
    QLabel* blurbLabel = nullptr;
    platform::PictureControl* okOnImage = nullptr;
    platform::PictureControl* cancelOnImage = nullptr;

    // Shape1, the panel behind the list, painted on the form.
    static constexpr int ShapeLeft = 41, ShapeTop = 73, ShapeHeight = 184;

protected:
    void onCreate() override;
    void onShow() override;
    void onPaint(QPainter& painter) override;
    void onMouseDown(platform::MouseButton button, int x, int y) override;
    void onMouseMove(int x, int y) override;
    void onMouseUp(platform::MouseButton button, int x, int y) override;
    bool onKeyPress(QKeyEvent& event) override;
    bool onDefaultKey() override;
    bool onCancelKey() override;
    bool onCloseQuery() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void paintForm();
    void clickOk();
    void clickCancel();

    ScreenHost& host_;
    std::string title_;
    std::string prompt_;
    const StringList* items_ = nullptr;
    bool allowCancel_ = true;
    int shapeWidth_ = 330;  // Shape1's, grown with the window
    platform::ImageList pictures_;
    platform::Bitmap backBuffer_;
};
