#include "formulas/frmqtc.h"

#include "common/look.h"
#include "common/services.h"
#include "formulas/qtc.h"

#include <QLabel>
#include <QLineEdit>

using look::rectPt;

FrmQTc::FrmQTc(const Services &services)
    : CalculatorWindow(services, Family::Panel, QStringLiteral("frmQTc"),
                       QStringLiteral("Calcolo QT corretto"), 192.75, 150.75)
{
    const QFont normal = look::font(look::Face::Tahoma, 9);
    const QFont bold = look::font(look::Face::Tahoma, 9, true);

    txtQT = addTextField(QStringLiteral("txtQT"), rectPt(119.99, 11.99, 48.02, 18.0), normal);
    txtQT->setToolTip(look::decimalTip(services.numbers));
    txtRR = addTextField(QStringLiteral("txtRR"), rectPt(119.99, 29.99, 48.02, 18.0), normal);
    txtRR->setToolTip(look::decimalTip(services.numbers));
    addStandardButtons({{StandardButton::Calcola, rectPt(6.01, 96.01, 173.99, 18.0)},
                        {StandardButton::Stampa, rectPt(6.01, 119.99, 47.99, 18.0)},
                        {StandardButton::Note, rectPt(60.01, 119.99, 36.0, 18.0)},
                        {StandardButton::Pulisci, rectPt(101.99, 119.99, 36.03, 18.0)},
                        {StandardButton::Chiudi, rectPt(144.0, 119.99, 36.0, 18.0)}},
                       normal);
    nameField(addLabel(QStringLiteral("lblQT"), QStringLiteral("Intervallo Q-T (sec)"),
                       rectPt(11.99, 18.0, 90.0, 11.99), normal, Qt::AlignRight),
              txtQT);
    nameField(addLabel(QStringLiteral("lblRR"), QStringLiteral("Intervallo R-R (sec)"),
                       rectPt(11.99, 36.0, 90.0, 11.99), normal, Qt::AlignRight),
              txtRR);
    txtQTc = addResultField(QStringLiteral("txtQTc"), rectPt(119.99, 60.01, 48.02, 18.0), bold);
    nameField(addLabel(QStringLiteral("lblQTc"), QStringLiteral("QTc (sec)"),
                       rectPt(54.0, 65.99, 54.0, 11.99), bold, Qt::AlignRight),
              txtQTc);
}

void FrmQTc::cmdCalcola_Click()
{
    if (txtQT->text().isEmpty() || txtRR->text().isEmpty()) {
        showMessage(QStringLiteral("Devi inserire gli intervalli Q-T ed R-R"),
                    MessageIcon::Information);
        return;
    }
    FieldReader in = reader();
    const auto qt = in.single(txtQT, ranges::Quantity::QtInterval);
    const auto rr = in.single(txtRR, ranges::Quantity::RrSeconds);
    if (in.failed())
        return fail(in.message(), {txtQTc});

    const auto result = formulas::correctedQt(*qt, *rr);
    if (const auto *error = std::get_if<formulas::QtcError>(&result))
        return fail(formulas::explain(*error, *rr,
                                      {txtQT->accessibleName(), txtRR->accessibleName()},
                                      services().numbers),
                    {txtQTc});
    in.lowerThan(txtQT, txtRR, true);
    if (!accepted(in, {txtQTc}))
        return;
    txtQTc->setText(numbers::showFixed(std::get<float>(result), "0.00", services().numbers));
}

void FrmQTc::cmdPulisci_Click()
{
    txtQT->clear();
    txtQTc->clear();
    txtRR->clear();
}

void FrmQTc::cmdNote_Click()
{
    showMessage(QStringLiteral("QT corretto (QTc)= QT/rad.quadr.RR\n"), MessageIcon::None);
}
