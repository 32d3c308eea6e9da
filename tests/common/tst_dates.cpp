#include "testsupport.h"

#include "common/dates.h"

#include <QTest>

namespace {

using Kind = dates::DateError::Kind;

} // namespace

class TestDates : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<double>("fraction");
        const auto row = [](const char *name, const QString &text, QDate date,
                            double fraction = 0.0) {
            QTest::newRow(name) << text << date << fraction;
        };
        row("slashes", u"21/12/1990"_s, {1990, 12, 21});
        row("single digits", u"1/2/2000"_s, {2000, 2, 1});
        row("dashes", u"01-02-2000"_s, {2000, 2, 1});
        row("periods", u"01.02.2000"_s, {2000, 2, 1});
        row("blanks", u"1 2 2000"_s, {2000, 2, 1});
        row("blanks around the text and the separators", u"  01 / 02 / 2000 "_s, {2000, 2, 1});
        row("mixed separators", u"01/02-2000"_s, {2000, 2, 1});
        // A two-digit year is the latest that puts the date on today (21/12/2026) or before.
        row("two-digit year 00", u"1/1/00"_s, {2000, 1, 1});
        row("two-digit year 25, last year", u"5/5/25"_s, {2025, 5, 5});
        row("two-digit year 29, a century ago", u"1/1/29"_s, {1929, 1, 1});
        row("two-digit year 45", u"31/12/45"_s, {1945, 12, 31});
        row("two-digit year 99", u"31/12/99"_s, {1999, 12, 31});
        row("two-digit year: today", u"21/12/26"_s, {2026, 12, 21});
        row("two-digit year: tomorrow is a century ago", u"22/12/26"_s, {1926, 12, 22});
        row("two-digit year, leap day", u"29/02/24"_s, {2024, 2, 29});
        row("month name", u"3 marzo 1990"_s, {1990, 3, 3});
        row("month abbreviation, two-digit year", u"03-mar-90"_s, {1990, 3, 3});
        row("month name in capitals", u"3 MARZO 1990"_s, {1990, 3, 3});
        row("abbreviation with a period", u"3 Set. 1990"_s, {1990, 9, 3});
        row("month name between slashes", u"25/Dicembre/2000"_s, {2000, 12, 25});
        row("gennaio", u"1 gen 2001"_s, {2001, 1, 1});
        row("giugno", u"1 giu 2001"_s, {2001, 6, 1});
        row("luglio", u"1 Luglio 2001"_s, {2001, 7, 1});
        row("leap day of a leap year", u"29/02/2000"_s, {2000, 2, 29});
        row("leap day of 2024", u"29/02/2024"_s, {2024, 2, 29});
        row("time hh:mm", u"21/12/1990 10:30"_s, {1990, 12, 21}, 0.4375);
        row("time hh:mm:ss", u"21/12/1990 18:00:00"_s, {1990, 12, 21}, 0.75);
        row("time with one-digit hour", u"21/12/1990 6:00"_s, {1990, 12, 21}, 0.25);
        row("midnight", u"21/12/1990 00:00"_s, {1990, 12, 21}, 0.0);
        row("last second", u"21/12/1990 23:59:59"_s, {1990, 12, 21}, 86399.0 / 86400.0);
        row("time after a month name", u"3 marzo 1990 12:00"_s, {1990, 3, 3}, 0.5);
        row("earliest year", u"1/1/0001"_s, {1, 1, 1});
    }

    void readsDates()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        QFETCH(double, fraction);
        const dates::DateReading reading = dates::readDate(text, FixedClock().today());
        QVERIFY(std::holds_alternative<dates::DateTime>(reading));
        QCOMPARE(std::get<dates::DateTime>(reading).date, date);
        QCOMPARE(std::get<dates::DateTime>(reading).dayFraction, fraction);
    }

    // Every month by its name and by its first three letters, in small letters and in capitals;
    // the day (13 to 24) could never be taken for a month.
    void readsEveryMonthName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        const QStringList names = {u"gennaio"_s, u"febbraio"_s, u"marzo"_s,     u"aprile"_s,
                                   u"maggio"_s,  u"giugno"_s,   u"luglio"_s,    u"agosto"_s,
                                   u"settembre"_s, u"ottobre"_s, u"novembre"_s, u"dicembre"_s};
        for (int month = 1; month <= 12; ++month) {
            const QString name = names[month - 1];
            for (const QString &written :
                 {name, name.toUpper(), name.left(3), name.left(3).toUpper()}) {
                const QString text = u"%1 %2 2001"_s.arg(12 + month).arg(written);
                QTest::newRow(qPrintable(text)) << text << QDate(2001, month, 12 + month);
            }
        }
    }

    void readsEveryMonthName()
    {
        QFETCH(QString, text);
        QFETCH(QDate, date);
        const dates::DateReading reading = dates::readDate(text, FixedClock().today());
        QVERIFY(std::holds_alternative<dates::DateTime>(reading));
        QCOMPARE(std::get<dates::DateTime>(reading).date, date);
    }

    void refusesNonDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Kind>("kind");
        const auto row = [](const char *name, const QString &text, Kind kind) {
            QTest::newRow(name) << text << kind;
        };
        row("31 February", u"31/02/2000"_s, Kind::NoSuchDay);
        row("29 February of a common year", u"29/02/2001"_s, Kind::NoSuchDay);
        row("29 February 1900, not a leap year", u"29/02/1900"_s, Kind::NoSuchDay);
        row("31 April", u"31/04/2020"_s, Kind::NoSuchDay);
        row("day 0", u"0/1/2000"_s, Kind::NoSuchDay);
        row("day 0 of a two-digit year", u"00/01/00"_s, Kind::NoSuchDay);
        row("29 February of a two-digit common year", u"29/02/25"_s, Kind::NoSuchDay);
        row("day 32", u"32/1/2000"_s, Kind::NoSuchDay);
        row("31 of a short month by name", u"31 novembre 2000"_s, Kind::NoSuchDay);
        row("month 13", u"1/13/2000"_s, Kind::NoSuchMonth);
        row("month 0", u"1/0/2000"_s, Kind::NoSuchMonth);
        row("month first: never swapped", u"12/31/2000"_s, Kind::NoSuchMonth);
        row("year 0000", u"1/1/0000"_s, Kind::NoSuchYear);
        row("hour 24", u"1/1/2000 24:00"_s, Kind::NoSuchTime);
        row("minute 60", u"1/1/2000 10:60"_s, Kind::NoSuchTime);
        row("second 60", u"1/1/2000 10:30:60"_s, Kind::NoSuchTime);
        row("empty", QString(), Kind::NotADate);
        row("blanks only", u"   "_s, Kind::NotADate);
        row("letters", u"abc"_s, Kind::NotADate);
        row("a number", u"21121990"_s, Kind::NotADate);
        row("year first", u"1990-12-21"_s, Kind::NotADate);
        row("no year", u"21/12"_s, Kind::NotADate);
        row("separator at the end", u"21/12/"_s, Kind::NotADate);
        row("three-digit year", u"21/12/990"_s, Kind::NotADate);
        row("five-digit year", u"21/12/19901"_s, Kind::NotADate);
        row("three-digit day", u"021/12/1990"_s, Kind::NotADate);
        row("two separators", u"21//12/1990"_s, Kind::NotADate);
        row("other separator", u"21,12,1990"_s, Kind::NotADate);
        row("sign", u"+21/12/1990"_s, Kind::NotADate);
        row("English month", u"21 dec 1990"_s, Kind::NotADate);
        row("part of a month name", u"21 dicem 1990"_s, Kind::NotADate);
        row("month name glued to the year", u"3 marzo1990"_s, Kind::NotADate);
        row("letters after the year", u"21/12/1990x"_s, Kind::NotADate);
        row("hour alone", u"21/12/1990 10"_s, Kind::NotADate);
        row("one-digit minutes", u"21/12/1990 10:5"_s, Kind::NotADate);
        row("time glued to the year", u"21/12/199010:30"_s, Kind::NotADate);
        row("afternoon mark", u"21/12/1990 10:30 PM"_s, Kind::NotADate);
        row("too many time parts", u"21/12/1990 10:30:00:00"_s, Kind::NotADate);
        row("time alone", u"10:30"_s, Kind::NotADate);
        row("non-ASCII digits", u"\u0662\u0661/\u0661\u0662/\u0661\u0669\u0669\u0660"_s,
            Kind::NotADate);
    }

    void refusesNonDates()
    {
        QFETCH(QString, text);
        QFETCH(Kind, kind);
        const dates::DateReading reading = dates::readDate(text, FixedClock().today());
        QVERIFY(std::holds_alternative<dates::DateError>(reading));
        QCOMPARE(std::get<dates::DateError>(reading).kind, kind);
    }
};

NORVIK_TEST_MAIN(new TestDates)

#include "tst_dates.moc"
