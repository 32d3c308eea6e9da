#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// Ends the program on SIGTERM and SIGHUP (a shutdown, a closed session) as the launcher's exit
// does, without its question: nobody is there to answer it. The signal only wakes the event
// loop; `end` runs there, between two events, like any handler.
class SignalEnd final : public QObject
{
    Q_OBJECT
public:
    explicit SignalEnd(std::function<void()> end);
    ~SignalEnd() override;
    SignalEnd(const SignalEnd &) = delete;
    SignalEnd &operator=(const SignalEnd &) = delete;

private:
    void woken();

    std::function<void()> end_;
    QSocketNotifier *notifier_ = nullptr;
};
