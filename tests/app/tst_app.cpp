#include "testsupport.h"

#include "app/areasetting.h"
#include "app/catalogue.h"
#include "app/frmgenerale.h"
#include "app/legal.h"
#include "app/shell.h"
#include "app/signalend.h"
#include "common/calculatorwindow.h"
#include "common/choicecombo.h"
#include "common/contact.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <csignal>

#include <memory>

namespace {

const QStringList sortedEntries = {
    u"Calcolo Età"_s,
    u"Calcolo Gamma"_s,
    u"Calcolo Unità Internazionali (U.I.)"_s,
    u"Conversione gocce in millilitri (gtt-ml)"_s,
    u"Frequenza Cardiaca"_s,
    u"GCS - Glasgow Coma Scale"_s,
    u"Peso ideale - BMI"_s,
    u"Pressione Media Arteriosa"_s,
    u"QTc - QT corretto"_s,
    u"Revised Trauma Score di Champion"_s,
    u"TIMI Risk Score"_s,
};

// The launcher in a shell with recording services, as the program starts it.
struct Started
{
    TestServices t;
    int endings = 0;
    std::unique_ptr<Shell> shell = std::make_unique<Shell>(t.services, [this] { ++endings; });

    Started() { shell->showLauncher(); }
    FrmGenerale *launcher() const { return shell->launcher(); }
    QComboBox *list() const { return launcher()->findChild<QComboBox *>(u"cboGenerale"_s); }
    QComboBox *areas() const { return launcher()->findChild<QComboBox *>(u"cboArea"_s); }
    CalculatorWindow *pma() const { return shell->window(Calculator::PMA); }

    // Picks an entry in the open drop-down, as a user does with the keyboard.
    void choose(const QString &entry) const
    {
        QComboBox *cbo = list();
        cbo->showPopup();
        QAbstractItemView *view = cbo->view();
        view->setCurrentIndex(cbo->model()->index(cbo->findText(entry, Qt::MatchExactly), 0));
        QTest::keyClick(view, Qt::Key_Return);
    }
};

// The user's choice of care area, in the test's own configuration folder, forgotten: a choice
// made by one test does not reach the next.
void forgetUserArea()
{
    QFile::remove(QDir(qEnvironmentVariable("XDG_CONFIG_HOME")).filePath(u"norvik/norvik.conf"_s));
}

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestLauncher : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup() { flushDeletes(); }

    // The application icon is decoded once the first window is on the screen, not before its
    // first paint; then every window has it. First here: no other window has been painted yet.
    void theIconComesAfterTheFirstPaint()
    {
        Started s;
        QVERIFY(QApplication::windowIcon().isNull());
        QVERIFY(QTest::qWaitForWindowExposed(s.launcher()));
        QTRY_VERIFY(!QApplication::windowIcon().isNull());
        QCOMPARE(QApplication::windowIcon().availableSizes(),
                 QList<QSize>({{16, 16}, {32, 32}, {48, 48}, {64, 64}}));
        QCOMPARE(s.launcher()->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    }

    void startsWithTheSortedListAndNoChoice()
    {
        Started s;
        QComboBox *cbo = s.list();
        QStringList entries;
        for (int i = 0; i < cbo->count(); ++i)
            entries << cbo->itemText(i);
        QCOMPARE(entries, sortedEntries);
        QCOMPARE(cbo->currentText(), u"Seleziona una voce"_s);
        QCOMPARE(cbo->currentIndex(), -1);
        // A screen reader hears what the list and its field are, not the text they show.
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(cbo);
        QCOMPARE(list->text(QAccessible::Name), u"Elenco dei calcolatori"_s);
        QCOMPARE(list->focusChild()->text(QAccessible::Name), u"Calcolatore da aprire"_s);
        QCOMPARE(s.launcher()->windowTitle(), u"Norvik 1.5 beta"_s);
        for (Calculator c : {Calculator::PMA, Calculator::FC, Calculator::BMI})
            QVERIFY(!s.shell->window(c));
    }

    void choosingAnEntryOpensItsWindow()
    {
        Started s;
        s.choose(u"Pressione Media Arteriosa"_s);
        QVERIFY(s.pma());
        QCOMPARE(s.pma()->objectName(), u"frmPMA"_s);
        QCOMPARE(s.pma()->windowTitle(), u"Calcolo Pressione Media Arteriosa"_s);
        QVERIFY(s.pma()->isVisible());
        QVERIFY(s.launcher()->isVisible());
        QCOMPARE(s.list()->currentText(), u"Pressione Media Arteriosa"_s);
    }

    // Back in the launcher after a choice, a screen reader finds the list alone focused, and the
    // drop-down opens on the entry chosen, so that the arrow keys go on from there.
    void dropDownOpensOnTheChosenEntry()
    {
        Started s;
        const QString entry = u"Pressione Media Arteriosa"_s;
        s.choose(entry);
        QVERIFY(s.pma());
        QComboBox *cbo = s.list();
        s.launcher()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.launcher()));
        cbo->setFocus();
        const auto focused = [&s] { return focusedObjects(s.launcher()); };
        QTRY_COMPARE(focused().size(), 1);
        QTest::keyClick(cbo, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(cbo->view()->isVisible());
        QCOMPARE(dropDownRow(cbo), sortedEntries.indexOf(entry));
        QTest::keyClick(cbo->view(), Qt::Key_Escape);
        QVERIFY(droppedDownClosed(cbo));
        QCOMPARE(cbo->currentText(), entry);
        QTRY_COMPARE(focused().size(), 1);
        QCOMPARE(QApplication::focusWidget(), cbo);
    }

    void arrowKeysChooseToo()
    {
        Started s;
        QComboBox *cbo = s.list();
        cbo->setCurrentIndex(sortedEntries.indexOf(u"GCS - Glasgow Coma Scale"_s));
        QVERIFY(!s.pma()); // the program's own setting is no choice
        QTest::keyClick(cbo, Qt::Key_Down);
        QCOMPARE(cbo->currentText(), u"Peso ideale - BMI"_s);
        QTest::keyClick(cbo, Qt::Key_Down);
        QVERIFY(s.pma());
    }

    void typedTextOpensNothing_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enter");
        QTest::newRow("exact text, Enter") << u"Pressione Media Arteriosa"_s << true;
        QTest::newRow("exact text, leaving the field") << u"Pressione Media Arteriosa"_s << false;
        QTest::newRow("other capitals, Enter") << u"pressione media arteriosa"_s << true;
        QTest::newRow("other capitals, leaving") << u"PRESSIONE MEDIA ARTERIOSA"_s << false;
        QTest::newRow("no entry, Enter") << u"Pressione"_s << true;
    }

    void typedTextOpensNothing()
    {
        QFETCH(QString, typed);
        QFETCH(bool, enter);
        Started s;
        QComboBox *cbo = s.list();
        s.launcher()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(s.launcher()));
        cbo->setFocus();
        cbo->lineEdit()->selectAll();
        QTest::keyClicks(cbo, typed);
        QTest::keyClick(cbo, enter ? Qt::Key_Return : Qt::Key_Tab);
        if (enter)
            QTest::keyClick(cbo, Qt::Key_Tab);
        QVERIFY(!s.pma());
        QCOMPARE(cbo->currentText(), typed);
        QCOMPARE(cbo->count(), int(sortedEntries.size()));
        QVERIFY(s.t.messages.messages.isEmpty());
    }

    void anOpenWindowIsBroughtForwardUnchanged()
    {
        Started s;
        s.choose(u"Pressione Media Arteriosa"_s);
        CalculatorWindow *first = s.pma();
        auto *txtSistolica = first->findChild<QLineEdit *>(u"txtSistolica"_s);
        txtSistolica->setText(u"120"_s);
        first->showMinimized();
        s.choose(u"Pressione Media Arteriosa"_s);
        QCOMPARE(s.pma(), first);
        QCOMPARE(txtSistolica->text(), u"120"_s);
        QVERIFY(first->isVisible());
        QVERIFY(!first->isMinimized());
        int windows = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            windows += w->objectName() == u"frmPMA"_s;
        QCOMPARE(windows, 1);
    }

    void everyEntryOpensItsWindow_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("panel");
        const struct
        {
            const char16_t *entry, *name, *title;
            bool panel;
        } rows[] = {
            {u"Calcolo Età", u"frmEtà", u"Calcolo Età", true},
            {u"Calcolo Gamma", u"frmGamma", u"Calcolo gamma (microgr./Kg/min)", true},
            {u"Calcolo Unità Internazionali (U.I.)", u"frmUI", u"Calcolo Unità Internazionali - UI",
             true},
            {u"Conversione gocce in millilitri (gtt-ml)", u"frmGG",
             u"Conversione gocce e millilitri", true},
            {u"Frequenza Cardiaca", u"frmFC", u"Frequenza Cardiaca", false},
            {u"GCS - Glasgow Coma Scale", u"frmGCS", u"Calcolo Glasgow Coma Scale", true},
            {u"Peso ideale - BMI", u"frmBMI", u"Peso ideale - BMI", true},
            {u"Pressione Media Arteriosa", u"frmPMA", u"Calcolo Pressione Media Arteriosa", true},
            {u"QTc - QT corretto", u"frmQTc", u"Calcolo QT corretto", true},
            {u"Revised Trauma Score di Champion", u"frmRTSC", u"Revised Trauma Score di Champion",
             false},
            {u"TIMI Risk Score", u"frmTIMI", u"TIMI Risk Score per N/STEMI", false},
        };
        for (const auto &row : rows)
            QTest::newRow(QStringView(row.entry).toString().toUtf8().constData())
                << QStringView(row.entry).toString() << QStringView(row.name).toString()
                << QStringView(row.title).toString() << row.panel;
    }

    void everyEntryOpensItsWindow()
    {
        QFETCH(QString, entry);
        QFETCH(QString, name);
        QFETCH(QString, title);
        QFETCH(bool, panel);
        Started s;
        s.choose(entry);
        const std::optional<Calculator> which = calculatorForEntry(entry);
        QVERIFY(which);
        CalculatorWindow *window = s.shell->window(*which);
        QVERIFY(window);
        QCOMPARE(window->objectName(), name);
        QCOMPARE(window->windowTitle(), title);
        QCOMPARE(window->family() == Family::Panel, panel);
        QVERIFY(window->isVisible());
        QVERIFY(s.launcher()->isVisible());
        const QWidgetList all = QApplication::topLevelWidgets();
        QCOMPARE(std::count_if(all.begin(), all.end(), [](QWidget *w) { return w->isVisible(); }),
                 2); // the launcher and the calculator
    }

    void legalNotice()
    {
        Started s;
        auto *note = s.launcher()->findChild<QLabel *>(u"lblNote"_s);
        QCOMPARE(note->text(), u"Note Legali"_s);
        QCOMPARE(note->toolTip(), u"Clicca qui per informazioni."_s);
        QTest::mouseClick(note, Qt::LeftButton);
        QCOMPARE(s.t.messages.messages.size(), 1);
        const RecordedMessage m = s.t.messages.messages.front();
        QCOMPARE(m.icon, MessageIcon::None);
        QCOMPARE(m.parent, s.launcher());
        const QStringList lines = m.text.split(u'\r');
        QCOMPARE(lines.size(), 19); // eighteen lines, each ended by a carriage return
        QCOMPARE(lines.last(), QString());
        QCOMPARE(lines[0], u"Norvik 1.5 beta"_s);
        QCOMPARE(lines[1], u"Copyright © 2026 "_s + makerName());
        QCOMPARE(lines[2], contactAddress());
        QCOMPARE(lines[3], QString(28, u'-'));
        const QStringList rest = lines.mid(4, 14);
        QCOMPARE(rest,
                 (QStringList{
                     QString(),
                     u"Questo software viene fornito dall'autore \"cosi com'è\","_s,
                     u"senza nessuna garanzia esplicita od implicita."_s,
                     u"E' destinato ad un uso assolutamente didattico/educativo,"_s,
                     u"e non per fare diagnosi medica e/o infermieristica."_s,
                     u"Pertanto si rifiuta qualsiasi responsabilità per eventuali danni a "
                     "cose"_s,
                     u"e/o persone, o perdite di dati, causati dall'uso di questo software."_s,
                     u"Il singolo utente usa il prodotto sotto la sua diretta "
                     "responsabilità."_s,
                     QString(),
                     QString(),
                     u"nonchè segnalazioni di eventuali errori a questa email."_s,
                     QString(),
                     u"il vostro nome, cognome e città di provenienza."_s,
                     QString(),
                 }));
        QCOMPARE(s.list()->currentText(), u"Seleziona una voce"_s);
    }

    void exitClosesEveryWindowAndEndsTheProgram()
    {
        Started s;
        s.choose(u"Pressione Media Arteriosa"_s);
        QPointer<CalculatorWindow> pma = s.pma();
        QPointer<FrmGenerale> launcher = s.launcher();
        QTest::mouseClick(launcher->findChild<QPushButton *>(u"cmdEsci"_s), Qt::LeftButton);
        QCOMPARE(s.endings, 1);
        flushDeletes();
        QVERIFY(!pma);
        QVERIFY(!launcher);
    }

    // Esci while a page has not finished printing asks first: «No» keeps every window as it
    // was, «Sì» ends as without a print.
    void exitAsksWhileAPrintRuns()
    {
        Started s;
        s.choose(u"Pressione Media Arteriosa"_s);
        QPointer<CalculatorWindow> pma = s.pma();
        s.t.printer.holding = true;
        QTest::mouseClick(pma->findChild<QPushButton *>(u"cmdStampa"_s), Qt::LeftButton);
        auto *esci = s.launcher()->findChild<QPushButton *>(u"cmdEsci"_s);

        s.t.messages.answers = {false};
        QTest::mouseClick(esci, Qt::LeftButton);
        QCOMPARE(s.t.messages.messages.size(), 1);
        const RecordedMessage asked = s.t.messages.messages.front();
        QVERIFY(asked.question);
        QCOMPARE(asked.text, u"Una stampa non è ancora terminata: uscire comunque?"_s);
        QCOMPARE(asked.icon, MessageIcon::Exclamation);
        QCOMPARE(asked.parent, s.launcher());
        flushDeletes();
        QCOMPARE(s.endings, 0);
        QVERIFY(pma && pma->isVisible() && s.launcher()->isVisible());

        s.t.messages.answers = {true};
        QTest::mouseClick(esci, Qt::LeftButton);
        QCOMPARE(s.endings, 1);
        flushDeletes();
        QVERIFY(!pma);
        QVERIFY(!s.launcher());

        // Once the print has ended, Esci asks nothing.
        s.t.printer.finish(PrintOutcome::printed());
        Started again;
        QTest::mouseClick(again.launcher()->findChild<QPushButton *>(u"cmdEsci"_s), Qt::LeftButton);
        QCOMPARE(again.endings, 1);
        QVERIFY(again.t.messages.messages.isEmpty());
    }

    // SIGTERM and SIGHUP end the program as Esci does, without its question and with a box
    // open: every window closes, the box first.
    void signalsEndLikeEsci_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
    }

    void signalsEndLikeEsci()
    {
        QFETCH(int, signal);
        BoxMessageService boxes;
        TestServices t;
        const Services services{boxes, t.printer, t.clock, numbers::italian()};
        int endings = 0;
        Shell shell(services, [&endings] { ++endings; });
        const SignalEnd ending([&shell] { shell.end(); });
        shell.showLauncher();
        shell.open(Calculator::PMA);
        const QPointer<CalculatorWindow> pma = shell.window(Calculator::PMA);
        const QPointer<FrmGenerale> launcher = shell.launcher();
        t.printer.holding = true; // a print still running asks nothing here
        QTest::mouseClick(pma->findChild<QPushButton *>(u"cmdStampa"_s), Qt::LeftButton);
        ExpectedDialogs expected([&](QDialog *box) {
            QTimer::singleShot(0, box, [&] {
                std::raise(signal);
                QTRY_COMPARE(endings, 1);
                QVERIFY(pma && !pma->isVisible());
            });
        });
        QTest::mouseClick(pma->findChild<QPushButton *>(u"cmdNote"_s), Qt::LeftButton);
        QCOMPARE(expected.seen().size(), 1);
        QCOMPARE(endings, 1);
        QTRY_VERIFY(!pma && !launcher);
        t.printer.finish(PrintOutcome::printed());
    }

    // The list of care areas: outside the keyboard order of the list and the door, reached by
    // its label's Alt+A, named for a screen reader, its three entries and no text to type; a
    // choice with the keyboard holds at once and is kept in the user's own settings.
    void careAreaList()
    {
        forgetUserArea();
        Started s;
        QComboBox *areas = s.areas();
        QVERIFY(areas);
        QVERIFY(!areas->isEditable());
        QStringList entries;
        for (int i = 0; i < areas->count(); ++i)
            entries << areas->itemText(i);
        QCOMPARE(entries, (QStringList{u"Adulti"_s, u"Pediatria"_s, u"Neonatologia"_s}));
        QCOMPARE(areas->currentText(), u"Adulti"_s);
        QCOMPARE(QAccessible::queryAccessibleInterface(areas)->text(QAccessible::Name),
                 u"Area di cura"_s);
        auto *label = s.launcher()->findChild<QLabel *>(u"lblArea"_s);
        QCOMPARE(label->text(), u"&Area:"_s);
        QCOMPARE(label->buddy(), areas);

        QVERIFY(QTest::qWaitForWindowActive(s.launcher()));
        QCOMPARE(QApplication::focusWidget(), s.list());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), u"cmdEsci"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), s.list());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), areas);
        QTest::keyClick(areas, Qt::Key_Down);
        QCOMPARE(areas->currentText(), u"Pediatria"_s);
        QCOMPARE(s.t.careArea.area(), careareas::Area::Paediatrics);
        QCOMPARE(areasetting::remembered(), careareas::Area::Paediatrics);

        // A launcher made afresh shows the area in force.
        s.launcher()->close();
        flushDeletes();
        s.shell->showLauncher();
        QCOMPARE(s.areas()->currentText(), u"Pediatria"_s);
        forgetUserArea();
    }

    // Another area chosen while a window is open holds there at once: its label says so, and a
    // value confirmed under the old area is asked about again, naming the new one.
    void careAreaAppliesToOpenWindows()
    {
        Started s;
        s.choose(u"Pressione Media Arteriosa"_s);
        CalculatorWindow *pma = s.pma();
        auto *label = pma->findChild<QLabel *>(u"lblArea"_s);
        QCOMPARE(label->text(), u"Area: Adulti"_s);
        pma->findChild<QLineEdit *>(u"txtSistolica"_s)->setText(u"300"_s);
        pma->findChild<QLineEdit *>(u"txtDiastolica"_s)->setText(u"100"_s);
        s.t.messages.answers << true;
        QTest::mouseClick(pma->findChild<QPushButton *>(u"cmdCalcola"_s), Qt::LeftButton);
        QCOMPARE(s.t.messages.messages.size(), 1);
        QCOMPARE(pma->findChild<QLineEdit *>(u"txtPMA"_s)->text(), u"167"_s);
        QTest::mouseClick(pma->findChild<QPushButton *>(u"cmdCalcola"_s), Qt::LeftButton);
        QCOMPARE(s.t.messages.messages.size(), 1); // confirmed: not asked again

        QTest::keyClick(s.areas(), Qt::Key_End);
        QCOMPARE(label->text(), u"Area: Neonatologia"_s);
        // The result shown was judged by the adults' ranges: the record no longer writes it.
        QVERIFY(pma->recordText().contains(u"\nArea: Neonatologia\n"_s));
        QVERIFY(!pma->recordText().contains(u"PMA = 167"_s));
        QTest::mouseClick(pma->findChild<QPushButton *>(u"cmdCalcola"_s), Qt::LeftButton);
        QCOMPARE(s.t.messages.messages.size(), 2);
        QCOMPARE(s.t.messages.messages.back().text,
                 u"\"Press. Sistolica (mmHg)\" vale 300: di solito, in Neonatologia, è tra 30 e "
                 "120 mmHg.\n\"Press. Diastolica (mmHg)\" vale 100: di solito, in Neonatologia, "
                 "è tra 15 e 80 mmHg.\nI valori sono giusti?"_s);
        QCOMPARE(pma->findChild<QLineEdit *>(u"txtPMA"_s)->text(), QString());
        forgetUserArea();
    }

    void closedLauncherComesBackFreshFromChiudi()
    {
        Started s;
        s.choose(u"Pressione Media Arteriosa"_s);
        QPointer<FrmGenerale> old = s.launcher();
        old->close();
        flushDeletes();
        QVERIFY(!old);
        QVERIFY(s.pma()->isVisible());
        QCOMPARE(s.endings, 0);

        QTest::mouseClick(s.pma()->findChild<QPushButton *>(u"cmdChiudi"_s), Qt::LeftButton);
        flushDeletes();
        QVERIFY(!s.pma());
        QVERIFY(s.launcher());
        QVERIFY(s.launcher()->isVisible());
        QCOMPARE(s.list()->currentText(), u"Seleziona una voce"_s);
        QCOMPARE(s.list()->count(), int(sortedEntries.size()));
    }

    void chiudiDiscardsWhatWasTyped()
    {
        Started s;
        s.choose(u"Pressione Media Arteriosa"_s);
        s.pma()->findChild<QLineEdit *>(u"txtSistolica"_s)->setText(u"120"_s);
        QTest::mouseClick(s.pma()->findChild<QPushButton *>(u"cmdChiudi"_s), Qt::LeftButton);
        flushDeletes();
        QVERIFY(!s.pma());
        QVERIFY(s.launcher()->isVisible());
        s.choose(u"Pressione Media Arteriosa"_s);
        QCOMPARE(s.pma()->findChild<QLineEdit *>(u"txtSistolica"_s)->text(), QString());
    }

    // No maximise box: none asked of the window manager, and a maximise it does anyway is undone,
    // the launcher keeping its size; it stays resizable and minimisable.
    void launcherRefusesToBeMaximised()
    {
        Started s;
        FrmGenerale *w = s.launcher();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const Qt::WindowFlags flags = w->windowFlags();
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(w->minimumSize() != w->maximumSize());
        const QSize size = w->size();
        w->setWindowState(w->windowState() | Qt::WindowMaximized);
        QCoreApplication::processEvents();
        QVERIFY(!w->isMaximized());
        QCOMPARE(w->size(), size);
        w->showMaximized();
        QCoreApplication::processEvents();
        QVERIFY(!w->isMaximized());
        QCOMPARE(w->size(), size);
    }

    void panelWindowsOpenOverTheLauncher()
    {
        Started s;
        s.choose(u"Pressione Media Arteriosa"_s);
        const QPoint offset = s.pma()->geometry().center() - s.launcher()->geometry().center();
        QVERIFY(offset.manhattanLength() <= 2);
    }

    // With the launcher moved aside, where the two rules part: a panel window opens over the
    // launcher, a standard window in the middle of the screen.
    void bothFamiliesPlacedWithTheLauncherAside()
    {
        Started s;
        const QRect area = s.launcher()->screen()->availableGeometry();
        QRect aside = s.launcher()->geometry();
        aside.moveTopLeft(area.topLeft() + QPoint(area.width() / 10, area.height() / 10));
        s.launcher()->setGeometry(aside);
        const QPoint launcherCentre = s.launcher()->geometry().center();
        QVERIFY2((launcherCentre - area.center()).manhattanLength() > 100,
                 "the launcher is still near the middle of the screen");
        for (const QString &entry : sortedEntries) {
            s.choose(entry);
            const CalculatorWindow *window = s.shell->window(*calculatorForEntry(entry));
            QVERIFY2(window, qPrintable(entry));
            const QPoint expected =
                window->family() == Family::Panel ? launcherCentre : area.center();
            QVERIFY2((window->geometry().center() - expected).manhattanLength() <= 2,
                     qPrintable(u"%1 at %2,%3, expected centred on %4,%5"_s.arg(entry)
                                    .arg(window->geometry().center().x())
                                    .arg(window->geometry().center().y())
                                    .arg(expected.x())
                                    .arg(expected.y())));
        }
    }
};

NORVIK_TEST_MAIN(new TestLauncher)
#include "tst_app.moc"
