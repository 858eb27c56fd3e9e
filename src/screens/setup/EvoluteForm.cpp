/*
 * Builds a bordered dialog with three labelled text fields, an Evolve! button and a result label,
 * and computes compound growth when the button or Return is pressed. EvolveButtonClick converts
 * all three fields through FieldNumber and rejects too many iterations. It then runs Evolve on
 * one-element lists and writes the final value into the result label.
 */
#include "screens/setup/EvoluteForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "platform/drawing/Fonts.h"
#include "util/Errors.h"
#include "util/LineRecord.h"
#include "util/Numbers.h"

namespace {

// The dialog's layout: label column, field column, the button and the result.
struct Row {
    const char* caption;
    int top;
};
// Each row's top is 40 pixels below the one before. Labels span from 24 to 202 (the field column's
// start minus 8), and fields span from 210 to 400.
constexpr Row kRows[] = {{"Starting population:", 24}, {"Perc. change per iteration:", 64}, {"Iterations:", 104}};
constexpr int kLabelLeft = 24;
constexpr int kFieldLeft = 210;
constexpr int kFieldWidth = 190;
constexpr int kRowHeight = 24;
constexpr int kButtonTop = 156;

}  // namespace

TEvoluteForm::TEvoluteForm(platform::Form* owner) : platform::Form(owner)
{
    // An ordinary dialog window with its own border and close box.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle("Evolute");
    setFont(MakeQFont(FontSpec{"Tahoma", 8, colors::Black, false, false}));
    setAutoFillBackground(true);
    resize(FormClientWidth, FormClientHeight);

    // Pointers to the member pointers let one loop create and store each row's label and field.
    QLabel** labels[] = {&StartingPopulationLabel, &PercChangePerIterationLabel, &IterationsLabel};
    QLineEdit** fields[] = {&StartingPopulationMaskEdit, &PercChangePerIterationMaskEdit, &IterationsMaskEdit};
    for (int i = 0; i < 3; ++i) {
        *labels[i] = new QLabel(kRows[i].caption, this);
        (*labels[i])->setGeometry(kLabelLeft, kRows[i].top, kFieldLeft - kLabelLeft - 8, kRowHeight);
        *fields[i] = new QLineEdit(this);
        (*fields[i])->setGeometry(kFieldLeft, kRows[i].top, kFieldWidth, kRowHeight);
    }
    EvolveButton = new QPushButton("Evolve!", this);
    EvolveButton->setGeometry(kLabelLeft, kButtonTop, 100, 30);
    QObject::connect(EvolveButton, &QPushButton::clicked, [this] { EvolveButtonClick(); });
    FinalPopulationLabel = new QLabel("Final population:", this);
    FinalPopulationLabel->setGeometry(kFieldLeft, kButtonTop, kFieldWidth, 30);
}

double TEvoluteForm::FieldNumber(const std::string& text)
{
    double value = 0;
    // A text the parser accepts that yields an infinity or NaN is refused as well.
    if (!ParseDecimal(text, value) || !std::isfinite(value))
        throw ConversionError("'" + text + "' is not a valid floating point value");
    return value;
}

void TEvoluteForm::Evolve(TNumberList<double>& populations, const TNumberList<double>& rates, double iterations)
{
    // A count of zero or less runs no step. The caller's limit of 1e9 keeps the int counter within
    // range.
    for (int i = 0; static_cast<double>(i) < iterations; ++i)
        for (int k = 0; k < populations.Count(); ++k) {
            // With a rate of 10 and a population of 100, two steps give 110 and then 121. A rate
            // of -100 makes the factor zero.
            const long double factor = 0.01L * rates.GetValue(k) + 1.0L;
            populations.SetValue(k, static_cast<double>(factor * populations.GetValue(k)));
        }
}

void TEvoluteForm::EvolveButtonClick()
{
    const double start = FieldNumber(StartingPopulationMaskEdit->text().toStdString());
    const double rate = FieldNumber(PercChangePerIterationMaskEdit->text().toStdString());
    const double iterations = FieldNumber(IterationsMaskEdit->text().toStdString());
    // Only the count is bounded; the start and the rate may be any finite number.
    if (iterations > MaxIterations)
        throw ConversionError("'" + IterationsMaskEdit->text().toStdString() + "' is too many iterations");
    TNumberList<double> populations;
    TNumberList<double> rates;
    populations.Add(start);
    rates.Add(rate);
    Evolve(populations, rates, iterations);
    FinalPopulationLabel->setText(QString::fromStdString("Final population: " + FormatGeneralNumber(populations.GetValue(0))));
}

bool TEvoluteForm::onDefaultKey()
{
    EvolveButtonClick();
    return true;
}

bool TEvoluteForm::onCancelKey()
{
    close();
    return true;
}
