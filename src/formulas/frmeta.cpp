#include "formulas/frmeta.h"

#include "common/clauses.h"
#include "common/contact.h"
#include "common/dates.h"
#include "common/look.h"
#include "common/services.h"
#include "formulas/age.h"

#include <QLineEdit>

#include <algorithm>

namespace {

// The rule for a two-digit year, with two examples true on the day the window opens.
QString dateTip(const Services &services)
{
    const QDate today = services.clock.today();
    const int lastYear = (today.year() + 99) % 100;
    const int soon = (today.year() + 3) % 100;
    return QStringLiteral("Inserire la data in formato \"gg/mm/aaaa\"\nCon l'anno in due cifre "
                          "vale la data più recente che non sia futura: %1 = %2, %3 = %4")
        .arg(lastYear, 2, 10, QLatin1Char('0'))
        .arg(dates::fullYear(lastYear, 1, 1, today))
        .arg(soon, 2, 10, QLatin1Char('0'))
        .arg(dates::fullYear(soon, 1, 1, today));
}

using namespace layout;
constexpr Qt::Alignment left = Qt::AlignLeft, right = Qt::AlignRight, centred = Qt::AlignHCenter;

// One control a row, as the layout table has it.
// clang-format off
constexpr Control rows[] = {
    // name, kind, in, caption, left, top, width, height (pt), tab, font, alignment, notes
    {"txtDataNascita", Kind::TextBox, nullptr, "", 47.99, 24.01, 102.02, 18.0, 0, tahoma8_25,
     centred, {.tipFrom = dateTip}},
    {"cmdCalcola", Kind::Button, nullptr, "Calcola", 11.99, 126.0, 192.02, 18.0, 1, tahoma9},
    {"cmdStampa", Kind::Button, nullptr, "Stampa", 11.99, 150.01, 48.02, 18.0, 2, tahoma9},
    {"cmdNote", Kind::Button, nullptr, "Note", 72.0, 150.01, 35.97, 18.0, 3, tahoma9},
    {"cmdPulisci", Kind::Button, nullptr, "Pulisci", 119.99, 150.01, 36.03, 18.0, 4, tahoma9},
    {"cmdChiudi", Kind::Button, nullptr, "Chiudi", 168.01, 150.01, 36.0, 18.0, 5, tahoma9},
    {"lblDataNascita", Kind::Label, nullptr, "Inserisci la data di nascita:", 18.0, 6.01, 155.99,
     12.02, 6, tahoma9, centred, {.names = "txtDataNascita"}},
    {"lblEtàAnni", Kind::Label, nullptr, "Età in anni =", 29.99, 54.0, 54.0, 11.99, 7, tahoma9,
     right, {.names = "txtAnni"}},
    {"lblEtàMesi", Kind::Label, nullptr, "in mesi =", 29.99, 78.01, 54.0, 11.99, 8, tahoma9, right,
     {.names = "txtMesi"}},
    {"lblEtàGiorni", Kind::Label, nullptr, "in giorni =", 29.99, 101.99, 54.0, 12.02, 9, tahoma9,
     right, {.names = "txtGiorni"}},
    {"txtAnni", Kind::ResultBox, nullptr, "", 95.98, 47.99, 54.0, 18.0, 10, tahoma8_25, left},
    {"txtMesi", Kind::ResultBox, nullptr, "", 95.98, 72.0, 54.0, 18.0, 11, tahoma8_25, left},
    {"txtGiorni", Kind::ResultBox, nullptr, "", 95.98, 96.01, 54.0, 18.0, 12, tahoma8_25, left},

    // Beside the age by days ÷ 365, below the buttons: the age in completed years, months and
    // days, as a registry office counts it.
    {"lblEtàCompiuta", Kind::Label, nullptr, "Età compiuta =", 0.0, 185.99, 71.99, 11.99, 13,
     tahoma9, right, {.names = "txtEtàCompiuta"}},
    {"txtEtàCompiuta", Kind::ResultBox, nullptr, "", 77.99, 179.99, 132.0, 18.0, 14, tahoma8_25,
     left},
};
// clang-format on

} // namespace

FrmEta::FrmEta(const Services &services)
    : CalculatorWindow(services, Family::Panel, QStringLiteral("frmEtà"),
                       QStringLiteral("Calcolo Età"), 219, 207.0)
{
    buildControls(rows);
    setResultBasis(
        QStringLiteral("Formule: anni = giorni ÷ 365; età compiuta per anniversari di calendario, "
                       "il 29 febbraio al 1° marzo negli anni non bisestili"));
    txtDataNascita = control<QLineEdit>("txtDataNascita");
    txtAnni = control<QLineEdit>("txtAnni");
    txtMesi = control<QLineEdit>("txtMesi");
    txtGiorni = control<QLineEdit>("txtGiorni");
    txtEtaCompiuta = control<QLineEdit>("txtEtàCompiuta");
}

void FrmEta::cmdCalcola_Click()
{
    if (txtDataNascita->text().isEmpty()) {
        askToFill(QStringLiteral("Devi inserire la data di nascita!"), MessageIcon::None,
                  {txtDataNascita});
        return;
    }
    const double today = dates::dayCount(services().clock.today());
    const dates::DateReading birth =
        dates::readDate(txtDataNascita->text(), services().clock.today());
    if (const auto *error = std::get_if<dates::DateError>(&birth))
        return fail(clauses::typedValue(txtDataNascita->text(), txtDataNascita->accessibleName(),
                                        QStringLiteral("non è una data") + dates::explain(*error)),
                    {txtAnni, txtMesi, txtGiorni, txtEtaCompiuta});

    const double born = dates::dayCount(std::get<dates::DateTime>(birth));
    const numbers::Conventions &conventions = services().numbers;

    // The date is judged by the age it gives at this moment: a birth later today is still to
    // come.
    const QDateTime now = services().clock.now();
    const double nowCount =
        dates::dayCount(now.date()) + now.time().msecsSinceStartOfDay() / 86'400'000.0;
    // A birth after the start of today that is not after this moment is a birth earlier today,
    // not yet a whole day old. The age judged is the one the window shows.
    const formulas::Age age =
        born > today ? formulas::Age{0, 0, 0} : formulas::ageFrom(born, today);
    const double years = born > nowCount ? (nowCount - born) / 365.25 : double(age.years);
    const QString shownYears = numbers::showFixed(age.years, "0.0", conventions);
    FieldReader in = reader();
    in.judge(txtDataNascita, ranges::Quantity::Age, years, shownYears);
    if (!accepted(in, {txtAnni, txtMesi, txtGiorni, txtEtaCompiuta}))
        return;
    txtAnni->setText(shownYears);
    txtMesi->setText(numbers::showFixed(age.months, "0.0", conventions));
    txtGiorni->setText(numbers::showPlain(age.days, conventions));
    const QDate birthDate = std::get<dates::DateTime>(birth).date;
    const QDate todayDate = services().clock.today();
    txtEtaCompiuta->setText(
        formulas::showCompleted(formulas::completedAge(std::min(birthDate, todayDate), todayDate)));
}

void FrmEta::cmdPulisci_Click()
{
    txtAnni->clear();
    txtDataNascita->clear();
    txtGiorni->clear();
    txtMesi->clear();
    txtEtaCompiuta->clear();
}

void FrmEta::cmdNote_Click()
{
    showMessage(contactNote(), MessageIcon::Information);
}
