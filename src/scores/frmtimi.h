#pragma once

#include "common/calculatorwindow.h"

// TIMI risk score for STEMI and for NSTEMI / unstable angina.
class FrmTIMI final : public CalculatorWindow
{
    Q_OBJECT
public:
    explicit FrmTIMI(const Services &services);
};
