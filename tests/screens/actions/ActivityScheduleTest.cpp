/*
 * Drives the palette's scheduling commands for the running mate. Activities are either seeded with
 * schedule() before open() or planned with plan(), whose second argument gives the answers its
 * pickers receive, -1 cancelling. activity(i) reads the mate's list in order and used() the
 * command points spent. messages, titles, lists, refreshes and mainUnits record what the palette
 * reported. The tests cover re-dating on open, inherited locations, refusals, charges and refunds,
 * speech issue and insight bookkeeping, selection, drag and drop, and keys.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "data/campaign/Research.h"
#include "screens/main/ActivityPaletteFixture.h"
#include "util/Dates.h"

using ActivityScheduleTest = ActivityPaletteFixture;

TEST_F(ActivityScheduleTest, ANewActivityTakesTheFirstFreeDayAndTheScheduleIsReDated)
{
    schedule(kDebatePrep, today());
    schedule(kDevelop, today() + 1);
    TActivity* convention = schedule(TActivity::kConvention, today() + 5);
    // Dated stale on purpose: the re-dating puts it after the convention.
    TActivity* last = schedule(kRest, today() + 2);
    open(region);
    ASSERT_EQ(palette->SlotButtons().size(), 4u);
    // On open the list is re-dated in order: today and today+1 stay, the convention keeps today+5,
    // and the rest listed after it moves from its stale today+2 to today+6.
    EXPECT_EQ(last->date, today() + 6);

    // The new activity takes the first free day, today+2, which places it at index 2 ahead of the
    // convention; the convention and the rest keep their dates.
    plan(kIssueKnowledge, {0});
    ASSERT_EQ(mate->getActivityCount(), 5);
    EXPECT_EQ(activity(2)->type, kIssueKnowledge);
    EXPECT_EQ(activity(2)->date, today() + 2);
    EXPECT_EQ(activity(3), convention);
    EXPECT_EQ(convention->date, today() + 5);
    EXPECT_EQ(activity(4), last);
    EXPECT_EQ(last->date, today() + 6);
    ASSERT_EQ(palette->SlotButtons().size(), 5u);
    // A slot caption is three spaces, the weekday from the "ddd" pattern, a colon, three more
    // spaces and the activity's name.
    EXPECT_EQ(palette->SlotButtons()[4]->Caption(),
              "   " + FormatDatePattern(today() + 6, "ddd") + ":   " + last->name);
    EXPECT_GT(refreshes, 0);
}

TEST_F(ActivityScheduleTest, LocationsAreInheritedFromTheLastLocatedActivityOrTheHomeUnit)
{
    open(region);
    plan(kDebatePrep);
    plan(kBarnstorm, {0});
    plan(kRest);
    ASSERT_EQ(mate->getActivityCount(), 3);
    // With no located activity before it, the debate prep falls back to the home unit. The
    // barnstorm, answered 0, takes the region, and the rest after it inherits the region from the
    // barnstorm.
    EXPECT_EQ(activity(0)->unit, home);
    EXPECT_EQ(activity(1)->unit, region);
    EXPECT_EQ(activity(2)->unit, region);

    // A home key naming no region leaves the unlocated activities at the root, never at none.
    mate->homeUnit = "nowhere";
    // RefreshSlots derives the locations again, so the unresolved home key now sends activity 0 to
    // the root.
    palette->RefreshSlots();
    EXPECT_EQ(activity(0)->unit, root);
}

TEST_F(ActivityScheduleTest, AFullScheduleTakesNoMoreAndTheWholeCountryRefusesLocatedActivities)
{
    game->daysPerTurn = 2;
    open(root);
    plan(kBarnstorm, {0});
    // Viewed from the root there is no region for a located activity, so the barnstorm is refused
    // with this message and nothing is added.
    EXPECT_EQ(messages, StringList{"This activity requires a selected region. Select a region on the main map first, "
                                   "then click the activity button."});
    EXPECT_EQ(mate->getActivityCount(), 0);
    EXPECT_TRUE(palette->SlotButtons().empty());

    plan(kDevelop);
    plan(kDebatePrep);
    const int spent = used();
    // With daysPerTurn 2 the two planned activities fill the turn. The rest is then refused with
    // no message and no charge.
    plan(kRest);
    EXPECT_EQ(mate->getActivityCount(), 2);
    EXPECT_EQ(palette->SlotButtons().size(), 2u);
    EXPECT_EQ(used(), spent);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(ActivityScheduleTest, PlanningChargesAndDeletingRefundsTheTemplatesPoints)
{
    open(region);
    const int before = used();
    plan(kDevelop);
    const int cost = game->getViceLeaderActivity(5)->commandPoints;
    ASSERT_EQ(activity(0)->type, kDevelop);
    // The charge equals the activity's own commandPoints, which match the template's value read
    // above.
    EXPECT_EQ(used(), before + activity(0)->commandPoints);
    EXPECT_EQ(activity(0)->commandPoints, cost);

    // Selecting a develop slot shows delete but not edit. Deleting refunds the points, leaves no
    // selection (-1) and hides delete again.
    palette->SlotEnter(palette->SlotButtons()[0]);
    EXPECT_FALSE(palette->deleteImageButton->isHidden());
    EXPECT_TRUE(palette->editImageButton->isHidden());
    palette->DeleteSelectedSlot();
    EXPECT_EQ(used(), before);
    EXPECT_EQ(mate->getActivityCount(), 0);
    EXPECT_EQ(palette->SelectedSlot(), -1);
    EXPECT_TRUE(palette->deleteImageButton->isHidden());
}

TEST_F(ActivityScheduleTest, ACancelledIssueChoiceFreesTheSlotAndChargesNothing)
{
    open(region);
    plan(kSpeech, {-1});
    // Answering -1 to the issue picker cancels the speech: no slot, no charge, and only the
    // picker's title is recorded.
    EXPECT_EQ(mate->getActivityCount(), 0);
    EXPECT_TRUE(palette->SlotButtons().empty());
    EXPECT_EQ(used(), 0);
    EXPECT_EQ(titles, StringList{"Pick an Issue for Policy Speech"});
    // The same room as before: a full week still fits.
    for (int i = 0; i < 7; ++i)
        plan(kRest);
    // Seven rests still fit, so the cancelled speech held no day.
    EXPECT_EQ(mate->getActivityCount(), 7);
}

TEST_F(ActivityScheduleTest, ASpeechTakesItsIssueEditGivesTheOldOneBackAndDeleteReleasesTheInsight)
{
    open(region);
    const std::vector<TIssue*> issues = freeIssues();
    ASSERT_GE(issues.size(), 2u);
    plan(kSpeech, {0});
    TActivity* speech = activity(0);
    // The speech takes issues[0] out of the speeches' available set, and its picker listed every
    // free issue.
    ASSERT_EQ(speech->issue, issues[0]);
    EXPECT_FALSE(speeches().IsAvailable(issues[0]->key));
    EXPECT_EQ(lists.back().size(), issues.size());

    // Edit to another issue: the list now lacks the taken one; the old issue is free again.
    palette->SlotEnter(palette->SlotButtons()[0]);
    EXPECT_FALSE(palette->editImageButton->isHidden());
    answers = {0};
    palette->EditSelectedActivity();
    // The edit picker leaves out the issue the speech holds, so answer 0 now means issues[1]. The
    // old issue becomes available again and the new one is taken.
    EXPECT_EQ(lists.back().size(), issues.size() - 1);
    EXPECT_EQ(speech->issue, issues[1]);
    EXPECT_TRUE(speeches().IsAvailable(issues[0]->key));
    EXPECT_FALSE(speeches().IsAvailable(issues[1]->key));

    // The speech used an insight: deleting it frees the insight and the issue.
    TResearch* research = player->GetResearch();
    research->AddCompleted(issues[1], nullptr, TBreakthrough::kInsight, speech->unit);
    research->UseInsight(issues[1]->key, speech->unit);
    ASSERT_EQ(research->GetAt(0)->use, TBreakthrough::kUsed);
    speeches().insight = true;
    // Deleting a speech returns its issue, clears the speeches' insight flag, resets the research
    // record to available and refunds the points.
    palette->DeleteSelectedSlot();
    EXPECT_TRUE(speeches().IsAvailable(issues[1]->key));
    EXPECT_FALSE(speeches().insight);
    EXPECT_EQ(research->GetAt(0)->use, TBreakthrough::kAvailable);
    EXPECT_EQ(used(), 0);
}

TEST_F(ActivityScheduleTest, OnlyASpeechGivesItsIssueBack)
{
    open(region);
    const std::vector<TIssue*> issues = freeIssues();
    plan(kIssueKnowledge, {0});
    EXPECT_FALSE(speeches().IsAvailable(issues[0]->key));
    palette->SlotEnter(palette->SlotButtons()[0]);
    // Issue knowledge also takes its issue from the speeches, but deleting it leaves the issue
    // taken.
    palette->DeleteSelectedSlot();
    EXPECT_FALSE(speeches().IsAvailable(issues[0]->key));
}

TEST_F(ActivityScheduleTest, AnEditedActivityCarriesTheRunningMatesFigures)
{
    // The leader's and the mate's howWellKnown must differ, or the final check could not tell the
    // two preparations apart.
    ASSERT_NE(player->leader->howWellKnown, mate->howWellKnown);
    open(region);
    plan(kSpeech, {0});
    palette->SlotEnter(palette->SlotButtons()[0]);
    answers = {1};
    palette->EditSelectedActivity();
    TActivity* edited = activity(0);
    TActivity reference;
    reference.CopyFrom(*edited);
    // The reference copy goes through the vice leader's preparation. Matching inputs show the edit
    // applied the mate's figures, and the leader-prepared copy shows they differ from the
    // leader's.
    player->PrepareViceLeaderActivity(&reference, player, 0);
    EXPECT_EQ(edited->howWellKnownInput, reference.howWellKnownInput);
    EXPECT_EQ(edited->charismaInput, reference.charismaInput);
    TActivity asLeader;
    asLeader.CopyFrom(*edited);
    player->PrepareLeaderActivity(&asLeader, player, 0);
    EXPECT_NE(edited->howWellKnownInput, asLeader.howWellKnownInput);
}

TEST_F(ActivityScheduleTest, SelectingASlotMovesTheMainMapAndShowsItsButtons)
{
    schedule(TActivity::kConvention, today() + 3);
    open(region);
    plan(kBarnstorm, {0});
    ASSERT_EQ(palette->SlotButtons().size(), 2u);
    ASSERT_EQ(activity(0)->type, kBarnstorm);
    palette->SlotEnter(palette->SlotButtons()[0]);
    EXPECT_EQ(palette->SelectedSlot(), 0);
    // Selecting the barnstorm moves the main map to its region and shows both buttons; the
    // convention's slot hides them.
    EXPECT_EQ(mainUnits.back(), region);
    EXPECT_FALSE(palette->editImageButton->isHidden());
    EXPECT_FALSE(palette->deleteImageButton->isHidden());

    palette->SlotEnter(palette->SlotButtons()[1]);
    EXPECT_EQ(palette->SelectedSlot(), 1);
    EXPECT_TRUE(palette->editImageButton->isHidden());
    EXPECT_TRUE(palette->deleteImageButton->isHidden());
}

TEST_F(ActivityScheduleTest, DroppingASlotOnAnotherSwapsDayTakingActivitiesOnly)
{
    parent.show();
    TActivity* a = schedule(kDebatePrep, today());
    TActivity* b = schedule(kDevelop, today() + 1);
    TActivity* convention = schedule(TActivity::kConvention, today() + 4);
    open(region);

    // In each call the first argument's slot becomes selected. The two day-taking activities trade
    // places and dates, while a drop involving the convention moves nothing.
    palette->SlotDragDrop(palette->SlotButtons()[1], palette->SlotButtons()[0]);
    EXPECT_EQ(activity(0), b);
    EXPECT_EQ(activity(1), a);
    EXPECT_EQ(palette->SelectedSlot(), 1);
    EXPECT_EQ(a->date, today() + 1);
    EXPECT_EQ(b->date, today());

    palette->SlotDragDrop(palette->SlotButtons()[2], palette->SlotButtons()[0]);
    EXPECT_EQ(activity(2), convention);
    EXPECT_EQ(activity(0), b);
    EXPECT_EQ(palette->SelectedSlot(), 2);
    palette->SlotDragDrop(palette->SlotButtons()[0], palette->SlotButtons()[2]);
    EXPECT_EQ(activity(2), convention);
    EXPECT_EQ(palette->SelectedSlot(), 0);

    // The same with the mouse: press on the first slot, move, release over the second.
    TImageButton* first = palette->SlotButtons()[0];
    TImageButton* second = palette->SlotButtons()[1];
    const QPoint from = first->rect().center();
    // The target is the second slot's centre in the first slot's coordinates, so press, move and
    // release all go to the first button.
    const QPoint to = first->mapFromGlobal(second->mapToGlobal(second->rect().center()));
    QMouseEvent press(QEvent::MouseButtonPress, from, first->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(first, &press);
    QMouseEvent move(QEvent::MouseMove, to, first->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(first, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, to, first->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(first, &release);
    // The mouse drag swaps b and a back, and the selection follows to slot 1.
    EXPECT_EQ(activity(0), a);
    EXPECT_EQ(activity(1), b);
    EXPECT_EQ(palette->SelectedSlot(), 1);
}

TEST_F(ActivityScheduleTest, ArrowsFromATemplateJumpToTheEndsAndDeleteSparesAConvention)
{
    schedule(kDebatePrep, today());
    schedule(kDevelop, today() + 1);
    TActivity* convention = schedule(TActivity::kConvention, today() + 4);
    open(region);
    const int before = used();

    int key = 38;
    // From a template, key 38 selects the last slot (index 2) and key 40 the first. Each zeroes
    // the key so nothing else handles it.
    palette->ButtonKeyUp(palette->TemplateButtons()[0], key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(palette->SelectedSlot(), 2);
    key = 40;
    palette->ButtonKeyUp(palette->TemplateButtons()[0], key);
    EXPECT_EQ(palette->SelectedSlot(), 0);
    // From a slot the arrows do nothing of their own.
    key = 38;
    // From a slot, key 38 is zeroed but selects nothing new, and code 65 passes through unchanged.
    palette->ButtonKeyUp(palette->SlotButtons()[1], key);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(palette->SelectedSlot(), 0);
    key = 65;
    palette->ButtonKeyUp(palette->SlotButtons()[1], key);
    EXPECT_EQ(key, 65);

    // Delete on the convention's slot: its delete button is hidden, and so the key does nothing.
    palette->SlotEnter(palette->SlotButtons()[2]);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(palette->SlotButtons()[2], &release);
    // Nothing is deleted and no points move.
    EXPECT_EQ(mate->getActivityCount(), 3);
    EXPECT_EQ(activity(2), convention);
    EXPECT_EQ(used(), before);

    // On a day-taking activity the key deletes it.
    palette->SlotEnter(palette->SlotButtons()[0]);
    QApplication::sendEvent(palette->SlotButtons()[0], &release);
    // On a day-taking slot the release deletes the activity, and the convention moves up to index
    // 1.
    EXPECT_EQ(mate->getActivityCount(), 2);
    EXPECT_EQ(activity(1), convention);
}

TEST_F(ActivityScheduleTest, OnlyTheFirstDaysOfALongListGetSlots)
{
    game->daysPerTurn = 2;
    schedule(kDebatePrep, today());
    schedule(kDevelop, today() + 1);
    TActivity* third = schedule(kRest, today() + 9);
    open(region);
    // With daysPerTurn 2 only the first two activities get slots. The third keeps its date and is
    // not re-dated.
    EXPECT_EQ(palette->SlotButtons().size(), 2u);
    EXPECT_EQ(third->date, today() + 9);
}

TEST_F(ActivityScheduleTest, DeletingTheFocusedSlotDeletesItsOwnActivity)
{
    parent.show();
    parent.activateWindow();
    // The window is shown, activated and its events processed so the slot can hold keyboard focus,
    // which the assertion below checks.
    QApplication::processEvents();
    TActivity* a = schedule(kDebatePrep, today());
    TActivity* b = schedule(kDevelop, today() + 1);
    TActivity* c = schedule(kRest, today() + 2);
    open(region);
    palette->SlotButtons()[1]->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    palette->SlotEnter(palette->SlotButtons()[1]);
    ASSERT_EQ(palette->SelectedSlot(), 1);
    ASSERT_TRUE(palette->SlotButtons()[1]->hasFocus());

    // Hiding the focused slot moves the focus on; the deleted activity is still the selected one.
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    // After the delete, b is gone, c moves to index 1 and is re-dated to today+1, and the
    // selection stays on index 1.
    QApplication::sendEvent(palette->SlotButtons()[1], &release);
    ASSERT_EQ(mate->getActivityCount(), 2);
    EXPECT_EQ(activity(0), a);
    EXPECT_EQ(activity(1), c);
    EXPECT_EQ(palette->SelectedSlot(), 1);
    EXPECT_EQ(c->date, today() + 1);
    (void)b;
}
