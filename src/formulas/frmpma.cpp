#include "formulas/frmpma.h"

#include "common/look.h"
#include "formulas/pma.h"

#include <QLineEdit>

namespace {

using namespace layout;
constexpr Qt::Alignment left = Qt::AlignLeft, right = Qt::AlignRight;

// No caption gives the unit of the result: a screen reader and the record still say it.
// One control a row, as the layout table has it.
// clang-format off
constexpr Control rows[] = {
    // name, kind, in, caption, left, top, width, height (pt), tab, font, alignment, notes
    {"txtSistolica", Kind::TextBox, nullptr, "", 126.0, 11.99, 42.01, 18.0, 0, tahoma9, left},
    {"txtDiastolica", Kind::TextBox, nullptr, "", 126.0, 36.0, 42.01, 18.0, 1, tahoma9, left},
    {"cmdCalcola", Kind::Button, nullptr, "Calcola", 6.01, 114.01, 173.99, 18.0, 2, tahoma9},
    {"cmdStampa", Kind::Button, nullptr, "Stampa", 6.01, 137.99, 47.99, 18.0, 3, tahoma9},
    {"cmdNote", Kind::Button, nullptr, "Note", 60.01, 137.99, 36.0, 18.0, 4, tahoma9},
    {"cmdPulisci", Kind::Button, nullptr, "Pulisci", 101.99, 137.99, 36.03, 18.0, 5, tahoma9},
    {"cmdChiudi", Kind::Button, nullptr, "Chiudi", 144.0, 137.99, 36.0, 18.0, 6, tahoma9},
    {"lblSistolica", Kind::Label, nullptr, "Press. Sistolica (mmHg)", 11.99, 18.0, 101.99, 18.0, 7,
     tahoma9, right, {.names = "txtSistolica"}},
    {"lblDiastolica", Kind::Label, nullptr, "Press. Diastolica (mmHg)", 6.01, 42.01, 108.03, 18.0,
     8, tahoma9, right, {.names = "txtDiastolica"}},
    {"txtPMA", Kind::ResultBox, nullptr, "", 126.0, 65.99, 42.01, 18.0, 9, tahoma9Bold, left,
     {.description = "mmHg"}},
    {"Label1", Kind::Label, nullptr, "PMA:", 78.01, 72.0, 36.0, 11.99, 10, tahoma9Bold, right,
     {.names = "txtPMA"}},
    // The care area whose ranges judge the values, in the free room.
    {"lblArea", Kind::Label, nullptr, "", 6.01, 93.0, 120.0, 12.0, noTab, tahoma9, left,
     {.textFrom = careAreaCaption}},
};
// clang-format on

} // namespace

FrmPMA::FrmPMA(const Services &services)
    : CalculatorWindow(services, Family::Panel, QStringLiteral("frmPMA"),
                       QStringLiteral("Calcolo Pressione Media Arteriosa"), 189, 161.25)
{
    buildControls(rows);
    setResultBasis(QStringLiteral("Formula: PMA = (2 × diastolica + sistolica) ÷ 3"));
    txtSistolica = control<QLineEdit>("txtSistolica");
    txtDiastolica = control<QLineEdit>("txtDiastolica");
    txtPMA = control<QLineEdit>("txtPMA");
}

void FrmPMA::cmdCalcola_Click()
{
    if (txtSistolica->text().isEmpty() || txtDiastolica->text().isEmpty()) {
        askToFill(QStringLiteral("Devi inserire la sistolica e la diastolica"),
                  MessageIcon::Information, {txtSistolica, txtDiastolica});
        return;
    }
    FieldReader in = reader();
    const auto systolic = in.int16(txtSistolica, ranges::Quantity::Systolic);
    const auto diastolic = in.int16(txtDiastolica, ranges::Quantity::Diastolic);
    if (in.failed())
        return fail(in, {txtPMA});

    const auto result = formulas::meanArterialPressure(*systolic, *diastolic);
    if (const auto *overflow = std::get_if<formulas::PressureOverflow>(&result))
        return fail(
            formulas::explain(*overflow, *systolic, *diastolic,
                              {txtSistolica->accessibleName(), txtDiastolica->accessibleName()}),
            {txtPMA});
    // A diastolic pressure at or above the systolic cannot be measured: the two are most likely
    // typed into each other's field.
    in.lowerThan(txtDiastolica, ranges::Quantity::Diastolic, txtSistolica);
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
