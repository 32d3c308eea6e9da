#include "entries.h"
#include "testsupport.h"

#include "common/completingcombo.h"
#include "common/look.h"
#include "scores/frmgcs.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>

namespace {

QStringList entriesOf(const QComboBox *list)
{
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->itemText(i);
    return entries;
}

// The Glasgow window as it opens, active, with its lists at hand.
struct Gcs : Opened<FrmGCS>
{
    Gcs()
    {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }
    QComboBox *list(const char *name) const { return control<QComboBox>(name); }
    QString score() const { return field("txtPunti")->text(); }
    QString components() const { return control<QLabel>("lblComponenti")->text(); }
    // Picks `entry` in the list's drop-down, as a user does.
    void pick(const char *name, const QString &entry) const
    {
        QComboBox *combo = list(name);
        combo->showPopup();
        QAbstractItemView *view = combo->view();
        QTRY_VERIFY(view->isVisible());
        view->setCurrentIndex(combo->model()->index(combo->findText(entry), 0));
        QTest::keyClick(view, Qt::Key_Return);
        QTRY_VERIFY(!view->isVisible());
    }
    // Types over the whole text of the list.
    void typeInto(const char *name, const QString &typed) const
    {
        QComboBox *combo = list(name);
        combo->setFocus();
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo, typed);
    }
};

} // namespace

class TestFrmGcs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The presets go in one list after the other: only the third gives a total.
    void openingShowsFifteenAndItsComponents()
    {
        TestServices t;
        FrmGCS window(t.services);
        auto *txtPunti = window.findChild<QLineEdit *>(u"txtPunti"_s);
        QCOMPARE(txtPunti->text(), QString());
        QSignalSpy shown(txtPunti, &QLineEdit::textChanged);
        window.show();
        QStringList scores;
        for (const QList<QVariant> &change : shown)
            scores << change.front().toString();
        QCOMPARE(scores, (QStringList{u"15"_s}));
        QCOMPARE(window.findChild<QLabel *>(u"lblComponenti"_s)->text(), u"E4 V5 M6"_s);

        const struct
        {
            const char *name;
            const QStringList &entries;
        } lists[] = {
            {"cboOcchi", eyeEntries}, {"cboVoce", verbalEntries}, {"cboMovimento", motorEntries}};
        for (const auto &[name, entries] : lists) {
            auto *list = window.findChild<QComboBox *>(QString::fromLatin1(name));
            QCOMPARE(entriesOf(list), entries + QStringList{notTestable});
            QCOMPARE(list->currentText(), entries.front());
            QCOMPARE(list->currentIndex(), 0);
            QVERIFY(list->isEditable());
        }
        QVERIFY(t.messages.messages.isEmpty());
    }

    // Every entry of every list picked in its drop-down, the other lists as opened or picked.
    void picks_data()
    {
        QTest::addColumn<QString>("eye");
        QTest::addColumn<QString>("verbal");
        QTest::addColumn<QString>("motor");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Alla chiamata") << u"Alla chiamata"_s << QString() << QString() << u"14"_s;
        QTest::newRow("Al dolore") << u"Al dolore"_s << QString() << QString() << u"13"_s;
        QTest::newRow("eye Nessuna") << u"Nessuna"_s << QString() << QString() << u"12"_s;
        QTest::newRow("Confusa") << QString() << u"Confusa"_s << QString() << u"14"_s;
        QTest::newRow("Parole improprie")
            << QString() << u"Parole improprie"_s << QString() << u"13"_s;
        QTest::newRow("Suoni") << QString() << u"Suoni"_s << QString() << u"12"_s;
        QTest::newRow("verbal Nessuna") << QString() << u"Nessuna"_s << QString() << u"11"_s;
        QTest::newRow("Localizza") << QString() << QString() << u"Localizza il dolore"_s << u"14"_s;
        QTest::newRow("Flessione")
            << QString() << QString() << u"Flessione degli arti al dolore"_s << u"13"_s;
        QTest::newRow("Flessione anomala")
            << QString() << QString() << u"Flessione anomala degli arti al dolore"_s << u"12"_s;
        QTest::newRow("Estensione")
            << QString() << QString() << u"Estensione degli arti al dolore"_s << u"11"_s;
        QTest::newRow("motor Nessuna") << QString() << QString() << u"Nessuna"_s << u"10"_s;
        QTest::newRow("all Nessuna") << u"Nessuna"_s << u"Nessuna"_s << u"Nessuna"_s << u"3"_s;
        QTest::newRow("8") << u"Al dolore"_s << u"Parole improprie"_s
                           << u"Flessione anomala degli arti al dolore"_s << u"8"_s;
        QTest::newRow("back to the best")
            << u"Spontanea"_s << u"Orientata"_s << u"Esegue ordini semplici"_s << u"15"_s;
    }

    void picks()
    {
        QFETCH(QString, eye);
        QFETCH(QString, verbal);
        QFETCH(QString, motor);
        QFETCH(QString, shown);
        Gcs w;
        if (QTest::currentDataTag() == QByteArray("back to the best")) {
            w.pick("cboOcchi", u"Nessuna"_s);
            w.pick("cboVoce", u"Suoni"_s);
            w.pick("cboMovimento", u"Nessuna"_s);
            QCOMPARE(w.score(), u"4"_s);
        }
        if (!eye.isEmpty())
            w.pick("cboOcchi", eye);
        if (!verbal.isEmpty())
            w.pick("cboVoce", verbal);
        if (!motor.isEmpty())
            w.pick("cboMovimento", motor);
        QCOMPARE(w.score(), shown);
        QVERIFY(w.messages().isEmpty());
    }

    void arrowKeysStepThroughTheEntries()
    {
        Gcs w;
        QComboBox *motor = w.list("cboMovimento");
        motor->setFocus();
        QStringList scores;
        for (int i = 0; i < 7; ++i) {
            QTest::keyClick(motor, Qt::Key_Down);
            scores << w.score();
        }
        QCOMPARE(scores,
                 (QStringList{u"14"_s, u"13"_s, u"12"_s, u"11"_s, u"10"_s, QString(), QString()}));
        QCOMPARE(motor->currentText(), notTestable);
        QCOMPARE(w.components(), u"E4 V5 MNT"_s);
        QTest::keyClick(motor, Qt::Key_Up);
        QCOMPARE(motor->currentText(), u"Nessuna"_s);
        QCOMPARE(w.score(), u"10"_s);
        QCOMPARE(w.components(), u"E4 V5 M1"_s);
    }

    // Typing over a list's whole text, the other lists as opened.
    void typing_data()
    {
        QTest::addColumn<QByteArray>("list");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("text");     // what the list then reads
        QTest::addColumn<QString>("selected"); // its completed, selected part
        QTest::addColumn<QString>("shown");
        QTest::newRow("nes") << "cboVoce"_ba << u"nes"_s << u"Nessuna"_s << u"suna"_s << u"11"_s;
        QTest::newRow("NES") << "cboVoce"_ba << u"NES"_s << u"Nessuna"_s << u"suna"_s << u"11"_s;
        QTest::newRow("the whole entry in other capitals")
            << "cboVoce"_ba << u"nESSUNA"_s << u"Nessuna"_s << QString() << u"11"_s;
        QTest::newRow("the first entry that begins so")
            << "cboOcchi"_ba << u"al"_s << u"Alla chiamata"_s << u"la chiamata"_s << u"14"_s;
        QTest::newRow("a blank narrows it")
            << "cboOcchi"_ba << u"al "_s << u"Al dolore"_s << u"dolore"_s << u"13"_s;
        QTest::newRow("several words")
            << "cboMovimento"_ba << u"flessione a"_s << u"Flessione anomala degli arti al dolore"_s
            << u"nomala degli arti al dolore"_s << u"12"_s;
        QTest::newRow("a word no entry begins")
            << "cboVoce"_ba << u"Tosse"_s << u"Tosse"_s << QString() << QString();
        QTest::newRow("a lowercase word no entry begins")
            << "cboVoce"_ba << u"mario"_s << u"mario"_s << QString() << QString();
        QTest::newRow("a typing slip")
            << "cboVoce"_ba << u"Confusaa"_s << u"Confusaa"_s << QString() << QString();
        QTest::newRow("no completes to not testable")
            << "cboVoce"_ba << u"no"_s << notTestable << u"n valutabile (NT)"_s << QString();
        // The typed letters already read as the entry's own, so "o" stays "O".
        QTest::newRow("a letter after the completion replaces it")
            << "cboVoce"_ba << u"ox"_s << u"Ox"_s << QString() << QString();
        QTest::newRow("a trailing blank after an entry")
            << "cboVoce"_ba << u"Nessuna "_s << u"Nessuna "_s << QString() << QString();
        QTest::newRow("another list's entry")
            << "cboOcchi"_ba << u"Orientata"_s << u"Orientata"_s << QString() << QString();
    }

    void typing()
    {
        QFETCH(QByteArray, list);
        QFETCH(QString, typed);
        QFETCH(QString, text);
        QFETCH(QString, selected);
        QFETCH(QString, shown);
        Gcs w;
        w.typeInto(list.constData(), typed);
        QComboBox *combo = w.list(list.constData());
        QCOMPARE(combo->currentText(), text);
        QCOMPARE(combo->lineEdit()->selectedText(), selected);
        QCOMPARE(w.score(), shown);
        // The total stands only while the typed list holds a scored entry; its component says
        // what the list holds.
        const QString letter = list == "cboOcchi" ? u"E"_s : list == "cboVoce" ? u"V"_s : u"M"_s;
        const QString component = w.components().split(u' ').at(
            list == "cboOcchi" ? 0 : list == "cboVoce" ? 1 : 2);
        QCOMPARE(component, shown.isEmpty()
                                ? letter + (text == notTestable ? u"NT"_s : u"?"_s)
                                : component);
        QCOMPARE(combo->count(), entriesOf(combo).size());
        QVERIFY(w.messages().isEmpty());
    }

    void erasingNeverCompletes()
    {
        Gcs w;
        QComboBox *verbal = w.list("cboVoce");
        w.typeInto("cboVoce", u"nes"_s);
        QCOMPARE(verbal->currentText(), u"Nessuna"_s);
        QTest::keyClick(verbal, Qt::Key_Backspace); // the selected completion goes
        QCOMPARE(verbal->currentText(), u"Nes"_s);
        QCOMPARE(w.score(), QString());
        QTest::keyClick(verbal, Qt::Key_Backspace);
        QCOMPARE(verbal->currentText(), u"Ne"_s);
        QTest::keyClicks(verbal, u"s"_s);
        QCOMPARE(verbal->currentText(), u"Nessuna"_s);
        QCOMPARE(w.score(), u"11"_s);
        verbal->lineEdit()->end(false);
        QTest::keyClick(verbal, Qt::Key_Backspace);
        QCOMPARE(verbal->currentText(), u"Nessun"_s);
        QCOMPARE(w.score(), QString());
    }

    // The change of the typed text is scored, then that of the completed one: the last score
    // stands for what the list shows.
    void everyChangeIsScored()
    {
        Gcs w;
        QSignalSpy shown(w.field("txtPunti"), &QLineEdit::textChanged);
        w.typeInto("cboVoce", u"n"_s);
        QCOMPARE(w.list("cboVoce")->currentText(), u"Nessuna"_s);
        QStringList scores;
        for (const QList<QVariant> &change : shown)
            scores << change.front().toString();
        QCOMPARE(scores, (QStringList{QString(), u"11"_s}));

        // A text set by the program is a change too, compared exactly.
        w.list("cboVoce")->setEditText(u"nessuna"_s);
        QCOMPARE(w.score(), QString());
        QCOMPARE(w.components(), u"E4 V? M6"_s);
        w.list("cboVoce")->setEditText(u"Nessuna"_s);
        QCOMPARE(w.score(), u"11"_s);
    }

    // Empty lists give no total, where a sum would read 0, a value the scale does not have.
    void emptyListsGiveNoTotal()
    {
        Gcs w;
        for (const char *name : {"cboOcchi", "cboVoce", "cboMovimento"}) {
            w.list(name)->lineEdit()->selectAll();
            QTest::keyClick(w.list(name), Qt::Key_Delete);
            QCOMPARE(w.list(name)->currentText(), QString());
        }
        QCOMPARE(w.score(), QString());
        QCOMPARE(w.components(), u"E? V? M?"_s);
        QVERIFY(w.messages().isEmpty());
    }

    void textTypedInTheScoreStaysUntilAListChanges()
    {
        Gcs w;
        QLineEdit *txtPunti = w.field("txtPunti");
        txtPunti->selectAll();
        QTest::keyClicks(txtPunti, u"99"_s);
        QCOMPARE(w.score(), u"99"_s);
        w.pick("cboOcchi", u"Al dolore"_s);
        QCOMPARE(w.score(), u"13"_s);
    }

    // The score follows every text of the lists, entries or not: the record writes what the
    // window computed from them, never that they changed after the computation.
    void recordFollowsTheLiveScore()
    {
        Gcs w;
        w.typeInto("cboVoce", u"Tosse"_s);
        QCOMPARE(w.score(), QString());
        const QString record = w.window->recordText();
        QVERIFY2(!record.contains(u"cambiati dopo il calcolo"_s), qPrintable(record));
        QVERIFY2(record.contains(u"\nRisposta vocale: Tosse\n"_s), qPrintable(record));
        QVERIFY2(record.contains(u"\nPunteggio = non calcolato ("_s + w.components() + u")\n"_s),
                 qPrintable(record));
        w.typeInto("cboVoce", u"Tossisce"_s);
        QVERIFY2(!w.window->recordText().contains(u"cambiati dopo il calcolo"_s),
                 qPrintable(w.window->recordText()));
    }

    // Enter and leaving the field neither add typed text to a list nor change it.
    void typedTextIsNeverAnEntry()
    {
        Gcs w;
        QComboBox *verbal = w.list("cboVoce");
        for (const QString &typed : {u"Tosse"_s, u"Nessuna "_s}) {
            w.typeInto("cboVoce", typed);
            QTest::keyClick(verbal, Qt::Key_Return);
            w.list("cboMovimento")->setFocus();
            QCOMPARE(verbal->currentText(), typed);
            QCOMPARE(w.score(), QString());
        }
        QCOMPARE(entriesOf(verbal), verbalEntries + QStringList{notTestable});
    }

    // The opening steps run once per opening: coming back to the window keeps the user's
    // choices and adds no entry twice.
    void noEntryTwice()
    {
        Gcs w;
        w.pick("cboVoce", u"Suoni"_s);
        w.press("cmdNote");
        w.window->hide();
        w.window->show();
        w.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.window));
        QCOMPARE(entriesOf(w.list("cboOcchi")), eyeEntries + QStringList{notTestable});
        QCOMPARE(entriesOf(w.list("cboVoce")), verbalEntries + QStringList{notTestable});
        QCOMPARE(entriesOf(w.list("cboMovimento")), motorEntries + QStringList{notTestable});
        QCOMPARE(w.list("cboVoce")->currentText(), u"Suoni"_s);
        QCOMPARE(w.score(), u"12"_s);
    }

    // The list on its own: entries added after the program set a text leave that text and its
    // change alone, and none goes in twice.
    void addingEntriesKeepsTheText()
    {
        QWidget window;
        auto *list = new CompletingComboBox(&window);
        window.show();
        list->setEditText(u"Scegli"_s);
        QSignalSpy changed(list, &QComboBox::editTextChanged);
        list->addEntries({u"Alfa"_s, u"Beta"_s, u"Alfa"_s});
        list->addEntries({u"Beta"_s, u"beta"_s});
        QCOMPARE(entriesOf(list), (QStringList{u"Alfa"_s, u"Beta"_s, u"beta"_s}));
        QCOMPARE(list->currentText(), u"Scegli"_s);
        QCOMPARE(list->currentIndex(), -1);
        QCOMPARE(changed.count(), 0);

        list->lineEdit()->selectAll();
        QTest::keyClicks(list, u"B"_s);
        QCOMPARE(list->currentText(), u"Beta"_s);
        QCOMPARE(list->currentIndex(), 1);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentText(), u"beta"_s);
    }

    void note()
    {
        Gcs w;
        w.press("cmdNote");
        QCOMPARE(w.messages().size(), 1);
        QCOMPARE(w.messages().front().text,
                 u"Il punteggio va da 3 a 15.\r"
                 "3 è il peggiore punteggio, mentre 15 è il miglior punteggio.\r"
                 "\r"
                 "Da 9 a 12 = moderata lesione cerebrale,\r"
                 "Un punteggio di 8, o inferiore, indica\r"
                 "una severa lesione cerebrale - coma\r"
                 "\r"
                 "E' importante dare un punteggio completto\r"
                 "per esempio: Occhi3-Voce4-Movimenti2\r"
                 "piuttosto che dire GCS = 9, che ha\r"
                 "poco significato\r"
                 "\r"
                 "NT = non valutabile (es. paziente intubato): senza totale\r"_s);
        QCOMPARE(w.score(), u"15"_s);
    }

    void chiudiDiscardsAndTheNextOpeningStartsAfresh()
    {
        {
            Gcs w;
            w.pick("cboOcchi", u"Nessuna"_s);
            w.typeInto("cboVoce", u"Tosse"_s);
            w.press("cmdChiudi");
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!w.window);
        }
        Gcs again;
        QCOMPARE(again.list("cboOcchi")->currentText(), u"Spontanea"_s);
        QCOMPARE(again.list("cboVoce")->currentText(), u"Orientata"_s);
        QCOMPARE(again.list("cboMovimento")->currentText(), u"Esegue ordini semplici"_s);
        QCOMPARE(entriesOf(again.list("cboOcchi")), eyeEntries + QStringList{notTestable});
        QCOMPARE(again.score(), u"15"_s);
        QCOMPARE(again.components(), u"E4 V5 M6"_s);
    }

    void layoutAndNames()
    {
        Gcs w;
        QCOMPARE(w.window->objectName(), u"frmGCS"_s);
        QCOMPARE(w.window->windowTitle(), u"Calcolo Glasgow Coma Scale"_s);
        QCOMPARE(w.window->size(), QSize(272, 263));
        const struct
        {
            const char *name;
            QRect rect;
        } places[] = {
            {"lblOcchi", look::rectPt(11.99, 11.99, 78.01, 11.99)},
            {"cboOcchi", look::rectPt(11.99, 24.01, 174.02, 18.0)},
            {"lblVoce", look::rectPt(11.99, 54.0, 78.01, 11.96)},
            {"cboVoce", look::rectPt(11.99, 65.99, 174.02, 18.0)},
            {"lblMovimento", look::rectPt(11.99, 96.01, 78.01, 11.96)},
            {"cboMovimento", look::rectPt(11.99, 108.0, 174.02, 18.0)},
            {"lblPunteggio", look::rectPt(36.0, 144.0, 60.01, 11.99)},
            {"txtPunti", look::rectPt(101.99, 137.99, 36.0, 18.0)},
            {"lblComponenti", look::rectPt(141.99, 137.99, 56.01, 18.0)},
            {"cmdStampa", look::rectPt(11.99, 168.01, 47.99, 18.0)},
            {"cmdNote", look::rectPt(72.0, 168.01, 54.0, 18.0)},
            {"cmdChiudi", look::rectPt(137.99, 168.01, 48.02, 18.0)},
        };
        for (const auto &[name, rect] : places)
            QCOMPARE(w.control<QWidget>(name)->geometry(), rect);
        QVERIFY(!w.control<QWidget>("cmdCalcola"));

        QCOMPARE(w.list("cboOcchi")->accessibleName(), u"Apertura occhi"_s);
        QCOMPARE(w.list("cboVoce")->accessibleName(), u"Risposta vocale"_s);
        QCOMPARE(w.list("cboMovimento")->accessibleName(), u"Risposta motoria"_s);
        QCOMPARE(w.field("txtPunti")->accessibleName(), u"Punteggio ="_s);
        QCOMPARE(w.control<QLabel>("lblVoce")->buddy(), w.list("cboVoce"));
        // A screen reader reads each list by its label, its text as the value, and lands in
        // its field, which bears the label's name too.
        QAccessibleInterface *voce = QAccessible::queryAccessibleInterface(w.list("cboVoce"));
        QCOMPARE(voce->role(), QAccessible::ComboBox);
        QCOMPARE(voce->text(QAccessible::Name), u"Risposta vocale"_s);
        QCOMPARE(voce->text(QAccessible::Value), u"Orientata"_s);
        QCOMPARE(voce->focusChild()->object(), w.list("cboVoce")->lineEdit());
        QCOMPARE(voce->focusChild()->text(QAccessible::Name), u"Risposta vocale"_s);
        QCOMPARE(w.field("txtPunti")->palette().color(QPalette::Base), QColor(255, 224, 192));
        QVERIFY(w.field("txtPunti")->font().bold());
        QVERIFY(w.control<QLabel>("lblPunteggio")->font().bold());
        QVERIFY(!w.control<QLabel>("lblOcchi")->font().bold());
        QCOMPARE(w.field("txtPunti")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);

        // The components: read by their name, never a stop of the keyboard, and whole in their
        // room with the widest text they can show.
        auto *components = w.control<QLabel>("lblComponenti");
        QCOMPARE(components->accessibleName(), u"Componenti"_s);
        QCOMPARE(components->focusPolicy(), Qt::NoFocus);
        QCOMPARE(components->font(), w.list("cboOcchi")->font());
        QVERIFY2(look::textWidth(components->fontMetrics(), u"ENT VNT MNT"_s) <=
                     components->contentsRect().width(),
                 qPrintable(QString::number(look::textWidth(components->fontMetrics(),
                                                            u"ENT VNT MNT"_s))));
        QVERIFY(components->geometry().right() < w.window->width());
    }

    // A response not tested: no total, its component written NT; a scored entry again brings
    // the total back.
    void notTestableLeavesNoTotal()
    {
        Gcs w;
        w.pick("cboVoce", notTestable);
        QCOMPARE(w.score(), QString());
        QCOMPARE(w.components(), u"E4 VNT M6"_s);
        w.pick("cboOcchi", notTestable);
        QCOMPARE(w.components(), u"ENT VNT M6"_s);
        w.pick("cboOcchi", u"Al dolore"_s);
        w.pick("cboVoce", u"Confusa"_s);
        QCOMPARE(w.score(), u"12"_s);
        QCOMPARE(w.components(), u"E2 V4 M6"_s);
        QVERIFY(w.messages().isEmpty());
    }
};

NORVIK_TEST_MAIN(new TestFrmGcs)

#include "tst_frmgcs.moc"
