#include "formulas/frmqtc.h"

#include "common/look.h"
#include "common/resultlabel.h"
#include "common/services.h"
#include "formulas/qtc.h"

#include <QLineEdit>
#include <QRadioButton>

namespace {

using namespace layout;
constexpr Qt::Alignment left = Qt::AlignLeft, right = Qt::AlignRight;

// One control a row, as the layout table has it.
// clang-format off
constexpr Control rows[] = {
    // name, kind, in, caption, left, top, width, height (pt), tab, font, alignment, notes
    {"txtQT", Kind::TextBox, nullptr, "", 119.99, 11.99, 48.02, 18.0, 0, tahoma9, left,
     {.tipFrom = decimalTip}},
    {"txtRR", Kind::TextBox, nullptr, "", 119.99, 29.99, 48.02, 18.0, 1, tahoma9, left,
     {.tipFrom = decimalTip}},
    {"cmdCalcola", Kind::Button, nullptr, "Calcola", 6.01, 96.01, 173.99, 18.0, 2, tahoma9},
    {"cmdStampa", Kind::Button, nullptr, "Stampa", 6.01, 119.99, 47.99, 18.0, 3, tahoma9},
    {"cmdNote", Kind::Button, nullptr, "Note", 60.01, 119.99, 36.0, 18.0, 4, tahoma9},
    {"cmdPulisci", Kind::Button, nullptr, "Pulisci", 101.99, 119.99, 36.03, 18.0, 5, tahoma9},
    {"cmdChiudi", Kind::Button, nullptr, "Chiudi", 144.0, 119.99, 36.0, 18.0, 6, tahoma9},
    {"lblQT", Kind::Label, nullptr, "Intervallo Q-T (sec)", 11.99, 18.0, 90.0, 11.99, 7, tahoma9,
     right, {.names = "txtQT"}},
    {"lblRR", Kind::Label, nullptr, "Intervallo R-R (sec)", 11.99, 36.0, 90.0, 11.99, 8, tahoma9,
     right, {.names = "txtRR"}},
    {"txtQTc", Kind::ResultBox, nullptr, "", 119.99, 60.01, 48.02, 18.0, 9, tahoma9Bold, left},
    {"lblQTc", Kind::Label, nullptr, "QTc (sec)", 54.0, 65.99, 54.0, 11.99, 10, tahoma9Bold, right,
     {.names = "txtQTc"}},

    // Beside the QTc in seconds, below it: the heart rate, the QTc in whole milliseconds by four
    // formulas, the sex the thresholds are for and the line that reads the figures against them.
    // The keyboard order stays the window's own, from Intervallo Q-T round to Chiudi: the sex is
    // chosen with Alt and its underlined letter (M, F, N), or with the mouse, and the focus stays
    // where it was; the threshold line that follows the choice is announced.
    {"txtFC", Kind::ResultBox, nullptr, "", 119.99, 150.0, 48.02, 18.0, 11, tahoma9Bold, left},
    {"lblFC", Kind::Label, nullptr, "Frequenza cardiaca (b/min)", 0.0, 155.99, 113.99, 11.99, 12,
     tahoma9, right, {.names = "txtFC"}},
    {"txtBazett", Kind::ResultBox, nullptr, "", 119.99, 174.0, 48.02, 18.0, 13, tahoma9Bold, left},
    {"lblBazett", Kind::Label, nullptr, "QTc Bazett (ms)", 6.01, 179.99, 107.98, 11.99, 14, tahoma9,
     right, {.names = "txtBazett"}},
    {"txtFridericia", Kind::ResultBox, nullptr, "", 119.99, 192.0, 48.02, 18.0, 15, tahoma9Bold,
     left},
    {"lblFridericia", Kind::Label, nullptr, "QTc Fridericia (ms)", 6.01, 197.99, 107.98, 11.99, 16,
     tahoma9, right, {.names = "txtFridericia"}},
    {"txtFramingham", Kind::ResultBox, nullptr, "", 119.99, 210.0, 48.02, 18.0, 17, tahoma9Bold,
     left},
    {"lblFramingham", Kind::Label, nullptr, "QTc Framingham (ms)", 6.01, 215.99, 107.98, 11.99, 18,
     tahoma9, right, {.names = "txtFramingham"}},
    {"txtHodges", Kind::ResultBox, nullptr, "", 119.99, 228.0, 48.02, 18.0, 19, tahoma9Bold, left},
    {"lblHodges", Kind::Label, nullptr, "QTc Hodges (ms)", 6.01, 233.99, 107.98, 11.99, 20, tahoma9,
     right, {.names = "txtHodges"}},
    {"fraSesso", Kind::Frame, nullptr, "Sesso", 3.0, 252.0, 186.75, 36.0, 21, tahoma9},
    {"optMaschio", Kind::OptionButton, "fraSesso", "&Maschio", 0.5, 3.0, 53.5, 15.0, noTab,
     tahoma9},
    {"optFemmina", Kind::OptionButton, "fraSesso", "&Femmina", 54.5, 3.0, 57.0, 15.0, noTab,
     tahoma9},
    {"optNonIndicato", Kind::OptionButton, "fraSesso", "&Non indicato", 112.0, 3.0, 71.5, 15.0,
     noTab, tahoma9},
    {"lblSoglie", Kind::ResultLabel, nullptr, "", 6.01, 294.0, 180.0, 72.0, noTab, tahoma9,
     left | Qt::AlignTop, {.accessibleName = "Soglie del QTc"}},
    // The care area whose ranges judge the values, in the free room.
    {"lblArea", Kind::Label, nullptr, "", 6.01, 81.0, 108.0, 12.0, noTab, tahoma9, left,
     {.textFrom = careAreaCaption}},
};
// clang-format on

} // namespace

FrmQTc::FrmQTc(const Services &services)
    : CalculatorWindow(services, Family::Panel, QStringLiteral("frmQTc"),
                       QStringLiteral("Calcolo QT corretto"), 192.75, 372.0)
{
    buildControls(rows);
    setResultBasis(
        QStringLiteral("Formule: Bazett (Heart 1920), Fridericia (Acta Med Scand 1920), Framingham "
                       "(Sagie et al., Am J Cardiol 1992), Hodges (J Am Coll Cardiol 1983); soglie "
                       "AHA/ACCF/HRS 2009 e Drew et al. (Circulation 2010)"));
    txtQT = control<QLineEdit>("txtQT");
    txtRR = control<QLineEdit>("txtRR");
    txtQTc = control<QLineEdit>("txtQTc");
    txtFC = control<QLineEdit>("txtFC");
    const char *const msNames[] = {"txtBazett", "txtFridericia", "txtFramingham", "txtHodges"};
    for (std::size_t i = 0; i < std::size(msNames); ++i)
        txtMs[i] = control<QLineEdit>(msNames[i]);
    optMaschio = control<QRadioButton>("optMaschio");
    optFemmina = control<QRadioButton>("optFemmina");
    optNonIndicato = control<QRadioButton>("optNonIndicato");
    lblSoglie = control<ResultLabel>("lblSoglie");
    lblSoglie->setWordWrap(true);
    optNonIndicato->setChecked(true);
    for (QRadioButton *option : {optMaschio, optFemmina, optNonIndicato}) {
        option->setFocusPolicy(Qt::NoFocus);
        connect(option, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                fraSesso_Click();
        });
    }
}

formulas::qtc::Sex FrmQTc::sex() const
{
    using formulas::qtc::Sex;
    return optMaschio->isChecked()   ? Sex::Male
           : optFemmina->isChecked() ? Sex::Female
                                     : Sex::NotGiven;
}

void FrmQTc::fraSesso_Click()
{
    // The line follows the sex chosen for the figures shown, while they were computed from the
    // intervals that stand in the fields; figures of other intervals are left as they are.
    if (shown_ && txtQT->text() == shown_->qt && txtRR->text() == shown_->rr)
        lblSoglie->setResult(formulas::qtc::thresholdLine(shown_->corrections, sex()));
}

void FrmQTc::cmdCalcola_Click()
{
    if (txtQT->text().isEmpty() || txtRR->text().isEmpty()) {
        askToFill(QStringLiteral("Devi inserire gli intervalli Q-T ed R-R"),
                  MessageIcon::Information, {txtQT, txtRR});
        return;
    }
    FieldReader in = reader();
    const auto qt = in.single(txtQT, ranges::Quantity::QtInterval);
    const auto rr = in.single(txtRR, ranges::Quantity::RrSeconds);
    if (in.failed())
        return failAll(in);

    const auto result = formulas::correctedQt(*qt, *rr);
    if (const auto *error = std::get_if<formulas::QtcError>(&result))
        return failAll(formulas::explain(
            *error, *rr, {txtQT->accessibleName(), txtRR->accessibleName()}, services().numbers));
    in.lowerThan(txtQT, ranges::Quantity::QtInterval, txtRR);
    if (!accepted(in, {txtQTc, txtFC, txtMs[0], txtMs[1], txtMs[2], txtMs[3], lblSoglie})) {
        shown_.reset(); // its results may have been emptied
        return;
    }
    txtQTc->setText(numbers::showFixed(std::get<float>(result), "0.00", services().numbers));

    const formulas::qtc::Corrections c = formulas::qtc::corrections(*qt, *rr);
    shown_ = Shown{txtQT->text(), txtRR->text(), c};
    txtFC->setText(numbers::showPlain(c.rate, services().numbers));
    for (std::size_t i = 0; i < std::size(txtMs); ++i)
        txtMs[i]->setText(numbers::showPlain(c.ms[i], services().numbers));
    lblSoglie->setResult(formulas::qtc::thresholdLine(c, sex()));
}

record::Record FrmQTc::recordOf() const
{
    // The chosen option says whom the thresholds are for, without its shortcut's mark.
    record::Record r = CalculatorWindow::recordOf();
    for (record::Line &line : r.inputs) {
        if (line.label == u"Scelta") {
            line.label = QStringLiteral("Sesso");
            line.value.remove(u'&');
        }
    }
    return r;
}

void FrmQTc::failAll(const QString &message)
{
    shown_.reset();
    fail(message, {txtQTc, txtFC, txtMs[0], txtMs[1], txtMs[2], txtMs[3], lblSoglie});
}

void FrmQTc::failAll(const FieldReader &in)
{
    shown_.reset();
    fail(in, {txtQTc, txtFC, txtMs[0], txtMs[1], txtMs[2], txtMs[3], lblSoglie});
}

void FrmQTc::cmdPulisci_Click()
{
    txtQT->clear();
    txtQTc->clear();
    txtRR->clear();
    txtFC->clear();
    for (QLineEdit *field : txtMs)
        field->clear();
    lblSoglie->setResult(QString());
    shown_.reset();
}

void FrmQTc::cmdNote_Click()
{
    showMessage(QStringLiteral("QT corretto (QTc)= QT/rad.quadr.RR\n"
                               "Fridericia: QTc = QT/rad.cubica RR\n"
                               "Framingham: QTc = QT + 0,154 sec × (1 − RR)\n"
                               "Hodges: QTc = QT + 1,75 ms × (frequenza − 60)\n"),
                MessageIcon::None);
}
