#include "formulas/frmeta.h"

#include "common/clauses.h"
#include "common/contact.h"
#include "common/dates.h"
#include "common/look.h"
#include "common/services.h"
#include "formulas/age.h"

#include <QLabel>
#include <QLineEdit>

using look::rectPt;

FrmEta::FrmEta(const Services &services)
    : CalculatorWindow(services, Family::Panel, QStringLiteral("frmEtà"),
                       QStringLiteral("Calcolo Età"), 219, 175.5)
{
    const QFont normal = look::font(look::Face::Tahoma, 8.25);
    const QFont labels = look::font(look::Face::Tahoma, 9);

    txtDataNascita = addTextField(QStringLiteral("txtDataNascita"),
                                  rectPt(47.99, 24.01, 102.02, 18.0), normal, Qt::AlignHCenter);
    // The rule for a two-digit year, with two examples true on the day the window opens.
    const QDate today = services.clock.today();
    const int lastYear = (today.year() + 99) % 100;
    const int soon = (today.year() + 3) % 100;
    txtDataNascita->setToolTip(
        QStringLiteral("Inserire la data in formato \"gg/mm/aaaa\"\nCon l'anno in due cifre vale "
                       "la data più recente che non sia futura: %1 = %2, %3 = %4")
            .arg(lastYear, 2, 10, QLatin1Char('0'))
            .arg(dates::fullYear(lastYear, 1, 1, today))
            .arg(soon, 2, 10, QLatin1Char('0'))
            .arg(dates::fullYear(soon, 1, 1, today)));
    addStandardButtons({{StandardButton::Calcola, rectPt(11.99, 126.0, 192.02, 18.0)},
                        {StandardButton::Stampa, rectPt(11.99, 150.01, 48.02, 18.0)},
                        {StandardButton::Note, rectPt(72.0, 150.01, 35.97, 18.0)},
                        {StandardButton::Pulisci, rectPt(119.99, 150.01, 36.03, 18.0)},
                        {StandardButton::Chiudi, rectPt(168.01, 150.01, 36.0, 18.0)}},
                       labels);
    nameField(addLabel(QStringLiteral("lblDataNascita"),
                       QStringLiteral("Inserisci la data di nascita:"),
                       rectPt(18.0, 6.01, 155.99, 12.02), labels, Qt::AlignHCenter),
              txtDataNascita);
    QLabel *lblAnni = addLabel(QStringLiteral("lblEtàAnni"), QStringLiteral("Età in anni ="),
                               rectPt(29.99, 54.0, 54.0, 11.99), labels, Qt::AlignRight);
    QLabel *lblMesi = addLabel(QStringLiteral("lblEtàMesi"), QStringLiteral("in mesi ="),
                               rectPt(29.99, 78.01, 54.0, 11.99), labels, Qt::AlignRight);
    QLabel *lblGiorni = addLabel(QStringLiteral("lblEtàGiorni"), QStringLiteral("in giorni ="),
                                 rectPt(29.99, 101.99, 54.0, 12.02), labels, Qt::AlignRight);
    txtAnni = addResultField(QStringLiteral("txtAnni"), rectPt(95.98, 47.99, 54.0, 18.0), normal);
    txtMesi = addResultField(QStringLiteral("txtMesi"), rectPt(95.98, 72.0, 54.0, 18.0), normal);
    txtGiorni =
        addResultField(QStringLiteral("txtGiorni"), rectPt(95.98, 96.01, 54.0, 18.0), normal);
    nameField(lblAnni, txtAnni);
    nameField(lblMesi, txtMesi);
    nameField(lblGiorni, txtGiorni);
}

void FrmEta::cmdCalcola_Click()
{
    if (txtDataNascita->text().isEmpty()) {
        showMessage(QStringLiteral("Devi inserire la data di nascita!"), MessageIcon::None);
        return;
    }
    const double today = dates::dayCount(services().clock.today());
    const dates::DateReading birth =
        dates::readDate(txtDataNascita->text(), services().clock.today());
    if (const auto *error = std::get_if<dates::DateError>(&birth))
        return fail(clauses::typedValue(txtDataNascita->text(), txtDataNascita->accessibleName(),
                                        QStringLiteral("non è una data") + dates::explain(*error)),
                    {txtAnni, txtMesi, txtGiorni});

    const double born = dates::dayCount(std::get<dates::DateTime>(birth));
    const numbers::Conventions &conventions = services().numbers;

    // The date is judged by the age it gives at this moment: a birth later today is still to
    // come.
    const QDateTime now = services().clock.now();
    const double nowCount =
        dates::dayCount(now.date()) + now.time().msecsSinceStartOfDay() / 86'400'000.0;
    const double years = (nowCount - born) / 365.25;
    FieldReader in = reader();
    in.judge(txtDataNascita, ranges::Quantity::Age, years,
             numbers::showFixed(years, "0.0", conventions));
    if (!accepted(in, {txtAnni, txtMesi, txtGiorni}))
        return;
    // The birth is not after this moment: one after the start of today is a birth earlier
    // today, not yet a whole day old.
    const formulas::Age age =
        born > today ? formulas::Age{0, 0, 0} : formulas::ageFrom(born, today);
    txtAnni->setText(numbers::showFixed(age.years, "0.0", conventions));
    txtMesi->setText(numbers::showFixed(age.months, "0.0", conventions));
    txtGiorni->setText(numbers::showPlain(age.days, conventions));
}

void FrmEta::cmdPulisci_Click()
{
    txtAnni->clear();
    txtDataNascita->clear();
    txtGiorni->clear();
    txtMesi->clear();
}

void FrmEta::cmdNote_Click()
{
    showMessage(contactNote(), MessageIcon::Information);
}
