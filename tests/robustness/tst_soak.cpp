// Every calculator opened through the shell, used and closed, hundreds of times in one process:
// nothing may be left behind, neither windows and widgets nor memory.

#include "testsupport.h"
#include "windows.h"

#include "app/shell.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTest>

using namespace robustness;

namespace {

// What the program's event loop does between two user actions: the posted events (layout and
// update requests, queued calls) delivered, then the windows closed since deleted. Without the
// first, Qt's queue of posted events would grow with every window made, as no program's does.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Resident memory of this process, in kB.
qlonglong residentKb()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toLongLong();
    return -1;
}

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void openComputeCloseEveryCalculator()
    {
        const RaiseNoticesMuted muted;
        TestServices t;
        Shell shell(t.services, [] {});
        shell.showLauncher();

        // One round: every calculator opened as the launcher opens it, a valid case computed,
        // then closed, by Chiudi and by the close box in turn.
        int opened = 0;
        const auto rounds = [&](int count) {
            for (int round = 0; round < count; ++round) {
                for (const WindowCase &c : windowCases()) {
                    shell.open(c.calculator);
                    CalculatorWindow *window = shell.window(c.calculator);
                    QVERIFY(window);
                    computeValid(c, window, t.messages.messages);
                    if (QTest::currentTestFailed())
                        return;
                    if (round % 2 == 0)
                        window->findChild<QPushButton *>(u"cmdChiudi"_s)->click();
                    else
                        window->close();
                    settle();
                    QVERIFY(!shell.window(c.calculator));
                    ++opened;
                }
            }
        };

        rounds(20);
        settle();
        const qsizetype widgets = QApplication::allWidgets().size();
        const QWidgetList topLevels = QApplication::topLevelWidgets();
        const qlonglong memory = residentKb();
        QVERIFY(memory > 0);

        QElapsedTimer timer;
        timer.start();
        opened = 0;
        rounds(500);
        settle();
        const qlonglong elapsed = timer.elapsed();
        const qlonglong growth = residentKb() - memory;
        qInfo("soak: %d windows opened, computed and closed in %lld ms; widgets %lld -> %lld; "
              "resident memory %lld kB -> %lld kB (%+lld kB)",
              opened, elapsed, qlonglong(widgets), qlonglong(QApplication::allWidgets().size()),
              memory, memory + growth, growth);

        QCOMPARE(opened, 500 * int(windowCases().size()));
        QCOMPARE(QApplication::allWidgets().size(), widgets);
        QCOMPARE(QApplication::topLevelWidgets().size(), topLevels.size());
#if defined(__SANITIZE_ADDRESS__)
        // AddressSanitizer keeps freed memory in quarantine, so resident memory grows whatever
        // the program does; there LeakSanitizer judges what is never freed, at the end.
        Q_UNUSED(growth);
#else
        QVERIFY2(growth < 1024, qPrintable(u"resident memory grew by %1 kB"_s.arg(growth)));
#endif
    }
};

QObject *newSoakTests()
{
    return new TestSoak;
}

#include "tst_soak.moc"
