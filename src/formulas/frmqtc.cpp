#include "formulas/frmqtc.h"

#include "formulas/qtc.h"

FrmQTc::FrmQTc(const Services &services)
    : CalculatorWindow(services, Family::Panel, QStringLiteral("frmQTc"),
                       QStringLiteral("Calcolo QT corretto"), 192.75, 150.75)
{
}
