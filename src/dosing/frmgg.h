#pragma once

#include "common/calculatorwindow.h"

// Drops per minute and millilitres per hour, at 20 drops per millilitre.
class FrmGG final : public CalculatorWindow
{
    Q_OBJECT
public:
    explicit FrmGG(const Services &services);
};
