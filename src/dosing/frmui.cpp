#include "dosing/frmui.h"

#include "common/contact.h"
#include "common/frame.h"
#include "common/look.h"
#include "common/services.h"
#include "dosing/units.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using look::rectPt;

FrmUI::FrmUI(const Services &services)
    : CalculatorWindow(services, Family::Panel, QStringLiteral("frmUI"),
                       QStringLiteral("Calcolo Unità Internazionali - UI"), 203.24, 207.75)
{
    const QFont small = look::font(look::Face::Tahoma, 8.25);
    const QFont normal = look::font(look::Face::Tahoma, 9);
    const QFont bold = look::font(look::Face::Tahoma, 9, true);

    txtPeso = addTextField(QStringLiteral("txtPeso"), rectPt(108.0, 6.01, 47.99, 18.0), small);
    txtPeso->setToolTip(look::decimalTip(services.numbers));
    QLabel *label1 = addLabel(QStringLiteral("Label1"), QStringLiteral("Peso paziente (Kg)"),
                              rectPt(18.0, 11.99, 83.99, 11.99), normal);
    label1->setToolTip(look::decimalTip(services.numbers));
    nameField(label1, txtPeso);

    optBo = look::placed(new QRadioButton(QStringLiteral("Bolo"), this), QStringLiteral("optBo"),
                         rectPt(78.01, 29.99, 42.01, 16.5), normal);
    optIn = look::placed(new QRadioButton(QStringLiteral("Infusione"), this),
                         QStringLiteral("optIn"), rectPt(132.01, 29.99, 54.0, 18.0), normal);

    fraBolo = new Frame(this, QStringLiteral("fraBolo"), QStringLiteral("Bolo e.v."),
                        rectPt(18.0, 47.99, 168.01, 95.98), bold);
    txtVolume = fraBolo->addField("txtVolume", rectPt(90.0, 6.01, 47.99, 18.0), bold);
    txtUnità = fraBolo->addField("txtUnità", rectPt(90.0, 24.01, 47.99, 16.5), bold);
    txtDose = fraBolo->addField("txtDose", rectPt(90.0, 42.01, 47.99, 18.0), bold);
    txtBolo = fraBolo->addField("txtBolo", rectPt(90.0, 60.01, 47.99, 18.0), bold);
    look::makeResultField(txtBolo);
    QLabel *lblVolume = fraBolo->addLabel("lblVolume", QStringLiteral("Volume (ml)"),
                                          rectPt(18.0, 11.99, 60.01, 11.99), normal);
    QLabel *lblQuantità = fraBolo->addLabel("lblQuantità", QStringLiteral("Quantità (U.I.)"),
                                            rectPt(11.99, 29.99, 65.99, 11.99), normal);
    QLabel *lblDose = fraBolo->addLabel("lblDose", QStringLiteral("Dose (U.I./Kg)"),
                                        rectPt(11.99, 47.99, 65.99, 11.99), normal);
    QLabel *lblBolo = fraBolo->addLabel("lblBolo", QStringLiteral("Bolo (ml) ="),
                                        rectPt(11.99, 65.99, 66.02, 12.02), bold);
    nameField(lblVolume, txtVolume);
    nameField(lblQuantità, txtUnità);
    nameField(lblDose, txtDose);
    nameField(lblBolo, txtBolo);
    // Two option buttons of a group of their own lie above the frame's client area, where the
    // frame clips them away. Nothing acts on them; hidden, they also stay out of the keyboard
    // order and out of what a screen reader announces.
    for (auto *unseen :
         {fraBolo->placed(new QRadioButton(QStringLiteral("Infusione"), fraBolo),
                          QStringLiteral("optInfusione"), rectPt(137.99, -24.01, 57.74, 15.0),
                          small),
          fraBolo->placed(new QRadioButton(QStringLiteral("Bolo"), fraBolo),
                          QStringLiteral("optBolo"), rectPt(90.0, -18.0, 36.0, 15.0), small)}) {
        unseen->setFocusPolicy(Qt::NoFocus);
        unseen->setVisible(false);
    }

    fraInfusione = new Frame(this, QStringLiteral("fraInfusione"), QStringLiteral("Infusione e.v."),
                             rectPt(18.0, 47.99, 168.01, 96.01), bold);
    txtVolumeI = fraInfusione->addField("txtVolumeI", rectPt(90.0, 6.01, 47.99, 18.0), bold);
    txtQuantitàI = fraInfusione->addField("txtQuantitàI", rectPt(90.0, 24.01, 47.99, 16.5), bold);
    txtDoseI = fraInfusione->addField("txtDoseI", rectPt(90.0, 42.01, 47.99, 18.0), bold);
    txtInfusione = fraInfusione->addField("txtInfusione", rectPt(90.0, 60.01, 47.99, 18.0), bold);
    look::makeResultField(txtInfusione);
    for (QLineEdit *field : {txtVolumeI, txtQuantitàI, txtDoseI})
        field->setToolTip(look::decimalTip(services.numbers));
    QLabel *lblVolumeI = fraInfusione->addLabel("lblVolumeI", QStringLiteral("Volume (ml)"),
                                                rectPt(18.0, 11.99, 60.01, 11.99), normal);
    QLabel *lblQuantitàI = fraInfusione->addLabel("lblQuantitàI", QStringLiteral("Quantità (U.I.)"),
                                                  rectPt(11.99, 29.99, 65.99, 11.99), normal);
    QLabel *lblDoseI = fraInfusione->addLabel("lblDoseI", QStringLiteral("Dose (U.I./Kg/h)"),
                                              rectPt(0.0, 47.99, 77.98, 11.99), normal);
    QLabel *lblInfusione =
        fraInfusione->addLabel("lblInfusione", QStringLiteral("Velocità (ml/h) ="),
                               rectPt(0.0, 65.99, 78.01, 12.02), bold);
    nameField(lblVolumeI, txtVolumeI);
    nameField(lblQuantitàI, txtQuantitàI);
    nameField(lblDoseI, txtDoseI);
    nameField(lblInfusione, txtInfusione);

    addStandardButtons({{StandardButton::Calcola, rectPt(6.01, 155.99, 185.98, 18.0)},
                        {StandardButton::Stampa, rectPt(6.01, 180.0, 47.99, 18.0)},
                        {StandardButton::Note, rectPt(60.01, 180.0, 35.97, 18.0)},
                        {StandardButton::Pulisci, rectPt(101.99, 180.0, 42.01, 18.0)},
                        {StandardButton::Chiudi, rectPt(150.01, 180.0, 41.98, 18.0)}},
                       normal);

    QWidget *const order[] = {txtPeso,
                              optBo,
                              optIn,
                              txtVolume,
                              txtUnità,
                              txtDose,
                              txtVolumeI,
                              txtQuantitàI,
                              txtDoseI,
                              standardButton(StandardButton::Calcola),
                              standardButton(StandardButton::Stampa),
                              standardButton(StandardButton::Note),
                              standardButton(StandardButton::Pulisci),
                              standardButton(StandardButton::Chiudi)};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    boloGroup = {fraBolo,   txtVolume,   txtUnità, txtDose, txtBolo,
                 lblVolume, lblQuantità, lblDose,  lblBolo};
    infusioneGroup = {fraInfusione, txtVolumeI,   txtQuantitàI, txtDoseI,    txtInfusione,
                      lblVolumeI,   lblQuantitàI, lblDoseI,     lblInfusione};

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
    if (bolus)
        showGroup(boloGroup, infusioneGroup);
    else
        showGroup(infusioneGroup, boloGroup);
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
    if (anyEmpty({txtPeso, txtVolume, txtUnità, txtDose}))
        return showMessage(emptyMessage, MessageIcon::None);
    FieldReader in = reader();
    const auto weight = in.single(txtPeso, ranges::Quantity::Weight);
    const auto volume = in.single(txtVolume, ranges::Quantity::DilutionVolume);
    const auto units = in.single(txtUnità, ranges::Quantity::Units);
    const auto dose = in.single(txtDose, ranges::Quantity::UnitsPerKg);
    if (in.failed())
        return fail(in.message(), {txtBolo});

    const dosing::UnitsPrescription prescription{*weight, *volume, *units, *dose};
    const auto result = dosing::bolusVolume(prescription);
    if (const auto *fault = std::get_if<dosing::BolusFault>(&result))
        return fail(dosing::explain(*fault, prescription,
                                    namesOf(txtPeso, txtVolume, txtUnità, txtDose),
                                    services().numbers),
                    {txtBolo});
    if (!accepted(in, {txtBolo}))
        return;
    txtBolo->setText(numbers::showPlain(std::get<float>(result), services().numbers));
}

void FrmUI::calcolaInfusione()
{
    if (anyEmpty({txtPeso, txtVolumeI, txtQuantitàI, txtDoseI}))
        return showMessage(emptyMessage, MessageIcon::None);
    FieldReader in = reader();
    const auto weight = in.single(txtPeso, ranges::Quantity::Weight);
    const auto volume = in.single(txtVolumeI, ranges::Quantity::DilutionVolume);
    const auto units = in.single(txtQuantitàI, ranges::Quantity::Units);
    const auto dose = in.single(txtDoseI, ranges::Quantity::UnitsPerKgHour);
    if (in.failed())
        return fail(in.message(), {txtInfusione});

    const dosing::UnitsPrescription prescription{*weight, *volume, *units, *dose};
    const auto result = dosing::infusionRateFromUnits(prescription);
    if (const auto *fault = std::get_if<dosing::InfusionFault>(&result))
        return fail(dosing::explain(*fault, prescription,
                                    namesOf(txtPeso, txtVolumeI, txtQuantitàI, txtDoseI),
                                    services().numbers),
                    {txtInfusione});
    const float rate = std::get<float>(result);
    in.judgeResult(txtInfusione->accessibleName(), ranges::Quantity::InfusionRate, rate);
    if (!accepted(in, {txtInfusione}))
        return;
    txtInfusione->setText(numbers::showPlain(rate, services().numbers));
}

void FrmUI::cmdPulisci_Click()
{
    for (QLineEdit *field : {txtPeso, txtVolume, txtUnità, txtDose, txtBolo, txtVolumeI,
                             txtQuantitàI, txtDoseI, txtInfusione})
        field->clear();
}

void FrmUI::cmdNote_Click()
{
    showMessage(contactNote(), MessageIcon::Information);
}
