#pragma once

#include "common/calculatorwindow.h"

#include <array>

class Frame;
class QLabel;
class QLineEdit;
class QRadioButton;

// TIMI risk score for STEMI and for NSTEMI / unstable angina: two option buttons choose the
// variant, whose frame of check boxes is the only one on screen.
class FrmTIMI final : public CalculatorWindow
{
    Q_OBJECT
public:
    explicit FrmTIMI(const Services &services);

protected:
    void openingSteps() override { Form_Load(); }
    void cmdCalcola_Click() override;
    void cmdNote_Click() override;

private:
    void Form_Load();
    void optSTEMI_Click();
    void optNSTEMI_Click();
    // Shows the STEMI group (`stemi`) or the NSTEMI group, and hides the other.
    void showMode(bool stemi);

    QRadioButton *optSTEMI;
    QRadioButton *optNSTEMI;
    Frame *fraSTEMI;
    Frame *fraNSTEMI;
    QLabel *lblSTEMI;
    QLabel *lblNSTEMI;
    QLineEdit *txtTIMI;
    QLineEdit *txtSTEMI;
    QLineEdit *txtNSTEMI;

    // Each display group: the frame, whose check boxes go with it, and the risk's label and field.
    std::array<QWidget *, 3> stemiGroup{};
    std::array<QWidget *, 3> nstemiGroup{};
};
