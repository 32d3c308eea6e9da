#include "formulas/frmfc.h"

#include "common/choicecombo.h"
#include "common/clauses.h"
#include "common/look.h"
#include "common/services.h"
#include "formulas/heartrate.h"

#include <QLabel>
#include <QLineEdit>

#include <optional>

using look::rectPt;

namespace {

const QString squares = QStringLiteral("Quadrati");
const QString seconds = QStringLiteral("Secondi");
const QString speed25 = QStringLiteral("25 mm/sec");
const QString speed50 = QStringLiteral("50 mm/sec");

// The lists are read by their texts, exactly: a typed text counts as much as a chosen entry.
// The paper speed matters only for squares.
std::optional<formulas::RrUnit> unitFor(const QString &unit, const QString &speed)
{
    if (unit == squares && speed == speed25)
        return formulas::RrUnit::Squares25;
    if (unit == squares && speed == speed50)
        return formulas::RrUnit::Squares50;
    if (unit == seconds)
        return formulas::RrUnit::Seconds;
    return std::nullopt;
}

} // namespace

FrmFC::FrmFC(const Services &services)
    : CalculatorWindow(services, Family::Standard, QStringLiteral("frmFC"),
                       QStringLiteral("Frequenza Cardiaca"), 222, 133.5)
{
    const QFont normal = look::font(look::Face::MsSansSerif, 9.75);

    txtRR = addTextField(QStringLiteral("txtRR"), rectPt(78, 6, 36.75, 14.25), normal);
    txtRR->setToolTip(look::decimalTip(services.numbers));
    cboQS = look::placed(new ChoiceComboBox(this), QStringLiteral("cboQS"),
                         rectPt(144, 6, 72.75, 18), normal);
    cbo2550 = look::placed(new ChoiceComboBox(this), QStringLiteral("cbo2550"),
                           rectPt(144, 30, 72.75, 18), normal);
    addStandardButtons({{StandardButton::Calcola, rectPt(6, 84, 204.75, 18.75)},
                        {StandardButton::Stampa, rectPt(6, 108, 48.75, 18.75)},
                        {StandardButton::Note, rectPt(66, 108, 42.75, 18.75)},
                        {StandardButton::Pulisci, rectPt(114, 108, 42.75, 18.75)},
                        {StandardButton::Chiudi, rectPt(168, 108, 42.75, 18.75)}},
                       normal);
    QLabel *lblRR = addLabel(QStringLiteral("lblRR"), QStringLiteral("Intervallo R-R"),
                             rectPt(6, 6, 66.75, 12.75), normal);
    lblRR->setToolTip(look::decimalTip(services.numbers));
    nameField(lblRR, txtRR);
    nameField(addLabel(QStringLiteral("lblIN"), QStringLiteral("in"), rectPt(126, 6, 12.75, 12.75),
                       normal),
              cboQS);
    // Its caption "in" says little on its own: a screen reader names the list by what it holds,
    // and the caption stays its label.
    const QString unitName = QStringLiteral("Unità dell'intervallo R-R");
    cboQS->setAccessibleName(unitName);
    cboQS->lineEdit()->setAccessibleName(unitName);
    lblVelocità = addLabel(QStringLiteral("lblVelocità"), QStringLiteral("Velocità carta"),
                           rectPt(6, 30, 66.75, 12.75), normal);
    nameField(lblVelocità, cbo2550);
    txtFrequenza =
        addResultField(QStringLiteral("txtFrequenza"), rectPt(144, 54, 48.75, 14.25), normal);
    nameField(addLabel(QStringLiteral("lblFrequenza"), QStringLiteral("Frequenza cardiaca (b/min)"),
                       rectPt(6, 54, 126.75, 12.75), normal),
              txtFrequenza);

    connect(cboQS, &QComboBox::activated, this, &FrmFC::cboQS_Click);
}

void FrmFC::Form_Load()
{
    txtRR->clear();
    txtFrequenza->clear();
    // Entries first: adding to an empty editable list makes its first entry current and writes
    // that entry's text over the one set before. Each list then shows its first entry.
    cboQS->addItems({squares, seconds});
    cbo2550->addItems({speed25, speed50});
    cboQS->setEditText(squares);
    cbo2550->setEditText(speed25);
}

void FrmFC::cboQS_Click()
{
    const QString unit = cboQS->currentText();
    if (unit == seconds) {
        cbo2550->setEnabled(false);
        lblVelocità->setEnabled(false);
    } else if (unit == squares) {
        cbo2550->setEnabled(true);
        lblVelocità->setEnabled(true);
    }
}

void FrmFC::cmdCalcola_Click()
{
    if (txtRR->text().isEmpty()) {
        showMessage(QStringLiteral("Devi inserire l'intervallo"), MessageIcon::Information);
        return;
    }
    FieldReader in = reader();
    const auto rr = in.single(txtRR);
    if (in.failed())
        return fail(in.message(), {txtFrequenza});
    // A text that names no unit or speed: nothing to compute, and an earlier rate must not
    // stand beside the new interval as if it were its result.
    const auto unit = unitFor(cboQS->currentText(), cbo2550->currentText());
    if (!unit) {
        // The unit list's label is "in", which reads badly in a message: that choice names what
        // the list holds instead.
        const QString choose = cboQS->currentText() == squares
                                   ? clauses::chooseIn(cbo2550->accessibleName(), speed25, speed50)
                                   : QStringLiteral("scegli l'unità dell'intervallo R-R, %1 o %2")
                                         .arg(clauses::field(squares), clauses::field(seconds));
        return fail(clauses::impossible(QStringLiteral("calcolare la frequenza cardiaca"), choose),
                    {txtFrequenza});
    }

    const auto result = formulas::heartRate(*rr, *unit);
    if (const auto *error = std::get_if<formulas::RateError>(&result))
        return fail(
            formulas::explain(*error, *rr, *unit, txtRR->accessibleName(), services().numbers),
            {txtFrequenza});
    in.judge(txtRR,
             *unit == formulas::RrUnit::Seconds ? ranges::Quantity::RrSeconds
                                                : ranges::Quantity::RrSquares,
             *rr);
    if (!accepted(in, {txtFrequenza}))
        return;
    txtFrequenza->setText(numbers::showWhole(std::get<qint16>(result)));
}

void FrmFC::cmdPulisci_Click()
{
    txtFrequenza->clear();
    txtRR->clear();
}

void FrmFC::cmdNote_Click()
{
    showMessage(QStringLiteral("Frequenza cardiaca =\n300/ intervallo RR in quadrati\r\roppure\r"
                               "60/intervallo RR in secondi\n"),
                MessageIcon::None);
}
