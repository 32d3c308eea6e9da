#include "dosing/frmgamma.h"

#include "common/completingcombo.h"
#include "common/contact.h"
#include "common/look.h"
#include "common/resultlabel.h"
#include "common/services.h"
#include "dosing/drugpicker.h"
#include "dosing/gamma.h"
#include "dosing/rates.h"

#include <QLabel>
#include <QLineEdit>

namespace {

using namespace layout;
constexpr Qt::Alignment left = Qt::AlignLeft, right = Qt::AlignRight, centred = Qt::AlignCenter;

// The keyboard goes through the four fields of the two frames, then the buttons; the drug's list,
// added below them, is reached with Alt+F and keeps that order as it was. The result is made
// before the label that names it: a screen reader looking for the rate by its name meets the
// result first. One control a row, as the layout table has it.
// clang-format off
constexpr Control rows[] = {
    // name, kind, in, caption, left, top, width, height (pt), tab, font, alignment, notes
    {"fraDatiPaziente", Kind::Frame, nullptr, "Dati Paziente", 11.99, 11.99, 210.02, 60.01, 0,
     tahoma9},
    {"txtPeso", Kind::TextBox, "fraDatiPaziente", "", 162.0, 6.01, 42.01, 16.5, 0, tahoma9, left,
     {.tipFrom = decimalTip}},
    {"txtGamma", Kind::TextBox, "fraDatiPaziente", "", 162.0, 29.99, 42.01, 16.5, 1, tahoma9, left,
     {.tipFrom = decimalTip}},
    {"lblPeso", Kind::Label, "fraDatiPaziente", "Peso del paziente (Kg):", 60.01, 11.99, 90.0,
     12.02, 2, tahoma9, right, {.names = "txtPeso", .tipFrom = decimalTip}},
    {"lblGamma", Kind::Label, "fraDatiPaziente", "Dose (gamma) prescritta dal medico:", 0.0, 29.99,
     155.99, 18.0, 3, tahoma9, right,
     {.names = "txtGamma", .tip = "Gamma = microgrammi/Kg/minuto"}},
    {"fraDiluizione", Kind::Frame, nullptr, "Diluizione farmaco", 11.99, 83.99, 210.02, 60.01, 1,
     tahoma9},
    {"txtMG", Kind::TextBox, "fraDiluizione", "", 162.0, 6.01, 42.01, 16.5, 2, tahoma9, left,
     {.tipFrom = decimalReminder}},
    {"txtML", Kind::TextBox, "fraDiluizione", "", 162.0, 29.99, 42.01, 16.5, 3, tahoma9, left,
     {.tipFrom = decimalReminder}},
    {"lblQuantità", Kind::Label, "fraDiluizione", "Quantità (mg) da somministrare:", 11.99, 11.99,
     144.0, 11.99, 0, tahoma9, right, {.names = "txtMG"}},
    {"lblVolume", Kind::Label, "fraDiluizione", "Volume (ml) della diluizione:", 11.99, 29.99,
     144.0, 11.99, 1, tahoma9, right, {.names = "txtML"}},
    {"cmdCalcola", Kind::Button, nullptr, "Calcola", 11.99, 173.99, 221.98, 18.0, 4, tahoma9},
    {"cmdStampa", Kind::Button, nullptr, "Stampa", 11.99, 198.0, 47.99, 18.0, 5, tahoma9},
    {"cmdNote", Kind::Button, nullptr, "Note", 77.98, 198.0, 47.99, 18.0, 6, tahoma8_25},
    {"cmdPulisci", Kind::Button, nullptr, "Pulisci", 131.98, 198.0, 42.01, 18.0, 7, tahoma8_25},
    {"cmdChiudi", Kind::Button, nullptr, "Chiudi", 185.98, 198.0, 47.99, 18.0, 8, tahoma9},
    {"lblRisultato", Kind::ResultLabel, nullptr, "", 173.99, 150.01, 42.01, 18.0, 3, tahoma9Bold,
     centred, {.background = {look::resultColour}, .frameStyle = QFrame::Panel | QFrame::Sunken}},
    {"lblVelocità", Kind::Label, nullptr, "Velocità di infusione (ml/h) =", 29.99, 155.99, 137.99,
     12.02, 2, tahoma9Bold, right, {.names = "lblRisultato"}},
    // The care area whose ranges judge the values, in the free room.
    {"lblArea", Kind::Label, nullptr, "", 14.0, 72.5, 150.0, 11.5, noTab, tahoma9, left,
     {.textFrom = careAreaCaption}},

    // Below the buttons: the drug of the library and its standard dilution, in a note as wide
    // as the buttons' row, then the steps of the rate for a second nurse to check.
    {"cboFarmaco", Kind::CompletingList, nullptr, "", 65.99, 221.99, 167.98, 18.0, noTab, tahoma9,
     left, {.accessibleName = "Farmaco"}},
    {"lblFarmaco", Kind::Label, nullptr, "&Farmaco:", 11.99, 225.99, 48.0, 12.02, noTab, tahoma9,
     right, {.names = "cboFarmaco"}},
    {"lblStandard", Kind::Label, nullptr, "", 11.99, 242.0, 221.98, 12.02, noTab, tahoma9, left},
    {"lblRisConcentrazione", Kind::ResultLabel, nullptr, "", 161.99, 258.0, 54.0, 18.0, noTab,
     tahoma9Bold, centred,
     {.background = {look::resultColour}, .frameStyle = QFrame::Panel | QFrame::Sunken}},
    {"lblConcentrazione", Kind::Label, nullptr, "Concentrazione (µg/ml) =", 11.99, 261.0, 144.0,
     12.02, noTab, tahoma9, right, {.names = "lblRisConcentrazione"}},
    {"lblRisDoseOraria", Kind::ResultLabel, nullptr, "", 161.99, 282.0, 54.0, 18.0, noTab,
     tahoma9Bold, centred,
     {.background = {look::resultColour}, .frameStyle = QFrame::Panel | QFrame::Sunken}},
    {"lblDoseOraria", Kind::Label, nullptr, "Dose oraria (mg/h) =", 11.99, 285.0, 144.0, 12.02,
     noTab, tahoma9, right, {.names = "lblRisDoseOraria"}},
};
// clang-format on

} // namespace

FrmGamma::FrmGamma(const Services &services)
    : CalculatorWindow(services, Family::Panel, QStringLiteral("frmGamma"),
                       QStringLiteral("Calcolo gamma (microgr./Kg/min)"), 245.99, 306)
{
    buildControls(rows);
    setResultBasis(QStringLiteral("Formula: ml/h = peso × gamma × 60 ÷ 1000 ÷ (mg ÷ ml)"));
    txtPeso = control<QLineEdit>("txtPeso");
    txtGamma = control<QLineEdit>("txtGamma");
    txtMG = control<QLineEdit>("txtMG");
    txtML = control<QLineEdit>("txtML");
    lblRisultato = control<ResultLabel>("lblRisultato");
    lblRisConcentrazione = control<ResultLabel>("lblRisConcentrazione");
    lblRisDoseOraria = control<ResultLabel>("lblRisDoseOraria");
    farmaco = new DrugPicker(control<CompletingComboBox>("cboFarmaco"),
                             control<QLabel>("lblStandard"), services);
    careAreaChanged();
}

void FrmGamma::careAreaChanged()
{
    farmaco->offer(careArea(), druglibrary::DoseUnit::Gamma, txtMG, txtML);
}

record::Record FrmGamma::recordOf() const
{
    record::Record r = CalculatorWindow::recordOf();
    farmaco->amend(r);
    return r;
}

void FrmGamma::cmdCalcola_Click()
{
    if (txtPeso->text().isEmpty() || txtGamma->text().isEmpty() || txtMG->text().isEmpty() ||
        txtML->text().isEmpty()) {
        askToFill(QStringLiteral("Devi riempire tutti i campi!"), MessageIcon::None,
                  {txtPeso, txtGamma, txtMG, txtML});
        return;
    }
    const std::initializer_list<ResultWidget> results{lblRisultato, lblRisConcentrazione,
                                                      lblRisDoseOraria};
    if (const QString refused = farmaco->refusal(); !refused.isEmpty())
        return fail(refused, results, farmaco->field());
    const druglibrary::Drug *drug = farmaco->chosen();
    FieldReader in = reader();
    const auto weight = in.single(txtPeso, ranges::Quantity::Weight);
    const auto dose = in.dose(txtGamma, ranges::Quantity::GammaDose, drug, farmaco->field());
    const auto milligrams = in.single(txtMG, ranges::Quantity::Milligrams);
    const auto millilitres = in.single(txtML, ranges::Quantity::DilutionVolume);
    if (in.failed())
        return fail(in, results);
    if (drug)
        in.dilution(txtMG, txtML, *drug, farmaco->field());

    const dosing::GammaPrescription prescription{*weight, *dose, *milligrams, *millilitres};
    const auto result = dosing::infusionRateFromGamma(prescription);
    if (const auto *fault = std::get_if<dosing::GammaFault>(&result))
        return fail(dosing::explain(*fault, prescription,
                                    {txtPeso->accessibleName(), txtGamma->accessibleName(),
                                     txtMG->accessibleName(), txtML->accessibleName()},
                                    services().numbers),
                    results);
    const float rate = std::get<float>(result);
    const QString shown = numbers::showFixed(rate, "0.0", services().numbers);
    in.judgeResult(lblRisultato->accessibleName(), ranges::Quantity::InfusionRate, rate, shown,
                   QStringLiteral("Calcolata da: peso %1 Kg, dose %2 gamma, %3 mg in %4 ml")
                       .arg(txtPeso->text().trimmed(), txtGamma->text().trimmed(),
                            txtMG->text().trimmed(), txtML->text().trimmed()));
    if (!accepted(in, results))
        return;
    lblRisultato->setResult(shown);
    const dosing::GammaWorking working = dosing::gammaWorking(prescription);
    lblRisConcentrazione->setResult(
        dosing::showWorking(working.microgramsPerMillilitre, services().numbers));
    lblRisDoseOraria->setResult(dosing::showWorking(working.milligramsPerHour, services().numbers));
}

void FrmGamma::cmdPulisci_Click()
{
    txtPeso->clear();
    txtGamma->clear();
    txtMG->clear();
    txtML->clear();
    lblRisultato->setResult(QString());
    lblRisConcentrazione->setResult(QString());
    lblRisDoseOraria->setResult(QString());
}

void FrmGamma::cmdNote_Click()
{
    showMessage(contactNote(), MessageIcon::Information);
}
