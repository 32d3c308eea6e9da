#include "testsupport.h"

#include "app/shell.h"
#include "scores/frmtimi.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

namespace {

const QStringList stemiBoxes{u"chkEtà1"_s,      u"chkEtà2"_s, u"chkDiabete"_s,
                             u"chkSistolica"_s, u"chkFC"_s,   u"chkKillip"_s,
                             u"chkPeso"_s,      u"chkST"_s,   u"chkTempo"_s};
const QStringList nstemiBoxes{u"chkEtà3"_s,     u"chkTreFattori"_s, u"chkGiàCoronaropatia"_s,
                              u"chkAspirina"_s, u"chkAngina"_s,     u"chkRialzo"_s,
                              u"chkSTSotto"_s};

// The TIMI window as the user drives it: clicks on option buttons and check boxes.
struct Timi : Opened<FrmTIMI>
{
    QCheckBox *box(const QString &name) const { return window->findChild<QCheckBox *>(name); }
    QRadioButton *option(const char *name) const { return control<QRadioButton>(name); }
    void tick(const QStringList &names) const
    {
        // On the indicator: some captions are shorter than their boxes.
        for (const QString &name : names)
            QTest::mouseClick(box(name), Qt::LeftButton, {}, QPoint(6, box(name)->height() / 2));
    }
    void choose(const char *name) const
    {
        QTest::mouseClick(option(name), Qt::LeftButton, {}, QPoint(6, option(name)->height() / 2));
    }
    bool visible(const char *name) const
    {
        return window->findChild<QWidget *>(QString::fromUtf8(name))->isVisible();
    }
    QStringList ticked(const QStringList &names) const
    {
        QStringList on;
        for (const QString &name : names)
            if (box(name)->isChecked())
                on << name;
        return on;
    }
    // Which variant is on screen, and whether its view is complete and the other one gone.
    void verifyVariant(bool stemi) const
    {
        QCOMPARE(option("optSTEMI")->isChecked(), stemi);
        QCOMPARE(option("optNSTEMI")->isChecked(), !stemi);
        for (const char *name : {"fraSTEMI", "lblSTEMI", "txtSTEMI"})
            QCOMPARE(visible(name), stemi);
        for (const char *name : {"fraNSTEMI", "lblNSTEMI", "txtNSTEMI"})
            QCOMPARE(visible(name), !stemi);
        for (const QString &name : stemiBoxes)
            QCOMPARE(box(name)->isVisible(), stemi);
        for (const QString &name : nstemiBoxes)
            QCOMPARE(box(name)->isVisible(), !stemi);
    }
};

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestFrmTimi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Scores through the real check boxes: every STEMI point row on its own, the scores the
    // risk table turns on, and every NSTEMI risk band.
    void calcola_data()
    {
        QTest::addColumn<bool>("stemi");
        QTest::addColumn<QStringList>("ticked");
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("risk");
        const auto row = [](const char *name, bool stemi, QStringList ticked, const char16_t *score,
                            const char16_t *risk) {
            QTest::newRow(name) << stemi << ticked << QString::fromUtf16(score)
                                << QString::fromUtf16(risk);
        };
        row("STEMI nothing", true, {}, u"0", u"0,8");
        row("age 75 or more", true, {u"chkEtà1"_s}, u"3", u"4,4");
        row("age 65-74", true, {u"chkEtà2"_s}, u"2", u"2,2");
        row("diabetes", true, {u"chkDiabete"_s}, u"1", u"1,6");
        row("systolic", true, {u"chkSistolica"_s}, u"3", u"4,4");
        row("heart rate", true, {u"chkFC"_s}, u"2", u"2,2");
        row("Killip", true, {u"chkKillip"_s}, u"2", u"2,2");
        row("weight", true, {u"chkPeso"_s}, u"1", u"1,6");
        row("ST elevation", true, {u"chkST"_s}, u"1", u"1,6");
        row("latency", true, {u"chkTempo"_s}, u"1", u"1,6");
        row("age 65-74 and diabetes", true, {u"chkEtà2"_s, u"chkDiabete"_s}, u"3", u"4,4");
        row("STEMI 4", true, {u"chkEtà1"_s, u"chkPeso"_s}, u"4", u"7,3");
        row("STEMI 5", true, {u"chkEtà1"_s, u"chkKillip"_s}, u"5", u"12");
        row("STEMI 6", true, {u"chkEtà1"_s, u"chkSistolica"_s}, u"6", u"16");
        row("STEMI 7", true, {u"chkEtà1"_s, u"chkSistolica"_s, u"chkST"_s}, u"7", u"23");
        row("STEMI 8", true, {u"chkEtà1"_s, u"chkSistolica"_s, u"chkFC"_s}, u"8", u"27");
        row("STEMI 9", true, {u"chkEtà1"_s, u"chkSistolica"_s, u"chkFC"_s, u"chkTempo"_s}, u"9",
            u"36");
        QStringList allButAge2 = stemiBoxes;
        allButAge2.removeOne(u"chkEtà2"_s);
        row("STEMI 14", true, allButAge2, u"14", u"36");
        QStringList allButAge1 = stemiBoxes;
        allButAge1.removeOne(u"chkEtà1"_s);
        row("STEMI 13, with the younger age", true, allButAge1, u"13", u"36");
        for (int n = 0; n <= 7; ++n) {
            const char16_t *risks[] = {u"3", u"3", u"3", u"5", u"7", u"12", u"19", u"19"};
            QTest::addRow("NSTEMI %d", n) << false << nstemiBoxes.mid(7 - n) << QString::number(n)
                                          << QString::fromUtf16(risks[n]);
        }
    }

    void calcola()
    {
        QFETCH(bool, stemi);
        QFETCH(QStringList, ticked);
        QFETCH(QString, score);
        QFETCH(QString, risk);
        Timi w;
        // The risk field of the other variant keeps whatever it holds.
        const char *shown = stemi ? "txtSTEMI" : "txtNSTEMI";
        const char *other = stemi ? "txtNSTEMI" : "txtSTEMI";
        w.field(other)->setText(u"x"_s);
        if (!stemi)
            w.choose("optNSTEMI");
        w.tick(ticked);
        w.press("cmdCalcola");
        QVERIFY(w.messages().isEmpty());
        QCOMPARE(w.field("txtTIMI")->text(), score);
        QCOMPARE(w.field(shown)->text(), risk);
        QCOMPARE(w.field(other)->text(), u"x"_s);
        QCOMPARE(w.ticked(stemi ? stemiBoxes : nstemiBoxes), ticked); // Calcola changes no box
    }

    void openingState()
    {
        Timi w;
        QCOMPARE(w.window->objectName(), u"frmTIMI"_s);
        QCOMPARE(w.window->windowTitle(), u"TIMI Risk Score per N/STEMI"_s);
        QCOMPARE(w.window->size(), QSize(310, 435));
        w.verifyVariant(true);
        QCOMPARE(w.ticked(stemiBoxes), QStringList());
        QCOMPARE(w.ticked(nstemiBoxes), QStringList());
        QCOMPARE(w.field("txtTIMI")->text(), u"0"_s);
        QCOMPARE(w.field("txtSTEMI")->text(), QString());
        QCOMPARE(w.field("txtNSTEMI")->text(), QString());
        QVERIFY(w.messages().isEmpty());

        QCOMPARE(w.control<QGroupBox>("fraSTEMI")->title(),
                 u"ST Elevation Miocardial Infraction"_s);
        QCOMPARE(w.control<QGroupBox>("fraNSTEMI")->title(), u"NSTEMI / Angina Instabile"_s);
        QCOMPARE(w.option("optNSTEMI")->text(), u"NSTEMI / Angina Instabile"_s);
        QCOMPARE(w.box(u"chkPeso"_s)->text(), u"Peso minore di 67 Kg"_s);
        // A caption too long for its box shows on two lines; screen readers get it whole.
        QCOMPARE(w.box(u"chkTreFattori"_s)->accessibleName(),
                 u"tre o più fattori di rischio cardiovascolare (famigliarità, ipertensione, "
                 "D.M., tabagismo, ecc."_s);
        QCOMPARE(w.field("txtTIMI")->accessibleName(), u"TIMI Risk Score ="_s);
        QCOMPARE(w.field("txtSTEMI")->accessibleName(), u"Rischio mortalità (%)"_s);
        QCOMPARE(w.field("txtNSTEMI")->accessibleName(), u"Rischio di morte e/o IMA (%)"_s);
        for (const char *name : {"txtTIMI", "txtSTEMI", "txtNSTEMI"}) {
            QCOMPARE(w.field(name)->palette().color(QPalette::Base), QColor(255, 224, 192));
            QCOMPARE(w.field(name)->focusPolicy(), Qt::ClickFocus);
        }
        QVERIFY(w.field("txtTIMI")->font().bold());
        QVERIFY(!w.field("txtSTEMI")->font().bold());
    }

    // Each variant starts afresh when chosen, by mouse, by arrow key or by the program; the
    // boxes left behind keep their ticks until their variant is chosen again.
    void switchingVariants()
    {
        Timi w;
        w.tick({u"chkEtà1"_s, u"chkFC"_s});
        w.press("cmdCalcola");
        QCOMPARE(w.field("txtSTEMI")->text(), u"12"_s);

        w.choose("optNSTEMI");
        w.verifyVariant(false);
        QCOMPARE(w.field("txtTIMI")->text(), u"0"_s);
        QCOMPARE(w.field("txtNSTEMI")->text(), QString());
        QCOMPARE(w.ticked(stemiBoxes), (QStringList{u"chkEtà1"_s, u"chkFC"_s}));
        QCOMPARE(w.field("txtSTEMI")->text(), u"12"_s);
        w.tick({u"chkRialzo"_s});
        w.press("cmdCalcola");
        QCOMPARE(w.field("txtNSTEMI")->text(), u"3"_s);

        // Back with the arrow key, as a keyboard user does in the option group.
        w.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.window));
        w.option("optNSTEMI")->setFocus();
        QTest::keyClick(w.option("optNSTEMI"), Qt::Key_Left);
        w.verifyVariant(true);
        QCOMPARE(w.ticked(stemiBoxes), QStringList());
        QCOMPARE(w.field("txtSTEMI")->text(), QString());
        QCOMPARE(w.field("txtTIMI")->text(), u"0"_s);
        QCOMPARE(w.ticked(nstemiBoxes), (QStringList{u"chkRialzo"_s}));
        QCOMPARE(w.field("txtNSTEMI")->text(), u"3"_s);

        // A selection made by the program runs the same set-up.
        w.option("optNSTEMI")->setChecked(true);
        w.verifyVariant(false);
        QCOMPARE(w.ticked(nstemiBoxes), QStringList());
        QCOMPARE(w.field("txtNSTEMI")->text(), QString());

        // Clicking the variant already chosen changes nothing.
        w.tick({u"chkAngina"_s});
        w.choose("optNSTEMI");
        QCOMPARE(w.ticked(nstemiBoxes), (QStringList{u"chkAngina"_s}));
        QVERIFY(w.messages().isEmpty());
    }

    // Two ages: a message, and every field stays as it was, in either variant.
    void twoAges()
    {
        Timi w;
        w.tick({u"chkDiabete"_s});
        w.press("cmdCalcola");
        w.tick({u"chkEtà1"_s, u"chkEtà2"_s});
        w.press("cmdCalcola");
        QCOMPARE(w.messages().size(), 1);
        QCOMPARE(w.messages().front().text, u"L'età non può avere due valori diversi"_s);
        QCOMPARE(w.field("txtTIMI")->text(), u"1"_s);
        QCOMPARE(w.field("txtSTEMI")->text(), u"1,6"_s);
        QCOMPARE(w.ticked(stemiBoxes), (QStringList{u"chkEtà1"_s, u"chkEtà2"_s, u"chkDiabete"_s}));

        w.choose("optNSTEMI");
        w.tick({u"chkAspirina"_s});
        w.press("cmdCalcola");
        QCOMPARE(w.messages().size(), 2);
        QCOMPARE(w.messages().back().text, u"L'età non può avere due valori diversi"_s);
        QCOMPARE(w.field("txtTIMI")->text(), u"0"_s);
        QCOMPARE(w.field("txtNSTEMI")->text(), QString());

        // Choosing STEMI again clears the ages, and the NSTEMI score goes through.
        w.choose("optSTEMI");
        w.choose("optNSTEMI");
        w.tick({u"chkAspirina"_s, u"chkSTSotto"_s, u"chkAngina"_s});
        w.press("cmdCalcola");
        QCOMPARE(w.messages().size(), 2);
        QCOMPARE(w.field("txtTIMI")->text(), u"3"_s);
        QCOMPARE(w.field("txtNSTEMI")->text(), u"5"_s);
    }

    void note()
    {
        Timi w;
        w.press("cmdNote");
        QCOMPARE(w.messages().size(), 1);
        QCOMPARE(w.messages().front().text,
                 u"per ulteriori informazioni consultate il sito ufficiale: http://www.timi.org"_s);
    }

    void keyboardOrder()
    {
        Timi w;
        w.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.window));
        const auto round = [](int steps) {
            QStringList order;
            for (int i = 0; i < steps; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                order << QApplication::focusWidget()->objectName();
            }
            return order;
        };
        const QStringList buttons{u"cmdCalcola"_s, u"cmdStampa"_s, u"cmdNote"_s, u"cmdChiudi"_s};

        // Space on a focused box ticks it; Enter on Calcola computes. After the right arrow on
        // STEMI, Tab walks the NSTEMI variant's boxes.
        w.option("optSTEMI")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(w.ticked(stemiBoxes), QStringList{u"chkEtà1"_s});
        w.option("optSTEMI")->setFocus();
        QTest::keyClick(w.option("optSTEMI"), Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), w.option("optNSTEMI"));
        QCOMPARE(round(12), nstemiBoxes + buttons + QStringList{u"optNSTEMI"_s});
        w.box(u"chkEtà3"_s)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        w.control<QPushButton>("cmdCalcola")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(w.field("txtTIMI")->text(), u"1"_s);
        QCOMPARE(w.field("txtNSTEMI")->text(), u"3"_s);
    }

    // Shown again while open: unchanged. Closed and opened again: afresh.
    void reopening()
    {
        TestServices t;
        Shell shell(t.services, [] {});
        shell.open(Calculator::TIMI);
        auto *first = qobject_cast<FrmTIMI *>(shell.window(Calculator::TIMI));
        QVERIFY(first);
        const auto child = [](QWidget *w, const QString &name) {
            return w->findChild<QWidget *>(name);
        };
        QTest::mouseClick(child(first, u"optNSTEMI"_s), Qt::LeftButton, {}, QPoint(6, 10));
        QTest::mouseClick(child(first, u"chkRialzo"_s), Qt::LeftButton, {}, QPoint(6, 8));
        QTest::mouseClick(child(first, u"cmdCalcola"_s), Qt::LeftButton);
        shell.open(Calculator::TIMI);
        QCOMPARE(shell.window(Calculator::TIMI), first);
        QVERIFY(qobject_cast<QRadioButton *>(child(first, u"optNSTEMI"_s))->isChecked());
        QVERIFY(qobject_cast<QCheckBox *>(child(first, u"chkRialzo"_s))->isChecked());
        QCOMPARE(first->findChild<QLineEdit *>(u"txtTIMI"_s)->text(), u"1"_s);

        QPointer<CalculatorWindow> gone = first;
        QTest::mouseClick(child(first, u"cmdChiudi"_s), Qt::LeftButton);
        flushDeletes();
        QVERIFY(!gone);
        shell.open(Calculator::TIMI);
        CalculatorWindow *again = shell.window(Calculator::TIMI);
        QVERIFY(again);
        QVERIFY(qobject_cast<QRadioButton *>(child(again, u"optSTEMI"_s))->isChecked());
        QVERIFY(!child(again, u"fraNSTEMI"_s)->isVisible());
        QVERIFY(!qobject_cast<QCheckBox *>(child(again, u"chkRialzo"_s))->isChecked());
        QCOMPARE(again->findChild<QLineEdit *>(u"txtTIMI"_s)->text(), u"0"_s);
        QCOMPARE(again->findChild<QLineEdit *>(u"txtNSTEMI"_s)->text(), QString());
        QVERIFY(t.messages.messages.isEmpty());
    }
};

NORVIK_TEST_MAIN(new TestFrmTimi)

#include "tst_frmtimi.moc"
