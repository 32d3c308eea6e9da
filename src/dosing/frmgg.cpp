#include "dosing/frmgg.h"

#include "common/clauses.h"
#include "common/completingcombo.h"
#include "common/look.h"
#include "common/services.h"
#include "dosing/drops.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using look::rectPt;

namespace {

const QString dropsUnit = QStringLiteral("gocce/min");
const QString millilitresUnit = QStringLiteral("ml/ora");

} // namespace

FrmGG::FrmGG(const Services &services)
    : CalculatorWindow(services, Family::Panel, QStringLiteral("frmGG"),
                       QStringLiteral("Conversione gocce e millilitri"), 222.75, 149.24)
{
    const QFont normal = look::font(look::Face::Tahoma, 9);
    const QFont bold = look::font(look::Face::Tahoma, 9, true);

    txtQuantità = addTextField(QStringLiteral("txtQuantità"), rectPt(24.01, 29.99, 78.01, 18.0),
                               bold, Qt::AlignHCenter);

    // Typing completes to the first entry that begins with the typed text, whatever its case,
    // in the entry's own spelling; typed text is never added to the list.
    cboScelta = look::placed(new CompletingComboBox(this), QStringLiteral("cboScelta"),
                             rectPt(108.0, 29.99, 90.03, 18.0), bold);
    cboScelta->lineEdit()->setAlignment(Qt::AlignCenter);

    addStandardButtons({{StandardButton::Calcola, rectPt(24.01, 101.99, 173.99, 18.0)},
                        {StandardButton::Stampa, rectPt(24.01, 126.0, 42.01, 18.0)},
                        {StandardButton::Note, rectPt(72.0, 126.0, 36.03, 18.0)},
                        {StandardButton::Pulisci, rectPt(114.01, 126.0, 36.0, 18.0)},
                        {StandardButton::Chiudi, rectPt(162.0, 126.0, 36.0, 18.0)}},
                       normal);

    txtRisultato = addResultField(QStringLiteral("txtRisultato"), rectPt(24.01, 72.0, 77.98, 18.0),
                                  bold, Qt::AlignHCenter);
    txtScelta = addResultField(QStringLiteral("txtScelta"), rectPt(108.0, 72.0, 90.0, 18.0), bold,
                               Qt::AlignHCenter);
    // No label stands beside the two results; a screen reader still hears what each one is.
    txtRisultato->setAccessibleName(QStringLiteral("Risultato"));
    txtScelta->setAccessibleName(QStringLiteral("Unità del risultato"));

    nameField(addLabel(QStringLiteral("lblInserisci"), QStringLiteral("Inserisci la quantità"),
                       rectPt(6.01, 11.99, 83.99, 12.02), normal, Qt::AlignRight),
              txtQuantità);
    nameField(addLabel(QStringLiteral("Label1"), QStringLiteral("Seleziona la conversione"),
                       rectPt(101.99, 11.99, 102.02, 12.02), normal, Qt::AlignRight),
              cboScelta);
}

void FrmGG::UserForm_Activate()
{
    cboScelta->setEditText(dropsUnit);
    cboScelta->addItem(dropsUnit);
    cboScelta->addItem(millilitresUnit);
}

record::Record FrmGG::recordOf() const
{
    // The result and its unit stand in two fields: the record writes them as one line.
    record::Record r = CalculatorWindow::recordOf();
    r.results = {{txtRisultato->accessibleName(), txtRisultato->text(),
                  txtRisultato->text().isEmpty() ? QString() : txtScelta->text()}};
    return r;
}

void FrmGG::cmdCalcola_Click()
{
    if (txtQuantità->text().isEmpty()) {
        showMessage(QStringLiteral("Devi scrivere la quantità"), MessageIcon::Information);
        return;
    }
    // The quantity is read before the unit is looked at.
    FieldReader in = reader();
    const auto quantity = in.single(txtQuantità);
    if (in.failed())
        return fail(in.message(), {txtRisultato, txtScelta});

    const QString unit = cboScelta->currentText();
    if (unit == dropsUnit) {
        const auto rate = dosing::dropsToMillilitres(*quantity);
        if (!rate)
            return fail(dosing::explainMillilitresBeyondRange(
                            *quantity, txtQuantità->accessibleName(), services().numbers),
                        {txtRisultato, txtScelta});
        in.judge(txtQuantità, ranges::Quantity::DropsPerMinute, *quantity);
        in.judgeResult(txtRisultato->accessibleName(), ranges::Quantity::MillilitresPerHour, *rate);
        if (!accepted(in, {txtRisultato, txtScelta}))
            return;
        txtScelta->setText(millilitresUnit);
        txtRisultato->setText(numbers::showPlain(*rate, services().numbers));
    } else if (unit == millilitresUnit) {
        const float drops = dosing::millilitresToDrops(*quantity);
        in.judge(txtQuantità, ranges::Quantity::MillilitresPerHour, *quantity);
        in.judgeResult(txtRisultato->accessibleName(), ranges::Quantity::DropsPerMinute, drops);
        if (!accepted(in, {txtRisultato, txtScelta}))
            return;
        txtScelta->setText(dropsUnit);
        txtRisultato->setText(numbers::showFixed(drops, "0.00", services().numbers));
    } else {
        // Any other text in the list: the quantity's unit is unknown, and an earlier result
        // must not stand beside the new quantity as if it were its conversion.
        return fail(clauses::impossible(
                        QStringLiteral("convertire"),
                        clauses::chooseIn(cboScelta->accessibleName(), dropsUnit, millilitresUnit)),
                    {txtRisultato, txtScelta});
    }
}

void FrmGG::cmdPulisci_Click()
{
    txtQuantità->clear();
    txtRisultato->clear();
    txtScelta->clear();
}

void FrmGG::cmdNote_Click()
{
    showMessage(QStringLiteral("1 ml = 20 gtt"), MessageIcon::Information);
}
