#include "app/signalend.h"

#include <QSocketNotifier>

#include <csignal>
#include <utility>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

// The pair the handler writes into and the event loop reads from; -1 while none is installed.
int wake[2] = {-1, -1};

constexpr int endingSignals[] = {SIGTERM, SIGHUP};

extern "C" void onEndingSignal(int signal)
{
    const char number = char(signal);
    // A full pipe already holds a wake-up: this one adds nothing.
    [[maybe_unused]] const ssize_t written = ::write(wake[0], &number, 1);
}

} // namespace

SignalEnd::SignalEnd(std::function<void()> end) : end_(std::move(end))
{
    if (wake[0] >= 0 || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, wake) != 0)
        return;
    ::fcntl(wake[0], F_SETFL, O_NONBLOCK);
    ::fcntl(wake[1], F_SETFL, O_NONBLOCK);
    notifier_ = new QSocketNotifier(wake[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &SignalEnd::woken);
    struct sigaction action = {};
    action.sa_handler = onEndingSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : endingSignals)
        ::sigaction(signal, &action, nullptr);
}

SignalEnd::~SignalEnd()
{
    if (!notifier_)
        return;
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int signal : endingSignals)
        ::sigaction(signal, &action, nullptr);
    delete notifier_;
    ::close(wake[0]);
    ::close(wake[1]);
    wake[0] = wake[1] = -1;
}

void SignalEnd::woken()
{
    char numbers[16];
    iovec into{numbers, sizeof numbers};
    while (::readv(wake[1], &into, 1) > 0) {
    }
    // Once: a second signal while the program ends asks for nothing more.
    if (const std::function<void()> end = std::exchange(end_, nullptr))
        end();
}
