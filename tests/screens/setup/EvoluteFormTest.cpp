/*
 * Tests the form that grows a starting population by a percentage per step over a number of steps.
 * runEvolve drives it through its three edit fields and the Evolve button handler and reads back
 * the result label. One test traces the arithmetic through worked cases, and one checks that bad
 * text throws ConversionError and leaves the earlier label. The others cover the static list
 * version, which steps each population by its matching rate, and the dialog's title, size and
 * frame.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>

#include "screens/setup/EvoluteForm.h"
#include "util/Errors.h"

namespace {
// Fills all three fields, runs the handler and returns the label's text; an exception from the
// handler reaches the caller before the label is read.
std::string runEvolve(TEvoluteForm& form, const char* start, const char* rate, const char* iterations)
{
    form.StartingPopulationMaskEdit->setText(start);
    form.PercChangePerIterationMaskEdit->setText(rate);
    form.IterationsMaskEdit->setText(iterations);
    form.EvolveButtonClick();
    return form.FinalPopulationLabel->text().toStdString();
}
}  // namespace

TEST(EvoluteFormTest, TheFinalPopulationAfterTheSteps)
{
    // Worked: 1000 at 10% for 2 steps is 1000 × 1.1 × 1.1 = 1210; 2.5 steps round up to 3, giving
    // 1331; zero or negative steps leave 1000; −100% gives 0; 100 at −50% for 3 steps is 12.5.
    const struct {
        const char* start;
        const char* rate;
        const char* iterations;
        const char* shown;
    } cases[] = {
        {"1000", "10", "2", "Final population: 1210"},
        {"1000", "10", "2.5", "Final population: 1331"},  // the next whole number of steps
        {"1000", "10", "0", "Final population: 1000"},
        {"1000", "10", "-3", "Final population: 1000"},
        {"1000", "-100", "1", "Final population: 0"},
        {"1000,5", "0", "4", "Final population: 1000.5"},  // either decimal mark
        {"100", "-50", "3", "Final population: 12.5"},
    };
    // One form serves every case, since each run overwrites all three fields.
    TEvoluteForm form(nullptr);
    for (const auto& c : cases)
        EXPECT_EQ(runEvolve(form, c.start, c.rate, c.iterations), c.shown) << c.start << " " << c.rate << " " << c.iterations;
}

TEST(EvoluteFormTest, ATextThatIsNoFiniteNumberOrTooManyStepsLeavesTheLabel)
{
    TEvoluteForm form(nullptr);
    // A good first run sets a label that each failing run must leave unchanged.
    ASSERT_EQ(runEvolve(form, "10", "10", "1"), "Final population: 11");
    // Empty text, a word, infinity and NaN are not finite numbers, and 1e10 is refused as too many
    // steps.
    const struct {
        const char* start;
        const char* rate;
        const char* iterations;
    } cases[] = {{"", "10", "1"},    {"ten", "10", "1"}, {"10", "inf", "1"},
                 {"nan", "10", "1"}, {"10", "10", "x"},  {"10", "10", "1e10"}};
    for (const auto& c : cases) {
        EXPECT_THROW(runEvolve(form, c.start, c.rate, c.iterations), ConversionError) << c.start << c.rate << c.iterations;
        EXPECT_EQ(form.FinalPopulationLabel->text().toStdString(), "Final population: 11");
    }
}

TEST(EvoluteFormTest, EvolveStepsEveryEntryByItsOwnRate)
{
    TNumberList<double> populations;
    TNumberList<double> rates;
    populations.Add(100);
    populations.Add(200);
    rates.Add(10);
    rates.Add(-50);
    // Two steps per entry: 100 → 110 → 121 at +10%, and 200 → 100 → 50 at −50%.
    TEvoluteForm::Evolve(populations, rates, 2);
    EXPECT_DOUBLE_EQ(populations.GetValue(0), 121);
    EXPECT_DOUBLE_EQ(populations.GetValue(1), 50);
}

TEST(EvoluteFormTest, AnOrdinaryDialogOfTheDesignedSize)
{
    TEvoluteForm form(nullptr);
    EXPECT_EQ(form.windowTitle().toStdString(), "Evolute");
    EXPECT_EQ(form.size(), QSize(426, 216));
    // The window keeps its frame, unlike the frameless painted screens.
    EXPECT_FALSE(form.windowFlags() & Qt::FramelessWindowHint);
}
