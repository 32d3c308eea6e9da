#pragma once

// A calculator window of the smallest kind, for the tests of what every calculator window
// shares: one number field, one result field and the standard buttons.

#include "common/calculatorwindow.h"
#include "common/layout.h"
#include "common/services.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace probe {

using namespace layout;
// The keyboard goes from the number field to Calcola, Stampa and Chiudi; the result field is
// no stop.
// clang-format off
inline constexpr Control rows[] = {
    // name, kind, in, caption, left, top, width, height (pt), tab, font, alignment, notes
    {"txtProbe", Kind::TextBox, nullptr, "", 6, 6, 40, 18, 0, windowFont},
    {"txtRisultato", Kind::ResultBox, nullptr, "", 6, 30, 40, 18, 1, windowFont},
    {"cmdCalcola", Kind::Button, nullptr, "Calcola", 6, 54, 84, 18, 2, windowFont},
    {"cmdStampa", Kind::Button, nullptr, "Stampa", 50, 78, 40, 18, 3, windowFont},
    {"cmdChiudi", Kind::Button, nullptr, "Chiudi", 6, 78, 40, 18, 4, windowFont},
};
// clang-format on

} // namespace probe

// A window with one number field, counting its opening steps.
class ProbeWindow final : public CalculatorWindow
{
public:
    explicit ProbeWindow(const Services &s)
        : CalculatorWindow(s, Family::Panel, u"frmProbe"_s, u"Probe"_s, 150, 100)
    {
        buildControls(probe::rows);
        field = control<QLineEdit>("txtProbe");
        result = control<QLineEdit>("txtRisultato");
    }
    void openingSteps() override { ++openings; }
    void cmdCalcola_Click() override { showMessage(u"hello"_s, MessageIcon::Information); }

    int openings = 0;
    QLineEdit *field;
    QLineEdit *result;
};
