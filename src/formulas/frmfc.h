#pragma once

#include "common/calculatorwindow.h"

// Heart rate from the R-R interval on the ECG strip.
class FrmFC final : public CalculatorWindow
{
    Q_OBJECT
public:
    explicit FrmFC(const Services &services);
};
