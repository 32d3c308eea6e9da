#include "dosing/frmgg.h"

#include "common/announcer.h"
#include "common/clauses.h"
#include "common/look.h"
#include "common/services.h"
#include "dosing/drops.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

const QString dropsUnit = QStringLiteral("gocce/min");
const QString millilitresUnit = QStringLiteral("ml/ora");

using namespace layout;
constexpr Qt::Alignment right = Qt::AlignRight, centred = Qt::AlignHCenter;

// Typing into the list completes to the first entry that begins with the typed text, whatever
// its case, in the entry's own spelling; typed text is never added to the list. No label stands
// beside the two results; a screen reader still hears what each one is.
// One control a row, as the layout table has it.
// clang-format off
constexpr Control rows[] = {
    // name, kind, in, caption, left, top, width, height (pt), tab, font, alignment, notes
    {"txtQuantità", Kind::TextBox, nullptr, "", 24.01, 29.99, 78.01, 18.0, 0, tahoma9Bold, centred},
    {"cboScelta", Kind::CompletingList, nullptr, "", 108.0, 29.99, 90.03, 18.0, 1, tahoma9Bold,
     centred, {.innerAlignment = Qt::AlignCenter}},
    {"cmdCalcola", Kind::Button, nullptr, "Calcola", 24.01, 101.99, 173.99, 18.0, 2, tahoma9},
    {"cmdStampa", Kind::Button, nullptr, "Stampa", 24.01, 126.0, 42.01, 18.0, 3, tahoma9},
    {"cmdNote", Kind::Button, nullptr, "Note", 72.0, 126.0, 36.03, 18.0, 4, tahoma9},
    {"cmdPulisci", Kind::Button, nullptr, "Pulisci", 114.01, 126.0, 36.0, 18.0, 5, tahoma9},
    {"cmdChiudi", Kind::Button, nullptr, "Chiudi", 162.0, 126.0, 36.0, 18.0, 6, tahoma9},
    {"txtRisultato", Kind::ResultBox, nullptr, "", 24.01, 72.0, 77.98, 18.0, 7, tahoma9Bold,
     centred, {.accessibleName = "Risultato"}},
    {"txtScelta", Kind::ResultBox, nullptr, "", 108.0, 72.0, 90.0, 18.0, 9, tahoma9Bold, centred,
     {.accessibleName = "Unità del risultato"}},
    {"lblInserisci", Kind::Label, nullptr, "Inserisci la quantità", 6.01, 11.99, 83.99, 12.02, 8,
     tahoma9, right, {.names = "txtQuantità"}},
    {"Label1", Kind::Label, nullptr, "Seleziona la conversione", 101.99, 11.99, 102.02, 12.02, 10,
     tahoma9, right, {.names = "cboScelta"}},
};
// clang-format on

} // namespace

FrmGG::FrmGG(const Services &services)
    : CalculatorWindow(services, Family::Panel, QStringLiteral("frmGG"),
                       QStringLiteral("Conversione gocce e millilitri"), 222.75, 149.24)
{
    buildControls(rows);
    setResultBasis(QStringLiteral(
        "Formula: 20 gocce = 1 ml; ml/h = gocce/min × 60 ÷ 20, gocce/min = ml/h × 20 ÷ 60"));
    txtQuantita = control<QLineEdit>("txtQuantità");
    cboScelta = control<QComboBox>("cboScelta");
    txtRisultato = control<QLineEdit>("txtRisultato");
    txtScelta = control<QLineEdit>("txtScelta");
    ResultAnnouncer::attach(txtScelta, txtRisultato, ResultAnnouncer::Part::Unit);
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
    record::Line result{txtRisultato->accessibleName(), txtRisultato->text(),
                        txtRisultato->text().isEmpty() ? QString() : txtScelta->text()};
    result.confirmed = isConfirmedValue(txtRisultato, true);
    r.results = {result};
    return r;
}

QString FrmGG::calculatedFrom(const QString &unit) const
{
    return QStringLiteral("Calcolato da: %1 %2").arg(txtQuantita->text().trimmed(), unit);
}

void FrmGG::cmdCalcola_Click()
{
    if (txtQuantita->text().isEmpty()) {
        askToFill(QStringLiteral("Devi scrivere la quantità"), MessageIcon::Information,
                  {txtQuantita});
        return;
    }
    // The quantity is read before the unit is looked at.
    FieldReader in = reader();
    const auto quantity = in.single(txtQuantita);
    if (in.failed())
        return fail(in, {txtRisultato, txtScelta});

    const QString unit = cboScelta->currentText();
    if (unit == dropsUnit) {
        const auto rate = dosing::dropsToMillilitres(*quantity);
        if (!rate)
            return fail(dosing::explainMillilitresBeyondRange(
                            *quantity, txtQuantita->accessibleName(), services().numbers),
                        {txtRisultato, txtScelta});
        in.judge(txtQuantita, ranges::Quantity::DropsPerMinute, *quantity);
        const QString shown = numbers::showPlain(*rate, services().numbers);
        in.judgeResult(txtRisultato->accessibleName(), ranges::Quantity::MillilitresPerHour, *rate,
                       shown, calculatedFrom(dropsUnit));
        if (!accepted(in, {txtRisultato, txtScelta}))
            return;
        txtScelta->setText(millilitresUnit);
        txtRisultato->setText(shown);
    } else if (unit == millilitresUnit) {
        const float drops = dosing::millilitresToDrops(*quantity);
        in.judge(txtQuantita, ranges::Quantity::MillilitresPerHour, *quantity);
        const QString shown = numbers::showFixed(drops, "0.00", services().numbers);
        in.judgeResult(txtRisultato->accessibleName(), ranges::Quantity::DropsPerMinute, drops,
                       shown, calculatedFrom(millilitresUnit));
        if (!accepted(in, {txtRisultato, txtScelta}))
            return;
        txtScelta->setText(dropsUnit);
        txtRisultato->setText(shown);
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
    txtQuantita->clear();
    txtRisultato->clear();
    txtScelta->clear();
}

void FrmGG::cmdNote_Click()
{
    showMessage(QStringLiteral("1 ml = 20 gtt"), MessageIcon::Information);
}
