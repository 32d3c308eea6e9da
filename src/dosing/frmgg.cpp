#include "dosing/frmgg.h"

#include "dosing/drops.h"

FrmGG::FrmGG(const Services &services)
    : CalculatorWindow(services, Family::Panel, QStringLiteral("frmGG"),
                       QStringLiteral("Conversione gocce e millilitri"), 222.75, 149.24)
{
}
