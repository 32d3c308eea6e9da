#include "scores/frmgcs.h"

#include "scores/gcs.h"

FrmGCS::FrmGCS(const Services &services)
    : CalculatorWindow(services, Family::Panel, QStringLiteral("frmGCS"),
                       QStringLiteral("Calcolo Glasgow Coma Scale"), 204, 197.25)
{
}
