#include "dosing/frmui.h"

#include "common/completingcombo.h"
#include "common/contact.h"
#include "common/frame.h"
#include "common/look.h"
#include "common/resultlabel.h"
#include "common/services.h"
#include "dosing/drugpicker.h"
#include "dosing/rates.h"
#include "dosing/units.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

using namespace layout;
constexpr Qt::Alignment left = Qt::AlignLeft, right = Qt::AlignRight, centred = Qt::AlignCenter;
constexpr Notes resultLook{.background = {look::resultColour},
                           .frameStyle = QFrame::Panel | QFrame::Sunken};

// The keyboard goes from the weight and the two modes through the fields of the frame shown to
// the buttons; the drug's list, added below them, is reached with Alt+F and keeps that order as
// it was.
//
// The two frames cover the same rectangle. Two option buttons of a group of their own lie above
// the bolus frame's client area, where the frame clips them away. Nothing acts on them; hidden,
// they also stay out of the keyboard order and out of what a screen reader announces.
// One control a row, as the layout table has it.
// clang-format off
constexpr Control rows[] = {
    // name, kind, in, caption, left, top, width, height (pt), tab, font, alignment, notes
    {"txtPeso", Kind::TextBox, nullptr, "", 108.0, 6.01, 47.99, 18.0, 0, tahoma8_25, left,
     {.tipFrom = decimalTip}},
    {"Label1", Kind::Label, nullptr, "Peso paziente (Kg)", 18.0, 11.99, 83.99, 11.99, 3, tahoma9,
     left, {.names = "txtPeso", .tipFrom = decimalTip}},
    {"optBo", Kind::OptionButton, nullptr, "Bolo", 78.01, 29.99, 42.01, 16.5, 1, tahoma9},
    {"optIn", Kind::OptionButton, nullptr, "Infusione", 132.01, 29.99, 54.0, 18.0, 2, tahoma9},

    {"fraBolo", Kind::Frame, nullptr, "Bolo e.v.", 18.0, 47.99, 168.01, 95.98, 4, tahoma9Bold},
    {"txtVolume", Kind::TextBox, "fraBolo", "", 90.0, 6.01, 47.99, 18.0, 2, tahoma9Bold},
    {"txtUnità", Kind::TextBox, "fraBolo", "", 90.0, 24.01, 47.99, 16.5, 4, tahoma9Bold},
    {"txtDose", Kind::TextBox, "fraBolo", "", 90.0, 42.01, 47.99, 18.0, 5, tahoma9Bold},
    {"txtBolo", Kind::ResultBox, "fraBolo", "", 90.0, 60.01, 47.99, 18.0, 3, tahoma9Bold},
    {"lblVolume", Kind::Label, "fraBolo", "Volume (ml)", 18.0, 11.99, 60.01, 11.99, 0, tahoma9,
     right, {.names = "txtVolume"}},
    {"lblQuantità", Kind::Label, "fraBolo", "Quantità (U.I.)", 11.99, 29.99, 65.99, 11.99, 1,
     tahoma9, right, {.names = "txtUnità"}},
    {"lblDose", Kind::Label, "fraBolo", "Dose (U.I./Kg)", 11.99, 47.99, 65.99, 11.99, 6, tahoma9,
     right, {.names = "txtDose"}},
    {"lblBolo", Kind::Label, "fraBolo", "Bolo (ml) =", 11.99, 65.99, 66.02, 12.02, 7, tahoma9Bold,
     right, {.names = "txtBolo"}},
    {"optInfusione", Kind::OptionButton, "fraBolo", "Infusione", 137.99, -24.01, 57.74, 15.0, 8,
     tahoma8_25, left, {.hidden = true}},
    {"optBolo", Kind::OptionButton, "fraBolo", "Bolo", 90.0, -18.0, 36.0, 15.0, 9, tahoma8_25, left,
     {.hidden = true}},

    {"fraInfusione", Kind::Frame, nullptr, "Infusione e.v.", 18.0, 47.99, 168.01, 96.01, 5,
     tahoma9Bold},
    {"txtVolumeI", Kind::TextBox, "fraInfusione", "", 90.0, 6.01, 47.99, 18.0, 1, tahoma9Bold, left,
     {.tipFrom = decimalTip}},
    {"txtQuantitàI", Kind::TextBox, "fraInfusione", "", 90.0, 24.01, 47.99, 16.5, 2, tahoma9Bold,
     left, {.tipFrom = decimalTip}},
    {"txtDoseI", Kind::TextBox, "fraInfusione", "", 90.0, 42.01, 47.99, 18.0, 3, tahoma9Bold, left,
     {.tipFrom = decimalTip}},
    {"txtInfusione", Kind::ResultBox, "fraInfusione", "", 90.0, 60.01, 47.99, 18.0, 7, tahoma9Bold},
    {"lblVolumeI", Kind::Label, "fraInfusione", "Volume (ml)", 18.0, 11.99, 60.01, 11.99, 0,
     tahoma9, right, {.names = "txtVolumeI"}},
    {"lblQuantitàI", Kind::Label, "fraInfusione", "Quantità (U.I.)", 11.99, 29.99, 65.99, 11.99, 4,
     tahoma9, right, {.names = "txtQuantitàI"}},
    {"lblDoseI", Kind::Label, "fraInfusione", "Dose (U.I./Kg/h)", 0.0, 47.99, 77.98, 11.99, 5,
     tahoma9, right, {.names = "txtDoseI"}},
    {"lblInfusione", Kind::Label, "fraInfusione", "Velocità (ml/h) =", 0.0, 65.99, 78.01, 12.02, 6,
     tahoma9Bold, right, {.names = "txtInfusione"}},

    {"cmdCalcola", Kind::Button, nullptr, "Calcola", 6.01, 155.99, 185.98, 18.0, 6, tahoma9},
    {"cmdStampa", Kind::Button, nullptr, "Stampa", 6.01, 180.0, 47.99, 18.0, 7, tahoma9},
    {"cmdNote", Kind::Button, nullptr, "Note", 60.01, 180.0, 35.97, 18.0, 8, tahoma9},
    {"cmdPulisci", Kind::Button, nullptr, "Pulisci", 101.99, 180.0, 42.01, 18.0, 9, tahoma9},
    {"cmdChiudi", Kind::Button, nullptr, "Chiudi", 150.01, 180.0, 41.98, 18.0, 10, tahoma9},
    // The care area whose ranges judge the values, in the free room.
    {"lblArea", Kind::Label, nullptr, "", 18.0, 144.5, 150.0, 11.0, noTab, tahoma9, left,
     {.textFrom = careAreaCaption}},

    // Below the buttons: the drug of the library and its standard dilution, in a note as wide
    // as the buttons' row, then the steps of the result of each mode for a second nurse to
    // check, shown and hidden with its frame.
    {"cboFarmaco", Kind::CompletingList, nullptr, "", 60.01, 203.99, 131.98, 18.0, noTab, tahoma9,
     left, {.accessibleName = "Farmaco"}},
    {"lblFarmaco", Kind::Label, nullptr, "&Farmaco", 6.01, 207.99, 48.0, 12.02, noTab, tahoma9,
     right, {.names = "cboFarmaco"}},
    {"lblStandard", Kind::Label, nullptr, "", 6.01, 224.0, 185.98, 12.02, noTab, tahoma9, left},
    {"lblRisConcentrazione", Kind::ResultLabel, nullptr, "", 125.99, 240.0, 66.0, 18.0, noTab,
     tahoma9Bold, centred, resultLook},
    {"lblConcentrazione", Kind::Label, nullptr, "Concentrazione (U.I./ml) =", 0.0, 243.0, 120.0,
     12.02, noTab, tahoma8_25, right, {.names = "lblRisConcentrazione"}},
    {"lblRisDoseBolo", Kind::ResultLabel, nullptr, "", 125.99, 264.0, 66.0, 18.0, noTab,
     tahoma9Bold, centred, resultLook},
    {"lblDoseBolo", Kind::Label, nullptr, "Dose del bolo (U.I.) =", 0.0, 267.0, 120.0, 12.02, noTab,
     tahoma8_25, right, {.names = "lblRisDoseBolo"}},
    {"lblRisConcentrazioneI", Kind::ResultLabel, nullptr, "", 125.99, 240.0, 66.0, 18.0, noTab,
     tahoma9Bold, centred, resultLook},
    {"lblConcentrazioneI", Kind::Label, nullptr, "Concentrazione (U.I./ml) =", 0.0, 243.0, 120.0,
     12.02, noTab, tahoma8_25, right, {.names = "lblRisConcentrazioneI"}},
    {"lblRisDoseOraria", Kind::ResultLabel, nullptr, "", 125.99, 264.0, 66.0, 18.0, noTab,
     tahoma9Bold, centred, resultLook},
    {"lblDoseOraria", Kind::Label, nullptr, "Dose oraria (U.I./h) =", 0.0, 267.0, 120.0, 12.02,
     noTab, tahoma8_25, right, {.names = "lblRisDoseOraria"}},
};
// clang-format on

} // namespace

FrmUI::FrmUI(const Services &services)
    : CalculatorWindow(services, Family::Panel, QStringLiteral("frmUI"),
                       QStringLiteral("Calcolo Unità Internazionali - UI"), 203.24, 288)
{
    buildControls(rows);
    setResultBasis(
        QStringLiteral("Formule: bolo (ml) = peso × U.I./Kg ÷ (U.I. ÷ ml); infusione (ml/h) = peso "
                       "× U.I./Kg/h × ml ÷ U.I."));
    txtPeso = control<QLineEdit>("txtPeso");
    optBo = control<QRadioButton>("optBo");
    optIn = control<QRadioButton>("optIn");
    fraBolo = control<Frame>("fraBolo");
    txtVolume = control<QLineEdit>("txtVolume");
    txtUnita = control<QLineEdit>("txtUnità");
    txtDose = control<QLineEdit>("txtDose");
    txtBolo = control<QLineEdit>("txtBolo");
    fraInfusione = control<Frame>("fraInfusione");
    txtVolumeI = control<QLineEdit>("txtVolumeI");
    txtQuantitaI = control<QLineEdit>("txtQuantitàI");
    txtDoseI = control<QLineEdit>("txtDoseI");
    txtInfusione = control<QLineEdit>("txtInfusione");

    boloGroup = {fraBolo,
                 txtVolume,
                 txtUnita,
                 txtDose,
                 txtBolo,
                 control<QLabel>("lblVolume"),
                 control<QLabel>("lblQuantità"),
                 control<QLabel>("lblDose"),
                 control<QLabel>("lblBolo")};
    infusioneGroup = {fraInfusione,
                      txtVolumeI,
                      txtQuantitaI,
                      txtDoseI,
                      txtInfusione,
                      control<QLabel>("lblVolumeI"),
                      control<QLabel>("lblQuantitàI"),
                      control<QLabel>("lblDoseI"),
                      control<QLabel>("lblInfusione")};

    lblRisConcentrazione = control<ResultLabel>("lblRisConcentrazione");
    lblRisDoseBolo = control<ResultLabel>("lblRisDoseBolo");
    lblRisConcentrazioneI = control<ResultLabel>("lblRisConcentrazioneI");
    lblRisDoseOraria = control<ResultLabel>("lblRisDoseOraria");
    workingBolo = {lblRisConcentrazione, control<QLabel>("lblConcentrazione"), lblRisDoseBolo,
                   control<QLabel>("lblDoseBolo")};
    workingInfusione = {lblRisConcentrazioneI, control<QLabel>("lblConcentrazioneI"),
                        lblRisDoseOraria, control<QLabel>("lblDoseOraria")};
    farmaco = new DrugPicker(control<CompletingComboBox>("cboFarmaco"),
                             control<QLabel>("lblStandard"), services);
    // Until a mode is chosen, the list offers the bolus drugs.
    offerDrugs();

    // toggled, unlike clicked, also follows a selection made by the program.
    connect(optBo, &QRadioButton::toggled, this, &FrmUI::optBo_Click);
    connect(optIn, &QRadioButton::toggled, this, &FrmUI::optIn_Click);
}

void FrmUI::UserForm_Activate()
{
    optBo->setChecked(true);
}

void FrmUI::optBo_Click()
{
    if (optBo->isChecked())
        showMode(true);
}

void FrmUI::optIn_Click()
{
    if (!optBo->isChecked())
        showMode(false);
}

void FrmUI::showMode(bool bolus)
{
    if (bolus) {
        showGroup(boloGroup, infusioneGroup);
        showGroup(workingBolo, workingInfusione);
    } else {
        showGroup(infusioneGroup, boloGroup);
        showGroup(workingInfusione, workingBolo);
    }
    offerDrugs();
}

void FrmUI::offerDrugs()
{
    if (optIn->isChecked())
        farmaco->offer(careArea(), druglibrary::DoseUnit::UnitsPerKgHour, txtQuantitaI, txtVolumeI);
    else
        farmaco->offer(careArea(), druglibrary::DoseUnit::UnitsPerKg, txtUnita, txtVolume);
}

void FrmUI::careAreaChanged()
{
    offerDrugs();
}

record::Record FrmUI::recordOf() const
{
    record::Record r = CalculatorWindow::recordOf();
    farmaco->amend(r);
    return r;
}

void FrmUI::cmdCalcola_Click()
{
    if (optBo->isChecked())
        calcolaBolo();
    else if (optIn->isChecked())
        calcolaInfusione();
}

namespace {

const QString emptyMessage =
    QStringLiteral("Devi riempire i campi: Peso del paziente - Volume - Quantita - Dose!");

bool anyEmpty(std::initializer_list<const QLineEdit *> fields)
{
    for (const QLineEdit *field : fields)
        if (field->text().isEmpty())
            return true;
    return false;
}

dosing::UnitsFieldNames namesOf(const QLineEdit *weight, const QLineEdit *volume,
                                const QLineEdit *units, const QLineEdit *dose)
{
    return {weight->accessibleName(), volume->accessibleName(), units->accessibleName(),
            dose->accessibleName()};
}

} // namespace

void FrmUI::calcolaBolo()
{
    if (anyEmpty({txtPeso, txtVolume, txtUnita, txtDose}))
        return askToFill(emptyMessage, MessageIcon::None, {txtPeso, txtVolume, txtUnita, txtDose});
    const std::initializer_list<ResultWidget> results{txtBolo, lblRisConcentrazione,
                                                      lblRisDoseBolo};
    if (const QString refused = farmaco->refusal(); !refused.isEmpty())
        return fail(refused, results, farmaco->field());
    const druglibrary::Drug *drug = farmaco->chosen();
    FieldReader in = reader();
    const auto weight = in.single(txtPeso, ranges::Quantity::Weight);
    const auto volume = in.single(txtVolume, ranges::Quantity::DilutionVolume);
    const auto units = in.single(txtUnita, ranges::Quantity::Units);
    const auto dose = in.dose(txtDose, ranges::Quantity::UnitsPerKg, drug, farmaco->field());
    if (in.failed())
        return fail(in, results);
    if (drug)
        in.dilution(txtUnita, txtVolume, *drug, farmaco->field());

    const dosing::UnitsPrescription prescription{*weight, *volume, *units, *dose};
    const auto result = dosing::bolusVolume(prescription);
    if (const auto *fault = std::get_if<dosing::BolusFault>(&result))
        return fail(dosing::explain(*fault, prescription,
                                    namesOf(txtPeso, txtVolume, txtUnita, txtDose),
                                    services().numbers),
                    results);
    const float bolus = std::get<float>(result);
    const QString shown = numbers::showPlain(bolus, services().numbers);
    in.judgeResult(txtBolo->accessibleName(), ranges::Quantity::BolusVolume, bolus, shown,
                   QStringLiteral("Calcolato da: peso %1 Kg, dose %2 U.I./Kg, %3 U.I. in %4 ml")
                       .arg(txtPeso->text().trimmed(), txtDose->text().trimmed(),
                            txtUnita->text().trimmed(), txtVolume->text().trimmed()));
    if (!accepted(in, results))
        return;
    txtBolo->setText(shown);
    const dosing::UnitsWorking working = dosing::unitsWorking(prescription);
    lblRisConcentrazione->setResult(
        dosing::showWorking(working.unitsPerMillilitre, services().numbers));
    lblRisDoseBolo->setResult(dosing::showWorking(working.units, services().numbers));
}

void FrmUI::calcolaInfusione()
{
    if (anyEmpty({txtPeso, txtVolumeI, txtQuantitaI, txtDoseI}))
        return askToFill(emptyMessage, MessageIcon::None,
                         {txtPeso, txtVolumeI, txtQuantitaI, txtDoseI});
    const std::initializer_list<ResultWidget> results{txtInfusione, lblRisConcentrazioneI,
                                                      lblRisDoseOraria};
    if (const QString refused = farmaco->refusal(); !refused.isEmpty())
        return fail(refused, results, farmaco->field());
    const druglibrary::Drug *drug = farmaco->chosen();
    FieldReader in = reader();
    const auto weight = in.single(txtPeso, ranges::Quantity::Weight);
    const auto volume = in.single(txtVolumeI, ranges::Quantity::DilutionVolume);
    const auto units = in.single(txtQuantitaI, ranges::Quantity::Units);
    const auto dose = in.dose(txtDoseI, ranges::Quantity::UnitsPerKgHour, drug, farmaco->field());
    if (in.failed())
        return fail(in, results);
    if (drug)
        in.dilution(txtQuantitaI, txtVolumeI, *drug, farmaco->field());

    const dosing::UnitsPrescription prescription{*weight, *volume, *units, *dose};
    const auto result = dosing::infusionRateFromUnits(prescription);
    if (const auto *fault = std::get_if<dosing::InfusionFault>(&result))
        return fail(dosing::explain(*fault, prescription,
                                    namesOf(txtPeso, txtVolumeI, txtQuantitaI, txtDoseI),
                                    services().numbers),
                    results);
    const float rate = std::get<float>(result);
    const QString shown = numbers::showPlain(rate, services().numbers);
    in.judgeResult(txtInfusione->accessibleName(), ranges::Quantity::InfusionRate, rate, shown,
                   QStringLiteral("Calcolata da: peso %1 Kg, dose %2 U.I./Kg/h, %3 U.I. in %4 ml")
                       .arg(txtPeso->text().trimmed(), txtDoseI->text().trimmed(),
                            txtQuantitaI->text().trimmed(), txtVolumeI->text().trimmed()));
    if (!accepted(in, results))
        return;
    txtInfusione->setText(shown);
    const dosing::UnitsWorking working = dosing::unitsWorking(prescription);
    lblRisConcentrazioneI->setResult(
        dosing::showWorking(working.unitsPerMillilitre, services().numbers));
    lblRisDoseOraria->setResult(dosing::showWorking(working.units, services().numbers));
}

void FrmUI::cmdPulisci_Click()
{
    for (QLineEdit *field : {txtPeso, txtVolume, txtUnita, txtDose, txtBolo, txtVolumeI,
                             txtQuantitaI, txtDoseI, txtInfusione})
        field->clear();
    for (ResultLabel *working :
         {lblRisConcentrazione, lblRisDoseBolo, lblRisConcentrazioneI, lblRisDoseOraria})
        working->setResult(QString());
}

void FrmUI::cmdNote_Click()
{
    showMessage(contactNote(), MessageIcon::Information);
}
