#pragma once

#include "common/calculatorwindow.h"

// Glasgow Coma Scale, scored live from three lists.
class FrmGCS final : public CalculatorWindow
{
    Q_OBJECT
public:
    explicit FrmGCS(const Services &services);
};
