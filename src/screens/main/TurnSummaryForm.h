#pragma once
// The turn summary: the window that opens each human turn with the date, where the first four
// player positions stand, and the turn's messages. Real controls drawn by the platform; the cut
// corners, the border and the drag come from the toolkit. Space, Return, Escape or the close
// picture end it with result 1; it is kept in front while it is open.

#include <QLabel>
#include <array>

#include "platform/Form.h"
#include "platform/Timer.h"

class TmainForm;
namespace platform {
class ListBox;
class PictureControl;
class PushButton;
}  // namespace platform

class TturnSummaryForm : public platform::Form {
public:
    static constexpr int DesignWidth = 772;
    static constexpr int DesignHeight = 389;
    static constexpr TColor Navy = 0x800000;

    explicit TturnSummaryForm(TmainForm& owner);

    void FormCreate();
    void FormShow();
    // Fills the date, the where-lines and the message list from the owner's game.
    void Fill();
    void doneImageClick();
    void bringToFrontTimerTimer();

    QLabel* messageTitleLabel = nullptr;
    QLabel* dateLabel = nullptr;
    QLabel* wherePlayer1Label = nullptr;
    QLabel* wherePlayer2Label = nullptr;
    QLabel* wherePlayer3Label = nullptr;
    QLabel* wherePlayer4Label = nullptr;
    QLabel* helpLabel = nullptr;
    platform::ListBox* turnSummaryListBox = nullptr;
    platform::PictureControl* doneImage = nullptr;
    platform::PushButton* Button1 = nullptr;
    platform::Timer bringToFrontTimer;
    std::array<QLabel*, 4> whereLabels{};

protected:
    void onShow() override;
    void onPaint(QPainter& painter) override;
    void onMouseDown(platform::MouseButton button, int x, int y) override;
    void onMouseMove(int x, int y) override;
    void onMouseUp(platform::MouseButton button, int x, int y) override;
    bool onKeyPress(QKeyEvent& event) override;
    bool onDefaultKey() override;
    bool onCancelKey() override;
    bool onCloseQuery() override;

private:
    void closeByKey();

    TmainForm& main_;
    bool closingByResult_ = false;
};
