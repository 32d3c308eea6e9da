#include "formulas/frmfc.h"

#include "formulas/heartrate.h"

FrmFC::FrmFC(const Services &services)
    : CalculatorWindow(services, Family::Standard, QStringLiteral("frmFC"),
                       QStringLiteral("Frequenza Cardiaca"), 222, 133.5)
{
}
