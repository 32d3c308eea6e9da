#include "scores/frmtimi.h"

#include "scores/timi.h"

FrmTIMI::FrmTIMI(const Services &services)
    : CalculatorWindow(services, Family::Standard, QStringLiteral("frmTIMI"),
                       QStringLiteral("TIMI Risk Score per N/STEMI"), 232.5, 326.25)
{
}
