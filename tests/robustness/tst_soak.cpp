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

#include <algorithm>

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

qlonglong median(QList<qlonglong> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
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

        // Warm-up: caches filled, fonts and styles loaded.
        rounds(20);
        settle();
        const qsizetype widgets = QApplication::allWidgets().size();
        const QWidgetList topLevels = QApplication::topLevelWidgets();

        // Then 500 rounds, resident memory sampled every 10.
        QElapsedTimer timer;
        timer.start();
        opened = 0;
        QList<qlonglong> samples;
        for (int sample = 0; sample < 50; ++sample) {
            rounds(10);
            settle();
            samples << residentKb();
            QVERIFY(samples.back() > 0);
        }
        const qlonglong elapsed = timer.elapsed();
        // Growth from the first ten samples to the last ten, each side judged by its median, so
        // that no single sample, high or low, decides.
        const qlonglong first = median(samples.mid(0, 10));
        const qlonglong last = median(samples.mid(40, 10));
        const qlonglong growth = last - first;
        qInfo("soak: %d windows opened, computed and closed in %lld ms; widgets %lld -> %lld; "
              "resident memory, median of ten samples, %lld kB -> %lld kB (%+lld kB)",
              opened, elapsed, qlonglong(widgets), qlonglong(QApplication::allWidgets().size()),
              first, last, growth);

        QCOMPARE(opened, 500 * int(windowCases().size()));
        QCOMPARE(QApplication::allWidgets().size(), widgets);
        QCOMPARE(QApplication::topLevelWidgets().size(), topLevels.size());
#if defined(__SANITIZE_ADDRESS__)
        // AddressSanitizer keeps freed memory in quarantine, so resident memory grows whatever
        // the program does; there LeakSanitizer judges what is never freed, at the end.
        Q_UNUSED(growth);
#else
        // Some 40 kB here, the allocator settling; 400 rounds lie between the two medians, where
        // a leak of 100 bytes per window opened would add about 470 kB.
        QVERIFY2(growth < 400, qPrintable(u"resident memory grew by %1 kB"_s.arg(growth)));
#endif
    }
};

NORVIK_TEST_MAIN(new TestSoak)

#include "tst_soak.moc"
