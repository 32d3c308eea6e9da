#include "testsupport.h"

#include "formulas/frmbmi.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <functional>

namespace {

const char *const resultNames[] = {"txtBMI", "txtIdeale", "txtSuperficie", "txtRisultato"};

// The body mass window after 70 kg and 1,75 m, Maschio: every result field is filled.
struct Computed : Opened<FrmBMI>
{
    Computed()
    {
        field("txtPeso")->setText(u"70"_s);
        field("txtAltezza")->setText(u"1,75"_s);
        press("cmdCalcola");
    }
    QStringList results() const
    {
        QStringList out;
        for (const char *name : resultNames)
            out << field(name)->text();
        return out;
    }
};

const QStringList firstPatient{u"22,86"_s, u"68,75"_s, u"1,84"_s, u"Normale"_s};

// Hands each message to `onShow` as it is shown, while the window still shows what it showed.
class WatchingMessages final : public MessageService
{
public:
    void show(QWidget *, const QString &text, MessageIcon icon) override { onShow(text, icon); }
    bool ask(QWidget *, const QString &text, MessageIcon icon) override
    {
        onShow(text, icon);
        return false;
    }
    std::function<void(const QString &, MessageIcon)> onShow;
};

} // namespace

class TestFrmBmi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // With a height of 1 m the BMI is the weight itself.
    void categoryAtEachBound_data()
    {
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("bmi");
        QTest::addColumn<QString>("category");
        QTest::newRow("18,49") << u"18,49"_s << u"18,49"_s << u"Sottopeso"_s;
        QTest::newRow("18,4949") << u"18,4949"_s << u"18,49"_s << u"Sottopeso"_s;
        QTest::newRow("18,495 shows 18,50") << u"18,495"_s << u"18,50"_s << u"Normale"_s;
        QTest::newRow("18,50") << u"18,5"_s << u"18,50"_s << u"Normale"_s;
        QTest::newRow("24,90") << u"24,9"_s << u"24,90"_s << u"Normale"_s;
        QTest::newRow("24,99") << u"24,99"_s << u"24,99"_s << u"Normale"_s;
        QTest::newRow("24,995 shows 25,00") << u"24,995"_s << u"25,00"_s << u"Sovrapeso"_s;
        QTest::newRow("25,00") << u"25"_s << u"25,00"_s << u"Sovrapeso"_s;
        QTest::newRow("29,90") << u"29,9"_s << u"29,90"_s << u"Sovrapeso"_s;
        QTest::newRow("29,99") << u"29,99"_s << u"29,99"_s << u"Sovrapeso"_s;
        QTest::newRow("30,00") << u"30"_s << u"30,00"_s << u"Obesità"_s;
        QTest::newRow("39,90") << u"39,9"_s << u"39,90"_s << u"Obesità"_s;
        QTest::newRow("39,99") << u"39,99"_s << u"39,99"_s << u"Obesità"_s;
        QTest::newRow("39,996 shows 40,00") << u"39,996"_s << u"40,00"_s << u"Grave obesità"_s;
        QTest::newRow("40,00") << u"40"_s << u"40,00"_s << u"Grave obesità"_s;
    }

    void categoryAtEachBound()
    {
        QFETCH(QString, weight);
        QFETCH(QString, bmi);
        QFETCH(QString, category);
        Opened<FrmBMI> w;
        QTest::keyClicks(w.field("txtPeso"), weight);
        QTest::keyClicks(w.field("txtAltezza"), weight.startsWith(u'-') ? u"-1"_s : u"1"_s);
        w.press("cmdCalcola");
        QCOMPARE(w.field("txtBMI")->text(), bmi);
        QCOMPARE(w.field("txtRisultato")->text(), category);
        QVERIFY(w.messages().isEmpty());
    }

    // Each new computation writes its own category, also where the earlier one was different.
    void noStaleCategory()
    {
        Computed w;
        QCOMPARE(w.results(), firstPatient);
        w.field("txtPeso")->setText(u"100"_s);
        w.field("txtAltezza")->setText(u"2"_s);
        w.press("cmdCalcola");
        QCOMPARE(w.field("txtBMI")->text(), u"25,00"_s);
        QCOMPARE(w.field("txtRisultato")->text(), u"Sovrapeso"_s);

        w.press("cmdPulisci");
        w.field("txtPeso")->setText(u"74"_s);
        w.field("txtAltezza")->setText(u"2"_s);
        w.press("cmdCalcola");
        QCOMPARE(w.field("txtBMI")->text(), u"18,50"_s);
        QCOMPARE(w.field("txtRisultato")->text(), u"Normale"_s);

        // A category the user typed over is replaced too.
        w.field("txtRisultato")->setText(u"Obesità"_s);
        w.press("cmdCalcola");
        QCOMPARE(w.field("txtRisultato")->text(), u"Normale"_s);
        QVERIFY(w.messages().isEmpty());
    }

    void window_data()
    {
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("height");
        QTest::addColumn<bool>("female");
        QTest::addColumn<QStringList>("results"); // BMI, ideal weight, surface, category
        QTest::newRow("70 kg, 1,75 m, Maschio") << u"70"_s << u"1,75"_s << false << firstPatient;
        QTest::newRow("Femmina") << u"70"_s << u"1,75"_s << true
                                 << QStringList{u"22,86"_s, u"65,25"_s, u"1,84"_s, u"Normale"_s};
        QTest::newRow("blanks around")
            << u" 120 "_s << u"1,7"_s << false
            << QStringList{u"41,52"_s, u"65,00"_s, u"2,38"_s, u"Grave obesità"_s};
        // Lorentz's formula gives no ideal weight below the heights it was made for (it would
        // show -06,25 and 02,00 for these two children): none is shown.
        QTest::newRow("a toddler: no ideal weight")
            << u"10"_s << u"0,75"_s << false
            << QStringList{u"17,78"_s, QString(), u"0,46"_s, u"Sottopeso"_s};
        QTest::newRow("12 kg, 0,86 m: no ideal weight")
            << u"12"_s << u"0,86"_s << false
            << QStringList{u"16,22"_s, QString(), u"0,54"_s, u"Sottopeso"_s};
        QTest::newRow("1,40 m, the formula's lowest height")
            << u"40"_s << u"1,4"_s << false
            << QStringList{u"20,41"_s, u"42,50"_s, u"1,25"_s, u"Normale"_s};
        QTest::newRow("1,39 m: no ideal weight")
            << u"40"_s << u"1,39"_s << true
            << QStringList{u"20,70"_s, QString(), u"1,24"_s, u"Normale"_s};
    }

    // A body mass index no patient has, from a weight and a height each usual: asked first with
    // what it came from; «Sì» shows it.
    void unusualBmiIsAskedFirst()
    {
        Opened<FrmBMI> w;
        w.field("txtPeso")->setText(u"70"_s);
        w.field("txtAltezza")->setText(u"0,5"_s);
        w.press("cmdCalcola");
        QCOMPARE(w.messages().size(), 1);
        QVERIFY(w.messages().front().question);
        QCOMPARE(w.messages().front().text,
                 u"\"BMI\" vale 280,00 Kg/m²: di solito è tra 10 e 100 Kg/m². Calcolato da: peso "
                 "70 Kg, altezza 0,5 m. Il valore è giusto?"_s);
        QCOMPARE(w.field("txtBMI")->text(), QString());
        QCOMPARE(w.window->focusWidget(), w.field("txtPeso"));
        w.t.messages.answers << true;
        w.press("cmdCalcola");
        QCOMPARE(w.field("txtBMI")->text(), u"280,00"_s);
    }

    void window()
    {
        QFETCH(QString, weight);
        QFETCH(QString, height);
        QFETCH(bool, female);
        QFETCH(QStringList, results);
        Opened<FrmBMI> w;
        QVERIFY(w.control<QRadioButton>("optMaschio")->isChecked());
        QVERIFY(!w.control<QRadioButton>("optFemmina")->isChecked());
        QTest::keyClicks(w.field("txtPeso"), weight);
        QTest::keyClicks(w.field("txtAltezza"), height);
        if (female)
            QTest::mouseClick(w.control<QRadioButton>("optFemmina"), Qt::LeftButton);
        w.press("cmdCalcola");
        QStringList shown;
        for (const char *name : resultNames)
            shown << w.field(name)->text();
        QCOMPARE(shown, results);
        QVERIFY(w.messages().isEmpty());
    }

    // The warning comes first, with no earlier result beside it; no person is that tall, so no
    // result follows it.
    void heightInCentimetresWarnsAndShowsNothing()
    {
        TestServices t;
        WatchingMessages watching;
        Services services{watching, t.printer, t.clock, numbers::italian()};
        FrmBMI window(services);
        window.show();
        const auto field = [&](const char *name) {
            return window.findChild<QLineEdit *>(QString::fromLatin1(name));
        };
        const auto results = [&] {
            QStringList out;
            for (const char *name : resultNames)
                out << field(name)->text();
            return out;
        };
        const auto calcola = window.findChild<QPushButton *>(u"cmdCalcola"_s);
        QList<QPair<QString, QStringList>> seen;
        watching.onShow = [&](const QString &text, MessageIcon icon) {
            QCOMPARE(icon, MessageIcon::Exclamation);
            seen.append({text, results()});
        };
        field("txtPeso")->setText(u"70"_s);
        field("txtAltezza")->setText(u"1,75"_s);
        QTest::mouseClick(calcola, Qt::LeftButton);
        QCOMPARE(results(), firstPatient);

        field("txtAltezza")->setText(u"180"_s);
        QTest::mouseClick(calcola, Qt::LeftButton);
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen.front().first,
                 u"Attenzione, devi inserire l'altezza in metri! Esempio: 1,80"_s);
        QCOMPARE(seen.front().second, (QStringList{QString(), QString(), QString(), QString()}));
        QCOMPARE(results(), (QStringList{QString(), QString(), QString(), QString()}));
    }

    // The examples are written as the conventions in force write numbers: typing the example of
    // the warning is then read as the height it shows, and warns no more.
    void examplesFollowTheConventions_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("heightTip");
        QTest::addColumn<QString>("labelTip");
        QTest::addColumn<QString>("example");
        QTest::addColumn<QString>("bmi");
        const QString comma = u"Usare la virgola e non il punto per i decimali"_s;
        QTest::newRow("Italian") << QLocale(QLocale::Italian, QLocale::Italy) << u"(es. 1,75)"_s
                                 << comma << u"1,80"_s << u"21,60"_s;
        QTest::newRow("C") << QLocale::c() << u"(es. 1,75)"_s << comma << u"1,80"_s << u"21,60"_s;
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates)
                                 << u"(es. 1.75)"_s
                                 << u"Usare il punto e non la virgola per i decimali"_s << u"1.80"_s
                                 << u"21.60"_s;
    }

    void examplesFollowTheConventions()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, heightTip);
        QFETCH(QString, labelTip);
        QFETCH(QString, example);
        QFETCH(QString, bmi);
        Opened<FrmBMI> w(numbers::conventionsFor(locale));
        QCOMPARE(w.field("txtAltezza")->toolTip(), heightTip);
        QCOMPARE(w.control<QLabel>("lblAltezza")->toolTip(), labelTip);
        QCOMPARE(w.field("txtPeso")->toolTip(), labelTip);

        w.field("txtPeso")->setText(u"70"_s);
        w.field("txtAltezza")->setText(u"180"_s);
        w.press("cmdCalcola");
        QCOMPARE(w.messages().size(), 1);
        const QString warning = w.messages().front().text;
        QCOMPARE(warning, u"Attenzione, devi inserire l'altezza in metri! Esempio: "_s + example);

        w.field("txtAltezza")->setText(warning.section(u' ', -1));
        w.press("cmdCalcola");
        QCOMPARE(w.messages().size(), 1);
        QCOMPARE(w.field("txtBMI")->text(), bmi);
    }

    void failures_data()
    {
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("message");
        QTest::newRow("negative weight and height")
            << u"-40"_s << u"-1"_s
            << u"Il valore \"-40\" inserito in \"Peso (Kg)\" non è possibile: deve essere tra "
               "0,2 e 1000 Kg."_s;
        // No patient weighs nothing, nor is shorter than the smallest newborn that survives.
        QTest::newRow("zero weight")
            << u"0"_s << u"1,75"_s
            << u"Il valore \"0\" inserito in \"Peso (Kg)\" non è possibile: deve essere tra "
               "0,2 e 1000 Kg."_s;
        QTest::newRow("a height of 0,1 m")
            << u"70"_s << u"0,1"_s
            << u"Il valore \"0,1\" inserito in \"Altezza (metri)\" non è possibile: deve "
               "essere tra 0,2 e 2,72 m."_s;
        QTest::newRow("height exactly 10, no warning")
            << u"70"_s << u"10"_s
            << u"Il valore \"10\" inserito in \"Altezza (metri)\" non è possibile: deve essere "
               "tra 0,2 e 2,72 m."_s;
        QTest::newRow("letters in the weight")
            << u"abc"_s << u"1,75"_s
            << u"Il valore \"abc\" inserito in \"Peso (Kg)\" non è un numero."_s;
        QTest::newRow("height with a period: not 175 m and the metres warning")
            << u"70"_s << u"1.75"_s
            << u"Il valore \"1.75\" inserito in \"Altezza (metri)\" non è un numero: per i "
               "decimali si usa la virgola, per esempio 1,75."_s;
        QTest::newRow("weight with a period: never 705 kg")
            << u"70.5"_s << u"1,75"_s
            << u"Il valore \"70.5\" inserito in \"Peso (Kg)\" non è un numero: per i decimali si "
               "usa la virgola, per esempio 70,5."_s;
        QTest::newRow("blanks only in the height")
            << u"70"_s << u"  "_s
            << u"Il valore \"  \" inserito in \"Altezza (metri)\" non è un numero."_s;
        QTest::newRow("both bad: the weight is named")
            << u"7O"_s << u"x"_s
            << u"Il valore \"7O\" inserito in \"Peso (Kg)\" non è un numero."_s;
        QTest::newRow("weight beyond the float range")
            << u"1"_s + QString(39, u'0') << u"1,75"_s
            << u"Il valore \"1000000000000000000000000000000000000000\" inserito in \"Peso "
               "(Kg)\" è fuori dall'intervallo ammesso: un numero fino a "
               "3,4\u00A0×\u00A010^38 e, se non è zero, non sotto "
               "1,2\u00A0×\u00A010^-38, senza contare il segno."_s;
        QTest::newRow("height 0")
            << u"70"_s << u"0"_s
            << u"Impossibile calcolare il BMI: \"Altezza (metri)\" vale 0 e \"Peso (Kg)\" ÷ "
               "\"Altezza (metri)\"² sarebbe una divisione per zero."_s;
        QTest::newRow("height -0,0")
            << u"70"_s << u"-0,0"_s
            << u"Impossibile calcolare il BMI: \"Altezza (metri)\" vale 0 e \"Peso (Kg)\" ÷ "
               "\"Altezza (metri)\"² sarebbe una divisione per zero."_s;
        QTest::newRow("negative weight")
            << u"-70"_s << u"1,75"_s
            << u"Impossibile calcolare la superficie corporea: \"Peso (Kg)\" × \"Altezza "
               "(metri)\" vale -70 × 1,75: un numero negativo non ha radice quadrata."_s;
        QTest::newRow("negative height in centimetres: no warning")
            << u"70"_s << u"-175"_s
            << u"Impossibile calcolare la superficie corporea: \"Peso (Kg)\" × \"Altezza "
               "(metri)\" vale 70 × -175: un numero negativo non ha radice quadrata."_s;
        QTest::newRow("BMI beyond the float range")
            << u"1"_s + QString(38, u'0') << u"0,0000000001"_s
            << u"Impossibile calcolare il BMI: \"Peso (Kg)\" ÷ \"Altezza (metri)\"² vale 1E+38 ÷ "
               "(1E-10)², fuori dall'intervallo ammesso: un numero fino a "
               "3,4\u00A0×\u00A010^38 e, se non è zero, non sotto "
               "1,2\u00A0×\u00A010^-38, senza contare il segno."_s;
        QTest::newRow("ideal weight beyond the float range: no warning")
            << u"70"_s << u"1"_s + QString(37, u'0')
            << u"Impossibile calcolare il peso ideale: \"Altezza (metri)\" vale 1E+37 e il peso "
               "ideale è fuori dall'intervallo ammesso: un numero fino a "
               "3,4\u00A0×\u00A010^38 e, se non è zero, non sotto "
               "1,2\u00A0×\u00A010^-38, senza contare il segno."_s;
    }

    void failures()
    {
        QFETCH(QString, weight);
        QFETCH(QString, height);
        QFETCH(QString, message);
        Computed w;
        QCOMPARE(w.results(), firstPatient);
        w.field("txtPeso")->setText(weight);
        w.field("txtAltezza")->setText(height);
        w.press("cmdCalcola");
        QCOMPARE(w.messages().size(), 1);
        QCOMPARE(w.messages().front().text, message);
        QCOMPARE(w.messages().front().icon, MessageIcon::Exclamation);
        QCOMPARE(w.results(), (QStringList{QString(), QString(), QString(), QString()}));
        QCOMPARE(w.field("txtPeso")->text(), weight);
        QCOMPARE(w.field("txtAltezza")->text(), height);
        QVERIFY(w.window->isVisible());
    }

    void emptyFieldKeepsTheEarlierResults_data()
    {
        QTest::addColumn<QString>("weight");
        QTest::addColumn<QString>("height");
        QTest::newRow("height empty") << u"70"_s << QString();
        QTest::newRow("weight empty") << QString() << u"1,75"_s;
        QTest::newRow("both empty") << QString() << QString();
    }

    void emptyFieldKeepsTheEarlierResults()
    {
        QFETCH(QString, weight);
        QFETCH(QString, height);
        Computed w;
        w.field("txtPeso")->setText(weight);
        w.field("txtAltezza")->setText(height);
        w.press("cmdCalcola");
        QCOMPARE(w.messages().size(), 1);
        QCOMPARE(w.messages().front().text, u"Devi inserire il peso e l'altezza"_s);
        QCOMPARE(w.messages().front().icon, MessageIcon::Information);
        QCOMPARE(w.results(), firstPatient);
    }

    void pulisciKeepsTheSex()
    {
        Computed w;
        QTest::mouseClick(w.control<QRadioButton>("optFemmina"), Qt::LeftButton);
        w.press("cmdPulisci");
        QVERIFY(w.control<QRadioButton>("optFemmina")->isChecked());
        w.press("cmdPulisci");
        QVERIFY(w.control<QRadioButton>("optFemmina")->isChecked());
    }

    // A message box closing gives the window its activation back: the sex chosen stays.
    void sexSurvivesAMessageBox()
    {
        Opened<FrmBMI> w;
        w.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.window));
        QTest::mouseClick(w.control<QRadioButton>("optFemmina"), Qt::LeftButton);
        w.press("cmdNote");
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        w.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.window));
        QVERIFY(w.control<QRadioButton>("optFemmina")->isChecked());
        QVERIFY(!w.control<QRadioButton>("optMaschio")->isChecked());
    }

    void note()
    {
        Opened<FrmBMI> w;
        w.press("cmdNote");
        QCOMPARE(w.messages().size(), 1);
        QCOMPARE(w.messages().front().text,
                 u"Formula BMI:\nPeso(Kg)/quadr. dell'altezza in metri\r\n\nPeso ideale "
                 "(Lorenz)\rAltezza(cm)-100-(altezza-150)/4\n(nella femmina allo stesso risultato "
                 "si sottrae il numero fisso 3,5.)\n\nTratto da: Scienza dell'Alimentazione, di "
                 "AA. VV.\n\n\nSuperficie corporea:\nradice quadr.di "
                 "(peso(Kg)*altezza(cm)/3600)\n\n"_s);
    }

    void layoutNamesAndKeyboard()
    {
        Opened<FrmBMI> w;
        QCOMPARE(w.window->objectName(), u"frmBMI"_s);
        QCOMPARE(w.window->windowTitle(), u"Peso ideale - BMI"_s);
        QCOMPARE(w.window->size(), QSize(327, 276));
        const QList<QPair<const char *, QString>> names{
            {"txtPeso", u"Peso (Kg)"_s},
            {"txtAltezza", u"Altezza (metri)"_s},
            {"txtBMI", u"BMI"_s},
            {"txtIdeale", u"Peso  ideale (Kg)"_s},
            {"txtSuperficie", u"Superficie corporea (m²)"_s},
            {"txtRisultato", u"Risultato"_s}};
        for (const auto &[name, accessible] : names)
            QCOMPARE(w.field(name)->accessibleName(), accessible);
        QCOMPARE(w.field("txtAltezza")->toolTip(), u"(es. 1,75)"_s);
        QCOMPARE(w.control<QLabel>("lblAltezza")->toolTip(),
                 u"Usare la virgola e non il punto per i decimali"_s);
        for (const char *name : {"txtBMI", "txtIdeale", "txtSuperficie"})
            QCOMPARE(w.field(name)->palette().color(QPalette::Base), QColor(255, 224, 192));
        QVERIFY(w.field("txtRisultato")->palette().color(QPalette::Base) != QColor(255, 224, 192));
        QVERIFY(w.field("txtSuperficie")->font().bold());
        QCOMPARE(w.field("txtRisultato")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

        w.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.window));
        // An arrow key on the focused Maschio chooses Femmina; Enter on the focused Calcola
        // computes.
        w.field("txtPeso")->setText(u"70"_s);
        w.field("txtAltezza")->setText(u"1,75"_s);
        w.control<QRadioButton>("optMaschio")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QVERIFY(w.control<QRadioButton>("optFemmina")->isChecked());
        QCOMPARE(QApplication::focusWidget()->objectName(), u"optFemmina"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(w.field("txtIdeale")->text(), QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(w.field("txtIdeale")->text(), u"65,25"_s);
    }
};

NORVIK_TEST_MAIN(new TestFrmBmi)

#include "tst_frmbmi.moc"
