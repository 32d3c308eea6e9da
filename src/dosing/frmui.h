#pragma once

#include "common/calculatorwindow.h"

// Bolus volume and infusion rate of a drug dosed in international units per kilogram.
class FrmUI final : public CalculatorWindow
{
    Q_OBJECT
public:
    explicit FrmUI(const Services &services);
};
