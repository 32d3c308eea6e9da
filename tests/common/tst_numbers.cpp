#include "testsupport.h"

#include "common/numbers.h"

#include <QLocale>
#include <QTest>

#include <cmath>
#include <limits>

class TestNumbers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readSingle_data();
    void readSingle();
    void readInt16_data();
    void readInt16();
    void showFixed_data();
    void showFixed();
    void showPlain_data();
    void showPlain();
    void notFiniteShowsNothing();
    void toInt16_data();
    void toInt16();
    void decimalInsteadOfGroup_data();
    void decimalInsteadOfGroup();
    void conventionsFollowTheLocale();
};

using namespace numbers;

namespace {
const Conventions it = italian();

// How a reading is expected to end: with a value, or with one of the two errors.
enum class Outcome { Value, NotANumber, OutOfRange };
} // namespace

Q_DECLARE_METATYPE(Outcome)

void TestNumbers::readSingle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<float>("value");

    const auto ok = [](const char *name, const QString &text, float value) {
        QTest::newRow(name) << text << Outcome::Value << value;
    };
    const auto bad = [](const char *name, const QString &text) {
        QTest::newRow(name) << text << Outcome::NotANumber << 0.0f;
    };
    const auto range = [](const char *name, const QString &text) {
        QTest::newRow(name) << text << Outcome::OutOfRange << 0.0f;
    };

    ok("decimal comma", u"1,5"_s, 1.5f);
    ok("thousands", u"1.000"_s, 1000.0f);
    ok("group of two first", u"25.000"_s, 25000.0f);
    ok("two groups", u"1.000.000"_s, 1000000.0f);
    ok("group and decimal", u"1.500,25"_s, 1500.25f);
    ok("group then decimals", u"12.345,6"_s, 12345.6f);
    ok("signed group", u"-1.000"_s, -1000.0f);
    ok("blanks around", u" 12 "_s, 12.0f);
    ok("tab around", u"\t7\t"_s, 7.0f);
    ok("plus sign", u"+3"_s, 3.0f);
    ok("minus sign", u"-0,5"_s, -0.5f);
    ok("no whole digits", u",5"_s, 0.5f);
    ok("no decimals after the comma", u"5,"_s, 5.0f);
    ok("leading zeros", u"007"_s, 7.0f);
    ok("zero", u"0"_s, 0.0f);
    ok("rounds once to nearest even float", u"16777217"_s, 16777216.0f);
    ok("one tenth is the nearest float", u"0,1"_s, 0.1f);
    ok("twenty nines fit", QString(20, u'9'), 1e20f);
    ok("largest float", u"340282346638528859811704183484516925440"_s,
       std::numeric_limits<float>::max());

    bad("empty", QString());
    bad("blanks only", u"   "_s);
    bad("letters", u"abc"_s);
    bad("trailing letters", u"12abc"_s);
    bad("two decimal commas", u"1,2,3"_s);
    bad("comma alone", u","_s);
    bad("minus alone", u"-"_s);
    bad("plus alone", u"+"_s);
    bad("two signs", u"--5"_s);
    bad("trailing sign", u"5-"_s);
    bad("blank after the sign", u"- 5"_s);
    bad("blank between digits", u"1 000"_s);
    bad("exponent", u"1e5"_s);
    bad("NaN", u"NaN"_s);
    bad("inf", u"inf"_s);
    bad("hexadecimal", u"0x10"_s);
    // A period that does not group digits in threes is refused, never dropped: read as a group
    // separator it would multiply the number by ten or more.
    bad("period for the decimal", u"70.5"_s);
    bad("period in a height", u"1.75"_s);
    bad("period after a zero", u"0.40"_s);
    bad("period after a zero, one decimal", u"0.8"_s);
    bad("zero before a group", u"0.500"_s);
    bad("period in a pressure", u"120.5"_s);
    bad("group of four", u"1.0000"_s);
    bad("group of two", u"1.00"_s);
    bad("first group of four", u"1000.000"_s);
    bad("short second group", u"1.000.00"_s);
    bad("groups of one", u"1.2.3"_s);
    bad("leading group separator", u".5"_s);
    bad("trailing group separator", u"5."_s);
    bad("two group separators", u"1..5"_s);
    bad("group beside the comma", u"1.,5"_s);
    bad("group right after the comma", u"1,.5"_s);
    bad("group among the decimals", u"1,000.000"_s);
    bad("short group before the comma", u"1.00,5"_s);
    bad("decimal comma then two more", u"1.2.3,4,5"_s);
    bad("arabic-indic digits", u"\u0661\u0662"_s);
    bad("fullwidth digits", u"\uFF11\uFF12"_s);
    bad("embedded NUL", QString::fromUtf16(u"1\u00002", 3));

    range("beyond the float range", u"1"_s + QString(39, u'0'));
    range("too small to hold", u"0,"_s + QString(50, u'0') + u"1"_s);
}

void TestNumbers::readSingle()
{
    QFETCH(QString, text);
    QFETCH(Outcome, outcome);
    QFETCH(float, value);
    const Reading<float> r = numbers::readSingle(text, it);
    switch (outcome) {
    case Outcome::Value:
        QVERIFY(r);
        // Compared as doubles, whose fuzz is far below one step between floats: exact.
        QCOMPARE(double(*r.value), double(value));
        break;
    case Outcome::NotANumber:
        QVERIFY(!r);
        QCOMPARE(r.error, ReadError::NotANumber);
        break;
    case Outcome::OutOfRange:
        QVERIFY(!r);
        QCOMPARE(r.error, ReadError::OutOfRange);
        break;
    }
}

void TestNumbers::readInt16_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<int>("value");

    const auto ok = [](const char *name, const QString &text, int value) {
        QTest::newRow(name) << text << Outcome::Value << value;
    };
    const auto range = [](const char *name, const QString &text) {
        QTest::newRow(name) << text << Outcome::OutOfRange << 0;
    };

    ok("half down to even", u"120,5"_s, 120);
    ok("half up to even", u"121,5"_s, 122);
    ok("negative half to even", u"-120,5"_s, -120);
    ok("negative half away to even", u"-121,5"_s, -122);
    ok("zero and a half", u"0,5"_s, 0);
    ok("two and a half", u"2,5"_s, 2);
    ok("just above a half", u"2,50001"_s, 3);
    ok("just below a half", u"2,4999"_s, 2);
    ok("thousands", u"1.000"_s, 1000);
    ok("leading zeros", u"00000000000012"_s, 12);
    ok("minus zero", u"-0"_s, 0);
    ok("blanks and sign", u"  +80 "_s, 80);
    ok("largest", u"32767"_s, 32767);
    ok("largest with a fraction below the half", u"32767,4"_s, 32767);
    ok("smallest", u"-32768"_s, -32768);
    ok("smallest half goes to even", u"-32768,5"_s, -32768);

    range("one above", u"32768"_s);
    range("largest half rounds out", u"32767,5"_s);
    range("one below", u"-32769"_s);
    range("smallest rounds out", u"-32768,6"_s);
    range("twenty nines", QString(20, u'9'));
    range("ten thousand digits", QString(10000, u'7'));

    QTest::newRow("letters") << u"abc"_s << Outcome::NotANumber << 0;
    QTest::newRow("blanks only") << u"  "_s << Outcome::NotANumber << 0;
    QTest::newRow("exponent") << u"1e3"_s << Outcome::NotANumber << 0;
    QTest::newRow("period for the decimal") << u"120.5"_s << Outcome::NotANumber << 0;
}

void TestNumbers::readInt16()
{
    QFETCH(QString, text);
    QFETCH(Outcome, outcome);
    QFETCH(int, value);
    const Reading<qint16> r = numbers::readInt16(text, it);
    if (outcome == Outcome::Value) {
        QVERIFY(r);
        QCOMPARE(int(*r.value), value);
    } else {
        QVERIFY(!r);
        QCOMPARE(r.error,
                 outcome == Outcome::NotANumber ? ReadError::NotANumber : ReadError::OutOfRange);
    }
}

void TestNumbers::showFixed_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("single");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("shown");

    const auto f = [](const char *name, float v, const char *pattern, const QString &shown) {
        QTest::newRow(name) << double(v) << true << QString::fromLatin1(pattern) << shown;
    };
    f("half away from zero", 0.125f, "0.00", u"0,13"_s);
    f("leading zero", 7.0f, "00.00", u"07,00"_s);
    f("half judged on the shown digits", 2.675f, "0.00", u"2,68"_s);
    f("below the half", 2.674f, "0.00", u"2,67"_s);
    f("carry into the whole part", 99.995f, "0.00", u"100,00"_s);
    f("bmi", 22.857143f, "00.00", u"22,86"_s);
    f("no grouping", 1234567.0f, "0.0", u"1234567,0"_s);
    f("negative half away from zero", -0.05f, "0.0", u"-0,1"_s);
    f("negative rounding to zero has no sign", -0.04f, "0.0", u"0,0"_s);
    f("minus zero has no sign", -0.0f, "0.00", u"0,00"_s);
    f("negative", -0.447214f, "0.00", u"-0,45"_s);
    f("more whole digits than the pattern", 13437.5f, "00.00", u"13437,50"_s);
    f("large float: its exact digits", 1e20f, "0.00", u"100000002004087734272,00"_s);
    f("tiny float", 1e-30f, "0.0", u"0,0"_s);
    QTest::newRow("double half") << 2.5 << false << u"0"_s << u"3"_s;
    QTest::newRow("double one decimal") << 0.05 << false << u"0.0"_s << u"0,1"_s;
}

void TestNumbers::showFixed()
{
    QFETCH(double, value);
    QFETCH(bool, single);
    QFETCH(QString, pattern);
    QFETCH(QString, shown);
    const std::string p = pattern.toStdString();
    QCOMPARE(single ? numbers::showFixed(float(value), p, it) : numbers::showFixed(value, p, it),
             shown);
}

void TestNumbers::showPlain_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("single");
    QTest::addColumn<QString>("shown");

    const auto f = [](const char *name, float v, const QString &shown) {
        QTest::newRow(name) << double(v) << true << shown;
    };
    f("seven significant digits", 0.67200005f, u"0,6720001"_s);
    f("whole value", 14.0f, u"14"_s);
    f("no trailing zeros", 2.52f, u"2,52"_s);
    f("repeating", 119.0f / 60.0f, u"1,983333"_s);
    f("one decimal", 22.5f, u"22,5"_s);
    f("minus zero", -0.0f, u"0"_s);
    f("negative", -1.12f, u"-1,12"_s);
    f("largest without exponent", 9999999.0f, u"9999999"_s);
    f("exponent above seven digits", 12345678.0f, u"1,234568E+07"_s);
    f("exponent below a ten-thousandth", 0.00001f, u"1E-05"_s);
    f("a ten-thousandth", 0.0001f, u"0,0001"_s);
    QTest::newRow("double") << 0.8 << false << u"0,8"_s;
    QTest::newRow("double fifteen digits") << 1.0 / 3.0 << false << u"0,333333333333333"_s;
}

void TestNumbers::showPlain()
{
    QFETCH(double, value);
    QFETCH(bool, single);
    QFETCH(QString, shown);
    QCOMPARE(single ? numbers::showPlain(float(value), it) : numbers::showPlain(value, it), shown);
}

void TestNumbers::notFiniteShowsNothing()
{
    const float inf = std::numeric_limits<float>::infinity();
    QVERIFY(numbers::showFixed(inf, "0.00", it).isEmpty());
    QVERIFY(numbers::showPlain(std::nan(""), it).isEmpty());
}

void TestNumbers::toInt16_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("whole"); // 99999: nothing
    QTest::newRow("37.5") << 37.5 << 38;
    QTest::newRow("12.5") << 12.5 << 12;
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("3.5") << 3.5 << 4;
    QTest::newRow("-2.5") << -2.5 << -2;
    QTest::newRow("-3.5") << -3.5 << -4;
    QTest::newRow("93.33") << 280.0 / 3.0 << 93;
    QTest::newRow("32767.4") << 32767.4 << 32767;
    QTest::newRow("32767.5") << 32767.5 << 99999;
    QTest::newRow("-32768.5") << -32768.5 << -32768;
    QTest::newRow("-32768.6") << -32768.6 << 99999;
    QTest::newRow("nan") << std::nan("") << 99999;
    QTest::newRow("inf") << std::numeric_limits<double>::infinity() << 99999;
}

void TestNumbers::toInt16()
{
    QFETCH(double, value);
    QFETCH(int, whole);
    const auto r = numbers::toInt16(value);
    if (whole == 99999) {
        QVERIFY(!r);
    } else {
        QVERIFY(r);
        QCOMPARE(int(*r), whole);
    }
}

void TestNumbers::decimalInsteadOfGroup_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("meant"); // empty: nothing is offered

    QTest::newRow("weight") << u"70.5"_s << false << u"70,5"_s;
    QTest::newRow("zero") << u"0.40"_s << false << u"0,40"_s;
    QTest::newRow("group of four") << u"1.0000"_s << false << u"1,0000"_s;
    QTest::newRow("blanks and sign") << u" -1.75 "_s << false << u"-1,75"_s;
    QTest::newRow("no whole digits") << u".5"_s << false << u",5"_s;
    QTest::newRow("english") << u"70,5"_s << true << u"70.5"_s;
    QTest::newRow("a number already") << u"1.000"_s << false << QString();
    QTest::newRow("two periods") << u"1.2.3"_s << false << QString();
    QTest::newRow("period and comma") << u"1.5,3"_s << false << QString();
    QTest::newRow("period after the comma") << u"1,.5"_s << false << QString();
    QTest::newRow("letters") << u"7.O"_s << false << QString();
    QTest::newRow("english thousand") << u"1,000"_s << true << QString();
}

void TestNumbers::decimalInsteadOfGroup()
{
    QFETCH(QString, text);
    QFETCH(bool, english);
    QFETCH(QString, meant);
    const Conventions c = english ? Conventions{u"."_s, u","_s} : it;
    QCOMPARE(numbers::decimalInsteadOfGroup(text, c).value_or(QString()), meant);
}

void TestNumbers::conventionsFollowTheLocale()
{
    const Conventions c = conventionsFor(QLocale::c());
    QCOMPARE(c.decimal, u","_s);
    QCOMPARE(c.group, u"."_s);
    const Conventions en = conventionsFor(QLocale(QLocale::English, QLocale::UnitedStates));
    for (const auto &[text, value] : {std::pair{u"1,500.25"_s, 1500.25f}, {u"1,000"_s, 1000.0f}}) {
        const Reading<float> read = numbers::readSingle(text, en);
        QVERIFY(read);
        QCOMPARE(*read.value, value);
    }
    QCOMPARE(numbers::readSingle(u"70,5"_s, en).error, ReadError::NotANumber);
    QCOMPARE(numbers::showFixed(0.125f, "0.00", en), u"0.13"_s);
    QCOMPARE(numbers::showPlain(0.8f, en), u"0.8"_s);
}

NORVIK_TEST_MAIN(new TestNumbers)

#include "tst_numbers.moc"
