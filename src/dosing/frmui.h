#pragma once

#include "common/calculatorwindow.h"

#include <array>

class DrugPicker;
class Frame;
class ResultLabel;
class QLabel;
class QLineEdit;
class QRadioButton;

// Bolus volume and infusion rate of a drug dosed in international units per kilogram. Two
// frames on the same spot hold the fields of the two modes; the option buttons Bolo and
// Infusione show one of them. The fields of both modes keep their contents across mode changes.
class FrmUI final : public CalculatorWindow
{
    Q_OBJECT
public:
    explicit FrmUI(const Services &services);

protected:
    void openingSteps() override { UserForm_Activate(); }
    void cmdCalcola_Click() override;
    void cmdPulisci_Click() override;
    void cmdNote_Click() override;
    void careAreaChanged() override;
    record::Record recordOf() const override;

private:
    // Offers the drugs of the mode chosen, whose dilution fills the fields of that mode.
    void offerDrugs();
    void UserForm_Activate();
    void optBo_Click();
    void optIn_Click();
    // Shows the bolus group (`bolus`) or the infusion group, and hides the other.
    void showMode(bool bolus);
    void calcolaBolo();
    void calcolaInfusione();

    QLineEdit *txtPeso;
    QRadioButton *optBo;
    QRadioButton *optIn;

    Frame *fraBolo;
    QLineEdit *txtVolume;
    QLineEdit *txtUnita; // the control "txtUnità"
    QLineEdit *txtDose;
    QLineEdit *txtBolo;

    Frame *fraInfusione;
    QLineEdit *txtVolumeI;
    QLineEdit *txtQuantitaI; // the control "txtQuantitàI"
    QLineEdit *txtDoseI;
    QLineEdit *txtInfusione;

    // The working of each mode, shown and hidden with its frame.
    ResultLabel *lblRisConcentrazione;
    ResultLabel *lblRisDoseBolo;
    ResultLabel *lblRisConcentrazioneI;
    ResultLabel *lblRisDoseOraria;
    std::array<QWidget *, 4> workingBolo{};
    std::array<QWidget *, 4> workingInfusione{};
    DrugPicker *farmaco;

    // Each display group in the order in which its controls are shown or hidden.
    std::array<QWidget *, 9> boloGroup{};
    std::array<QWidget *, 9> infusioneGroup{};
};
