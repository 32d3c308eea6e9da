#include "formulas/frmqtc.h"

#include "common/look.h"
#include "common/services.h"
#include "formulas/qtc.h"

#include <QLineEdit>

namespace {

using namespace layout;
constexpr Font normal{look::Face::Tahoma, 9};
constexpr Font bold{look::Face::Tahoma, 9, true};
constexpr Qt::Alignment left = Qt::AlignLeft, right = Qt::AlignRight;

// One control a row, as the layout table has it.
// clang-format off
constexpr Control rows[] = {
    // name, kind, in, caption, left, top, width, height (pt), tab, font, role, alignment, notes
    {"txtQT", Kind::TextBox, nullptr, "", 119.99, 11.99, 48.02, 18.0, 0, normal, Role::Input, left,
     {.tipFrom = decimalTip}},
    {"txtRR", Kind::TextBox, nullptr, "", 119.99, 29.99, 48.02, 18.0, 1, normal, Role::Input, left,
     {.tipFrom = decimalTip}},
    {"cmdCalcola", Kind::Button, nullptr, "Calcola", 6.01, 96.01, 173.99, 18.0, 2, normal,
     Role::Button},
    {"cmdStampa", Kind::Button, nullptr, "Stampa", 6.01, 119.99, 47.99, 18.0, 3, normal,
     Role::Button},
    {"cmdNote", Kind::Button, nullptr, "Note", 60.01, 119.99, 36.0, 18.0, 4, normal, Role::Button},
    {"cmdPulisci", Kind::Button, nullptr, "Pulisci", 101.99, 119.99, 36.03, 18.0, 5, normal,
     Role::Button},
    {"cmdChiudi", Kind::Button, nullptr, "Chiudi", 144.0, 119.99, 36.0, 18.0, 6, normal,
     Role::Button},
    {"lblQT", Kind::Label, nullptr, "Intervallo Q-T (sec)", 11.99, 18.0, 90.0, 11.99, 7, normal,
     Role::Label, right, {.names = "txtQT"}},
    {"lblRR", Kind::Label, nullptr, "Intervallo R-R (sec)", 11.99, 36.0, 90.0, 11.99, 8, normal,
     Role::Label, right, {.names = "txtRR"}},
    {"txtQTc", Kind::ResultBox, nullptr, "", 119.99, 60.01, 48.02, 18.0, 9, bold, Role::Result,
     left},
    {"lblQTc", Kind::Label, nullptr, "QTc (sec)", 54.0, 65.99, 54.0, 11.99, 10, bold, Role::Label,
     right, {.names = "txtQTc"}},
};
// clang-format on

} // namespace

FrmQTc::FrmQTc(const Services &services)
    : CalculatorWindow(services, Family::Panel, QStringLiteral("frmQTc"),
                       QStringLiteral("Calcolo QT corretto"), 192.75, 150.75)
{
    buildControls(rows);
    txtQT = control<QLineEdit>("txtQT");
    txtRR = control<QLineEdit>("txtRR");
    txtQTc = control<QLineEdit>("txtQTc");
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
        return fail(in, {txtQTc});

    const auto result = formulas::correctedQt(*qt, *rr);
    if (const auto *error = std::get_if<formulas::QtcError>(&result))
        return fail(formulas::explain(*error, *rr,
                                      {txtQT->accessibleName(), txtRR->accessibleName()},
                                      services().numbers),
                    {txtQTc});
    in.lowerThan(txtQT, ranges::Quantity::QtInterval, txtRR);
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
