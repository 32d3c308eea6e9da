#pragma once

// A calculator window of the smallest kind, for the tests of what every calculator window
// shares: one number field, one result field and the standard buttons.

#include "common/calculatorwindow.h"
#include "common/look.h"
#include "common/services.h"

#include <QLineEdit>

using namespace Qt::StringLiterals;

// A window with one number field, counting its opening steps.
class ProbeWindow final : public CalculatorWindow
{
public:
    explicit ProbeWindow(const Services &s)
        : CalculatorWindow(s, Family::Panel, u"frmProbe"_s, u"Probe"_s, 150, 100)
    {
        field = addTextField(u"txtProbe"_s, look::rectPt(6, 6, 40, 18), font());
        result = addResultField(u"txtRisultato"_s, look::rectPt(6, 30, 40, 18), font());
        addStandardButtons({{StandardButton::Chiudi, look::rectPt(6, 78, 40, 18)},
                            {StandardButton::Stampa, look::rectPt(50, 78, 40, 18)},
                            {StandardButton::Calcola, look::rectPt(6, 54, 84, 18)}},
                           font());
    }
    void openingSteps() override { ++openings; }
    void cmdCalcola_Click() override { showMessage(u"hello"_s, MessageIcon::Information); }

    int openings = 0;
    QLineEdit *field;
    QLineEdit *result;
};
