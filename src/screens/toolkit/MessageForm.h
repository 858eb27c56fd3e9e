#pragma once
// The game's own message window: a text with an OK button, or a question with Yes and No, on a
// small painted screen. Long texts page with two arrows; the window never grows.
// Results: 1 OK, 6 Yes, 7 No; a close by the window system gives 2.

#include <optional>
#include <string>

#include "screens/toolkit/PaintedScreen.h"
#include "util/TextLines.h"

class TmessageForm : public PaintedScreen {
public:
    static constexpr int FormWidth = 330;
    static constexpr int FormHeight = 162;

    TmessageForm(ScreenHost& host, platform::Form* owner);

    // Shows OK alone, or Yes and No; wraps the text into the text box and returns to page 0.
    void SetMessage(const std::string& text, bool okOnly);
    // Repaints the back buffer and the window at once.
    void PaintMessage() { PaintScreen(); }
    // Shows the box without waiting and without its OK button (the wait message); painted at once.
    void ShowWithoutWaiting();

    const StringList& Lines() const { return lines_; }
    int PageCount() const { return pageCount_; }
    int CurrentPage() const { return currentPage_; }

    Control* messageTitleShape = nullptr;
    Control* messageTitleLabel = nullptr;
    Control* footerShape = nullptr;
    Control* messageLabel = nullptr;
    Control* yesButton = nullptr;
    Control* okButton = nullptr;
    Control* noButton = nullptr;
    Control* upButton = nullptr;
    Control* downButton = nullptr;

protected:
    void buildScreen() override;
    void onShow() override;
    void paintFrame() override;
    void paintLists() override;
    void paintContent() override;
    bool onKeyPress(QKeyEvent& event) override;

private:
    Control& addButton(const std::string& name, int left, int top, int width, int height);

    StringList lines_;
    int pageCount_ = 0;
    int currentPage_ = 0;
};

// Where a box goes: by default centred on the desktop; a top, and a horizontal centre, replace
// the centred values.
struct MessageBoxPosition {
    std::optional<int> top;
    std::optional<int> centreX;
};

// The box's sound and hover-help options and the drag come from the owner when it is a painted
// screen, else from the host set here (with none: no sound, no hover help).
void SetMessageBoxHost(ScreenHost* host);

// A modal box with OK alone; any answer closes it.
void ShowMessageBox(const std::string& text, platform::Form* owner, MessageBoxPosition position = {});
// A modal Yes/No box: true only for Yes (6).
bool AskYesNo(const std::string& text, platform::Form* owner, MessageBoxPosition position = {});
