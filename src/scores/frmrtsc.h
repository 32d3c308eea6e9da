#pragma once

#include "common/calculatorwindow.h"

// Revised Trauma Score in its coded form, scored live from three lists.
class FrmRTSC final : public CalculatorWindow
{
    Q_OBJECT
public:
    explicit FrmRTSC(const Services &services);
};
