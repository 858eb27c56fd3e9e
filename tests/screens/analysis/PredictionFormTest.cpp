/*
 * Checks the prediction screen end to end over a real started game. The fixture's start loads a
 * scenario, starts the game, writes one-colour button pictures and draws a two-box map whose
 * regions' outline points sit inside the boxes. Each test then builds a TPredictionForm on the
 * host and map, drives it through typed keys, map releases and button handlers, and reads back
 * both the widgets and the form's prediction record. The key filter is also checked on its own as
 * a pure function of key and current text. start must run before any form is built, since it fills
 * the host, root and map the form reads.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "data/Leader.h"
#include "data/Parties.h"
#include "data/Party.h"
#include "data/Player.h"
#include "data/units/PoliticalUnit.h"
#include "data/units/PoliticalUnitDescription.h"
#include "game/GameXml.h"
#include "platform/ScreenTestSupport.h"
#include "screens/analysis/CampaignTestSupport.h"
#include "screens/analysis/PredictionForm.h"
#include "screens/setup/StartScreensSupport.h"
#include "support/ScenarioSetup.h"
#include "xml/ScenarioData.h"

namespace {

// Every prediction button gets an on and an off picture of the same 41 by 23 size, told apart only
// by colour, on top of the demo artwork, so each button image the form loads is found under the
// scoped data root.
void WritePredictionArtwork(const ScopedDataRoot& root)
{
    WriteDemoArtwork(root.Path());
    const std::string folder = "graphics/general/english/prediction/";
    for (const char* name : {"toggle-primaries", "reset", "commit", "close-button", "left-arrow", "right-arrow",
                             "up-arrow", "down-arrow"}) {
        startscreens::WriteKeyedPicture(root, folder + std::string(name) + "-on.bmp", 41, 23, 0x00C000);
        startscreens::WriteKeyedPicture(root, folder + std::string(name) + "-off.bmp", 41, 23, 0x0000C0);
    }
}

// A white map with two black-bordered boxes: the nation's first region around (60, 60), its
// second around (200, 60); the rest of the map is sea.
void SyntheticMap(TPoliticalUnit* root, platform::Bitmap& map)
{
    map.SetSize(501, 381);
    map.Image().fill(Qt::white);
    platform::Canvas& canvas = map.canvas();
    canvas.pen.color = 0x000000;
    // A clear brush draws only the black frames; the insides of both boxes stay white, so a point
    // inside a box lies in a white area closed by black, while a point on a frame lies on black.
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.Rectangle(20, 20, 120, 120);
    canvas.Rectangle(150, 20, 250, 120);
    // Every region's outline is emptied first, so only the two set below have a point on this map
    // and no other region can be matched by a click.
    for (int c = 0; c < root->getChildCount(); ++c)
        root->GetChild(c)->GetDescription()->outline.clear();
    // The first region's list starts with a point at x = -1, off the 501-wide bitmap, before its
    // point inside the first box; the click test at (70, 70) still expects this region.
    root->GetChild(0)->GetDescription()->outline = {{-1, 5}, {60, 60}};
    root->GetChild(1)->GetDescription()->outline = {{200, 60}};
}

// The press is the event a key filter can refuse; the release is when the form rereads its boxes,
// which the typing test checks with an emptied box reading 0.
void typeKey(QWidget* box, int key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(box, &release);
}

class PredictionFormTest : public ::testing::Test {
protected:
    // primaries picks the stress scenario from the test game folder, otherwise the shipped
    // tessarine scenario; the desktop size is fixed first so the form lays out at 1024 by 768
    // whatever screen the test runs on.
    void start(bool primaries)
    {
        platform::SetDesktopSizeOverride(QSize(1024, 768));
        GameSetupChoices choices;
        choices.primariesOn = primaries;
        scenario = primaries ? LoadScenarioForNewGame(std::string(QUORVANE_TEST_GAME_DIR) + "/scenarios/stress",
                                                      "stress", choices)
                             : LoadScenarioForNewGame(std::string(QUORVANE_SCENARIO_SOURCE_DIR) + "/tessarine",
                                                      "tessarine", choices);
        game = std::make_unique<TGameXml>(scenario.get(), false);
        game->startGame();
        // The artwork is written after the game starts but before the host loads its patterns and
        // before any form exists to load button pictures.
        WritePredictionArtwork(dataRoot);
        host.graphics.LoadPatterns();
        host.game = game.get();
        host.player = game->getCurrentPlayer();
        host.soundOn = false;
        // root and map are valid only after start; a form built before it would get a null root
        // and an empty bitmap.
        root = game->getRootUnit();
        SyntheticMap(root, map);
    }
    // The desktop override is cleared so it does not leak into later tests.
    ~PredictionFormTest() override { platform::SetDesktopSizeOverride(std::nullopt); }

    std::unique_ptr<TScenarioData> scenario;
    std::unique_ptr<TGameXml> game;
    ScopedDataRoot dataRoot;
    CampaignTestHost host;
    TPoliticalUnit* root = nullptr;
    platform::Bitmap map;
};

}  // namespace

// Digits pass on any text; a point passes only while the text holds no point ("12" yes, "12.5" and
// "." no); the control codes 8, 127 and 9 (backspace, delete, tab) pass; comma, letters, minus,
// space and 0 are refused.
TEST(PredictionKeys, TheKeyFilter)
{
    struct Case {
        int key;
        std::string text;
        bool passes;
    };
    for (const Case& c : std::vector<Case>{{'0', "", true},
                                           {'9', "12.5", true},
                                           {'.', "12", true},
                                           {'.', "12.5", false},
                                           {'.', ".", false},
                                           {8, "1.5", true},
                                           {127, "1.5", true},
                                           {9, "", true},
                                           {',', "", false},
                                           {'a', "", false},
                                           {'-', "", false},
                                           {' ', "", false},
                                           {0, "", false}})
        EXPECT_EQ(TPredictionForm::KeyPasses(c.key, c.text), c.passes) << c.key << " on '" << c.text << "'";
}

// Uses the shipped scenario, which holds five parties, so four edit rows show at offset 0 and the
// fifth party has no box.
TEST_F(PredictionFormTest, TypingFiltersKeysAndReadsTheBoxes)
{
    start(false);
    TPredictionForm form(host, nullptr, map);
    form.showForm();
    QLineEdit* box = form.PercentEditBoxes[1];
    box->setFocus();
    box->setText("");
    typeKey(box, Qt::Key_1, "1");
    typeKey(box, Qt::Key_Period, ".");
    typeKey(box, Qt::Key_5, "5");
    typeKey(box, Qt::Key_Period, ".");
    // The second point and the letter are both refused, so the box keeps "1.5" from the three
    // accepted keys.
    typeKey(box, Qt::Key_A, "a");
    EXPECT_EQ(box->text().toStdString(), "1.5");
    // A second point is refused even over a selection that it would replace.
    box->selectAll();
    typeKey(box, Qt::Key_Period, ".");
    EXPECT_EQ(box->text().toStdString(), "1.5");
    // Backspace over the whole selection empties the box, and its release reads the empty box as a
    // share of 0.
    typeKey(box, Qt::Key_Backspace, "");
    EXPECT_EQ(box->text().toStdString(), "");
    // Each release reads the boxes: an empty box reads 0.
    EXPECT_EQ(form.prediction->shares.GetValue(1), 0.0);

    // Five parties: fill them to 100 and the commit shows; 99.9 hides it.
    ASSERT_EQ(game->getParties()->GetCount(), 5);
    // Only the four visible rows and the undecided box are set; the fifth party's share comes from
    // the form, so it is read back before the total is balanced.
    const char* values[4] = {"30", "30", "20", "10"};
    for (int r = 0; r < 4; ++r)
        form.PercentEditBoxes[r]->setText(values[r]);
    form.PercentEditBoxUndecided->setText("10");
    form.PercentEditBox0KeyUp();
    // The fifth party's share is still the recomputed one.
    const double fifth = form.prediction->shares.GetValue(4);
    // 30 + 30 + 20 + 10 is 90; with the fifth share f and undecided set to 10 - f the total is
    // exactly 100. Say f is 4.2: undecided becomes 5.8.
    form.PercentEditBoxUndecided->setText(QString::number(10 - fifth));
    form.PercentEditBox0KeyUp();
    EXPECT_FALSE(form.butCommitButton->Hidden()) << form.lblSumOfPercentages->Caption();
    EXPECT_EQ(form.lblSumOfPercentages->Caption(), "100%");
    // Row 3 falls from 10 to 9.9, so the total reads 99.9 and the commit is hidden.
    form.PercentEditBoxes[3]->setText("9.9");
    form.PercentEditBox0KeyUp();
    EXPECT_TRUE(form.butCommitButton->Hidden());
    // Text that is no number keeps the commit closed until corrected.
    form.PercentEditBoxes[3]->setText(".");
    form.PercentEditBox0KeyUp();
    EXPECT_TRUE(form.butCommitButton->Hidden());
    form.PercentEditBoxes[3]->setText("10");
    form.PercentEditBox0KeyUp();
    EXPECT_FALSE(form.butCommitButton->Hidden());
    // After commit the record reloads its shares from the committed votes, so the first party
    // reads 30 back only to the one-decimal rounding, hence the 0.05 tolerance.
    form.butCommitButtonClick();
    EXPECT_NEAR(form.prediction->shares.GetValue(0), 30.0, 0.05);
}

// The first box spans 20 to 120 and the second 150 to 250 on both axes, so (70, 70) falls in the
// first and (180, 100) in the second; a release that matches no region leaves the nation selected.
TEST_F(PredictionFormTest, AReleaseOnTheMapSelectsTheRegionThere)
{
    start(false);
    TPredictionForm form(host, nullptr, map);
    form.showForm();
    EXPECT_EQ(form.SelectedUnit(), root);
    form.MapImageMouseUp(70, 70);
    EXPECT_EQ(form.SelectedUnit(), root->GetChild(0));
    EXPECT_EQ(form.PoliticalUnitNameLabel->Caption(), root->GetChild(0)->GetDescription()->name);
    form.MapImageMouseUp(180, 100);
    EXPECT_EQ(form.SelectedUnit(), root->GetChild(1));
    // A border pixel fills nothing; the sea holds no region.
    form.MapImageMouseUp(20, 50);
    EXPECT_EQ(form.SelectedUnit(), root);
    form.MapImageMouseUp(130, 200);
    EXPECT_EQ(form.SelectedUnit(), root);
    // Through a real click on the map's place.
    const QPointF onMap(23 + 70, 40 + 70);
    QMouseEvent press(QEvent::MouseButtonPress, onMap, onMap, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, onMap, onMap, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &press);
    QApplication::sendEvent(&form, &release);
    EXPECT_EQ(form.SelectedUnit(), root->GetChild(0));
    // A reset selects the nation again.
    form.ResetButtonClick();
    EXPECT_EQ(form.SelectedUnit(), root);
}

// With five parties, the first page fills all four rows and one party is left below, so Down shows
// and Up does not; the primaries toggle and the party arrows stay hidden because the game runs
// without primaries.
TEST_F(PredictionFormTest, ButtonsFollowTheOffsetAndTheCounts)
{
    start(false);
    TPredictionForm form(host, nullptr, map);
    form.showForm();
    EXPECT_TRUE(form.TogglePrimariesButton->Hidden());
    EXPECT_FALSE(form.DownButton->Hidden());
    EXPECT_TRUE(form.UpButton->Hidden());
    EXPECT_TRUE(form.PreviousButton->Hidden());
    EXPECT_TRUE(form.NextButton->Hidden());
    for (int r = 0; r < 4; ++r)
        EXPECT_TRUE(form.PercentEditBoxes[r]->isVisibleTo(&form));
    // Down moves the offset by four, so the edit rows start at party 4; as it is the last party,
    // rows 1 to 3 have blank labels and hidden boxes, and Down hides because nothing lies below.
    form.DownButtonClick();
    EXPECT_EQ(form.rowOffset, 4);
    EXPECT_FALSE(form.UpButton->Hidden());
    EXPECT_TRUE(form.DownButton->Hidden());
    EXPECT_EQ(form.PercentEditCandidateNameLabels[0]->Caption(), game->getParties()->GetParty(4)->name);
    for (int r = 1; r < 4; ++r) {
        EXPECT_EQ(form.PercentEditCandidateNameLabels[r]->Caption(), "");
        EXPECT_FALSE(form.PercentEditBoxes[r]->isVisibleTo(&form));
    }
    // The result rows show every party, the sixth row stays empty.
    // Fitted to its column: the name, or its start followed by "..".
    std::string shown = form.candidateNameTableLabels[4]->Caption();
    if (shown.size() > 2 && shown.substr(shown.size() - 2) == "..")
        shown.resize(shown.size() - 2);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(game->getParties()->GetParty(4)->name.rfind(shown, 0), 0u) << shown;
    // Index 5 is the sixth result row, and five parties leave it blank.
    EXPECT_EQ(form.candidateNameTableLabels[5]->Caption(), "");
    form.UpButtonClick();
    EXPECT_EQ(form.rowOffset, 0);
}

// Uses the stress scenario with primaries on; a host poll mode of 1 opens the form in that mode,
// on the player's own party.
TEST_F(PredictionFormTest, TheOffsetStaysAcrossAModeSwitchAndPartiesPage)
{
    start(true);
    host.pollMode = 1;
    TPredictionForm form(host, nullptr, map);
    form.showForm();
    EXPECT_EQ(form.mode, 1);
    EXPECT_FALSE(form.TogglePrimariesButton->Hidden());
    const TParty* party = form.prediction->ChosenParty();
    EXPECT_EQ(party, host.player->leader->party);
    EXPECT_EQ(form.PartyNameLabel->Caption(), party->name);
    // The offset is set directly when the party has four leaders or fewer, so the mode switch is
    // still tested with an offset of 4.
    if (party->leaders.size() > 4) {
        form.DownButtonClick();
        EXPECT_EQ(form.rowOffset, 4);
    } else {
        form.rowOffset = 4;
    }
    // Switching to mode 0 keeps the offset of 4; the stress scenario has eight parties, so the
    // edit rows show the fifth to the eighth and the party label goes blank.
    form.TogglePrimariesButtonClick();
    EXPECT_EQ(form.mode, 0);
    EXPECT_EQ(form.rowOffset, 4);
    // Eight parties: the fifth to the eighth in the edit rows.
    EXPECT_EQ(form.PercentEditCandidateNameLabels[0]->Caption(), game->getParties()->GetParty(4)->name);
    EXPECT_EQ(form.PartyNameLabel->Caption(), "");
    form.TogglePrimariesButtonClick();
    EXPECT_EQ(form.mode, 1);
    // Paging the parties keeps the offset and shows the arrows at the ends.
    form.partyIndex = 0;
    form.ResetButtonClick();
    EXPECT_TRUE(form.PreviousButton->Hidden());
    EXPECT_FALSE(form.NextButton->Hidden());
    form.NextButtonClick();
    EXPECT_EQ(form.partyIndex, 1);
    EXPECT_EQ(form.rowOffset, 4);
    EXPECT_FALSE(form.PreviousButton->Hidden());
    // From the second-to-last party one Next reaches the last party, where Next hides.
    form.partyIndex = game->getParties()->GetCount() - 2;
    form.NextButtonClick();
    EXPECT_TRUE(form.NextButton->Hidden());
}
