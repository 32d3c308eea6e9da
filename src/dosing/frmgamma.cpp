#include "dosing/frmgamma.h"

#include "common/contact.h"
#include "common/frame.h"
#include "common/look.h"
#include "common/resultlabel.h"
#include "common/services.h"
#include "dosing/gamma.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using look::rectPt;

FrmGamma::FrmGamma(const Services &services)
    : CalculatorWindow(services, Family::Panel, QStringLiteral("frmGamma"),
                       QStringLiteral("Calcolo gamma (microgr./Kg/min)"), 245.99, 219)
{
    const QFont normal = look::font(look::Face::Tahoma, 9);
    const QFont bold = look::font(look::Face::Tahoma, 9, true);
    const QFont small = look::font(look::Face::Tahoma, 8.25);

    // Created in the keyboard order: the four fields, then the buttons.
    auto *patient =
        new Frame(this, QStringLiteral("fraDatiPaziente"), QStringLiteral("Dati Paziente"),
                  rectPt(11.99, 11.99, 210.02, 60.01), normal);
    txtPeso = patient->addField("txtPeso", rectPt(162.0, 6.01, 42.01, 16.5), normal);
    txtGamma = patient->addField("txtGamma", rectPt(162.0, 29.99, 42.01, 16.5), normal);
    for (QLineEdit *field : {txtPeso, txtGamma})
        field->setToolTip(look::decimalTip(services.numbers));
    QLabel *lblPeso = patient->addLabel("lblPeso", QStringLiteral("Peso del paziente (Kg):"),
                                        rectPt(60.01, 11.99, 90.0, 12.02), normal);
    lblPeso->setToolTip(look::decimalTip(services.numbers));
    nameField(lblPeso, txtPeso);
    QLabel *lblGamma =
        patient->addLabel("lblGamma", QStringLiteral("Dose (gamma) prescritta dal medico:"),
                          rectPt(0.0, 29.99, 155.99, 18.0), normal);
    lblGamma->setToolTip(QStringLiteral("Gamma = microgrammi/Kg/minuto"));
    nameField(lblGamma, txtGamma);

    auto *dilution =
        new Frame(this, QStringLiteral("fraDiluizione"), QStringLiteral("Diluizione farmaco"),
                  rectPt(11.99, 83.99, 210.02, 60.01), normal);
    const QString decimalHint = look::decimalReminder(services.numbers);
    txtMG = dilution->addField("txtMG", rectPt(162.0, 6.01, 42.01, 16.5), normal);
    txtML = dilution->addField("txtML", rectPt(162.0, 29.99, 42.01, 16.5), normal);
    for (QLineEdit *field : {txtMG, txtML})
        field->setToolTip(decimalHint);
    nameField(dilution->addLabel("lblQuantità", QStringLiteral("Quantità (mg) da somministrare:"),
                                 rectPt(11.99, 11.99, 144.0, 11.99), normal),
              txtMG);
    nameField(dilution->addLabel("lblVolume", QStringLiteral("Volume (ml) della diluizione:"),
                                 rectPt(11.99, 29.99, 144.0, 11.99), normal),
              txtML);

    addStandardButtons({{StandardButton::Calcola, rectPt(11.99, 173.99, 221.98, 18.0)},
                        {StandardButton::Stampa, rectPt(11.99, 198.0, 47.99, 18.0)},
                        {StandardButton::Note, rectPt(77.98, 198.0, 47.99, 18.0)},
                        {StandardButton::Pulisci, rectPt(131.98, 198.0, 42.01, 18.0)},
                        {StandardButton::Chiudi, rectPt(185.98, 198.0, 47.99, 18.0)}},
                       normal);
    standardButton(StandardButton::Note)->setFont(small);
    standardButton(StandardButton::Pulisci)->setFont(small);

    // Made before the label that names it: a screen reader looking for the rate by its name
    // meets the result first.
    lblRisultato = look::placed(new ResultLabel(this), QStringLiteral("lblRisultato"),
                                rectPt(173.99, 150.01, 42.01, 18.0), bold);
    lblRisultato->setAlignment(Qt::AlignCenter);
    lblRisultato->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    look::setBackground(lblRisultato, look::resultColour);
    QLabel *lblVelocità =
        addLabel(QStringLiteral("lblVelocità"), QStringLiteral("Velocità di infusione (ml/h) ="),
                 rectPt(29.99, 155.99, 137.99, 12.02), bold, Qt::AlignRight);
    nameField(lblVelocità, lblRisultato);
}

void FrmGamma::cmdCalcola_Click()
{
    if (txtPeso->text().isEmpty() || txtGamma->text().isEmpty() || txtMG->text().isEmpty() ||
        txtML->text().isEmpty()) {
        showMessage(QStringLiteral("Devi riempire tutti i campi!"), MessageIcon::None);
        return;
    }
    FieldReader in = reader();
    const auto weight = in.single(txtPeso, ranges::Quantity::Weight);
    const auto dose = in.single(txtGamma, ranges::Quantity::GammaDose);
    const auto milligrams = in.single(txtMG, ranges::Quantity::Milligrams);
    const auto millilitres = in.single(txtML, ranges::Quantity::DilutionVolume);
    if (in.failed())
        return fail(in.message(), {lblRisultato});

    const dosing::GammaPrescription prescription{*weight, *dose, *milligrams, *millilitres};
    const auto result = dosing::infusionRateFromGamma(prescription);
    if (const auto *fault = std::get_if<dosing::GammaFault>(&result))
        return fail(dosing::explain(*fault, prescription,
                                    {txtPeso->accessibleName(), txtGamma->accessibleName(),
                                     txtMG->accessibleName(), txtML->accessibleName()},
                                    services().numbers),
                    {lblRisultato});
    const float rate = std::get<float>(result);
    in.judgeResult(lblRisultato->accessibleName(), ranges::Quantity::InfusionRate, rate);
    if (!accepted(in, {lblRisultato}))
        return;
    lblRisultato->setResult(numbers::showFixed(rate, "0.0", services().numbers));
}

void FrmGamma::cmdPulisci_Click()
{
    txtPeso->clear();
    txtGamma->clear();
    txtMG->clear();
    txtML->clear();
    lblRisultato->setResult(QString());
}

void FrmGamma::cmdNote_Click()
{
    showMessage(contactNote(), MessageIcon::Information);
}
