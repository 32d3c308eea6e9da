#pragma once

#include "common/calculatorwindow.h"

class QLineEdit;
class ResultLabel;

// Infusion rate in ml/h from a dose in gamma and a drug dilution.
class FrmGamma final : public CalculatorWindow
{
    Q_OBJECT
public:
    explicit FrmGamma(const Services &services);

protected:
    void cmdCalcola_Click() override;
    void cmdPulisci_Click() override;
    void cmdNote_Click() override;

private:
    QLineEdit *txtPeso;
    QLineEdit *txtGamma;
    QLineEdit *txtMG;
    QLineEdit *txtML;
    ResultLabel *lblRisultato;
};
