// Where the care area of a run comes from: the ward's preset file read as the program reads it,
// each fault named with its line; the order of the command line, the user's choice and the
// preset; the user's choice kept across a restart in the test's own configuration folder.

#include "testsupport.h"

#include "app/areasetting.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using careareas::Area;

namespace {

// A folder of the test's own HOME holding `norvik/norvik.conf` with `bytes`.
QString configDirWith(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString folder = dir.path() + u'/' + name;
    QDir().mkpath(folder + u"/norvik"_s);
    QFile file(folder + u"/norvik/norvik.conf"_s);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return folder;
}

} // namespace

class TestAreaSetting : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void presetFile_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("area");      // -1: none, the file has a fault
        QTest::addColumn<QString>("fault"); // the whole fault, empty for a sound file
        const auto sound = [](const char *tag, const QByteArray &bytes, Area area) {
            QTest::newRow(tag) << bytes << int(area) << QString();
        };
        const auto faulty = [](const char *tag, const QByteArray &bytes, const QString &fault) {
            QTest::newRow(tag) << bytes << -1 << fault;
        };
        sound("the example", "[Norvik]\narea=Pediatria\n", Area::Paediatrics);
        sound("comments, blanks, CR LF, case",
              "# reparto di neonatologia\r\n\r\n; preset\r\n[norvik]\r\n  AREA = neonatologia \r\n",
              Area::Neonatal);
        sound("other sections left alone", "[Altro]\nx=1\n[Norvik]\narea=Adulti\n[Fine]\ny\n",
              Area::Adults);
        sound("no final line feed", "[Norvik]\narea=Neonatologia", Area::Neonatal);
        const QString areas = u"le aree sono Adulti, Pediatria, Neonatologia"_s;
        faulty("unknown area", "[Norvik]\narea=Chirurgia\n",
               u"riga 2: l'area \"Chirurgia\" non esiste; "_s + areas);
        faulty("empty area", "[Norvik]\narea=\n", u"riga 2: l'area \"\" non esiste; "_s + areas);
        faulty("no section", "area=Pediatria\n", u"manca la riga area=…, nella sezione [Norvik]"_s);
        faulty("a line that is no key", "[Norvik]\nPediatria\n",
               u"riga 2: non è né una sezione né una riga chiave=valore, per esempio "
               "area=Pediatria"_s);
        faulty("an unclosed section", "[Norvik\narea=Pediatria\n",
               u"riga 1: una sezione si scrive tra parentesi quadre, per esempio [Norvik]"_s);
        faulty("an unknown key", "[Norvik]\narea=Pediatria\nreparto=3B\n",
               u"riga 3: la chiave \"reparto\" non è di Norvik, che legge solo area"_s);
        faulty("two areas", "[Norvik]\narea=Pediatria\n\narea=Adulti\n",
               u"riga 4: l'area è già data alla riga 2"_s);
        faulty("empty file", "", u"manca la riga area=…, nella sezione [Norvik]"_s);
        faulty("not UTF-8", "[Norvik]\narea=Pediatr\xed" "a\n", u"non è un testo UTF-8"_s);
    }

    void presetFile()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, area);
        QFETCH(QString, fault);
        const areasetting::PresetReading r = areasetting::readPreset(bytes);
        QCOMPARE(r.fault, fault);
        QCOMPARE(r.area.has_value(), area >= 0);
        if (r.area)
            QCOMPARE(int(*r.area), area);
    }

    // The first system folder that holds the file decides, as XDG orders them; a relative
    // folder is none; the message names the whole path and the fault.
    void presetFound()
    {
        QTemporaryDir dir(QDir::homePath() + u"/presets-XXXXXX"_s);
        QVERIFY(dir.isValid());
        const QString empty = dir.path() + u"/vuota"_s;
        QDir().mkpath(empty);
        const QString first = configDirWith(dir, u"primo"_s, "[Norvik]\narea=Neonatologia\n");
        const QString second = configDirWith(dir, u"secondo"_s, "[Norvik]\narea=Pediatria\n");
        const QString faulty = configDirWith(dir, u"guasto"_s, "[Norvik]\narea=Chirurgia\n");

        areasetting::Preset p = areasetting::findPreset(empty + u':' + second + u':' + first);
        QCOMPARE(p.path, second + u"/norvik/norvik.conf"_s);
        QCOMPARE(p.reading.area, Area::Paediatrics);

        p = areasetting::findPreset(u"primo:"_s + empty);
        QVERIFY(p.path.isEmpty());
        QVERIFY(!p.reading.area);

        p = areasetting::findPreset(faulty + u':' + first);
        QVERIFY(!p.reading.area);
        QCOMPARE(areasetting::presetFault(p),
                 u"Il file dell'area di cura del reparto \""_s + faulty +
                     u"/norvik/norvik.conf\" non è stato usato: riga 2: l'area \"Chirurgia\" "
                     "non esiste; le aree sono Adulti, Pediatria, Neonatologia."_s);

        const QString big =
            configDirWith(dir, u"grande"_s, "[Norvik]\narea=Pediatria\n" + QByteArray(70000, '#'));
        p = areasetting::findPreset(big);
        QCOMPARE(p.reading.fault, u"è troppo grande per essere un file di Norvik"_s);
        QVERIFY(!p.reading.area);

        const QString folder = dir.path() + u"/cartella"_s;
        QDir().mkpath(folder + u"/norvik/norvik.conf"_s);
        p = areasetting::findPreset(folder);
        QCOMPARE(p.reading.fault, u"non si può leggere"_s);
    }

    // This run's area, else the user's choice, else the ward's, else Adulti; a faulty preset
    // counts as none.
    void order()
    {
        const areasetting::Preset ward{u"/etc/xdg/norvik/norvik.conf"_s, {Area::Neonatal, {}}};
        const areasetting::Preset faulty{u"/etc/xdg/norvik/norvik.conf"_s, {{}, u"x"_s}};
        QCOMPARE(areasetting::inForce(Area::Adults, Area::Paediatrics, ward), Area::Adults);
        QCOMPARE(areasetting::inForce({}, Area::Paediatrics, ward), Area::Paediatrics);
        QCOMPARE(areasetting::inForce({}, {}, ward), Area::Neonatal);
        QCOMPARE(areasetting::inForce({}, {}, faulty), Area::Adults);
        QCOMPARE(areasetting::inForce({}, {}, {}), Area::Adults);
    }

    // The choice is kept in the user's own configuration folder, the test's here, and read
    // back as a new start reads it; the system's file of the same name is not mixed in.
    void rememberedForTheUser()
    {
        const QString file =
            QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(u"norvik/norvik.conf"_s);
        QVERIFY2(file.startsWith(QDir::homePath()) || file.contains(u"/private/"_s),
                 qPrintable(file));
        QFile::remove(file);
        QVERIFY(!areasetting::remembered());
        areasetting::remember(Area::Neonatal);
        QVERIFY(QFile::exists(file));
        QCOMPARE(areasetting::remembered(), Area::Neonatal);
        QSettings written(file, QSettings::IniFormat);
        QCOMPARE(written.value(u"Norvik/area"_s).toString(), u"Neonatologia"_s);
        // What a user's file says in the ward's form is read alike, and a stray value is none.
        written.setValue(u"Norvik/area"_s, u"chirurgia"_s);
        written.sync();
        QVERIFY(!areasetting::remembered());
        QFile::remove(file);
    }
};

NORVIK_TEST_MAIN(new TestAreaSetting)

#include "tst_areasetting.moc"
