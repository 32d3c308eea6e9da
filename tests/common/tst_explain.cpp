// Every failure of every calculator, explained without a window: the whole message each one
// shows, from the values and the field labels it is given; and how a typed text is quoted in it.

#include "common/clauses.h"
#include "common/numbers.h"
#include "dosing/drops.h"
#include "dosing/gamma.h"
#include "dosing/units.h"
#include "formulas/bmi.h"
#include "formulas/heartrate.h"
#include "formulas/pma.h"
#include "formulas/qtc.h"

#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

using Explanation = std::function<QString()>;
Q_DECLARE_METATYPE(Explanation)

namespace {

const numbers::Conventions italian = numbers::italian();
const numbers::Conventions english{u"."_s, u","_s};

const formulas::BodyFieldNames bodyNames{u"Peso (Kg)"_s, u"Altezza (metri)"_s};
const formulas::QtcFieldNames qtcNames{u"Intervallo Q-T (sec)"_s, u"Intervallo R-R (sec)"_s};
const formulas::PressureFieldNames pressureNames{u"Press. Sistolica (mmHg)"_s,
                                                 u"Press. Diastolica (mmHg)"_s};
const QString interval = u"Intervallo R-R"_s;
const dosing::GammaFieldNames gammaNames{
    u"Peso del paziente (Kg):"_s, u"Dose (gamma) prescritta dal medico:"_s,
    u"Quantità (mg) da somministrare:"_s, u"Volume (ml) della diluizione:"_s};
const dosing::UnitsFieldNames bolusNames{u"Peso paziente (Kg)"_s, u"Volume (ml)"_s,
                                         u"Quantità (U.I.)"_s, u"Dose (U.I./Kg)"_s};
const dosing::UnitsFieldNames infusionNames{u"Peso paziente (Kg)"_s, u"Volume (ml)"_s,
                                            u"Quantità (U.I.)"_s, u"Dose (U.I./Kg/h)"_s};

// The failure the computation itself reports, so that the values it carries are real ones; a
// computation that does not fail gives a text that no row expects.
template <typename Failure, typename Result, typename Explain>
QString explainFailure(const Result &result, Explain explain)
{
    if (const Failure *failure = std::get_if<Failure>(&result))
        return explain(*failure);
    return u"(the computation did not fail)"_s;
}

} // namespace

class TestExplain : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void explanations_data();
    void explanations();
    void quotedTextIsSafeAndShort();
};

void TestExplain::explanations_data()
{
    QTest::addColumn<Explanation>("explanation");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char *name, Explanation explanation, const QString &expected) {
        QTest::newRow(name) << explanation << expected;
    };

    using formulas::BodyMeasuresFailure;
    row(
        "bmi, negative product",
        [] {
            return formulas::explain(BodyMeasuresFailure::NegativeProduct, -70.0f, 1.75f, bodyNames,
                                     italian);
        },
        u"Impossibile calcolare la superficie corporea: \"Peso (Kg)\" × \"Altezza (metri)\" "
        "vale -70 × 1,75: un numero negativo non ha radice quadrata."_s);
    row(
        "bmi, negative product, English conventions",
        [] {
            return formulas::explain(BodyMeasuresFailure::NegativeProduct, 70.5f, -1.75f, bodyNames,
                                     english);
        },
        u"Impossibile calcolare la superficie corporea: \"Peso (Kg)\" × \"Altezza (metri)\" "
        "vale 70.5 × -1.75: un numero negativo non ha radice quadrata."_s);
    row(
        "bmi, zero height",
        [] {
            return formulas::explain(BodyMeasuresFailure::ZeroHeight, 70.0f, 0.0f, bodyNames,
                                     italian);
        },
        u"Impossibile calcolare il BMI: \"Altezza (metri)\" vale 0 e \"Peso (Kg)\" ÷ \"Altezza "
        "(metri)\"² sarebbe una divisione per zero."_s);
    row(
        "bmi, beyond the float range",
        [] {
            return formulas::explain(BodyMeasuresFailure::BmiOutOfRange, 1e38f, 1e-10f, bodyNames,
                                     italian);
        },
        u"Impossibile calcolare il BMI: \"Peso (Kg)\" ÷ \"Altezza (metri)\"² vale 1E+38 ÷ "
        "(1E-10)², fuori dall'intervallo ammesso: un numero fino a "
        "3,4\u00A0×\u00A010^38 e, se non è zero, non sotto "
        "1,2\u00A0×\u00A010^-38, senza contare il segno."_s);
    row(
        "bmi, ideal weight beyond the float range",
        [] {
            return formulas::explain(BodyMeasuresFailure::IdealOutOfRange, 70.0f, 1e37f, bodyNames,
                                     italian);
        },
        u"Impossibile calcolare il peso ideale: \"Altezza (metri)\" vale 1E+37 e il peso ideale "
        "è fuori dall'intervallo ammesso: un numero fino a "
        "3,4\u00A0×\u00A010^38 e, se non è zero, non sotto "
        "1,2\u00A0×\u00A010^-38, senza contare il segno."_s);

    using formulas::QtcError;
    row(
        "qtc, zero R-R",
        [] { return formulas::explain(QtcError::ZeroRr, 0.0f, qtcNames, italian); },
        u"Impossibile calcolare il QTc: \"Intervallo R-R (sec)\" vale 0 e \"Intervallo Q-T "
        "(sec)\" diviso per la radice quadrata di \"Intervallo R-R (sec)\" sarebbe una "
        "divisione per zero."_s);
    row(
        "qtc, negative R-R",
        [] { return formulas::explain(QtcError::NegativeRr, -0.8f, qtcNames, italian); },
        u"Impossibile calcolare il QTc: \"Intervallo R-R (sec)\" vale -0,8: un numero negativo "
        "non ha radice quadrata."_s);
    row(
        "qtc, beyond the float range",
        [] { return formulas::explain(QtcError::OutOfRange, 1e-10f, qtcNames, italian); },
        u"Impossibile calcolare il QTc: \"Intervallo Q-T (sec)\" diviso per la radice quadrata "
        "di \"Intervallo R-R (sec)\" è fuori dall'intervallo ammesso: un numero fino a "
        "3,4\u00A0×\u00A010^38 e, se non è zero, non sotto "
        "1,2\u00A0×\u00A010^-38, senza contare il segno."_s);

    using formulas::PressureOverflow;
    const auto pressure = [](qint16 systolic, qint16 diastolic) {
        return explainFailure<PressureOverflow>(
            formulas::meanArterialPressure(systolic, diastolic), [=](const auto &overflow) {
                return formulas::explain(overflow, systolic, diastolic, pressureNames);
            });
    };
    row(
        "pma, doubled diastolic", [=] { return pressure(120, 16384); },
        u"Impossibile calcolare la PMA: 2 × \"Press. Diastolica (mmHg)\" vale 2 × 16384 = "
        "32768, fuori dall'intervallo ammesso, da -32768 a 32767."_s);
    row(
        "pma, doubled diastolic below the range", [=] { return pressure(120, -16385); },
        u"Impossibile calcolare la PMA: 2 × \"Press. Diastolica (mmHg)\" vale 2 × -16385 = "
        "-32770, fuori dall'intervallo ammesso, da -32768 a 32767."_s);
    row(
        "pma, sum", [=] { return pressure(32767, 1); },
        u"Impossibile calcolare la PMA: 2 × \"Press. Diastolica (mmHg)\" + \"Press. Sistolica "
        "(mmHg)\" vale 2 × 1 + 32767 = 32769, fuori dall'intervallo ammesso, da -32768 a "
        "32767."_s);

    using formulas::RrUnit;
    const auto rate = [](float rr, RrUnit unit, const numbers::Conventions &c) {
        return explainFailure<formulas::RateError>(
            formulas::heartRate(rr, unit),
            [&](const auto &error) { return formulas::explain(error, rr, unit, interval, c); });
    };
    row(
        "heart rate, zero interval in squares at 25",
        [=] { return rate(0, RrUnit::Squares25, italian); },
        u"Impossibile calcolare la frequenza cardiaca: \"Intervallo R-R\" vale 0 e 300 ÷ "
        "\"Intervallo R-R\" sarebbe una divisione per zero."_s);
    row(
        "heart rate, zero interval in squares at 50",
        [=] { return rate(0, RrUnit::Squares50, italian); },
        u"Impossibile calcolare la frequenza cardiaca: \"Intervallo R-R\" vale 0 e (300 ÷ "
        "\"Intervallo R-R\") × 2 sarebbe una divisione per zero."_s);
    row(
        "heart rate, zero interval in seconds", [=] { return rate(0, RrUnit::Seconds, italian); },
        u"Impossibile calcolare la frequenza cardiaca: \"Intervallo R-R\" vale 0 e 60 ÷ "
        "\"Intervallo R-R\" sarebbe una divisione per zero."_s);
    row(
        "heart rate, above the range at 25",
        [=] { return rate(0.005f, RrUnit::Squares25, italian); },
        u"Impossibile calcolare la frequenza cardiaca: 300 ÷ \"Intervallo R-R\" vale 300 ÷ "
        "0,005 = 60000, fuori dall'intervallo ammesso, da -32768 a 32767."_s);
    row(
        "heart rate, above the range at 50",
        [=] { return rate(0.01f, RrUnit::Squares50, english); },
        u"Impossibile calcolare la frequenza cardiaca: (300 ÷ \"Intervallo R-R\") × 2 vale "
        "(300 ÷ 0.01) × 2 = 60000, fuori dall'intervallo ammesso, da -32768 a 32767."_s);
    row(
        "heart rate, below the range in seconds",
        [=] { return rate(-0.001f, RrUnit::Seconds, italian); },
        u"Impossibile calcolare la frequenza cardiaca: 60 ÷ \"Intervallo R-R\" vale 60 ÷ "
        "-0,001 = -60000, fuori dall'intervallo ammesso, da -32768 a 32767."_s);

    using dosing::GammaFault;
    const auto gamma = [](GammaFault fault, dosing::GammaPrescription p) {
        return dosing::explain(fault, p, gammaNames, italian);
    };
    const QString gammaStart = u"Impossibile calcolare la velocità di infusione: "_s;
    row(
        "gamma, volume zero",
        [=] {
            return gamma(GammaFault::VolumeZero, {70, 5, 250, 0});
        },
        gammaStart + u"\"Volume (ml) della diluizione\" vale 0 e la concentrazione \"Quantità "
                     "(mg) da somministrare\" ÷ \"Volume (ml) della diluizione\" sarebbe una "
                     "divisione per zero."_s);
    row(
        "gamma, amount zero",
        [=] {
            return gamma(GammaFault::AmountZero, {70, 5, 0, 50});
        },
        gammaStart + u"\"Quantità (mg) da somministrare\" vale 0: con una concentrazione di 0 "
                     "mg/ml la velocità sarebbe una divisione per zero."_s);
    row(
        "gamma, concentration vanishing",
        [=] {
            return gamma(GammaFault::ConcentrationVanishes, {70, 5, 3e-30f, 1e30f});
        },
        gammaStart + u"la concentrazione \"Quantità (mg) da somministrare\" ÷ \"Volume (ml) "
                     "della diluizione\" vale 3E-30 ÷ 1E+30, troppo vicina a 0 per dividere."_s);
    row(
        "gamma, dose beyond the float range",
        [=] {
            return gamma(GammaFault::DoseBeyondRange, {1e30f, 1e30f, 250, 50});
        },
        gammaStart + u"\"Peso del paziente (Kg)\" × \"Dose (gamma) prescritta dal medico\" "
                     "vale 1E+30 × 1E+30, fuori dall'intervallo ammesso: un numero fino a "
                     "3,4\u00A0×\u00A010^38 e, se non è zero, non sotto "
                     "1,2\u00A0×\u00A010^-38, senza contare il segno."_s);
    row(
        "gamma, hourly dose beyond the float range",
        [=] {
            return gamma(GammaFault::HourlyDoseBeyondRange, {1e20f, 2e18f, 250, 50});
        },
        gammaStart + u"\"Peso del paziente (Kg)\" × \"Dose (gamma) prescritta dal medico\" × "
                     "60 vale 1E+20 × 2E+18 × 60, fuori dall'intervallo ammesso: un numero fino a "
                     "3,4\u00A0×\u00A010^38 e, se non è zero, non sotto "
                     "1,2\u00A0×\u00A010^-38, senza contare il segno."_s);
    row(
        "gamma, concentration beyond the float range",
        [=] {
            return gamma(GammaFault::ConcentrationBeyondRange, {70, 5, 1e30f, 2e-10f});
        },
        gammaStart + u"la concentrazione \"Quantità (mg) da somministrare\" ÷ \"Volume (ml) "
                     "della diluizione\" vale 1E+30 ÷ 2E-10, fuori dall'intervallo ammesso: un numero fino a "
                     "3,4\u00A0×\u00A010^38 e, se non è zero, non sotto "
                     "1,2\u00A0×\u00A010^-38, senza contare il segno."_s);
    row(
        "gamma, rate beyond the float range",
        [=] {
            return gamma(GammaFault::RateBeyondRange, {1e30f, 1, 1, 1e30f});
        },
        gammaStart + u"la velocità (\"Peso del paziente (Kg)\" × \"Dose (gamma) prescritta "
                     "dal medico\" × 60 ÷ 1000) ÷ (\"Quantità (mg) da somministrare\" ÷ "
                     "\"Volume (ml) della diluizione\") è fuori dall'intervallo ammesso: un numero fino a "
                     "3,4\u00A0×\u00A010^38 e, se non è zero, non sotto "
                     "1,2\u00A0×\u00A010^-38, senza contare il segno."_s);

    using dosing::BolusFault;
    const auto bolus = [](BolusFault fault, dosing::UnitsPrescription p) {
        return dosing::explain(fault, p, bolusNames, italian);
    };
    const QString bolusStart = u"Impossibile calcolare il bolo: "_s;
    row(
        "bolus, volume zero",
        [=] {
            return bolus(BolusFault::VolumeZero, {70, 0, 25000, 80});
        },
        bolusStart + u"\"Volume (ml)\" vale 0 e la concentrazione \"Quantità (U.I.)\" ÷ "
                     "\"Volume (ml)\" sarebbe una divisione per zero."_s);
    row(
        "bolus, units zero",
        [=] {
            return bolus(BolusFault::UnitsZero, {70, 5, 0, 80});
        },
        bolusStart + u"\"Quantità (U.I.)\" vale 0: con una concentrazione di 0 U.I./ml il bolo "
                     "sarebbe una divisione per zero."_s);
    row(
        "bolus, concentration beyond the float range",
        [=] {
            return bolus(BolusFault::Concentration, {70, 0.001f, 3e38f, 80});
        },
        bolusStart + u"la concentrazione \"Quantità (U.I.)\" ÷ \"Volume (ml)\" vale 3E+38 ÷ "
                     "0,001, fuori dall'intervallo ammesso: un numero fino a "
                     "3,4\u00A0×\u00A010^38 e, se non è zero, non sotto "
                     "1,2\u00A0×\u00A010^-38, senza contare il segno."_s);
    row(
        "bolus, dose beyond the float range",
        [=] {
            return bolus(BolusFault::Needed, {1e20f, 5, 25000, 2e20f});
        },
        bolusStart + u"la dose totale \"Peso paziente (Kg)\" × \"Dose (U.I./Kg)\" vale 1E+20 × "
                     "2E+20, fuori dall'intervallo ammesso: un numero fino a "
                     "3,4\u00A0×\u00A010^38 e, se non è zero, non sotto "
                     "1,2\u00A0×\u00A010^-38, senza contare il segno."_s);
    row(
        "bolus, bolus beyond the float range",
        [=] {
            return bolus(BolusFault::Bolus, {1e19f, 1e20f, 1, 10});
        },
        bolusStart + u"il bolo \"Peso paziente (Kg)\" × \"Dose (U.I./Kg)\" ÷ (\"Quantità "
                     "(U.I.)\" ÷ \"Volume (ml)\") vale 1E+19 × 10 ÷ (1 ÷ 1E+20), fuori dall'intervallo ammesso: un numero fino a "
                     "3,4\u00A0×\u00A010^38 e, se non è zero, non sotto "
                     "1,2\u00A0×\u00A010^-38, senza contare il segno."_s);

    using dosing::InfusionFault;
    const auto infusion = [](InfusionFault fault, dosing::UnitsPrescription p) {
        return dosing::explain(fault, p, infusionNames, italian);
    };
    const QString infusionStart = u"Impossibile calcolare la velocità: "_s;
    row(
        "infusion, volume zero",
        [=] {
            return infusion(InfusionFault::VolumeZero, {70, 0, 25000, 18});
        },
        infusionStart + u"\"Volume (ml)\" vale 0 e una soluzione senza volume non ha una "
                        "concentrazione."_s);
    row(
        "infusion, units zero",
        [=] {
            return infusion(InfusionFault::UnitsZero, {70, 50, 0, 18});
        },
        infusionStart + u"\"Quantità (U.I.)\" vale 0 e la velocità \"Peso paziente (Kg)\" × "
                        "\"Dose (U.I./Kg/h)\" × \"Volume (ml)\" ÷ \"Quantità (U.I.)\" sarebbe "
                        "una divisione per zero."_s);
    row(
        "infusion, hourly dose beyond the float range",
        [=] {
            return infusion(InfusionFault::Hourly, {1e20f, 50, 25000, 3e20f});
        },
        infusionStart + u"la dose oraria \"Peso paziente (Kg)\" × \"Dose (U.I./Kg/h)\" vale "
                        "1E+20 × 3E+20, fuori dall'intervallo ammesso: un numero fino a "
                        "3,4\u00A0×\u00A010^38 e, se non è zero, non sotto "
                        "1,2\u00A0×\u00A010^-38, senza contare il segno."_s);
    row(
        "infusion, rate beyond the float range",
        [=] {
            return infusion(InfusionFault::Rate, {1e19f, 1e20f, 2, 10});
        },
        infusionStart + u"la velocità \"Peso paziente (Kg)\" × \"Dose (U.I./Kg/h)\" × "
                        "\"Volume (ml)\" ÷ \"Quantità (U.I.)\" vale 1E+19 × 10 × 1E+20 ÷ 2, "
                        "fuori dall'intervallo ammesso: un numero fino a "
                        "3,4\u00A0×\u00A010^38 e, se non è zero, non sotto "
                        "1,2\u00A0×\u00A010^-38, senza contare il segno."_s);

    row(
        "drops, millilitres beyond the float range",
        [] {
            return dosing::explainMillilitresBeyondRange(2e38f, u"Inserisci la quantità"_s,
                                                         italian);
        },
        u"Impossibile convertire: la velocità in ml/ora \"Inserisci la quantità\" × 60 ÷ 20 "
        "vale 2E+38 × 60 ÷ 20, fuori dall'intervallo ammesso: un numero fino a "
        "3,4\u00A0×\u00A010^38 e, se non è zero, non sotto "
        "1,2\u00A0×\u00A010^-38, senza contare il segno."_s);

    // The clauses the windows use as they stand.
    row(
        "a list's choice",
        [] {
            return clauses::impossible(
                u"convertire"_s,
                clauses::chooseIn(u"Seleziona la conversione"_s, u"gocce/min"_s, u"ml/ora"_s));
        },
        u"Impossibile convertire: in \"Seleziona la conversione\" scegli \"gocce/min\" o "
        "\"ml/ora\"."_s);
    row(
        "a typed place holder stays as typed",
        [] { return clauses::typedValue(u"%1%2"_s, u"Peso (Kg)"_s, u"non è un numero"_s); },
        u"Il valore \"%1%2\" inserito in \"Peso (Kg)\" non è un numero."_s);
    row(
        "a field named with a place holder stays as named",
        [] {
            return formulas::explain(BodyMeasuresFailure::ZeroHeight, 70.0f, 0.0f,
                                     {u"%2"_s, u"%1"_s}, italian);
        },
        u"Impossibile calcolare il BMI: \"%1\" vale 0 e \"%2\" ÷ \"%1\"² sarebbe una divisione "
        "per zero."_s);
}

void TestExplain::explanations()
{
    QFETCH(Explanation, explanation);
    QFETCH(QString, expected);
    QCOMPARE(explanation(), expected);
}

void TestExplain::quotedTextIsSafeAndShort()
{
    QCOMPARE(quoted(u"abc"_s), u"\"abc\""_s);
    QCOMPARE(quoted(QString(10000, u'x')), u'"' + QString(40, u'x') + QChar(0x2026) + u'"');
    // Exactly at the limit a text is quoted whole; one past it, cut to the limit.
    QCOMPARE(quoted(QString(40, u'x')), u'"' + QString(40, u'x') + u'"');
    QCOMPARE(quoted(QString(41, u'x')), u'"' + QString(40, u'x') + QChar(0x2026) + u'"');
    QCOMPARE(quoted(QString::fromUtf16(u"1\u00002\u200F", 4)), u"\"1\uFFFD2\uFFFD\""_s);
    // A line and a paragraph separator would break the message's line where the nurse reads it.
    QCOMPARE(quoted(u"1\u20282\u20293"_s), u"\"1\uFFFD2\uFFFD3\""_s);
    // A character outside the basic plane counts as one and is never cut in half.
    const QString emoji = QString(39, u'x') + QString::fromUcs4(U"\U0001F600\U0001F600");
    QCOMPARE(quoted(emoji),
             u'"' + QString(39, u'x') + QString::fromUcs4(U"\U0001F600") + QChar(0x2026) + u'"');
}

QTEST_APPLESS_MAIN(TestExplain)

#include "tst_explain.moc"
