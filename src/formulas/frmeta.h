#pragma once

#include "common/calculatorwindow.h"

// Age from the date of birth, in years, months and days.
class FrmEta final : public CalculatorWindow
{
    Q_OBJECT
public:
    explicit FrmEta(const Services &services);
};
