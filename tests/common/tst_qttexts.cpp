// Qt's own texts in the program's language: a text field's menu and a date field's steps.

#include "common/qttexts.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScopedPointer>
#include <QTest>

namespace {

QStringList actionTexts(QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text().remove(u'&').section(u'\t', 0, 0);
    }
    return texts;
}

} // namespace

class TestQtTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(qttexts::installItalian(*qApp)); }

    void textFieldMenuIsItalian()
    {
        QLineEdit field(QStringLiteral("70"));
        QScopedPointer<QMenu> menu(field.createStandardContextMenu());
        QCOMPARE(actionTexts(menu.data()),
                 (QStringList{QStringLiteral("Annulla"), QStringLiteral("Rifai"),
                              QStringLiteral("Taglia"), QStringLiteral("Copia"),
                              QStringLiteral("Incolla"), QStringLiteral("Elimina"),
                              QStringLiteral("Seleziona tutto")}));
    }

    // A date field adds its steps to the same menu, by these two texts of Qt's.
    void dateFieldStepsAreItalian()
    {
        for (const char *step : {"&Step up", "Step &down"}) {
            const QString shown = QCoreApplication::translate("QAbstractSpinBox", step);
            QVERIFY2(shown != QLatin1String(step), step);
            QVERIFY2(!shown.isEmpty(), step);
        }
    }
};

QTEST_MAIN(TestQtTexts)
#include "tst_qttexts.moc"
