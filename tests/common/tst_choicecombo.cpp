#include "testsupport.h"

#include "common/choicecombo.h"
#include "common/completingcombo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QWheelEvent>

class TestChoiceCombo : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void choiceListActsOnlyOnAChoice();
    void listsLeaveTheApplicationsFont();
};

// An editable list's field is made in the list's font, and the application's font (that of tool
// tips, menus and message boxes) is the same after the list as before.
void TestChoiceCombo::listsLeaveTheApplicationsFont()
{
    const QFont application = QApplication::font();
    const QFont tip = QApplication::font("QTipLabel");
    const QFont menu = QApplication::font("QMenu");
    QWidget window;
    QFont own = application;
    own.setPointSize(application.pointSize() + 7);
    window.setFont(own);
    const QList<QComboBox *> lists{new ChoiceComboBox(&window), new CompletingComboBox(&window)};
    for (QComboBox *list : lists) {
        QCOMPARE(list->lineEdit()->font(), own);
        QCOMPARE(list->view()->font(), own);
    }
    QCOMPARE(QApplication::font(), application);
    QCOMPARE(QApplication::font("QTipLabel"), tip);
    QCOMPARE(QApplication::font("QMenu"), menu);
    // The lists follow their window's font as before.
    own.setPointSize(application.pointSize() + 3);
    window.setFont(own);
    for (QComboBox *list : lists)
        QCOMPARE(list->lineEdit()->font(), own);
}

void TestChoiceCombo::choiceListActsOnlyOnAChoice()
{
    QWidget window;
    auto *list = new ChoiceComboBox(&window);
    auto *other = new QLineEdit(&window);
    list->addItems({u"Alfa"_s, u"Beta"_s, u"Gamma"_s});
    list->setCurrentIndex(-1);
    list->setEditText(u"Scegli"_s);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    list->setFocus();
    QSignalSpy activated(list, &QComboBox::activated);

    // Typed text, exact or in other capitals, then Enter or leaving the field: no choice, no
    // completion, nothing added to the list.
    for (const QString &typed : {u"Beta"_s, u"beta"_s, u"Delta"_s}) {
        list->lineEdit()->selectAll();
        QTest::keyClicks(list, typed);
        QCOMPARE(list->currentText(), typed);
        QTest::keyClick(list, Qt::Key_Return);
        other->setFocus();
        list->setFocus();
        QCOMPARE(activated.count(), 0);
        QCOMPARE(list->currentText(), typed);
    }
    QCOMPARE(list->count(), 3);

    // The wheel does not step through the entries.
    QWheelEvent wheel(QPointF(5, 5), list->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list, &wheel);
    QCOMPARE(activated.count(), 0);

    // The arrow keys choose.
    list->setCurrentIndex(0);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(list->currentText(), u"Beta"_s);

    // So does a pick in the drop-down.
    list->showPopup();
    QAbstractItemView *view = list->view();
    QTRY_VERIFY(view->isVisible());
    view->setCurrentIndex(list->model()->index(2, 0));
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(activated.count(), 2);
    QCOMPARE(list->currentText(), u"Gamma"_s);
}

NORVIK_TEST_MAIN(new TestChoiceCombo)

#include "tst_choicecombo.moc"
