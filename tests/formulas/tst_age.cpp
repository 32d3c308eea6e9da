#include "testsupport.h"

#include "formulas/age.h"

#include <QTest>

namespace {

// The completed age counted another way: walking from the birth one day at a time and counting
// each monthly anniversary as it is reached, on the birth's day of the month or, in a month
// without that day, on the first day of the month after it.
formulas::CompletedAge walked(QDate birth, QDate today)
{
    int months = 0;
    QDate last = birth;
    for (QDate day = birth.addDays(1); day <= today; day = day.addDays(1)) {
        const QDate before = day.addMonths(-1);
        const bool onItsDay = day.day() == birth.day();
        const bool missingBefore = day.day() == 1 && before.daysInMonth() < birth.day();
        if (onItsDay || missingBefore) {
            ++months;
            last = day;
        }
    }
    return {months / 12, months % 12, int(last.daysTo(today))};
}

QString shown(const formulas::CompletedAge &age)
{
    return u"%1/%2/%3"_s.arg(age.years).arg(age.months).arg(age.days);
}

} // namespace

class TestAge : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void completed_data()
    {
        QTest::addColumn<QDate>("birth");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("text");
        QTest::newRow("a day before the 75th birthday: 74, across TIMI's band")
            << QDate(1950, 3, 1) << QDate(2025, 2, 10) << u"74 anni, 11 mesi e 9 giorni"_s;
        QTest::newRow("the 75th birthday")
            << QDate(1950, 3, 1) << QDate(2025, 3, 1) << u"75 anni, 0 mesi e 0 giorni"_s;
        QTest::newRow("the eve of the birthday")
            << QDate(1950, 3, 1) << QDate(2025, 2, 28) << u"74 anni, 11 mesi e 27 giorni"_s;
        QTest::newRow("a newborn")
            << QDate(2026, 12, 19) << QDate(2026, 12, 21) << u"0 anni, 0 mesi e 2 giorni"_s;
        QTest::newRow("born today")
            << QDate(2026, 12, 21) << QDate(2026, 12, 21) << u"0 anni, 0 mesi e 0 giorni"_s;
        QTest::newRow("one of each")
            << QDate(2024, 11, 20) << QDate(2025, 12, 21) << u"1 anno, 1 mese e 1 giorno"_s;
        QTest::newRow("29 February, on 28 February of a common year")
            << QDate(2000, 2, 29) << QDate(2001, 2, 28) << u"0 anni, 11 mesi e 30 giorni"_s;
        QTest::newRow("29 February, on 1 March of a common year")
            << QDate(2000, 2, 29) << QDate(2001, 3, 1) << u"1 anno, 0 mesi e 0 giorni"_s;
        QTest::newRow("29 February, on 29 February four years on")
            << QDate(2000, 2, 29) << QDate(2004, 2, 29) << u"4 anni, 0 mesi e 0 giorni"_s;
        QTest::newRow("31 January, on 28 February")
            << QDate(2025, 1, 31) << QDate(2025, 2, 28) << u"0 anni, 0 mesi e 28 giorni"_s;
        QTest::newRow("31 January, on 1 March")
            << QDate(2025, 1, 31) << QDate(2025, 3, 1) << u"0 anni, 1 mese e 0 giorni"_s;
        QTest::newRow("31 January, on 30 March")
            << QDate(2025, 1, 31) << QDate(2025, 3, 30) << u"0 anni, 1 mese e 29 giorni"_s;
        QTest::newRow("31 January, on 31 March")
            << QDate(2025, 1, 31) << QDate(2025, 3, 31) << u"0 anni, 2 mesi e 0 giorni"_s;
        QTest::newRow("31 December, on 1 January")
            << QDate(2024, 12, 31) << QDate(2025, 1, 1) << u"0 anni, 0 mesi e 1 giorno"_s;
    }

    void completed()
    {
        QFETCH(QDate, birth);
        QFETCH(QDate, today);
        QFETCH(QString, text);
        const formulas::CompletedAge age = formulas::completedAge(birth, today);
        QCOMPARE(formulas::showCompleted(age), text);
        QCOMPARE(shown(age), shown(walked(birth, today)));
    }

    // Every birth of two years around a leap day and the month ends, on days around them.
    void everyBirthAgainstTheWalk()
    {
        const QDate todays[] = {QDate(2021, 2, 28), QDate(2021, 3, 1),  QDate(2022, 1, 31),
                                QDate(2022, 4, 30), QDate(2024, 2, 29), QDate(2024, 3, 1)};
        for (QDate birth(2019, 12, 1); birth <= QDate(2021, 3, 31); birth = birth.addDays(1)) {
            for (const QDate today : todays) {
                if (birth > today)
                    continue;
                const QString computed = shown(formulas::completedAge(birth, today));
                QVERIFY2(computed == shown(walked(birth, today)),
                         qPrintable(birth.toString(Qt::ISODate) + u" on "_s +
                                    today.toString(Qt::ISODate) + u": "_s + computed));
            }
        }
    }
};

NORVIK_TEST_MAIN(new TestAge)

#include "tst_age.moc"
