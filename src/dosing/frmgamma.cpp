#include "dosing/frmgamma.h"

#include "dosing/gamma.h"

FrmGamma::FrmGamma(const Services &services)
    : CalculatorWindow(services, Family::Panel, QStringLiteral("frmGamma"),
                       QStringLiteral("Calcolo gamma (microgr./Kg/min)"), 245.99, 219)
{
}
