#include "formulas/frmpma.h"

#include "common/look.h"
#include "formulas/pma.h"

#include <QLabel>
#include <QLineEdit>

using look::rectPt;

FrmPMA::FrmPMA(const Services &services)
    : CalculatorWindow(services, Family::Panel, QStringLiteral("frmPMA"),
                       QStringLiteral("Calcolo Pressione Media Arteriosa"), 189, 161.25)
{
    const QFont normal = look::font(look::Face::Tahoma, 9);
    const QFont bold = look::font(look::Face::Tahoma, 9, true);

    txtSistolica =
        addTextField(QStringLiteral("txtSistolica"), rectPt(126.0, 11.99, 42.01, 18.0), normal);
    txtDiastolica =
        addTextField(QStringLiteral("txtDiastolica"), rectPt(126.0, 36.0, 42.01, 18.0), normal);
    addStandardButtons({{StandardButton::Calcola, rectPt(6.01, 114.01, 173.99, 18.0)},
                        {StandardButton::Stampa, rectPt(6.01, 137.99, 47.99, 18.0)},
                        {StandardButton::Note, rectPt(60.01, 137.99, 36.0, 18.0)},
                        {StandardButton::Pulisci, rectPt(101.99, 137.99, 36.03, 18.0)},
                        {StandardButton::Chiudi, rectPt(144.0, 137.99, 36.0, 18.0)}},
                       normal);
    nameField(addLabel(QStringLiteral("lblSistolica"), QStringLiteral("Press. Sistolica (mmHg)"),
                       rectPt(11.99, 18.0, 101.99, 18.0), normal, Qt::AlignRight),
              txtSistolica);
    nameField(addLabel(QStringLiteral("lblDiastolica"), QStringLiteral("Press. Diastolica (mmHg)"),
                       rectPt(6.01, 42.01, 108.03, 18.0), normal, Qt::AlignRight),
              txtDiastolica);
    txtPMA = addResultField(QStringLiteral("txtPMA"), rectPt(126.0, 65.99, 42.01, 18.0), bold);
    nameField(addLabel(QStringLiteral("Label1"), QStringLiteral("PMA:"),
                       rectPt(78.01, 72.0, 36.0, 11.99), bold, Qt::AlignRight),
              txtPMA);
    // No caption gives the unit of the result: a screen reader and the record still say it.
    txtPMA->setAccessibleDescription(QStringLiteral("mmHg"));
}

void FrmPMA::cmdCalcola_Click()
{
    if (txtSistolica->text().isEmpty() || txtDiastolica->text().isEmpty()) {
        showMessage(QStringLiteral("Devi inserire la sistolica e la diastolica"),
                    MessageIcon::Information);
        return;
    }
    FieldReader in = reader();
    const auto systolic = in.int16(txtSistolica, ranges::Quantity::Systolic);
    const auto diastolic = in.int16(txtDiastolica, ranges::Quantity::Diastolic);
    if (in.failed())
        return fail(in.message(), {txtPMA});

    const auto result = formulas::meanArterialPressure(*systolic, *diastolic);
    if (const auto *overflow = std::get_if<formulas::PressureOverflow>(&result))
        return fail(
            formulas::explain(*overflow, *systolic, *diastolic,
                              {txtSistolica->accessibleName(), txtDiastolica->accessibleName()}),
            {txtPMA});
    // Two pressures the wrong way round are most likely typed into each other's field.
    in.lowerThan(txtDiastolica, txtSistolica, false);
    if (!accepted(in, {txtPMA}))
        return;
    txtPMA->setText(numbers::showWhole(std::get<qint16>(result)));
}

void FrmPMA::cmdPulisci_Click()
{
    txtDiastolica->clear();
    txtSistolica->clear();
    txtPMA->clear();
}

void FrmPMA::cmdNote_Click()
{
    showMessage(QStringLiteral("Pressione Media Arteriosa:\rMAP=P diast.+1/3(P sys.- P diast)\r"),
                MessageIcon::None);
}
