#include "scores/frmrtsc.h"

#include "scores/rts.h"

FrmRTSC::FrmRTSC(const Services &services)
    : CalculatorWindow(services, Family::Standard, QStringLiteral("frmRTSC"),
                       QStringLiteral("Revised Trauma Score di Champion"), 257.25, 154.5)
{
}
