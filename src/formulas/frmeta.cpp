#include "formulas/frmeta.h"

#include "formulas/age.h"

FrmEta::FrmEta(const Services &services)
    : CalculatorWindow(services, Family::Panel, QStringLiteral("frmEtà"),
                       QStringLiteral("Calcolo Età"), 219, 175.5)
{
}
