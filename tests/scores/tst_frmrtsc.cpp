#include "entries.h"
#include "testsupport.h"

#include "common/look.h"
#include "scores/frmrtsc.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QWindow>

namespace {

// The trauma window, shown and active, with the focus on its first list.
struct Trauma : Opened<FrmRTSC>
{
    Trauma()
    {
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window))
            qWarning("the trauma window did not become active");
        list("cboGCS")->setFocus();
    }
    QComboBox *list(const char *name) const { return control<QComboBox>(name); }
    QString score() const { return field("txtPunti")->text(); }

    // Opens the drop-down with a click on the list's arrow, then clicks `entry` in it.
    void pick(const char *name, const QString &entry) const
    {
        QComboBox *combo = list(name);
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = true;
        option.subControls = QStyle::SC_All;
        const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxArrow, combo);
        QTest::mouseClick(combo, Qt::LeftButton, {}, arrow.center());
        QAbstractItemView *view = combo->view();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        const int row = combo->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
        QVERIFY2(row >= 0, qPrintable(entry));
        // As a hand does: move onto the entry, then click it. The move matters: the list
        // ignores a release just after the press that opened it unless the pointer has moved.
        QWidget *popup = view->window();
        const QRect entryRect = view->visualRect(combo->model()->index(row, 0));
        const QPoint item = view->viewport()->mapTo(popup, entryRect.center());
        // Through the near corner first: a move to where the pointer already is goes unseen.
        QTest::mouseMove(popup->windowHandle(),
                         view->viewport()->mapTo(popup, entryRect.topLeft() + QPoint(2, 2)));
        QTest::mouseMove(popup->windowHandle(), item);
        QTest::mouseClick(popup->windowHandle(), Qt::LeftButton, {}, item);
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(combo->currentText(), entry);
    }

    // Gives the list the focus and types `text` over whatever it shows.
    void type(const char *name, const QString &text) const
    {
        QComboBox *combo = list(name);
        combo->setFocus();
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo, text);
    }
};

} // namespace

class TestFrmRtsc : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void openingState()
    {
        Trauma w;
        const struct
        {
            const char *name;
            QStringList entries;
        } lists[] = {
            {"cboGCS", {u"13-15"_s, u"9-12"_s, u"6-8"_s, u"4-5"_s, u"3"_s}},
            {"cboSistolica", {u">89"_s, u"76-89"_s, u"50-75"_s, u"1-49"_s, u"0"_s}},
            {"cboFR", {u"10-29"_s, u">29"_s, u"6-9"_s, u"1-5"_s, u"0"_s}},
        };
        for (const auto &l : lists) {
            QComboBox *combo = w.list(l.name);
            QCOMPARE(combo->currentText(), noChoice);
            QCOMPARE(combo->currentIndex(), -1);
            QStringList entries;
            for (int i = 0; i < combo->count(); ++i)
                entries << combo->itemText(i);
            QCOMPARE(entries, l.entries);
            QVERIFY(combo->isEditable());
        }
        QCOMPARE(w.score(), QString());
        QCOMPARE(QApplication::focusWidget(), w.list("cboGCS"));
        QVERIFY(w.messages().isEmpty());
    }

    void everyEntryPickedWithTheMouse_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("score"); // once the other two hold their first bands
        const struct
        {
            const char16_t *list, *entry, *score;
        } rows[] = {
            {u"cboGCS", u"13-15", u"12"},
            {u"cboGCS", u"9-12", u"11"},
            {u"cboGCS", u"6-8", u"10"},
            {u"cboGCS", u"4-5", u"9"},
            {u"cboGCS", u"3", u"8"},
            {u"cboSistolica", u">89", u"12"},
            {u"cboSistolica", u"76-89", u"11"},
            {u"cboSistolica", u"50-75", u"10"},
            {u"cboSistolica", u"1-49", u"9"},
            {u"cboSistolica", u"0", u"8"},
            {u"cboFR", u"10-29", u"12"},
            {u"cboFR", u">29", u"11"},
            {u"cboFR", u"6-9", u"10"},
            {u"cboFR", u"1-5", u"9"},
            {u"cboFR", u"0", u"8"},
        };
        for (const auto &row : rows) {
            const QString list = QStringView(row.list).toString();
            const QString entry = QStringView(row.entry).toString();
            QTest::addRow("%s %s", qPrintable(list), qPrintable(entry))
                << list << entry << QStringView(row.score).toString();
        }
    }

    void everyEntryPickedWithTheMouse()
    {
        QFETCH(QString, list);
        QFETCH(QString, entry);
        QFETCH(QString, score);
        Trauma w;
        // One band alone is no score: the field stays empty while the other lists are unchosen.
        w.pick(qPrintable(list), entry);
        QCOMPARE(w.score(), QString());
        for (const char *other : {"cboGCS", "cboSistolica", "cboFR"}) {
            if (list != QLatin1StringView(other)) {
                QCOMPARE(w.list(other)->currentText(), noChoice);
                w.pick(other, w.list(other)->itemText(0));
            }
        }
        QCOMPARE(w.score(), score);
        QVERIFY(w.messages().isEmpty());
    }

    // Down steps from "Scegli un valore" to each entry in turn, and every step is a choice.
    void everyEntryReachedWithTheArrowKeys_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QStringList>("scores");
        // The other two lists hold their first bands.
        const QStringList scores{u"12"_s, u"11"_s, u"10"_s, u"9"_s, u"8"_s};
        QTest::newRow("GCS") << u"cboGCS"_s
                             << QStringList{u"13-15"_s, u"9-12"_s, u"6-8"_s, u"4-5"_s, u"3"_s}
                             << scores;
        QTest::newRow("systolic") << u"cboSistolica"_s
                                  << QStringList{u">89"_s, u"76-89"_s, u"50-75"_s, u"1-49"_s,
                                                 u"0"_s}
                                  << scores;
        QTest::newRow("respiratory")
            << u"cboFR"_s << QStringList{u"10-29"_s, u">29"_s, u"6-9"_s, u"1-5"_s, u"0"_s}
            << scores;
    }

    void everyEntryReachedWithTheArrowKeys()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, scores);
        Trauma w;
        for (const char *other : {"cboGCS", "cboSistolica", "cboFR"})
            if (list != QLatin1StringView(other))
                w.pick(other, w.list(other)->itemText(0));
        QComboBox *combo = w.list(qPrintable(list));
        combo->setFocus();
        // Up from "Scegli un valore" has nowhere to go.
        QTest::keyClick(combo, Qt::Key_Up);
        QCOMPARE(combo->currentText(), noChoice);
        QCOMPARE(w.score(), QString());
        for (int i = 0; i < entries.size(); ++i) {
            QTest::keyClick(combo, Qt::Key_Down);
            QCOMPARE(combo->currentText(), entries[i]);
            QCOMPARE(w.score(), scores[i]);
        }
        for (int i = entries.size() - 2; i >= 0; --i) {
            QTest::keyClick(combo, Qt::Key_Up);
            QCOMPARE(combo->currentText(), entries[i]);
            QCOMPARE(w.score(), scores[i]);
        }
    }

    // Each choice reads all three lists, whichever was chosen in; no score until all three
    // hold a band.
    void sums_data()
    {
        QTest::addColumn<QStringList>("picks");  // list=entry, in order
        QTest::addColumn<QStringList>("scores"); // after each pick
        QTest::newRow("the best bands")
            << QStringList{u"cboGCS=13-15"_s, u"cboSistolica=>89"_s, u"cboFR=10-29"_s}
            << QStringList{QString(), QString(), u"12"_s};
        QTest::newRow("the worst bands: 0 is shown")
            << QStringList{u"cboGCS=3"_s, u"cboSistolica=0"_s, u"cboFR=0"_s}
            << QStringList{QString(), QString(), u"0"_s};
        QTest::newRow("mixed, last list first")
            << QStringList{u"cboFR=>29"_s, u"cboGCS=6-8"_s, u"cboSistolica=1-49"_s}
            << QStringList{QString(), QString(), u"6"_s};
        QTest::newRow("a list chosen again")
            << QStringList{u"cboSistolica=76-89"_s, u"cboGCS=9-12"_s, u"cboSistolica=50-75"_s,
                           u"cboFR=6-9"_s, u"cboGCS=4-5"_s}
            << QStringList{QString(), QString(), QString(), u"7"_s, u"5"_s};
    }

    void sums()
    {
        QFETCH(QStringList, picks);
        QFETCH(QStringList, scores);
        Trauma w;
        for (int i = 0; i < picks.size(); ++i) {
            const QStringList pick = picks[i].split(u'=');
            w.pick(qPrintable(pick[0]), pick[1]);
            QCOMPARE(w.score(), scores[i]);
        }
    }

    // Typed text is never a choice: not at once, not on Enter, not on leaving the list; it is
    // not completed, and it counts as it stands at the next choice in another list.
    void typedTextIsNeverAChoice_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QString>("score"); // after ">89" and "10-29" in the other lists
        QTest::newRow("an entry") << u"9-12"_s << u"nothing"_s << u"11"_s;
        QTest::newRow("an entry, Enter") << u"9-12"_s << u"Enter"_s << u"11"_s;
        QTest::newRow("an entry, Tab") << u"9-12"_s << u"Tab"_s << u"11"_s;
        QTest::newRow("an entry, a click on another list") << u"9-12"_s << u"click"_s << u"11"_s;
        QTest::newRow("a prefix, Enter: not completed") << u"9"_s << u"Enter"_s << QString();
        QTest::newRow("a prefix, Tab: not completed") << u"13"_s << u"Tab"_s << QString();
        QTest::newRow("trailing blank, Enter") << u"13-15 "_s << u"Enter"_s << QString();
        QTest::newRow("not a band, Tab") << u"severo"_s << u"Tab"_s << QString();
    }

    void typedTextIsNeverAChoice()
    {
        QFETCH(QString, typed);
        QFETCH(QString, ending);
        QFETCH(QString, score);
        Trauma w;
        w.pick("cboSistolica", u">89"_s);
        QCOMPARE(w.score(), QString());
        QComboBox *gcs = w.list("cboGCS");
        QSignalSpy activated(gcs, &QComboBox::activated);

        w.type("cboGCS", typed);
        QCOMPARE(gcs->currentText(), typed);
        QCOMPARE(w.score(), QString());
        if (ending == u"Enter") {
            QTest::keyClick(gcs, Qt::Key_Return);
        } else if (ending == u"Tab") {
            QTest::keyClick(gcs, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), w.list("cboSistolica"));
        } else if (ending == u"click") {
            QTest::mouseClick(w.list("cboFR")->lineEdit(), Qt::LeftButton);
            QCOMPARE(QApplication::focusWidget(), w.list("cboFR"));
        }
        QCOMPARE(gcs->currentText(), typed);
        QCOMPARE(gcs->currentIndex(), -1);
        QCOMPARE(gcs->count(), 5);
        QCOMPARE(activated.count(), 0);
        QCOMPARE(w.score(), QString());

        w.pick("cboFR", u"10-29"_s);
        QCOMPARE(gcs->currentText(), typed);
        QCOMPARE(w.score(), score);
        QVERIFY(w.messages().isEmpty());
    }

    // A band chosen, then its text edited away: the score stands until a choice in another list
    // finds the edited list holding no band and empties it; choosing the same entry again is a
    // choice too.
    void editingAChosenBand()
    {
        Trauma w;
        w.pick("cboGCS", u"13-15"_s);
        w.pick("cboSistolica", u">89"_s);
        w.pick("cboFR", u">29"_s);
        QCOMPARE(w.score(), u"11"_s);

        w.type("cboGCS", u"13-1"_s);
        QTest::keyClick(w.list("cboGCS"), Qt::Key_Return);
        QTest::keyClick(w.list("cboGCS"), Qt::Key_Tab);
        QCOMPARE(w.score(), u"11"_s);
        w.pick("cboSistolica", u">89"_s); // the same entry again
        QCOMPARE(w.list("cboGCS")->currentText(), u"13-1"_s);
        QCOMPARE(w.score(), QString());

        w.type("cboSistolica", u"76-89"_s);
        w.pick("cboGCS", u"13-15"_s);
        QCOMPARE(w.score(), u"10"_s);
        QVERIFY(w.messages().isEmpty());
    }

    void textTypedIntoTheScoreStaysUntilTheNextChoice()
    {
        Trauma w;
        w.pick("cboGCS", u"9-12"_s);
        w.pick("cboSistolica", u">89"_s);
        QLineEdit *punti = w.field("txtPunti");
        punti->setFocus();
        punti->selectAll();
        QTest::keyClicks(punti, u"99"_s);
        QTest::keyClick(punti, Qt::Key_Return);
        w.type("cboFR", u"10-29"_s);
        QTest::keyClick(w.list("cboFR"), Qt::Key_Return);
        QCOMPARE(punti->text(), u"99"_s);
        QTest::keyClick(w.list("cboFR"), Qt::Key_Down); // from no entry to the first
        QCOMPARE(w.list("cboFR")->currentText(), u"10-29"_s);
        QCOMPARE(punti->text(), u"11"_s);
    }

    void showingAgainKeepsTheChoices()
    {
        Trauma w;
        w.pick("cboFR", u">29"_s);
        w.window->hide();
        w.window->show();
        QCOMPARE(w.list("cboFR")->currentText(), u">29"_s);
        QCOMPARE(w.list("cboGCS")->currentText(), noChoice);
        for (const char *name : {"cboGCS", "cboSistolica", "cboFR"})
            QCOMPARE(w.list(name)->count(), 5);
        QCOMPARE(w.score(), QString());
    }

    void note()
    {
        Trauma w;
        w.pick("cboGCS", u"6-8"_s);
        w.pick("cboSistolica", u"0"_s);
        w.pick("cboFR", u"0"_s);
        w.press("cmdNote");
        QCOMPARE(w.messages().size(), 1);
        QCOMPARE(w.messages().front().text,
                 u"La pressione arteriosa sistolica è espressa in mmHg\r"
                 "La Frequenza respiratoria, in atti resp. al minuto\r"
                 "\r"
                 "Il punteggio max è 12. Uno score minore di 10 indica un trauma severo.\r"
                 "\r"_s);
        QCOMPARE(w.score(), u"2"_s);
        QCOMPARE(w.list("cboGCS")->currentText(), u"6-8"_s);
    }

    void layoutNamesAndKeyboard()
    {
        Trauma w;
        QCOMPARE(w.window->objectName(), u"frmRTSC"_s);
        QCOMPARE(w.window->windowTitle(), u"Revised Trauma Score di Champion"_s);
        QCOMPARE(w.window->size(), QSize(343, 206));
        QVERIFY(w.window->minimumSize() != w.window->maximumSize()); // resizable
        QVERIFY(!w.window->findChild<QPushButton *>(u"cmdCalcola"_s));

        const struct
        {
            const char *label, *text, *control;
            QRect labelRect, controlRect;
        } named[] = {
            {"lblGCS", "Glasgow Coma S.", "cboGCS", QRect(8, 16, 113, 17), QRect(128, 8, 201, 21)},
            {"lblSistolica", "Press.art. Sistolica", "cboSistolica", QRect(8, 48, 113, 17),
             QRect(128, 40, 201, 21)},
            {"lblFR", "Freq. Respiratoria", "cboFR", QRect(8, 80, 113, 17),
             QRect(128, 72, 201, 21)},
            {"lblPunti", "Punteggio", "txtPunti", QRect(120, 120, 89, 17), QRect(224, 120, 41, 25)},
        };
        for (const auto &n : named) {
            auto *label = w.control<QLabel>(n.label);
            QWidget *control = w.control<QWidget>(n.control);
            QCOMPARE(label->text(), QString::fromUtf8(n.text));
            QCOMPARE(label->buddy(), control);
            QCOMPARE(control->accessibleName(), QString::fromUtf8(n.text));
            QCOMPARE(label->geometry(), n.labelRect);
            QCOMPARE(control->geometry(), n.controlRect);
            QCOMPARE(label->font(), look::font(look::Face::MsSansSerif, 9.75,
                                               label->objectName() == u"lblPunti"));
            QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask,
                     label->objectName() == u"lblPunti" ? Qt::AlignLeft : Qt::AlignRight);
        }
        QLineEdit *punti = w.field("txtPunti");
        QCOMPARE(punti->palette().color(QPalette::Base), QColor(255, 224, 192));
        QVERIFY(punti->font().bold());
        QCOMPARE(punti->font(), look::font(look::Face::MsSansSerif, 9.75, true));
        QCOMPARE(punti->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(w.list("cboGCS")->font(), look::font(look::Face::MsSansSerif, 8.25));
        const struct
        {
            const char *name, *caption;
            QRect rect;
        } buttons[] = {
            {"cmdStampa", "Stampa", QRect(40, 168, 81, 25)},
            {"cmdNote", "Note", QRect(136, 168, 81, 25)},
            {"cmdChiudi", "Chiudi", QRect(232, 168, 73, 25)},
        };
        for (const auto &b : buttons) {
            auto *button = w.control<QPushButton>(b.name);
            QCOMPARE(button->text(), QString::fromUtf8(b.caption));
            QCOMPARE(button->geometry(), b.rect);
            QVERIFY(!button->isDefault());
        }

        // Enter on a focused button presses it; Esc presses nothing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(w.window->isVisible());
        w.control<QPushButton>("cmdNote")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(w.messages().size(), 1);
    }
};

NORVIK_TEST_MAIN(new TestFrmRtsc)

#include "tst_frmrtsc.moc"
