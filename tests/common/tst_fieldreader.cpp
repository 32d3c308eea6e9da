#include "testsupport.h"

#include "common/fieldreader.h"

#include <QLineEdit>

class TestFieldReader : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fieldReaderReportsTheFirstBadField();
    void fieldReaderShowsTheDecimalSeparator_data();
    void fieldReaderShowsTheDecimalSeparator();
};

void TestFieldReader::fieldReaderReportsTheFirstBadField()
{
    QLineEdit weight, height, other;
    weight.setAccessibleName(u"Peso (Kg)"_s);
    height.setAccessibleName(u"Altezza (metri)"_s);
    other.setAccessibleName(u"Altro"_s);
    weight.setText(u"70"_s);
    height.setText(u"1,7,5"_s);
    other.setText(u"40000"_s);

    FieldReader in(numbers::italian());
    const std::optional<float> read = in.single(&weight);
    QVERIFY(read);
    QCOMPARE(*read, 70.0f);
    QVERIFY(!in.single(&height));
    QVERIFY(!in.int16(&other)); // out of range, but the first failure is the one reported
    QVERIFY(in.failed());
    QCOMPARE(in.message(),
             u"Il valore \"1,7,5\" inserito in \"Altezza (metri)\" non è un numero."_s);

    FieldReader range(numbers::italian());
    QVERIFY(!range.int16(&other));
    QCOMPARE(range.message(), u"Il valore \"40000\" inserito in \"Altro\" è fuori dall'intervallo "
                              "ammesso, da -32768 a 32767."_s);

    // A typed %1 is quoted as it stands, never taken for a place holder.
    weight.setText(u"%1%2"_s);
    FieldReader percent(numbers::italian());
    QVERIFY(!percent.single(&weight));
    QCOMPARE(percent.message(), u"Il valore \"%1%2\" inserito in \"Peso (Kg)\" non è un numero."_s);
}

void TestFieldReader::fieldReaderShowsTheDecimalSeparator_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("whole"); // read as a 16-bit integer
    QTest::addColumn<QString>("message");
    const QString start = u"Il valore \"%1\" inserito in \"Peso (Kg)\" non è un numero"_s;
    QTest::newRow("period in a weight")
        << u"70.5"_s << false << false
        << start.arg(u"70.5"_s) + u": per i decimali si usa la virgola, per esempio 70,5."_s;
    QTest::newRow("period in a whole-number field")
        << u" 120.5"_s << false << true
        << start.arg(u" 120.5"_s) + u": per i decimali si usa la virgola, per esempio 120,5."_s;
    QTest::newRow("comma under English conventions")
        << u"70,5"_s << true << false
        << start.arg(u"70,5"_s) + u": per i decimali si usa il punto, per esempio 70.5."_s;
    const QString digits(60, u'1');
    QTest::newRow("too long to show as an example")
        << digits + u".5"_s << false << false
        << start.arg(digits.left(40) + QChar(0x2026)) + u": per i decimali si usa la virgola."_s;
    QTest::newRow("two periods: no hint")
        << u"1.2.3"_s << false << false << start.arg(u"1.2.3"_s) + u"."_s;
}

void TestFieldReader::fieldReaderShowsTheDecimalSeparator()
{
    QFETCH(QString, typed);
    QFETCH(bool, english);
    QFETCH(bool, whole);
    QFETCH(QString, message);
    QLineEdit weight;
    weight.setAccessibleName(u"Peso (Kg)"_s);
    weight.setText(typed);
    FieldReader in(english ? numbers::Conventions{u"."_s, u","_s} : numbers::italian());
    QVERIFY(whole ? !in.int16(&weight) : !in.single(&weight));
    QCOMPARE(in.message(), message);
}

NORVIK_TEST_MAIN(new TestFieldReader)

#include "tst_fieldreader.moc"
