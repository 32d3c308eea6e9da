#pragma once

#include "common/calculatorwindow.h"

// Infusion rate in ml/h from a dose in gamma and a drug dilution.
class FrmGamma final : public CalculatorWindow
{
    Q_OBJECT
public:
    explicit FrmGamma(const Services &services);
};
