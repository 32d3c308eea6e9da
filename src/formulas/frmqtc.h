#pragma once

#include "common/calculatorwindow.h"

class QLineEdit;

// Corrected QT interval.
class FrmQTc final : public CalculatorWindow
{
    Q_OBJECT
public:
    explicit FrmQTc(const Services &services);

protected:
    void cmdCalcola_Click() override;
    void cmdPulisci_Click() override;
    void cmdNote_Click() override;

private:
    QLineEdit *txtQT;
    QLineEdit *txtRR;
    QLineEdit *txtQTc;
};
