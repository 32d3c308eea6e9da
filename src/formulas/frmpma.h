#pragma once

#include "common/calculatorwindow.h"

class QLineEdit;

// Mean arterial pressure from the systolic and the diastolic pressure.
class FrmPMA final : public CalculatorWindow
{
    Q_OBJECT
public:
    explicit FrmPMA(const Services &services);

protected:
    void cmdCalcola_Click() override;
    void cmdPulisci_Click() override;
    void cmdNote_Click() override;

private:
    QLineEdit *txtSistolica;
    QLineEdit *txtDiastolica;
    QLineEdit *txtPMA;
};
