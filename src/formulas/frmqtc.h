#pragma once

#include "common/calculatorwindow.h"
#include "formulas/qtc.h"

#include <optional>

class QLineEdit;
class QRadioButton;
class ResultLabel;

// Corrected QT interval.
class FrmQTc final : public CalculatorWindow
{
    Q_OBJECT
public:
    explicit FrmQTc(const Services &services);

protected:
    void cmdCalcola_Click() override;
    void cmdPulisci_Click() override;
    void cmdNote_Click() override;
    record::Record recordOf() const override;

private:
    // A choice of sex: the threshold line is read again for it.
    void fraSesso_Click();
    formulas::qtc::Sex sex() const;
    void failAll(const QString &message);
    void failAll(const FieldReader &in);

    QLineEdit *txtQT;
    QLineEdit *txtRR;
    QLineEdit *txtQTc;
    QLineEdit *txtFC;
    QLineEdit *txtMs[4]; // in the order of formulas::qtc::allFormulas
    QRadioButton *optMaschio;
    QRadioButton *optFemmina;
    QRadioButton *optNonIndicato;
    ResultLabel *lblSoglie;
    // The figures shown and the texts of the intervals they were computed from.
    struct Shown
    {
        QString qt;
        QString rr;
        formulas::qtc::Corrections corrections;
    };
    std::optional<Shown> shown_;
};
