#include "formulas/frmbmi.h"

#include "common/announcer.h"
#include "common/look.h"
#include "common/services.h"
#include "formulas/bmi.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

QString categoryText(formulas::WeightCategory category)
{
    switch (category) {
    case formulas::WeightCategory::Underweight:
        return QStringLiteral("Sottopeso");
    case formulas::WeightCategory::Normal:
        return QStringLiteral("Normale");
    case formulas::WeightCategory::Overweight:
        return QStringLiteral("Sovrapeso");
    case formulas::WeightCategory::Obesity:
        return QStringLiteral("Obesità");
    case formulas::WeightCategory::SevereObesity:
        return QStringLiteral("Grave obesità");
    }
    return {};
}

// The height's tool tip: an example height in the decimal separator in force.
QString heightExample(const Services &services)
{
    return QStringLiteral("(es. %1)").arg(numbers::showFixed(1.75f, "0.00", services.numbers));
}

using namespace layout;
constexpr Font tahoma9_75{look::Face::Tahoma, 9.75};
constexpr Qt::Alignment left = Qt::AlignLeft, right = Qt::AlignRight, centred = Qt::AlignHCenter;

// Labels paint no background, so the raised 2s show through the unit labels they overlap. The
// result fields are tab stops in this window. "Risultato" names the category, which no label
// names; the surface's name runs over two labels and a raised 2, read as one.
// One control a row, as the layout table has it.
// clang-format off
constexpr Control rows[] = {
    // name, kind, in, caption, left, top, width, height (pt), tab, font, alignment, notes
    {"txtPeso", Kind::TextBox, nullptr, "", 54.0, 11.99, 47.99, 18.0, 0, tahoma8_25, left,
     {.tipFrom = decimalTip}},
    {"txtAltezza", Kind::TextBox, nullptr, "", 180.0, 11.99, 48.02, 18.0, 1, tahoma8_25, left,
     {.tipFrom = heightExample}},
    {"optMaschio", Kind::OptionButton, nullptr, "Maschio", 24.01, 47.99, 84.76, 15.0, 2, tahoma9},
    {"optFemmina", Kind::OptionButton, nullptr, "Femmina", 137.99, 47.99, 84.76, 15.0, 3, tahoma9},
    {"cmdCalcola", Kind::Button, nullptr, "Calcola", 18.0, 162.0, 209.99, 18.0, 4, tahoma9},
    {"cmdStampa", Kind::Button, nullptr, "Stampa", 18.0, 186.01, 47.99, 18.0, 5, tahoma9},
    {"cmdNote", Kind::Button, nullptr, "Note", 78.01, 186.01, 42.01, 18.0, 6, tahoma9},
    {"cmdPulisci", Kind::Button, nullptr, "Pulisci", 132.01, 186.01, 42.01, 18.0, 7, tahoma9},
    {"cmdChiudi", Kind::Button, nullptr, "Chiudi", 186.01, 186.01, 42.01, 18.0, 8, tahoma9},
    {"lblPeso", Kind::Label, nullptr, "Peso (Kg)", 6.01, 18.0, 42.01, 11.99, 9, tahoma9, right,
     {.names = "txtPeso", .tipFrom = decimalTip}},
    {"lblAltezza", Kind::Label, nullptr, "Altezza (metri)", 108.0, 18.0, 65.99, 11.99, 10, tahoma9,
     right, {.names = "txtAltezza", .tipFrom = decimalTip}},
    {"txtBMI", Kind::ResultBox, nullptr, "", 18.0, 101.99, 42.01, 18.0, 11, tahoma8_25, left,
     {.description = "Kg/m²", .tabStop = true}},
    {"lblBMI", Kind::Label, nullptr, "BMI", 24.01, 72.0, 24.01, 11.99, 12, tahoma9, right,
     {.names = "txtBMI"}},
    {"txtRisultato", Kind::TextBox, nullptr, "", 18.0, 132.01, 209.99, 23.98, 13, tahoma9_75,
     centred,
     {.accessibleName = "Risultato", .background = {{}, QPalette::Window}, .recordResult = true}},
    {"txtSuperficie", Kind::ResultBox, nullptr, "", 180.0, 101.99, 36.0, 18.0, 14, tahoma9Bold,
     left, {.accessibleName = "Superficie corporea (m²)", .tabStop = true}},
    {"lblDue", Kind::Label, nullptr, "2", 216.0, 77.98, 11.99, 11.99, 15, tahoma8_25},
    {"lblCorporea", Kind::Label, nullptr, "corporea (m  )", 162.0, 83.99, 66.02, 11.99, 16, tahoma9,
     right},
    {"txtIdeale", Kind::ResultBox, nullptr, "", 102.02, 101.99, 42.01, 18.0, 17, tahoma8_25, left,
     {.tabStop = true}},
    {"lblIdeale", Kind::Label, nullptr, "Peso  ideale (Kg)", 83.99, 83.99, 72.0, 11.99, 18, tahoma9,
     right, {.names = "txtIdeale"}},
    {"lblSuperficie", Kind::Label, nullptr, "Superficie", 162.0, 72.0, 47.99, 11.99, 19, tahoma9,
     right, {.names = "txtSuperficie"}},
    {"Label1", Kind::Label, nullptr, "Kg/m", 24.01, 83.99, 29.99, 11.99, 20, tahoma9, right},
    {"Label2", Kind::Label, nullptr, "2", 54.0, 78.01, 11.99, 11.99, 21, tahoma8_25},
    // The care area whose ranges judge the values, in the free room.
    {"lblArea", Kind::Label, nullptr, "", 6.01, 32.0, 120.0, 12.0, noTab, tahoma9, left,
     {.textFrom = careAreaCaption}},
};
// clang-format on

} // namespace

FrmBMI::FrmBMI(const Services &services)
    : CalculatorWindow(services, Family::Panel, QStringLiteral("frmBMI"),
                       QStringLiteral("Peso ideale - BMI"), 245.25, 207)
{
    buildControls(rows);
    setResultBasis(
        QStringLiteral("Formule: BMI = peso ÷ altezza² (classi OMS); peso ideale di Lorentz; "
                       "superficie corporea di Mosteller (N Engl J Med 1987)"));
    txtPeso = control<QLineEdit>("txtPeso");
    txtAltezza = control<QLineEdit>("txtAltezza");
    optMaschio = control<QRadioButton>("optMaschio");
    optFemmina = control<QRadioButton>("optFemmina");
    txtBMI = control<QLineEdit>("txtBMI");
    txtRisultato = control<QLineEdit>("txtRisultato");
    txtSuperficie = control<QLineEdit>("txtSuperficie");
    txtIdeale = control<QLineEdit>("txtIdeale");
}

void FrmBMI::UserForm_Activate()
{
    optMaschio->setChecked(true);
}

void FrmBMI::cmdCalcola_Click()
{
    if (txtAltezza->text().isEmpty() || txtPeso->text().isEmpty()) {
        askToFill(QStringLiteral("Devi inserire il peso e l'altezza"), MessageIcon::Information,
                  {txtPeso, txtAltezza});
        return;
    }
    const std::initializer_list<ResultWidget> results{txtBMI, txtIdeale, txtSuperficie,
                                                      txtRisultato};
    FieldReader in = reader();
    const auto weight = in.single(txtPeso, ranges::Quantity::Weight);
    const auto height = in.single(txtAltezza);
    if (in.failed())
        return fail(in, results);

    const auto sex = optMaschio->isChecked() ? formulas::Sex::Male : formulas::Sex::Female;
    const auto computed = formulas::bodyMeasures(*weight, *height, sex);
    if (const auto *failure = std::get_if<formulas::BodyMeasuresFailure>(&computed))
        return fail(formulas::explain(*failure, *weight, *height,
                                      {txtPeso->accessibleName(), txtAltezza->accessibleName()},
                                      services().numbers),
                    results);
    const auto &measures = std::get<formulas::BodyMeasures>(computed);

    // The warning empties the earlier results as a failure does. It stands for the refusal of
    // a height no person has: no result follows it.
    if (formulas::heightNotInMetres(*height)) {
        fail(QStringLiteral("Attenzione, devi inserire l'altezza in metri! Esempio: %1")
                 .arg(numbers::showFixed(1.8f, "0.00", services().numbers)),
             results, txtAltezza);
        if (ranges::judge(ranges::Quantity::Height, *height) == ranges::Verdict::Impossible)
            return;
    }
    in.judge(txtAltezza, ranges::Quantity::Height, *height);
    const numbers::Conventions &c = services().numbers;
    const QString bmi = numbers::showFixed(measures.bmi, "00.00", c);
    in.judgeResult(txtBMI->accessibleName(), ranges::Quantity::BodyMassIndex, measures.bmi, bmi,
                   QStringLiteral("Calcolato da: peso %1 Kg, altezza %2 m")
                       .arg(txtPeso->text().trimmed(), txtAltezza->text().trimmed()));
    if (!accepted(in, results))
        return;
    txtBMI->setText(bmi);
    // Below the heights Lorentz's formula was made for it gives no ideal weight: none is shown.
    txtIdeale->setText(formulas::idealWeightApplies(*height, measures.ideal)
                           ? numbers::showFixed(measures.ideal, "00.00", c)
                           : QString());
    txtSuperficie->setText(numbers::showFixed(measures.surface, "0.00", c));
    txtRisultato->setText(categoryText(measures.category));
    // A text field, not a result field, yet it shows a result too.
    announceResult(txtRisultato);
}

void FrmBMI::cmdPulisci_Click()
{
    txtPeso->clear();
    txtAltezza->clear();
    txtBMI->clear();
    txtRisultato->clear();
    txtSuperficie->clear();
    txtIdeale->clear();
}

void FrmBMI::cmdNote_Click()
{
    showMessage(QStringLiteral("Formula BMI:\n"
                               "Peso(Kg)/quadr. dell'altezza in metri\r\n\n"
                               "Peso ideale (Lorenz)\r"
                               "Altezza(cm)-100-(altezza-150)/4\n"
                               "(nella femmina allo stesso risultato si sottrae il numero fisso "
                               "3,5.)\n\n"
                               "Tratto da: Scienza dell'Alimentazione, di AA. VV.\n\n\n"
                               "Superficie corporea:\n"
                               "radice quadr.di (peso(Kg)*altezza(cm)/3600)\n\n"),
                MessageIcon::None);
}
