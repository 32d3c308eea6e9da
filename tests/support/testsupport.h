#pragma once

// What every test executable shares: recording services in place of the real ones, and a guard
// that fails any test on which a real dialog appears.

#include "common/messages.h"
#include "common/printing.h"
#include "common/services.h"

#include <QLineEdit>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

struct RecordedMessage
{
    QString text;
    MessageIcon icon;
    QWidget *parent;
};

class RecordingMessages final : public MessageService
{
public:
    void show(QWidget *parent, const QString &text, MessageIcon icon) override
    {
        messages.append({text, icon, parent});
    }
    QList<RecordedMessage> messages;
};

// Records each page. A print ends at once with `outcome`, or, while `holding`, when the test
// calls finish().
class RecordingPrinter final : public PrintService
{
public:
    void print(printing::Page page, Done done) override
    {
        pages.append(std::move(page));
        if (holding)
            pending.append(std::move(done));
        else
            done(outcome);
    }
    void finish(const PrintOutcome &how)
    {
        for (const Done &done : std::exchange(pending, {}))
            done(how);
    }
    PrintOutcome outcome{true, {}};
    bool holding = false;
    QList<printing::Page> pages;
    QList<Done> pending;
};

class FixedClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime(date, time); }
    QDate date{2026, 12, 21};
    QTime time{10, 30};
};

// Recording services with the Italian number conventions.
struct TestServices
{
    RecordingMessages messages;
    RecordingPrinter printer;
    FixedClock clock;
    Services services{messages, printer, clock, numbers::italian()};
};

// A calculator window built on recording services and shown, with its controls at hand.
template <typename Window> struct Opened
{
    TestServices t;
    QPointer<Window> window = new Window(t.services);

    Opened() { window->show(); }
    ~Opened() { delete window.data(); }
    template <typename Control = QLineEdit> Control *control(const char *name) const
    {
        return window->template findChild<Control *>(QString::fromUtf8(name));
    }
    QLineEdit *field(const char *name) const { return control<QLineEdit>(name); }
    void press(const char *button) const
    {
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    }
    const QList<RecordedMessage> &messages() const { return t.messages.messages; }
};

// Counts every dialog that is shown for real and closes it at once, so that a stray modal box
// can neither hang the run nor go unnoticed.
class DialogGuard final : public QObject
{
public:
    DialogGuard();
    QStringList takeSeen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStringList seen_;
};

DialogGuard &dialogGuard();

// Base of the test classes: after each test, fails it if a real dialog appeared.
class GuardedTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
};

// Runs each test object in turn; the exit code counts the failed test objects.
int runTests(int argc, char **argv, std::initializer_list<QObject *> tests);

#define NORVIK_TEST_MAIN(...)                                                                      \
    int main(int argc, char **argv)                                                                \
    {                                                                                              \
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))                                         \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                               \
        QApplication app(argc, argv);                                                              \
        return runTests(argc, argv, {__VA_ARGS__});                                                \
    }
