#pragma once

#include "common/calculatorwindow.h"

class ChoiceComboBox;
class QLabel;
class QLineEdit;

// Heart rate from the R-R interval on the ECG strip.
class FrmFC final : public CalculatorWindow
{
    Q_OBJECT
public:
    explicit FrmFC(const Services &services);

protected:
    void openingSteps() override { Form_Load(); }
    void cmdCalcola_Click() override;
    void cmdPulisci_Click() override;
    void cmdNote_Click() override;

private:
    void Form_Load();
    void cboQS_Click();

    QLineEdit *txtRR;
    ChoiceComboBox *cboQS;
    ChoiceComboBox *cbo2550;
    QLabel *lblVelocita; // the control "lblVelocità"
    QLineEdit *txtFrequenza;
};
