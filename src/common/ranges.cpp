#include "common/ranges.h"

#include <QStringList>

#include <cmath>

namespace ranges {

namespace {

// Each usual range holds every ordinary adult value with room to spare, so that a nurse is not
// asked about ordinary patients, and leaves out the same value with one key too many or too few
// (70 kg as 700 or 7, 120 mmHg as 1200 or 12). No weight, length, volume, amount, dose, rate or
// interval is negative.
constexpr Row rows[] = {
    // Heaviest person recorded: about 635 kg (Jon Brower Minnoch, 1978); 1000 kg leaves that
    // record room and still refuses one key too many on any real weight above 100 kg. Usual:
    // from a small child to the heaviest patients of bariatric care.
    {Quantity::Weight, u"Peso", u"Kg", {0, 1000}, {10, 300}},
    // Tallest person measured: 2,72 m (Robert Wadlow, 1940). Usual: a newborn's length (about
    // 0,5 m) to the tallest adults.
    {Quantity::Height, u"Altezza", u"m", {0, 2.72}, {0.45, 2.3}},
    // Highest pressures recorded: about 370/360 mmHg, in weightlifters (MacDougall et al.,
    // J Appl Physiol 1985). Usual: severe hypotension to a hypertensive emergency (ESC/ESH 2018
    // guidelines: grade 3 hypertension from 180/110).
    {Quantity::Systolic, u"Pressione sistolica", u"mmHg", {0, 400}, {50, 280}},
    {Quantity::Diastolic, u"Pressione diastolica", u"mmHg", {0, 400}, {20, 180}},
    // A QT lies within one beat (its R-R, at most that row's bound). Usual: 0,2 s to the longest
    // QT of the long-QT syndromes (about 0,7 s).
    {Quantity::QtInterval, u"Intervallo Q-T", u"sec", {0, 30}, {0.2, 0.7}},
    // A pause of 30 s is an asystole, not an R-R interval. Usual: 300 to 12 beats per minute.
    {Quantity::RrSeconds, u"Intervallo R-R", u"sec", {0, 30}, {0.2, 5}},
    // A big square is 0,2 s at 25 mm/s and 0,1 s at 50 mm/s: 30 s is 300 squares. Usual: 300 to
    // 12 beats per minute at 25 mm/s, 600 to 20 at 50 mm/s.
    {Quantity::RrSquares, u"Intervallo R-R in quadrati", u"quadrati", {0, 300}, {1, 30}},
    // Drugs dosed in µg/kg/min span from noradrenaline (0,01-3) through dopamine and dobutamine
    // (2-20) to propofol (up to 200 for anaesthesia); 0 is a stopped infusion. Possible: ten
    // times the highest ordinary dose.
    {Quantity::GammaDose, u"Dose in gamma", u"gamma", {0, 2000}, {0, 200}},
    // From a few milligrams (noradrenaline, 4 mg) to 2 g of propofol in one dilution. Possible:
    // 100 g of drug.
    {Quantity::Milligrams, u"Quantità di farmaco", u"mg", {0, 100000}, {0.1, 2000}},
    // From a 1 ml syringe to a 1000 ml bag; the largest bags hold 5 l.
    {Quantity::DilutionVolume, u"Volume della diluizione", u"ml", {0, 5000}, {1, 1000}},
    // From a few units (oxytocin, insulin) to heparin's 50 000 U.I. in one solution.
    {Quantity::Units, u"Unità internazionali", u"U.I.", {0, 1000000}, {1, 50000}},
    // Boluses: insulin 0,1 U.I./kg to heparin 60-100 U.I./kg (ACC/AHA STEMI guidelines).
    {Quantity::UnitsPerKg, u"Dose in U.I./Kg", u"U.I./Kg", {0, 1000}, {0.01, 150}},
    // Infusions: insulin 0,02-0,1 U.I./kg/h to heparin 12-25 U.I./kg/h.
    {Quantity::UnitsPerKgHour, u"Dose in U.I./Kg/h", u"U.I./Kg/h", {0, 500}, {0.01, 50}},
    // A gravity set of 20 gtt/ml: drops stop being countable near 200 gtt/min (600 ml/h).
    {Quantity::DropsPerMinute, u"Gocce al minuto", u"gtt/min", {0, 20000}, {0.1, 200}},
    // Gravity sets and volumetric pumps (most deliver 0,1 to 999 ml/h); a rapid infuser
    // delivers up to 1000 ml/min, 60 000 ml/h.
    {Quantity::MillilitresPerHour, u"Millilitri all'ora", u"ml/h", {0, 60000}, {0.1, 1000}},
    // A rate computed for a pump: up to 100 ml/min by pressure through a wide-bore cannula;
    // beyond it only a rapid infuser delivers. Judged for the usual range alone.
    {Quantity::InfusionRate, u"Velocità di infusione calcolata", u"ml/h", {0, INFINITY}, {0, 6000}},
    // Longest verified life: 122 years and 164 days (Jeanne Calment, 1875-1997). A birth after
    // the present moment is impossible.
    {Quantity::Age, u"Età dalla data di nascita", u"anni", {0, 123}, {0, 110}},
};

QString shown(double value, const numbers::Conventions &c)
{
    return numbers::showPlain(value, c);
}

} // namespace

std::span<const Row> table()
{
    return rows;
}

const Row &row(Quantity quantity)
{
    for (const Row &r : rows)
        if (r.quantity == quantity)
            return r;
    Q_UNREACHABLE();
}

Verdict judge(Quantity quantity, double value)
{
    const Row &r = row(quantity);
    if (!r.possible.holds(value))
        return Verdict::Impossible;
    return r.usual.holds(value) ? Verdict::Usual : Verdict::Unusual;
}

Decision decide(std::span<const Judged> judged)
{
    for (std::size_t i = 0; i < judged.size(); ++i)
        if (judged[i].verdict == Verdict::Impossible)
            return {Decision::Step::Refuse, {}, i};
    Decision decision{Decision::Step::Show, {}, 0};
    for (std::size_t i = 0; i < judged.size(); ++i)
        if (judged[i].verdict == Verdict::Unusual && !judged[i].confirmed)
            decision.asked.push_back(i);
    if (!decision.asked.empty())
        decision.step = Decision::Step::Ask;
    return decision;
}

QString between(const Range &range, const Row &row, const numbers::Conventions &c)
{
    QString text = QStringLiteral("tra %1 e %2").arg(shown(range.low, c), shown(range.high, c));
    if (!row.unit.isEmpty())
        text += u' ' + row.unit.toString();
    return text;
}

QString impossibleValue(Quantity quantity, double value, const numbers::Conventions &c)
{
    const Row &r = row(quantity);
    if (quantity == Quantity::Age)
        return value < r.possible.low
                   ? QStringLiteral("non è una data di nascita possibile: è dopo il momento "
                                    "presente")
                   : QStringLiteral("non è una data di nascita possibile: l'età deve essere ") +
                         between(r.possible, r, c);
    return QStringLiteral("non è possibile: deve essere ") + between(r.possible, r, c);
}

QString unusualValue(const QString &fieldName, Quantity quantity, const QString &value,
                     const numbers::Conventions &c, const QString &hint)
{
    const Row &r = row(quantity);
    const QString said = quantity == Quantity::Age
                             ? QStringLiteral("dà un'età di %1 anni").arg(value)
                             : QStringLiteral("vale %1").arg(value);
    return QStringLiteral("\"%1\" %2: di solito è %3%4.")
        .arg(fieldName, said, between(r.usual, r, c), hint);
}

QString swappedPressures(const QString &diastolicName, const QString &diastolic,
                         const QString &systolicName, const QString &systolic)
{
    return QStringLiteral("\"%1\" vale %2, non meno di \"%3\", che vale %4: forse i due valori "
                          "sono scambiati.")
        .arg(diastolicName, diastolic, systolicName, systolic);
}

QString qtBeyondBeat(const QString &rrName, const QString &rr)
{
    return QStringLiteral("non è possibile: il Q-T sta dentro un battito ed è minore di \"%1\", "
                          "che vale %2")
        .arg(rrName, rr);
}

QString question(const QStringList &lines, bool pair)
{
    if (lines.size() == 1)
        return lines.front() + (pair ? QStringLiteral(" I valori sono giusti?")
                                     : QStringLiteral(" Il valore è giusto?"));
    return lines.join(u'\n') + QStringLiteral("\nI valori sono giusti?");
}

} // namespace ranges
