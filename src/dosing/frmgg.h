#pragma once

#include "common/calculatorwindow.h"

class QComboBox;
class QLineEdit;

// Drops per minute and millilitres per hour, at 20 drops per millilitre.
class FrmGG final : public CalculatorWindow
{
    Q_OBJECT
public:
    explicit FrmGG(const Services &services);

protected:
    void openingSteps() override { UserForm_Activate(); }
    void cmdCalcola_Click() override;
    void cmdPulisci_Click() override;
    void cmdNote_Click() override;
    record::Record recordOf() const override;

private:
    void UserForm_Activate();
    // What a result in a question was computed from: "Calcolato da: 300 gocce/min".
    QString calculatedFrom(const QString &unit) const;

    QLineEdit *txtQuantita; // the control "txtQuantità"
    QComboBox *cboScelta;
    QLineEdit *txtRisultato;
    QLineEdit *txtScelta;
};
