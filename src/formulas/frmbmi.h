#pragma once

#include "common/calculatorwindow.h"

// Body mass index with its category, ideal weight and body surface.
class FrmBMI final : public CalculatorWindow
{
    Q_OBJECT
public:
    explicit FrmBMI(const Services &services);
};
