#pragma once

#include "common/calculatorwindow.h"

class CompletingComboBox;
class QLineEdit;
class ResultLabel;

// Glasgow Coma Scale, scored live from three lists: every change of a list's text, typed,
// picked or set by the window itself, recomputes the total and the components beside it. The
// total stands only while all three lists hold a scored entry.
class FrmGCS final : public CalculatorWindow
{
    Q_OBJECT
public:
    explicit FrmGCS(const Services &services);

protected:
    void openingSteps() override { UserForm_Activate(); }
    void cmdNote_Click() override;
    record::Record recordOf() const override;

private:
    void UserForm_Activate();
    void cboOcchi_Change();
    void cboVoce_Change();
    void cboMovimento_Change();
    void AggiornaPunteggio();

    CompletingComboBox *cboOcchi;
    CompletingComboBox *cboVoce;
    CompletingComboBox *cboMovimento;
    QLineEdit *txtPunti;
    ResultLabel *lblComponenti;
};
