// The table of ranges as data: every bound of every row judged at the bound, just inside and just
// outside; the ordinary values a nurse types never questioned, and the same values with one key
// too many or too few caught; and the wording of a refusal and of the question.

#include "common/numbers.h"
#include "common/ranges.h"

#include <QTest>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;
using ranges::Quantity;
using ranges::Verdict;

Q_DECLARE_METATYPE(ranges::Quantity)
Q_DECLARE_METATYPE(ranges::Verdict)

namespace {

// The next value beyond `bound`, away from the range, as the nearest float a field can read;
// and the next one inside it.
double outward(double bound, double towards)
{
    return double(std::nextafter(float(bound), float(towards)));
}

} // namespace

class TestRanges : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyBound_data()
    {
        QTest::addColumn<Quantity>("quantity");
        QTest::addColumn<double>("value");
        QTest::addColumn<Verdict>("verdict");
        constexpr double huge = std::numeric_limits<double>::max();
        for (const ranges::Row &row : ranges::table()) {
            const QByteArray name = row.what.toUtf8();
            const auto add = [&](const char *where, double value, Verdict verdict) {
                QTest::addRow("%s: %s", name.constData(), where)
                    << row.quantity << value << verdict;
            };
            // A bound of a row is a decimal value: the float a field reads for it may lie a
            // hair inside or outside, so each bound is judged as the double it is.
            add("possible low", row.possible.low, Verdict::Unusual);
            add("below possible", outward(row.possible.low, -huge), Verdict::Impossible);
            if (std::isfinite(row.possible.high)) {
                add("possible high", row.possible.high,
                    row.usual.high == row.possible.high ? Verdict::Usual : Verdict::Unusual);
                add("above possible", outward(row.possible.high, huge), Verdict::Impossible);
            }
            add("usual low", row.usual.low, Verdict::Usual);
            add("usual high", row.usual.high, Verdict::Usual);
            add("inside usual low", outward(row.usual.low, huge), Verdict::Usual);
            add("inside usual high", outward(row.usual.high, -huge), Verdict::Usual);
            if (row.usual.low > row.possible.low)
                add("below usual", outward(row.usual.low, -huge), Verdict::Unusual);
            add("above usual", outward(row.usual.high, huge), Verdict::Unusual);
            add("not a number", std::nan(""), Verdict::Impossible);
        }
    }

    void everyBound()
    {
        QFETCH(Quantity, quantity);
        QFETCH(double, value);
        QFETCH(Verdict, verdict);
        const ranges::Row &row = ranges::row(quantity);
        // A possible low bound equal to the usual one is usual.
        if (verdict == Verdict::Unusual && value == row.usual.low)
            verdict = Verdict::Usual;
        QCOMPARE(ranges::judge(quantity, value), verdict);
    }

    // Each usual range is inside its possible range, and nothing possible is negative.
    void rowsAreNested()
    {
        for (const ranges::Row &row : ranges::table()) {
            QVERIFY2(row.possible.low >= 0.0, row.what.toUtf8());
            QVERIFY2(row.usual.low >= row.possible.low, row.what.toUtf8());
            QVERIFY2(row.usual.high <= row.possible.high, row.what.toUtf8());
            QVERIFY2(row.usual.low < row.usual.high, row.what.toUtf8());
            QCOMPARE(&ranges::row(row.quantity), &row);
        }
    }

    // The values of the calculators' worked examples and of ordinary prescriptions are never
    // questioned; the same ordinary values with one key too many or too few are.
    void ordinaryValuesAndSlips_data()
    {
        QTest::addColumn<Quantity>("quantity");
        QTest::addColumn<QList<double>>("usual");
        QTest::addColumn<QList<double>>("caught");
        QTest::newRow("weight") << Quantity::Weight << QList<double>{50, 70, 90, 100, 120}
                                << QList<double>{700, 7, -70, 0};
        QTest::newRow("height") << Quantity::Height << QList<double>{1.7, 1.75, 1.8}
                                << QList<double>{17.5, 0.175, 10};
        QTest::newRow("systolic") << Quantity::Systolic << QList<double>{80, 120, 121, 130}
                                  << QList<double>{1200, 12};
        QTest::newRow("diastolic")
            << Quantity::Diastolic << QList<double>{80, 85, 120} << QList<double>{800, 8};
        QTest::newRow("QT") << Quantity::QtInterval << QList<double>{0.36, 0.4, 0.45}
                            << QList<double>{4, 0.04};
        QTest::newRow("R-R in seconds")
            << Quantity::RrSeconds << QList<double>{0.48, 0.75, 0.8, 1, 1.2}
            << QList<double>{8, 0.08, -0.8};
        QTest::newRow("R-R in squares at 25 mm/s")
            << Quantity::RrSquares << QList<double>{3, 3.5, 4, 5, 8, 10, 15}
            << QList<double>{40, 0.4, 16, 24};
        QTest::newRow("R-R in squares at 50 mm/s")
            << Quantity::RrSquares50 << QList<double>{3, 3.5, 4, 5, 8, 10, 16, 24, 30}
            << QList<double>{40, 1};
        QTest::newRow("gamma") << Quantity::GammaDose << QList<double>{0, 0.05, 3, 5, 20}
                               << QList<double>{2500, -5};
        QTest::newRow("milligrams")
            << Quantity::Milligrams << QList<double>{4, 10, 200, 250} << QList<double>{25000, -250};
        QTest::newRow("dilution") << Quantity::DilutionVolume
                                  << QList<double>{3, 5, 10, 50, 250, 500}
                                  << QList<double>{5000, -50};
        QTest::newRow("units") << Quantity::Units << QList<double>{5000, 25000, 30000}
                               << QList<double>{250000, 0};
        QTest::newRow("units per kg")
            << Quantity::UnitsPerKg << QList<double>{0.1, 70, 80, 100} << QList<double>{800, 1000};
        QTest::newRow("units per kg and hour")
            << Quantity::UnitsPerKgHour << QList<double>{0.05, 17, 18} << QList<double>{180, 0};
        QTest::newRow("drops") << Quantity::DropsPerMinute << QList<double>{2, 7.5, 20, 41.7}
                               << QList<double>{2000, 0, 0.125};
        QTest::newRow("ml/h") << Quantity::MillilitresPerHour << QList<double>{22.5, 60, 100, 125}
                              << QList<double>{1250, 0.375, 1000};
        QTest::newRow("rate") << Quantity::InfusionRate
                              << QList<double>{0, 1.983333, 2.25, 2.52, 4.2, 42, 270}
                              << QList<double>{26250, -5.3, 600, 5250, 6000};
        QTest::newRow("bolus") << Quantity::BolusVolume << QList<double>{0.07, 1.12, 2.4, 5.6}
                               << QList<double>{21, 1120, 0};
        QTest::newRow("heart rate") << Quantity::HeartRate << QList<double>{40, 60, 75, 150, 300}
                                    << QList<double>{15, 600, 0};
        QTest::newRow("BMI") << Quantity::BodyMassIndex << QList<double>{17.8, 22.86, 45}
                             << QList<double>{280, 5};
        QTest::newRow("age") << Quantity::Age << QList<double>{0, 0.001, 36.8, 100}
                             << QList<double>{170, -0.001};
    }

    void ordinaryValuesAndSlips()
    {
        QFETCH(Quantity, quantity);
        QFETCH(QList<double>, usual);
        QFETCH(QList<double>, caught);
        for (const double value : usual)
            QVERIFY2(ranges::judge(quantity, value) == Verdict::Usual, QByteArray::number(value));
        for (const double value : caught)
            QVERIFY2(ranges::judge(quantity, value) != Verdict::Usual, QByteArray::number(value));
    }

    void wording()
    {
        const numbers::Conventions italian = numbers::italian();
        QCOMPARE(ranges::impossibleValue(Quantity::Weight, -70, italian),
                 u"non è possibile: deve essere tra 0,2 e 1000 Kg"_s);
        QCOMPARE(ranges::impossibleValue(Quantity::Height, 5, italian),
                 u"non è possibile: deve essere tra 0,2 e 2,72 m"_s);
        QCOMPARE(ranges::impossibleValue(Quantity::Age, -0.1, italian),
                 u"non è una data di nascita possibile: è dopo il momento presente"_s);
        QCOMPARE(ranges::impossibleValue(Quantity::Age, 150, italian),
                 u"non è una data di nascita possibile: l'età deve essere tra 0 e 123 anni"_s);
        // A caption's ":" is not part of the field's name.
        const QString weight =
            ranges::unusualValue(u"Peso del paziente (Kg):"_s, Quantity::Weight, u"700"_s, italian);
        QCOMPARE(weight, u"\"Peso del paziente (Kg)\" vale 700: di solito è tra 10 e 300 Kg."_s);
        QCOMPARE(ranges::question({weight}), weight + u" Il valore è giusto?"_s);
        const QString dose = ranges::unusualValue(u"Dose (gamma) prescritta dal medico:"_s,
                                                  Quantity::GammaDose, u"2500"_s, italian);
        QCOMPARE(ranges::question({weight, dose}),
                 weight + u'\n' + dose + u"\nI valori sono giusti?"_s);
        // One full stop after a unit that ends with one.
        QCOMPARE(ranges::unusualValue(u"Quantità (U.I.)"_s, Quantity::Units, u"250000"_s, italian),
                 u"\"Quantità (U.I.)\" vale 250000: di solito è tra 1 e 50000 U.I."_s);
        QCOMPARE(ranges::unusualValue(u"Data di nascita"_s, Quantity::Age, u"115,2"_s, italian),
                 u"\"Data di nascita\" dà un'età di 115,2 anni: di solito è tra 0 e 110 anni."_s);
        // A result that may be zero has a ceiling; what it came from follows, and a "=" that
        // ends its caption is not part of its name.
        QCOMPARE(ranges::unusualResult(
                     u"Velocità di infusione (ml/h) ="_s, Quantity::InfusionRate, u"600,0"_s,
                     u"Calcolata da: peso 70 Kg, dose 10 gamma, 4 mg in 50 ml"_s, italian),
                 u"\"Velocità di infusione (ml/h)\" vale 600,0 ml/h: di solito non più di 500 "
                 "ml/h. Calcolata da: peso 70 Kg, dose 10 gamma, 4 mg in 50 ml."_s);
        QCOMPARE(ranges::notBelow(Quantity::Diastolic, u"Press. Sistolica"_s, u"80"_s),
                 u"non è possibile: deve essere minore di \"Press. Sistolica\", che vale 80; forse "
                 "i due valori sono scambiati"_s);
        QCOMPARE(ranges::notBelow(Quantity::QtInterval, u"Intervallo R-R"_s, u"0,40"_s),
                 u"non è possibile: il Q-T sta dentro un battito ed è minore di \"Intervallo "
                 "R-R\", che vale 0,40; forse i due valori sono scambiati"_s);
        QCOMPARE(ranges::between(ranges::row(Quantity::Height).usual, ranges::row(Quantity::Height),
                                 {u"."_s, u","_s}),
                 u"tra 0.45 e 2.3 m"_s);
    }

    void italianWords_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("words");
        QTest::newRow("1") << 1 << u"uno"_s;
        QTest::newRow("5") << 5 << u"cinque"_s;
        QTest::newRow("21") << 21 << u"ventuno"_s;
        QTest::newRow("23") << 23 << u"ventitré"_s;
        QTest::newRow("38") << 38 << u"trentotto"_s;
        QTest::newRow("103") << 103 << u"centotré"_s;
        QTest::newRow("1000") << 1000 << u"mille"_s;
        QTest::newRow("2500") << 2500 << u"duemilacinquecento"_s;
        QTest::newRow("5000") << 5000 << u"cinquemila"_s;
        QTest::newRow("21000") << 21000 << u"ventunmila"_s;
        QTest::newRow("23000") << 23000 << u"ventitremila"_s;
        QTest::newRow("25000") << 25000 << u"venticinquemila"_s;
    }

    void italianWords()
    {
        QFETCH(int, value);
        QFETCH(QString, words);
        QCOMPARE(numbers::italianWords(value), words);
    }
};

QTEST_GUILESS_MAIN(TestRanges)
#include "tst_ranges.moc"
