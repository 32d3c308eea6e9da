#include "testsupport.h"

#include "common/calculatorwindow.h"
#include "common/frame.h"
#include "common/layout.h"
#include "common/look.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace layout;

namespace {

constexpr Font plain{look::Face::Tahoma, 8.25};

// Rows made in one order, reached by the keyboard in another: the tab column decides. A panel
// window counts it within each container, the frame's field at the frame's place; a standard
// window over the whole window. A label names a field made after it; a list's name is replaced
// by its own.
// One control a row, as the layout table has it.
// clang-format off
constexpr Control rows[] = {
    {"lblSecondo", Kind::Label, nullptr, "Secondo", 6, 6, 40, 12, 9, plain, Role::Label,
     Qt::AlignLeft, {.names = "txtSecondo"}},
    {"fraDati", Kind::Frame, nullptr, "Dati", 6, 24, 120, 40, 3, plain, Role::Label},
    {"txtTerzo", Kind::TextBox, "fraDati", "", 6, 6, 40, 18, 0, plain, Role::Input},
    {"txtSecondo", Kind::TextBox, nullptr, "", 50, 6, 40, 18, 2, plain, Role::Input},
    {"cboPrimo", Kind::ChoiceList, nullptr, "", 6, 70, 80, 18, 1, plain, Role::Input,
     Qt::AlignLeft, {.accessibleName = "Elenco"}},
    {"lblPrimo", Kind::Label, nullptr, "Primo", 90, 70, 40, 12, 11, plain, Role::Label,
     Qt::AlignLeft, {.names = "cboPrimo"}},
    {"txtNascosto", Kind::TextBox, nullptr, "", 6, 94, 40, 18, 0, plain, Role::Input,
     Qt::AlignLeft, {.hidden = true}},
    {"txtRisultato", Kind::TextBox, nullptr, "", 50, 94, 40, 18, 4, plain, Role::Result,
     Qt::AlignLeft, {.accessibleName = "Risultato"}},
    {"cmdNote", Kind::Button, nullptr, "Note", 6, 118, 40, 18, 5, plain, Role::Button},
};
// clang-format on

class TableWindow final : public CalculatorWindow
{
public:
    explicit TableWindow(const Services &s, Family family = Family::Panel)
        : CalculatorWindow(s, family, QStringLiteral("frmTabella"),
                           QStringLiteral("Tabella"), 150, 140)
    {
        buildControls(rows);
    }
    void cmdNote_Click() override { ++notes; }
    int notes = 0;
};

} // namespace

class TestLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keyboardOrderIsTheTabColumn_data();
    void keyboardOrderIsTheTabColumn();
    void rowsAreNamedPlacedAndWired();
};

void TestLayout::keyboardOrderIsTheTabColumn_data()
{
    QTest::addColumn<Family>("family");
    QTest::addColumn<QStringList>("order");
    // The hidden field is never reached; the list's own text field stands for the list.
    QTest::newRow("panel: within each container")
        << Family::Panel
        << QStringList{u"cboPrimo"_s, u"txtSecondo"_s, u"txtTerzo"_s, u"txtRisultato"_s,
                       u"cmdNote"_s};
    QTest::newRow("standard: across the window")
        << Family::Standard
        << QStringList{u"cboPrimo"_s, u"txtSecondo"_s, u"txtRisultato"_s, u"cmdNote"_s,
                       u"txtTerzo"_s};
}

void TestLayout::keyboardOrderIsTheTabColumn()
{
    QFETCH(Family, family);
    QFETCH(QStringList, order);
    TestServices t;
    TableWindow window(t.services, family);
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    find<QComboBox>(&window, "cboPrimo")->setFocus();
    QStringList reached{QApplication::focusWidget()->objectName()};
    for (qsizetype i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(reached, order);
}

void TestLayout::rowsAreNamedPlacedAndWired()
{
    TestServices t;
    TableWindow window(t.services);
    auto *secondo = find<QLineEdit>(&window, "txtSecondo");
    QCOMPARE(secondo->accessibleName(), u"Secondo"_s);
    QCOMPARE(find<QLabel>(&window, "lblSecondo")->buddy(), secondo);
    auto *list = find<QComboBox>(&window, "cboPrimo");
    QCOMPARE(find<QLabel>(&window, "lblPrimo")->buddy(), list);
    QCOMPARE(list->accessibleName(), u"Elenco"_s);
    QCOMPARE(list->lineEdit()->accessibleName(), u"Elenco"_s);

    auto *frame = find<Frame>(&window, "fraDati");
    auto *terzo = find<QLineEdit>(&window, "txtTerzo");
    QCOMPARE(terzo->parentWidget(), frame);
    QCOMPARE(terzo->geometry(), frame->place(look::rectPt(6, 6, 40, 18)));
    QCOMPARE(secondo->geometry(), look::rectPt(50, 6, 40, 18));

    QVERIFY(find<QLineEdit>(&window, "txtNascosto")->isHidden());

    find<QLineEdit>(&window, "txtRisultato")->setText(u"42"_s);
    secondo->setText(u"7"_s);
    const QString record = window.recordText();
    // A text box with the role Result is no input of the record: with nothing computed, its
    // text is not written.
    QVERIFY2(record.contains(u"Secondo: 7"_s) && !record.contains(u"Risultato: 42"_s),
             qPrintable(record));

    QTest::mouseClick(find<QPushButton>(&window, "cmdNote"), Qt::LeftButton);
    QCOMPARE(window.notes, 1);
}

NORVIK_TEST_MAIN(new TestLayout)

#include "tst_layout.moc"
