#include "formulas/frmbmi.h"

#include "formulas/bmi.h"

FrmBMI::FrmBMI(const Services &services)
    : CalculatorWindow(services, Family::Panel, QStringLiteral("frmBMI"),
                       QStringLiteral("Peso ideale - BMI"), 245.25, 207)
{
}
