#pragma once
// A small calculator of compound growth: a starting population, a change per iteration in
// percent and a number of iterations give the final population. An ordinary bordered dialog with
// real fields; it touches no game data and no file.

#include <string>

#include "platform/Form.h"
#include "util/NumberList.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TEvoluteForm : public platform::Form {
public:
    static constexpr int FormClientWidth = 426;
    static constexpr int FormClientHeight = 216;
    // More steps than this would hold the program for minutes: refused like a text that is no
    // number.
    static constexpr double MaxIterations = 1e9;

    explicit TEvoluteForm(platform::Form* owner);

    QLabel* StartingPopulationLabel = nullptr;
    QLineEdit* StartingPopulationMaskEdit = nullptr;
    QLabel* PercChangePerIterationLabel = nullptr;
    QLineEdit* PercChangePerIterationMaskEdit = nullptr;
    QLabel* IterationsLabel = nullptr;
    QLineEdit* IterationsMaskEdit = nullptr;
    QPushButton* EvolveButton = nullptr;
    QLabel* FinalPopulationLabel = nullptr;

    // Converts the three fields, evolves and shows the result; a field that is not a finite
    // number throws ConversionError (shown by the program's general handler) and changes nothing.
    void EvolveButtonClick();

    // Runs a step while the step counter is below iterations (2.5 runs 3 steps): every population
    // becomes (0.01 x rate + 1) x population. The lists are of equal length.
    static void Evolve(TNumberList<double>& populations, const TNumberList<double>& rates, double iterations);
    // A field's number: "." or "," as the decimal mark; throws ConversionError for anything else.
    static double FieldNumber(const std::string& text);

protected:
    // Return is the Evolve! button, Escape the close box.
    bool onDefaultKey() override;
    bool onCancelKey() override;
};
