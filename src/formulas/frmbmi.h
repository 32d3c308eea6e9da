#pragma once

#include "common/calculatorwindow.h"

class QLineEdit;
class QRadioButton;

// Body mass index with its category, ideal weight and body surface.
class FrmBMI final : public CalculatorWindow
{
    Q_OBJECT
public:
    explicit FrmBMI(const Services &services);

protected:
    void openingSteps() override { UserForm_Activate(); }
    void cmdCalcola_Click() override;
    void cmdPulisci_Click() override;
    void cmdNote_Click() override;

private:
    void UserForm_Activate();

    QLineEdit *txtPeso;
    QLineEdit *txtAltezza;
    QRadioButton *optMaschio;
    QRadioButton *optFemmina;
    QLineEdit *txtBMI;
    QLineEdit *txtRisultato;
    QLineEdit *txtSuperficie;
    QLineEdit *txtIdeale;
};
