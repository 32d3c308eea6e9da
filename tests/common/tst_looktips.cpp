#include "testsupport.h"

#include "common/look.h"
#include "common/numbers.h"

#include <QLocale>

class TestLookTips : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void decimalTipsNameTheSeparator_data();
    void decimalTipsNameTheSeparator();
};

Q_DECLARE_METATYPE(numbers::Conventions)

void TestLookTips::decimalTipsNameTheSeparator_data()
{
    QTest::addColumn<numbers::Conventions>("conventions");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("reminder");
    QTest::newRow("Italian") << numbers::italian()
                             << u"Usare la virgola e non il punto per i decimali"_s
                             << u"Usare la virgola per i decimali!"_s;
    QTest::newRow("C") << numbers::conventionsFor(QLocale::c())
                       << u"Usare la virgola e non il punto per i decimali"_s
                       << u"Usare la virgola per i decimali!"_s;
    QTest::newRow("English") << numbers::conventionsFor(QLocale(QLocale::English))
                             << u"Usare il punto e non la virgola per i decimali"_s
                             << u"Usare il punto per i decimali!"_s;
    QTest::newRow("another mark") << numbers::Conventions{u"\u066B"_s, u"\u066C"_s}
                                  << u"Usare \"\u066B\" per i decimali"_s
                                  << u"Usare \"\u066B\" per i decimali!"_s;
}

void TestLookTips::decimalTipsNameTheSeparator()
{
    QFETCH(numbers::Conventions, conventions);
    QFETCH(QString, tip);
    QFETCH(QString, reminder);
    QCOMPARE(look::decimalTip(conventions), tip);
    QCOMPARE(look::decimalReminder(conventions), reminder);
}

NORVIK_TEST_MAIN(new TestLookTips)

#include "tst_looktips.moc"
