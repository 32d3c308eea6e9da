#include "formulas/frmbmi.h"

#include "common/announcer.h"
#include "common/look.h"
#include "common/services.h"
#include "formulas/bmi.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using look::rectPt;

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

} // namespace

FrmBMI::FrmBMI(const Services &services)
    : CalculatorWindow(services, Family::Panel, QStringLiteral("frmBMI"),
                       QStringLiteral("Peso ideale - BMI"), 245.25, 207)
{
    const QFont plain = look::font(look::Face::Tahoma, 8.25);
    const QFont normal = look::font(look::Face::Tahoma, 9);
    const QFont bold = look::font(look::Face::Tahoma, 9, true);

    // Labels paint no background, so the raised 2s show through the unit labels they overlap.
    // Created in the keyboard order: inputs, sex, buttons, then the results, which are tab stops
    // in this window.
    txtPeso = addTextField(QStringLiteral("txtPeso"), rectPt(54.0, 11.99, 47.99, 18.0), plain);
    txtPeso->setToolTip(look::decimalTip(services.numbers));
    txtAltezza =
        addTextField(QStringLiteral("txtAltezza"), rectPt(180.0, 11.99, 48.02, 18.0), plain);
    txtAltezza->setToolTip(
        QStringLiteral("(es. %1)").arg(numbers::showFixed(1.75f, "0.00", services.numbers)));
    optMaschio =
        look::placed(new QRadioButton(QStringLiteral("Maschio"), this),
                     QStringLiteral("optMaschio"), rectPt(24.01, 47.99, 84.76, 15.0), normal);
    optFemmina =
        look::placed(new QRadioButton(QStringLiteral("Femmina"), this),
                     QStringLiteral("optFemmina"), rectPt(137.99, 47.99, 84.76, 15.0), normal);
    addStandardButtons({{StandardButton::Calcola, rectPt(18.0, 162.0, 209.99, 18.0)},
                        {StandardButton::Stampa, rectPt(18.0, 186.01, 47.99, 18.0)},
                        {StandardButton::Note, rectPt(78.01, 186.01, 42.01, 18.0)},
                        {StandardButton::Pulisci, rectPt(132.01, 186.01, 42.01, 18.0)},
                        {StandardButton::Chiudi, rectPt(186.01, 186.01, 42.01, 18.0)}},
                       normal);

    QLabel *lblPeso = addLabel(QStringLiteral("lblPeso"), QStringLiteral("Peso (Kg)"),
                               rectPt(6.01, 18.0, 42.01, 11.99), normal, Qt::AlignRight);
    lblPeso->setToolTip(look::decimalTip(services.numbers));
    nameField(lblPeso, txtPeso);
    QLabel *lblAltezza = addLabel(QStringLiteral("lblAltezza"), QStringLiteral("Altezza (metri)"),
                                  rectPt(108.0, 18.0, 65.99, 11.99), normal, Qt::AlignRight);
    lblAltezza->setToolTip(look::decimalTip(services.numbers));
    nameField(lblAltezza, txtAltezza);

    txtBMI = addResultField(QStringLiteral("txtBMI"), rectPt(18.0, 101.99, 42.01, 18.0), plain);
    nameField(addLabel(QStringLiteral("lblBMI"), QStringLiteral("BMI"),
                       rectPt(24.01, 72.0, 24.01, 11.99), normal, Qt::AlignRight),
              txtBMI);
    txtBMI->setAccessibleDescription(QStringLiteral("Kg/m²"));

    // No label names the category: the field is named for what it shows.
    txtRisultato = addTextField(QStringLiteral("txtRisultato"), rectPt(18.0, 132.01, 209.99, 23.98),
                                look::font(look::Face::Tahoma, 9.75), Qt::AlignHCenter);
    look::setBackground(txtRisultato, QApplication::palette().color(QPalette::Window));
    txtRisultato->setAccessibleName(QStringLiteral("Risultato"));
    countAsResult(txtRisultato);

    txtSuperficie =
        addResultField(QStringLiteral("txtSuperficie"), rectPt(180.0, 101.99, 36.0, 18.0), bold);
    addLabel(QStringLiteral("lblDue"), QStringLiteral("2"), rectPt(216.0, 77.98, 11.99, 11.99),
             plain);
    addLabel(QStringLiteral("lblCorporea"), QStringLiteral("corporea (m  )"),
             rectPt(162.0, 83.99, 66.02, 11.99), normal, Qt::AlignRight);

    txtIdeale =
        addResultField(QStringLiteral("txtIdeale"), rectPt(102.02, 101.99, 42.01, 18.0), plain);
    nameField(addLabel(QStringLiteral("lblIdeale"), QStringLiteral("Peso  ideale (Kg)"),
                       rectPt(83.99, 83.99, 72.0, 11.99), normal, Qt::AlignRight),
              txtIdeale);
    QLabel *lblSuperficie = addLabel(QStringLiteral("lblSuperficie"), QStringLiteral("Superficie"),
                                     rectPt(162.0, 72.0, 47.99, 11.99), normal, Qt::AlignRight);
    nameField(lblSuperficie, txtSuperficie);
    // The name runs over two labels and a raised 2: read it as one.
    txtSuperficie->setAccessibleName(QStringLiteral("Superficie corporea (m²)"));
    addLabel(QStringLiteral("Label1"), QStringLiteral("Kg/m"), rectPt(24.01, 83.99, 29.99, 11.99),
             normal, Qt::AlignRight);
    addLabel(QStringLiteral("Label2"), QStringLiteral("2"), rectPt(54.0, 78.01, 11.99, 11.99),
             plain);

    for (QLineEdit *result : {txtBMI, txtSuperficie, txtIdeale})
        result->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(txtBMI, txtRisultato);
    setTabOrder(txtRisultato, txtSuperficie);
    setTabOrder(txtSuperficie, txtIdeale);
}

void FrmBMI::UserForm_Activate()
{
    optMaschio->setChecked(true);
}

void FrmBMI::cmdCalcola_Click()
{
    if (txtAltezza->text().isEmpty() || txtPeso->text().isEmpty()) {
        showMessage(QStringLiteral("Devi inserire il peso e l'altezza"), MessageIcon::Information);
        return;
    }
    const std::initializer_list<ResultWidget> results{txtBMI, txtIdeale, txtSuperficie,
                                                      txtRisultato};
    FieldReader in = reader();
    const auto weight = in.single(txtPeso, ranges::Quantity::Weight);
    const auto height = in.single(txtAltezza);
    if (in.failed())
        return fail(in.message(), results);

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
             results);
        if (ranges::judge(ranges::Quantity::Height, *height) == ranges::Verdict::Impossible)
            return;
    }
    in.judge(txtAltezza, ranges::Quantity::Height, *height);
    if (!accepted(in, results))
        return;
    const numbers::Conventions &c = services().numbers;
    txtBMI->setText(numbers::showFixed(measures.bmi, "00.00", c));
    txtIdeale->setText(numbers::showFixed(measures.ideal, "00.00", c));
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
