#include "formulas/frmfc.h"

#include "common/choicecombo.h"
#include "common/clauses.h"
#include "common/look.h"
#include "common/services.h"
#include "formulas/heartrate.h"

#include <QLabel>
#include <QLineEdit>

#include <optional>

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

using namespace layout;
constexpr Qt::Alignment left = Qt::AlignLeft;

// The caption "in" says little on its own: a screen reader names the unit list by what it
// holds, and the caption stays its label.
// One control a row, as the layout table has it.
// clang-format off
constexpr Control rows[] = {
    // name, kind, in, caption, left, top, width, height (pt), tab, font, alignment, notes
    {"txtRR", Kind::TextBox, nullptr, "", 78, 6, 36.75, 14.25, 0, msSansSerif9_75, left,
     {.tipFrom = decimalTip}},
    {"cboQS", Kind::ChoiceList, nullptr, "", 144, 6, 72.75, 18, 1, msSansSerif9_75, left,
     {.accessibleName = "Unità dell'intervallo R-R"}},
    {"cbo2550", Kind::ChoiceList, nullptr, "", 144, 30, 72.75, 18, 2, msSansSerif9_75},
    {"cmdCalcola", Kind::Button, nullptr, "Calcola", 6, 84, 204.75, 18.75, 3, msSansSerif9_75},
    {"cmdStampa", Kind::Button, nullptr, "Stampa", 6, 108, 48.75, 18.75, 4, msSansSerif9_75},
    {"cmdNote", Kind::Button, nullptr, "Note", 66, 108, 42.75, 18.75, 5, msSansSerif9_75},
    {"cmdPulisci", Kind::Button, nullptr, "Pulisci", 114, 108, 42.75, 18.75, 6, msSansSerif9_75},
    {"cmdChiudi", Kind::Button, nullptr, "Chiudi", 168, 108, 42.75, 18.75, 7, msSansSerif9_75},
    {"lblRR", Kind::Label, nullptr, "Intervallo R-R", 6, 6, 66.75, 12.75, 8, msSansSerif9_75, left,
     {.names = "txtRR", .tipFrom = decimalTip}},
    {"lblIN", Kind::Label, nullptr, "in", 126, 6, 12.75, 12.75, 9, msSansSerif9_75, left,
     {.names = "cboQS"}},
    {"lblVelocità", Kind::Label, nullptr, "Velocità carta", 6, 30, 66.75, 12.75, 10,
     msSansSerif9_75, left, {.names = "cbo2550"}},
    {"txtFrequenza", Kind::ResultBox, nullptr, "", 144, 54, 48.75, 14.25, 11, msSansSerif9_75,
     left},
    {"lblFrequenza", Kind::Label, nullptr, "Frequenza cardiaca (b/min)", 6, 54, 126.75, 12.75, 12,
     msSansSerif9_75, left, {.names = "txtFrequenza"}},
    // The care area whose ranges judge the values, below the buttons: the window has grown by
    // its row.
    {"lblArea", Kind::Label, nullptr, "", 6, 132, 126.75, 12.75, noTab, msSansSerif9_75, left,
     {.textFrom = careAreaCaption}},
};
// clang-format on

} // namespace

FrmFC::FrmFC(const Services &services)
    : CalculatorWindow(services, Family::Standard, QStringLiteral("frmFC"),
                       QStringLiteral("Frequenza Cardiaca"), 222, 148.5)
{
    buildControls(rows);
    setResultBasis(
        QStringLiteral("Formula: frequenza = 300 ÷ quadrati a 25 mm/sec, 600 ÷ quadrati a 50 "
                       "mm/sec, 60 ÷ secondi"));
    txtRR = control<QLineEdit>("txtRR");
    cboQS = control<ChoiceComboBox>("cboQS");
    cbo2550 = control<ChoiceComboBox>("cbo2550");
    lblVelocita = control<QLabel>("lblVelocità");
    txtFrequenza = control<QLineEdit>("txtFrequenza");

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
        lblVelocita->setEnabled(false);
    } else if (unit == squares) {
        cbo2550->setEnabled(true);
        lblVelocita->setEnabled(true);
    }
}

void FrmFC::cmdCalcola_Click()
{
    if (txtRR->text().isEmpty()) {
        askToFill(QStringLiteral("Devi inserire l'intervallo"), MessageIcon::Information, {txtRR});
        return;
    }
    FieldReader in = reader();
    const auto rr = in.single(txtRR);
    if (in.failed())
        return fail(in, {txtFrequenza});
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
             *unit == formulas::RrUnit::Seconds     ? ranges::Quantity::RrSeconds
             : *unit == formulas::RrUnit::Squares25 ? ranges::Quantity::RrSquares
                                                    : ranges::Quantity::RrSquares50,
             *rr);
    const qint16 rate = std::get<qint16>(result);
    const QString shown = numbers::showWhole(rate);
    const QString from = *unit == formulas::RrUnit::Seconds
                             ? QStringLiteral("Calcolata da: intervallo R-R di %1 %2")
                                   .arg(txtRR->text().trimmed(), cboQS->currentText().toLower())
                             : QStringLiteral("Calcolata da: intervallo R-R di %1 %2 a %3")
                                   .arg(txtRR->text().trimmed(), cboQS->currentText().toLower(),
                                        cbo2550->currentText());
    in.judgeResult(txtFrequenza->accessibleName(), ranges::Quantity::HeartRate, float(rate), shown,
                   from);
    if (!accepted(in, {txtFrequenza}))
        return;
    txtFrequenza->setText(shown);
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
