// Start-up of two programs side by side on the X display in DISPLAY: each run forks the
// program and times from just before exec to its first complete paint, the last damage to its
// first top-level window before the window's pixels stay unchanged for a quiet period (the map
// alone comes before any pixel is drawn); the peak resident memory (VmHWM) is read then. The
// two programs take turns, one pair of runs at a time, and each goes first in every other pair
// (A B, B A, A B, ...), so that a drift of the machine's speed, or a cost to whichever runs
// first, falls on both alike; each pair gives one ratio, A/B.
//
// Usage: startup_bench PAIRS NAME_A PROGRAM_A NAME_B PROGRAM_B   (a PROGRAM may carry one
// argument after a blank: "empty_window --text")
// Prints one table row per figure: the medians of A and B, then the median of the pairs' ratios
// and their interquartile range (the middle half of the ratios lies in it).
#include "quantiles.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct Sample
{
    double startupMs;
    double peakKb;
};

double peakResidentKb(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atof(line.c_str() + 6);
    return 0;
}

// Ends a run's program: TERM, then KILL if it is still there after five seconds.
void stop(pid_t pid)
{
    kill(pid, SIGTERM);
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
    while (waitpid(pid, nullptr, WNOHANG) == 0) {
        if (Clock::now() >= deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The window's pixels count as stable once this long has passed without any damage to them.
constexpr auto quiet = std::chrono::milliseconds(300);

bool run(Display *display, int damageEvent, const char *program, Sample &sample)
{
    // Events of earlier runs are dropped before the clock starts.
    XSync(display, True);
    const Clock::time_point start = Clock::now();
    const std::string command = program;
    const std::size_t blank = command.find(' ');
    const std::string path = command.substr(0, blank);
    const std::string argument =
        blank == std::string::npos ? std::string() : command.substr(blank + 1);
    const pid_t pid = fork();
    if (pid == 0) {
        if (argument.empty())
            execl(path.c_str(), path.c_str(), static_cast<char *>(nullptr));
        else
            execl(path.c_str(), path.c_str(), argument.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    if (pid < 0)
        return false;
    // Each window the program creates is watched from its creation, so that no drawing is
    // missed, but only the first one mapped is timed.
    std::vector<std::pair<Window, Damage>> watched;
    Window shown = 0;
    Clock::time_point lastDamage{};
    const Clock::time_point deadline = start + std::chrono::seconds(20);
    while (Clock::now() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == CreateNotify && !event.xcreatewindow.override_redirect) {
                const Window w = event.xcreatewindow.window;
                watched.emplace_back(w, XDamageCreate(display, w, XDamageReportRawRectangles));
            } else if (!shown && event.type == MapNotify && !event.xmap.override_redirect) {
                shown = event.xmap.window;
            } else if (event.type == damageEvent + XDamageNotify) {
                const auto *notify = reinterpret_cast<const XDamageNotifyEvent *>(&event);
                if (shown && notify->drawable == shown)
                    lastDamage = Clock::now();
            }
        }
        if (lastDamage != Clock::time_point{} && Clock::now() - lastDamage >= quiet)
            break;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return false; // ended without showing a window
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const bool painted = lastDamage != Clock::time_point{} && Clock::now() < deadline;
    sample.startupMs = std::chrono::duration<double, std::milli>(lastDamage - start).count();
    sample.peakKb = peakResidentKb(pid);
    for (const auto &[window, damage] : watched)
        XDamageDestroy(display, damage);
    stop(pid);
    return painted;
}

// A window can be gone by the time its damage is asked for or given up: nothing to report.
int ignoreErrors(Display *, XErrorEvent *)
{
    return 0;
}

// "1.02-1.09": the interquartile range, from the first to the third quartile.
std::string spread(const std::vector<double> &values)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.3f-%.3f", quantile(values, 0.25), quantile(values, 0.75));
    return text;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s PAIRS NAME_A PROGRAM_A NAME_B PROGRAM_B\n", argv[0]);
        return 2;
    }
    const int pairs = std::max(1, std::atoi(argv[1]));
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_bench: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(ignoreErrors);
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "startup_bench: the display has no DAMAGE extension\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    std::vector<double> startA, startB, ratios, peakA, peakB, peakRatios;
    // One run of each, not counted: the programs' files in the page cache for both.
    Sample warm{};
    run(display, damageEvent, argv[3], warm);
    run(display, damageEvent, argv[5], warm);
    for (int i = 0; i < pairs; ++i) {
        Sample a{}, b{};
        const bool aFirst = i % 2 == 0;
        const bool painted = aFirst ? run(display, damageEvent, argv[3], a) &&
                                          run(display, damageEvent, argv[5], b)
                                    : run(display, damageEvent, argv[5], b) &&
                                          run(display, damageEvent, argv[3], a);
        if (!painted) {
            std::fprintf(stderr, "startup_bench: a program painted no window\n");
            return 1;
        }
        startA.push_back(a.startupMs);
        startB.push_back(b.startupMs);
        ratios.push_back(a.startupMs / b.startupMs);
        peakA.push_back(a.peakKb);
        peakB.push_back(b.peakKb);
        peakRatios.push_back(a.peakKb / b.peakKb);
    }
    std::printf("| start-up to the first complete paint (ms): %s | %.1f | %.1f | %.3f | %s |\n",
                argv[2], median(startA), median(startB), median(ratios), spread(ratios).c_str());
    std::printf("| peak resident memory (MiB): %s | %.1f | %.1f | %.3f | %s |\n", argv[2],
                median(peakA) / 1024, median(peakB) / 1024, median(peakRatios),
                spread(peakRatios).c_str());
    XCloseDisplay(display);
    return 0;
}
