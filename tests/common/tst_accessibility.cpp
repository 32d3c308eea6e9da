#include "testsupport.h"

#include "common/accessibility.h"
#include "common/calculatorwindow.h"
#include "common/choicecombo.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

class TestAccessibility : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void editableListsAreNamedByTheirLabels();
};

void TestAccessibility::editableListsAreNamedByTheirLabels()
{
    // Whatever the list shows, a screen reader hears what it is for, and then its text. (Every
    // window installs the descriptions before it makes its controls.)
    installAccessibility();
    QWidget window;
    auto *choice = new ChoiceComboBox(&window);
    auto *plain = new QComboBox(&window);
    plain->setEditable(true);
    auto *label = new QLabel(u"Velocità carta"_s, &window);
    for (QComboBox *list : {static_cast<QComboBox *>(choice), plain}) {
        list->addItems({u"25 mm/sec"_s, u"50 mm/sec"_s});
        list->setEditText(u"Scegli un valore"_s);
        CalculatorWindow::nameField(label, list);
        QAccessibleInterface *described = QAccessible::queryAccessibleInterface(list);
        QVERIFY(described);
        QCOMPARE(described->role(), QAccessible::ComboBox);
        QCOMPARE(described->text(QAccessible::Name), u"Velocità carta"_s);
        QCOMPARE(described->text(QAccessible::Value), u"Scegli un valore"_s);
        QCOMPARE(list->lineEdit()->accessibleName(), u"Velocità carta"_s);
    }
}

NORVIK_TEST_MAIN(new TestAccessibility)

#include "tst_accessibility.moc"
