// Start-up of two programs side by side on the X display in DISPLAY: each run forks the
// program and times from just before exec to the MapNotify of its first top-level window; the
// peak resident memory (VmHWM) is read once the window has been on screen for a moment. The two
// programs run in turn, A B A B ..., so that a drift of the machine's speed affects both.
//
// Usage: startup_bench RUNS NAME_A PROGRAM_A NAME_B PROGRAM_B   (a PROGRAM may carry one
// argument after a blank: "empty_window --text")
// Prints one table row per figure: medians of A and B and the median of the ratios A/B.
#include <X11/Xlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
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

bool run(Display *display, const char *program, Sample &sample)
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
    bool mapped = false;
    const Clock::time_point deadline = start + std::chrono::seconds(20);
    while (!mapped && Clock::now() < deadline) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                mapped = true;
                break;
            }
        }
        if (!mapped) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid)
                return false; // ended without showing a window
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    sample.startupMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // The first paint and whatever the program does right after showing itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    sample.peakKb = peakResidentKb(pid);
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return mapped;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: %s RUNS NAME_A PROGRAM_A NAME_B PROGRAM_B\n", argv[0]);
        return 2;
    }
    const int runs = std::max(1, std::atoi(argv[1]));
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "startup_bench: cannot open the display\n");
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);

    std::vector<double> startA, startB, ratios, peakA, peakB;
    // One run of each, not counted: the programs' files in the page cache for both.
    Sample warm{};
    run(display, argv[3], warm);
    run(display, argv[5], warm);
    for (int i = 0; i < runs; ++i) {
        Sample a{}, b{};
        if (!run(display, argv[3], a) || !run(display, argv[5], b)) {
            std::fprintf(stderr, "startup_bench: a program showed no window\n");
            return 1;
        }
        startA.push_back(a.startupMs);
        startB.push_back(b.startupMs);
        ratios.push_back(a.startupMs / b.startupMs);
        peakA.push_back(a.peakKb);
        peakB.push_back(b.peakKb);
    }
    std::vector<double> peakRatios;
    for (std::size_t i = 0; i < peakA.size(); ++i)
        peakRatios.push_back(peakA[i] / peakB[i]);
    std::printf("| start-up to the window mapped (ms): %s | %.1f | %.1f | %.2f |\n", argv[2],
                median(startA), median(startB), median(ratios));
    std::printf("| peak resident memory (MiB): %s | %.1f | %.1f | %.2f |\n", argv[2],
                median(peakA) / 1024, median(peakB) / 1024, median(peakRatios));
    XCloseDisplay(display);
    return 0;
}
