#pragma once

#include "common/calculatorwindow.h"

// Corrected QT interval.
class FrmQTc final : public CalculatorWindow
{
    Q_OBJECT
public:
    explicit FrmQTc(const Services &services);
};
