#pragma once

#include "common/calculatorwindow.h"

class QLineEdit;

// Age from the date of birth, in years, months and days.
class FrmEta final : public CalculatorWindow
{
    Q_OBJECT
public:
    explicit FrmEta(const Services &services);

protected:
    void cmdCalcola_Click() override;
    void cmdPulisci_Click() override;
    void cmdNote_Click() override;

private:
    QLineEdit *txtDataNascita;
    QLineEdit *txtAnni;
    QLineEdit *txtMesi;
    QLineEdit *txtGiorni;
    QLineEdit *txtEtaCompiuta; // the age in completed years, months and days
};
