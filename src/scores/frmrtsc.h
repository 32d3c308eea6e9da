#pragma once

#include "common/calculatorwindow.h"

class ChoiceComboBox;
class QLineEdit;

// Revised Trauma Score in its coded form, scored live from three lists: only a choice from a
// list recomputes, never typed text, and the score stands only once all three hold a band.
class FrmRTSC final : public CalculatorWindow
{
    Q_OBJECT
public:
    explicit FrmRTSC(const Services &services);

protected:
    void openingSteps() override { Form_Load(); }
    void cmdNote_Click() override;

private:
    void Form_Load();
    void cboGCS_Click();
    void cboSistolica_Click();
    void cboFR_Click();
    void AggiornaPunteggio();

    ChoiceComboBox *cboGCS;
    ChoiceComboBox *cboSistolica;
    ChoiceComboBox *cboFR;
    QLineEdit *txtPunti;
};
