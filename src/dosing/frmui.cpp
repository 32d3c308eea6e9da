#include "dosing/frmui.h"

#include "dosing/units.h"

FrmUI::FrmUI(const Services &services)
    : CalculatorWindow(services, Family::Panel, QStringLiteral("frmUI"),
                       QStringLiteral("Calcolo Unità Internazionali - UI"), 203.24, 207.75)
{
}
