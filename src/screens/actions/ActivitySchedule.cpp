// The activity palette's schedule: one slot per planned day of the running mate, in the order the
// activities will be carried out. Planning from a template, the issue choice, re-dating after
// every change, selection, keys, deletion, editing and moving one slot onto another.
//
// The schedule charges Command Points only when an activity is planned and gives them back when
// it is deleted; the daily steps carry the activities out.

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "data/campaign/Activity.h"
#include "data/units/HQ.h"
#include "data/Issue.h"
#include "data/Player.h"
#include "data/campaign/PolicySpeechesBox.h"
#include "data/units/PoliticalUnit.h"
#include "data/campaign/Research.h"
#include "data/ViceLeader.h"
#include "game/GameXml.h"
#include "platform/drawing/BitmapConvert.h"
#include "screens/actions/ActivityForm.h"
#include "screens/toolkit/ImageButton.h"
#include "util/Dates.h"

namespace {

// Keeps one hidden image button per planned activity of the running mate, matched by index to the
// mate's activity list, and lays them out as a dated column. Planning from a template adds a
// button, schedules a copy of the template and re-dates the column. Deleting refunds points, frees
// the speech issue, removes the button and re-dates. RefreshSlots walks buttons and activities
// together, so every change to the activity list needs the slot at the same index added or removed
// first. Focus, key and mouse events reach the slots through eventFilter, which turns them into
// selection, deletion and drag-swapping.
const FontSpec kSlotFont{"Arial", 8, 0xFFFFFF, false, false};
// Key codes that ButtonKeyUp compares against; eventFilter maps Qt's up, down and delete keys onto
// them before the call.
constexpr int kKeyUp = 38;
constexpr int kKeyDown = 40;
constexpr int kKeyDelete = 46;

// A convention keeps its own fixed date; every other activity takes the next free day.
bool takesDay(const TActivity* activity)
{
    // Null counts as not taking a day, so callers may pass the result of slotActivity for an
    // out-of-range slot.
    return activity && activity->reserved;
}

}  // namespace

TPoliticalUnit* ActivityPalette::HomeUnit() const
{
    // Without a game the result is null; without a person, the root is returned.
    TPoliticalUnit* root = game ? game->getRootUnit() : nullptr;
    TPoliticalUnit* home = root && person ? root->FindChildByName(person->homeUnit) : nullptr;
    // A key naming no region leaves the activities at the root, so the main map always has a unit.
    return home ? home : root;
}

void ActivityPalette::SetPerson(TViceLeader* mate)
{
    person = mate;
    // The location is reset before slots are built, so RefreshSlots starts from the mate's home
    // unit.
    currentLocation = HomeUnit();
    const int days = game ? game->getDaysPerTurn() : 0;
    // At most one button per day of a turn: activities beyond the day count get no slot, which
    // matches the cap in AddSlotButton.
    for (int i = 0; person && i < person->getActivityCount() && i < days; ++i)
        AddSlotButton(person->GetActivity(i)->name);
}

int ActivityPalette::AddSlotButton(const std::string& caption)
{
    // Returns -1 when there is no game or the column already holds one button per day of the turn;
    // ScheduleActivity ignores a -1, so nothing is charged or placed.
    if (!game || static_cast<int>(slotButtons.size()) >= game->getDaysPerTurn())
        return -1;
    auto* slot = new TImageButton(this);
    slot->setCursor(Qt::OpenHandCursor);
    slot->SetButtonPicture(background);
    slot->SetIconWidth(TemplateSize);
    slot->SetBackColor(Navy);
    slot->SetHoverColor(Blue);
    slot->SetHover(true);
    slot->Font = kSlotFont;
    slot->SetCaption(caption);
    slot->ShowHoverFrame = true;
    slot->HoverFrameColor = Blue;
    slot->ShowFocusRect = true;
    slot->FocusRectColor = Navy;
    // Created hidden; RefreshSlots gives it geometry, caption and icon and then shows it.
    slot->hide();
    slotButtons.push_back(slot);
    // The index of the new button, which is also the index its activity must take in the mate's
    // list.
    return static_cast<int>(slotButtons.size()) - 1;
}

int ActivityPalette::SlotIndex(const QObject* widget) const
{
    for (size_t i = 0; i < slotButtons.size(); ++i)
        if (slotButtons[i] == widget)
            return static_cast<int>(i);
    return -1;
}

TActivity* ActivityPalette::slotActivity(int slot) const
{
    // The bounds check uses the button count, not the activity count, so both lists must stay the
    // same length.
    return person && slot >= 0 && slot < static_cast<int>(slotButtons.size()) ? person->GetActivity(slot) : nullptr;
}

void ActivityPalette::removeSlot(int slot)
{
    if (slot < 0 || slot >= static_cast<int>(slotButtons.size()))
        return;
    TImageButton* button = slotButtons[static_cast<size_t>(slot)];
    slotButtons.erase(slotButtons.begin() + slot);
    // A drag started on this button would otherwise keep pointing at it after it is scheduled for
    // deletion.
    if (dragSource_ == button)
        dragSource_ = nullptr;
    button->hide();
    // deleteLater lets any event still being delivered to the button finish before it is
    // destroyed.
    button->deleteLater();
}

// ---- Planning ----

void ActivityPalette::TemplateButtonClick(TImageButton* sender)
{
    if (sender)
        AddActivityFromTemplate(sender);
}

void ActivityPalette::AddActivityFromTemplate(TImageButton* button)
{
    const auto at = std::find(templateButtons.begin(), templateButtons.end(), button);
    if (at == templateButtons.end() || !game)
        return;
    TActivity* activityTemplate = templates[static_cast<size_t>(at - templateButtons.begin())];
    // Location-bound activities are refused while the root is selected, so no slot is added and
    // nothing is charged.
    if (activityTemplate->requiresLocation && selectedUnit == game->getRootUnit()) {
        if (showMessage)
            showMessage("This activity requires a selected region. Select a region on the main map first, then click "
                        "the activity button.");
        return;
    }
    // When the column is full, k is -1 and ScheduleActivity returns at once, but the slots are
    // still re-dated and the main view refreshed.
    const int k = AddSlotButton(activityTemplate->name);
    ScheduleActivity(k, activityTemplate);
    RefreshSlots();
    refreshMain();
}

void ActivityPalette::ScheduleActivity(int k, TActivity* activityTemplate)
{
    if (k < 0 || k >= static_cast<int>(slotButtons.size()) || !activityTemplate || !person || !game)
        return;
    TPlayer* player = person->owner;
    auto activity = std::make_unique<TActivity>();
    activity->CopyFrom(*activityTemplate);
    // Activities without a location are tied to the root here, but RefreshSlots later overwrites
    // unit with the running current location.
    activity->unit = activityTemplate->requiresLocation ? selectedUnit : game->getRootUnit();
    activity->aimedAt = player;
    if (activity->hasIssueFocus)
        PickPolicySpeechIssue(activity.get());
    if (activity->hasIssueFocus && !activity->issueChosen) {
        // The choice was cancelled: the slot is free again and nothing is charged.
        removeSlot(k);
        return;
    }
    // Points are charged before the activity is placed; DeleteSelectedSlot refunds the same
    // commandPoints value.
    if (player && player->GetHQ())
        player->GetHQ()->AddUsedCommandPoints(activity->commandPoints);
    // A basePower of -1 skips the running mate's own figures.
    if (player && activity->basePower != -1)
        player->PrepareViceLeaderActivity(activity.get(), player, 0);
    // The schedule takes ownership, receiving today's date; RefreshSlots re-dates the column
    // afterwards.
    person->GetSchedule().PlaceActivity(std::move(activity), game->getCurrentDate());
}

void ActivityPalette::PickPolicySpeechIssue(TActivity* activity)
{
    if (!activity || !game || !person)
        return;
    TPlayer* player = person->owner;
    PolicySpeechesBox* speeches = player ? player->GetPolicySpeeches() : nullptr;
    // A fresh policy speech starts on the box's last available issue; if the choice below is
    // cancelled, issueChosen stays unset.
    if (activity->type == TActivity::kPolicySpeech && !activity->issueChosen && speeches)
        activity->issue = speeches->LastAvailable();
    std::vector<TIssue*> issues;
    StringList names;
    for (int i = 0; i < game->getIssueCount(); ++i) {
        TIssue* issue = game->getIssue(i);
        // Local issues are left out, as are issues the speeches box reports unavailable; issues
        // and names stay index-aligned so the chosen row maps back.
        if (issue && !issue->localIssue && (!speeches || speeches->IsAvailable(issue->key))) {
            issues.push_back(issue);
            names.push_back(issue->name);
        }
    }
    const int index = chooseFromList ? chooseFromList("Pick an Issue for Policy Speech",
                                                      "Select an issue to give a policy speech about:", names)
                                     : -1;
    // With no chooser, a cancel or an out-of-range answer, the activity keeps whatever issue it
    // already had.
    if (index < 0 || index >= static_cast<int>(issues.size()))
        return;
    TIssue* chosen = issues[static_cast<size_t>(index)];
    // On a second choice the previous issue goes back to the pool before the new one is taken, so
    // re-choosing does not leave the old issue blocked.
    if (speeches && activity->issue && activity->issue != chosen)
        speeches->SetAvailable(activity->issue, true);
    activity->issue = chosen;
    activity->aimedAt = player;
    if (player) {
        player->PrepareLeaderActivity(activity, player, 0);
        // The running mate's own figures, also when an activity is edited later.
        if (activity->basePower != -1)
            player->PrepareViceLeaderActivity(activity, player, 0);
    }
    if (speeches)
        speeches->SetAvailable(chosen, false);
    // Set last: ScheduleActivity reads this flag to tell a completed choice from a cancelled one.
    activity->issueChosen = 1;
}

// ---- Re-dating ----

void ActivityPalette::RefreshSlots()
{
    currentLocation = HomeUnit();
    const int count = static_cast<int>(slotButtons.size());
    if (count == 0 || !game || !person)
        return;
    // Starts one day before today, so the first day-taking activity lands on the current date.
    TDateTime day = game->getCurrentDate() - 1;
    const int frameHeight = selectedActivitiesShape.Height - 2;
    // The frame is split evenly and the remainder handed out one pixel at a time to the first
    // slots: a shape 102 high gives 100 pixels, and three slots get 34, 33 and 33.
    const int height = frameHeight / count;
    int extra = frameHeight - count * height;
    int y = selectedActivitiesShape.Top + 1;
    QWidget* previous = nullptr;
    for (int i = 0; i < count; ++i) {
        TImageButton* slot = slotButtons[static_cast<size_t>(i)];
        TActivity* activity = person->GetActivity(i);
        // A slot without an activity is skipped: it is not moved, shown or given height.
        if (!activity)
            continue;
        // A located activity moves the current location, and every later activity inherits it
        // through the assignment below.
        if (activity->requiresLocation && activity->unit)
            currentLocation = activity->unit;
        // Day-taking activities get consecutive days; any other keeps its own date and the count
        // resumes after it, so one fixed on a Thursday puts the next on Friday.
        if (takesDay(activity)) {
            day += 1;
            activity->date = day;
        } else {
            day = activity->date;
        }
        activity->unit = currentLocation;
        int slotHeight = height;
        if (extra > 0) {
            ++slotHeight;
            --extra;
        }
        slot->setGeometry(selectedActivitiesShape.Left + 1, y, selectedActivitiesShape.Width - 2, slotHeight);
        y += slotHeight;
        slot->SetCaption("   " + FormatDatePattern(activity->date, "ddd") + ":   " + activity->name);
        // Tab order follows the schedule order.
        if (previous)
            QWidget::setTabOrder(previous, slot);
        previous = slot;
        platform::Bitmap icon;
        platform::FromUtilBitmap(icon, activity->icon);
        slot->SetButtonIcon(icon);
        slot->show();
        // Gives focus back to the selected slot; that raises FocusIn, which reaches SlotEnter
        // through eventFilter.
        if (i == selectedSlot && slot->parentWidget() && !slot->hasFocus())
            slot->setFocus(Qt::OtherFocusReason);
    }
}

// ---- Selecting ----

void ActivityPalette::SlotEnter(TImageButton* slot)
{
    const int index = SlotIndex(slot);
    // Ignored while a deletion runs, so focus moving off a removed slot cannot override the
    // selection DeleteSelectedSlot sets.
    if (index < 0 || deleting_)
        return;
    selectedSlot = index;
    TActivity* activity = slotActivity(index);
    // Delete and edit controls appear only for day-taking activities, edit only with an issue
    // focus; a null activity hides both.
    if (takesDay(activity)) {
        deleteImageButton->show();
        editImageButton->setVisible(activity->hasIssueFocus);
    } else {
        deleteImageButton->hide();
        editImageButton->hide();
    }
    // Also selects the activity's unit on the main map when a callback is installed.
    if (activity && activity->unit && selectMainUnit)
        selectMainUnit(activity->unit);
    ShowActivityInfo();
}

void ActivityPalette::ButtonKeyUp(TImageButton* sender, int& key)
{
    if (!sender || slotButtons.empty())
        return;
    const bool fromSlot = SlotIndex(sender) >= 0;
    // Arrow keys from a non-slot button jump into the column, up to the last slot and down to the
    // first; from a slot they are only swallowed.
    if (key == kKeyUp || key == kKeyDown) {
        if (!fromSlot) {
            TImageButton* slot = key == kKeyUp ? slotButtons.back() : slotButtons.front();
            slot->setFocus(Qt::OtherFocusReason);
            // The focus event does not come while the window is inactive: select here too.
            if (selectedSlot != SlotIndex(slot))
                SlotEnter(slot);
        }
        // Zero tells eventFilter the key was consumed.
        key = 0;
    } else if (key == kKeyDelete) {
        // The key obeys the delete button: only an activity that takes a day can be deleted.
        if (takesDay(slotActivity(selectedSlot)))
            DeleteSelectedSlot();
        key = 0;
    }
}

// ---- Deleting and editing ----

void ActivityPalette::DeleteSelectedSlot()
{
    const int index = selectedSlot;
    if (index < 0 || index >= static_cast<int>(slotButtons.size()))
        return;
    TActivity* activity = slotActivity(index);
    // An engine-scheduled convention day is never deleted here.
    if (activity && !takesDay(activity))
        return;
    // A slot with no activity is still removed, with nothing refunded.
    if (activity) {
        // Refunds go to the player the activity was aimed at, falling back to the mate's owner.
        TPlayer* player = activity->aimedAt ? activity->aimedAt : person->owner;
        if (activity->type == TActivity::kPolicySpeech && player) {
            PolicySpeechesBox* speeches = player->GetPolicySpeeches();
            // A speech that used an insight returns it for its issue and unit and clears the box's
            // insight flag.
            if (speeches && speeches->insight) {
                if (player->GetResearch() && activity->issue)
                    player->GetResearch()->ReleaseInsight(activity->issue->key, activity->unit);
                speeches->insight = false;
            }
            if (speeches && activity->issue)
                speeches->SetAvailable(activity->issue, true);
        }
        if (player && player->GetHQ())
            player->GetHQ()->RefundCommandPoints(activity->commandPoints);
        person->DeleteActivity(index);
    }
    // Hiding a focused slot hands the focus on; the selection is decided here, not by that.
    deleting_ = true;
    removeSlot(index);
    deleting_ = false;
    // The selection keeps its index, which now holds the following slot; past the end it moves
    // back, so deleting slot 2 of 3 selects slot 1, and an empty column clears it.
    selectedSlot = index;
    if (slotButtons.empty()) {
        selectedSlot = -1;
        deleteImageButton->hide();
        editImageButton->hide();
    } else if (selectedSlot >= static_cast<int>(slotButtons.size())) {
        selectedSlot = static_cast<int>(slotButtons.size()) - 1;
    }
    RefreshSlots();
    ShowActivityInfo();
}

void ActivityPalette::EditSelectedActivity()
{
    TActivity* activity = slotActivity(selectedSlot);
    if (!activity)
        return;
    // Only issue-focused activities are re-chosen; a cancelled choice keeps the current issue.
    if (activity->hasIssueFocus)
        PickPolicySpeechIssue(activity);
    ShowActivityInfo();
}

// ---- Moving ----

bool ActivityPalette::SlotDragOver(TImageButton*, TImageButton*) const
{
    // Every slot is accepted as a drop target; SlotDragDrop decides whether anything moves.
    return true;
}

void ActivityPalette::SlotDragDrop(TImageButton* target, TImageButton* source)
{
    const int to = SlotIndex(target);
    const int from = SlotIndex(source);
    if (to < 0 || from < 0 || !person)
        return;
    // Only two day-taking activities swap; otherwise the drop just selects the target. Swapping
    // activities and not buttons works because RefreshSlots recaptions each button from the
    // activity at its index.
    if (takesDay(slotActivity(to)) && takesDay(slotActivity(from)))
        person->SwapActivities(to, from);
    selectedSlot = to;
    RefreshSlots();
}

bool ActivityPalette::handleSlotMouse(TImageButton* slot, QEvent* event)
{
    // The cast holds because eventFilter passes only press, move and release events here.
    auto* mouse = static_cast<QMouseEvent*>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton) {
            dragSource_ = slot;
            dragStart_ = mouse->globalPosition().toPoint();
            dragging_ = false;
        }
        break;
    case QEvent::MouseMove:
        if (dragSource_ == slot && (mouse->buttons() & Qt::LeftButton) && !dragging_ &&
            (mouse->globalPosition().toPoint() - dragStart_).manhattanLength() >= QApplication::startDragDistance()) {
            dragging_ = true;
            slot->setCursor(Qt::ClosedHandCursor);
        }
        break;
    case QEvent::MouseButtonRelease:
        if (dragSource_ == slot && dragging_) {
            slot->setCursor(Qt::OpenHandCursor);
            dragging_ = false;
            dragSource_ = nullptr;
            // The target is the child under the pointer in this palette's coordinates; anything
            // that is not a slot button ends the drag with no move.
            auto* target = dynamic_cast<TImageButton*>(childAt(mapFromGlobal(mouse->globalPosition().toPoint())));
            if (target && SlotIndex(target) >= 0 && SlotDragOver(target, slot)) {
                // The release reaches the source as a release outside it: no click.
                SlotDragDrop(target, slot);
            }
            return false;
        }
        // Any other release clears the source, so a later move cannot start a drag without a fresh
        // press.
        dragSource_ = nullptr;
        break;
    default:
        break;
    }
    return false;
}

bool ActivityPalette::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = dynamic_cast<TImageButton*>(watched);
    const bool slot = button && SlotIndex(button) >= 0;
    if (slot && event->type() == QEvent::FocusIn)
        SlotEnter(button);
    if (slot && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
                 event->type() == QEvent::MouseButtonRelease))
        handleSlotMouse(button, event);
    // Key releases from every button except the minimize button are routed; only up, down and
    // delete are translated, and other keys pass through.
    if (button && event->type() == QEvent::KeyRelease && button != minimizeImageButton) {
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        int key = keyEvent->key() == Qt::Key_Up       ? kKeyUp
                  : keyEvent->key() == Qt::Key_Down   ? kKeyDown
                  : keyEvent->key() == Qt::Key_Delete ? kKeyDelete
                                                      : 0;
        if (key != 0) {
            ButtonKeyUp(button, key);
            // Consumed keys stop here; everything else continues to the base filter.
            if (key == 0)
                return true;
        }
    }
    return platform::Form::eventFilter(watched, event);
}
