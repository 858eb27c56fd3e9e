#pragma once
// The running mate's activity palette: a small window inside the main screen where the human
// player plans the running mate's days of the coming turn. A row of template buttons (one per
// activity the running mate can do), a column of schedule slots (one per planned day, in the
// order they will be carried out, movable by dragging one slot onto another) and a details pane
// for the selected slot. It is not modal: it stays open while the player goes on using the main
// screen, which keeps its selected unit current and refreshes itself after every change made here.
//
// Files: ActivityForm.cpp (the window, its layout and template buttons), ActivitySchedule.cpp
// (planning, re-dating, selecting, editing, deleting and moving activities), ActivityDetails.cpp
// (the details pane).

#include <QRect>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/drawing/Bitmap.h"
#include "platform/Form.h"
#include "screens/toolkit/Control.h"
#include "screens/main/PaletteUnit.h"
#include "util/TextLines.h"

class TActivity;
class TGameXml;
class TImageButton;
class TPlayer;
class TPoliticalUnit;
class TViceLeader;

class ActivityPalette : public platform::Form, public PaletteUnit {
public:
    // The window the main screen gives the palette.
    static constexpr int DefaultWidth = 259;
    static constexpr int DefaultHeight = 358;
    static constexpr int TemplateSize = 32;
    static constexpr int TemplateRowPitch = 42;
    static constexpr int MinimumGap = 5;
    static constexpr TColor TextColor = 0xFF962D;
    static constexpr TColor Navy = 0x800000;
    static constexpr TColor Blue = 0xFF0000;
    static constexpr const char* IconFolder = "graphics/general/english/activity/";

    // A child window of owner (shown inside it).
    explicit ActivityPalette(platform::Form* owner);
    ~ActivityPalette() override;

    // -- set by the opener --
    TGameXml* game = nullptr;
    // A copy of the main screen's background picture.
    platform::Bitmap background;
    // Keeps the running mate and makes one slot per planned activity, at most one per day of the
    // turn.
    void SetPerson(TViceLeader* mate);
    // The unit selected on the main map; the main screen keeps it current.
    void SetSelectedUnit(TPoliticalUnit* unit) override { selectedUnit = unit; }
    // One template button per running-mate activity template.
    void AddActivityButton(TActivity* activityTemplate);

    // -- what the palette asks of the main screen (wired by the opener; tests put their own) --
    // The main screen's refresh after every change: map selection replayed, redrawn, painted.
    std::function<void()> refreshMainScreen;
    // Sets the main screen's selected unit.
    std::function<void(TPoliticalUnit* unit)> selectMainUnit;
    // A note in the game's message box, owned by the main screen.
    std::function<void(const std::string& text)> showMessage;
    // The list chooser: the chosen index, -1 for Cancel (an OK on an empty list counts as Cancel).
    std::function<int(const std::string& title, const std::string& prompt, const StringList& items)> chooseFromList;

    // -- the window (ActivityForm.cpp) --
    // Places the four frames, the edit, delete and minimise buttons for the window's size.
    void FormResize();
    // Places the details pane's lines inside its frame, in their order, keeping their spacing
    // as far as the frame's height allows.
    void PlaceDetailLabels();
    // Lays the template buttons out in the available-activities frame.
    void ArrangeTemplateButtons();
    // Makes the palette visible, brings it to the front, then lays out the template buttons,
    // re-dates the slots and fills the details pane.
    void ShowPalette();
    void FormShow();
    // Closes the palette: it is hidden, not freed; the main screen's command replaces it.
    void MinimizeButtonClick();
    // Columns and gap of the template grid for a frame width and a number of templates: as many
    // 32-pixel columns as fit with gaps of at least 5, never more columns than templates and
    // never fewer than one.
    struct TemplateGrid {
        int columns = 1;
        int gap = 0;
    };
    static TemplateGrid GridFor(int frameWidth, int templateCount);

    // -- the schedule (ActivitySchedule.cpp) --
    // A new, hidden slot button with the caption; its index, or -1 when the schedule is full.
    int AddSlotButton(const std::string& caption);
    // A template button's click: plans an activity from its template.
    void TemplateButtonClick(TImageButton* sender);
    void AddActivityFromTemplate(TImageButton* button);
    // Copies the template into a new activity of slot k, lets the player choose its issue,
    // charges its Command Points, prepares it for the running mate and puts it on the first
    // free day. A cancelled issue choice frees the slot and charges nothing.
    void ScheduleActivity(int k, TActivity* activityTemplate);
    // The issue choice of an activity with an issue focus; Cancel changes nothing.
    void PickPolicySpeechIssue(TActivity* activity);
    // Re-dates and re-locates the planned activities and places, captions and shows the slots.
    void RefreshSlots();
    // A slot took the input focus: it becomes the selected slot.
    void SlotEnter(TImageButton* slot);
    // Up, Down and Delete released on a template, slot, edit or delete button; the key is set to
    // 0 when it was handled.
    void ButtonKeyUp(TImageButton* sender, int& key);
    void DeleteSelectedSlot();
    void EditSelectedActivity();
    // Every drag over a slot is accepted.
    bool SlotDragOver(TImageButton* target, TImageButton* source) const;
    // Swaps the two activities when both take a day, then selects the target.
    void SlotDragDrop(TImageButton* target, TImageButton* source);

    // -- the details pane (ActivityDetails.cpp) --
    // Fills the title and the nine detail labels for the selected slot, then refreshes the main
    // screen.
    void ShowActivityInfo();

    // -- state --
    TViceLeader* Person() const { return person; }
    TPoliticalUnit* SelectedUnit() const { return selectedUnit; }
    int SelectedSlot() const { return selectedSlot; }
    void SetSelectedSlot(int slot) { selectedSlot = slot; }
    const std::vector<TActivity*>& Templates() const { return templates; }
    const std::vector<TImageButton*>& TemplateButtons() const { return templateButtons; }
    const std::vector<TImageButton*>& SlotButtons() const { return slotButtons; }
    // The slot's index in the slot list, -1 for another widget.
    int SlotIndex(const QObject* widget) const;
    // The running mate's home unit: the root's child named by the home-unit key, else the root.
    TPoliticalUnit* HomeUnit() const;
    // The back buffer of the last paint: background, frames and texts.
    const platform::Bitmap& BackBuffer() const { return backBuffer; }
    // Paints the back buffer and the window now.
    void PaintPalette();

    // The frames and the texts, at their places.
    Control headingShape{ControlKind::Shape, "headingShape"};
    Control availableActivitiesShape{ControlKind::Shape, "availableActivitiesShape"};
    Control selectedActivitiesShape{ControlKind::Shape, "selectedActivitiesShape"};
    Control activityInfoShape{ControlKind::Shape, "activityInfoShape"};
    Control messageTitleLabel{ControlKind::Label, "messageTitleLabel"};
    Control ActivityName{ControlKind::Label, "ActivityName"};
    Control ActivityFocus1{ControlKind::Label, "ActivityFocus1"};
    Control ActivityFocus2{ControlKind::Label, "ActivityFocus2"};
    Control ActivityFocus3{ControlKind::Label, "ActivityFocus3"};
    Control CommandPoints{ControlKind::Label, "CommandPoints"};
    Control EnergyPoints{ControlKind::Label, "EnergyPoints"};
    Control ActivityCostLabel{ControlKind::Label, "ActivityCostLabel"};
    Control ChanceOfNews{ControlKind::Label, "ChanceOfNews"};
    Control Location{ControlKind::Label, "Location"};
    // Carriers of the places and sizes of the three buttons below.
    QRect editButton{232, 512, 32, 32};
    QRect delButton{272, 512, 32, 32};
    QRect MinimizeButton{200, 8, 25, 25};
    TImageButton* editImageButton = nullptr;
    TImageButton* deleteImageButton = nullptr;
    TImageButton* minimizeImageButton = nullptr;

protected:
    void onPaint(QPainter& painter) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormCreate();
    std::vector<Control*> focusLabels();
    std::vector<Control*> detailLabels();
    // The main screen's refresh, when wired.
    void refreshMain();
    // The activity of a slot, or none.
    TActivity* slotActivity(int slot) const;
    void removeSlot(int slot);
    // Drag between slots: press on a slot, move, release over another.
    bool handleSlotMouse(TImageButton* slot, QEvent* event);

    TViceLeader* person = nullptr;
    std::vector<TActivity*> templates;
    std::vector<TImageButton*> templateButtons;
    std::vector<TImageButton*> slotButtons;
    int selectedSlot = -1;
    TPoliticalUnit* selectedUnit = nullptr;
    TPoliticalUnit* currentLocation = nullptr;
    platform::Bitmap backBuffer;
    platform::Bitmap buttonIcons[2];
    TImageButton* dragSource_ = nullptr;
    QPoint dragStart_;
    bool dragging_ = false;
    bool deleting_ = false;
};
