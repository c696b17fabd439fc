// Start-up and memory of the program against its yardstick, a window that
// shows the same texts in the same faces. In a real X server the clock runs
// from just before the process is spawned until the X server holds red pixels
// of the banner in the program's window, i.e. until the first frame has been
// painted and put on the screen; the two programs are timed in pairs. Then
// callgrind counts the instructions of each to its first painted frame on the
// offscreen platform, the figure that load on the machine does not move.
#include "callgrind_count.h"
#include "child_process.h"
#include "median.h"
#include "query_window_places.h"
#include "x_watcher.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = XWatcher::Clock;
using Milliseconds = std::chrono::duration<double, std::milli>;
using query_window_places::kBanner;

constexpr auto kStartTimeout = std::chrono::seconds(20);
// Long enough for the query window's first timer ticks, which build the panel.
constexpr auto kSettle = std::chrono::milliseconds(500);
constexpr int kDefaultRuns = 21;

constexpr double kRatioGoal = 1.05;
constexpr double kPeakRssGoalMebibytes = 1.0;
constexpr double kPrivateDirtyGoalMebibytes = 0.5;

struct Run {
    double startMilliseconds = 0;
    double peakMebibytes = 0;
    double privateDirtyMebibytes = 0;
};

Run measure(XWatcher &watcher, const std::string &program)
{
    const Clock::time_point started = Clock::now();
    ChildProcess child({program}, {"QT_QPA_PLATFORM=xcb"});
    const Clock::time_point deadline = started + kStartTimeout;
    const std::vector<xcb_window_t> windows = watcher.waitForViewable(child.pid(), 1, deadline);
    if (windows.size() != 1)
        throw std::runtime_error(program + " did not show one window");
    const auto painted = watcher.waitForRed(windows.front(), kBanner, deadline);
    if (!painted)
        throw std::runtime_error(program + " never painted its banner");
    std::this_thread::sleep_for(kSettle);
    const long privateDirtyKiB = child.privateDirtyKiB();
    const long peakKiB = child.stop();
    return {Milliseconds(*painted - started).count(), double(peakKiB) / 1024.0, double(privateDirtyKiB) / 1024.0};
}

struct Series {
    std::string program;
    std::vector<double> startMilliseconds;
    std::vector<double> peakMebibytes;
    std::vector<double> privateDirtyMebibytes;

    void add(const Run &run)
    {
        startMilliseconds.push_back(run.startMilliseconds);
        peakMebibytes.push_back(run.peakMebibytes);
        privateDirtyMebibytes.push_back(run.privateDirtyMebibytes);
    }
};

void printRow(const char *label, const Series &series)
{
    const auto [fastest, slowest] =
        std::minmax_element(series.startMilliseconds.begin(), series.startMilliseconds.end());
    std::printf("  %-10s %7.1f ms (min %.1f, max %.1f)   peak RSS %6.2f MiB   Private_Dirty %5.2f MiB   %s\n", label,
                median(series.startMilliseconds), *fastest, *slowest, median(series.peakMebibytes),
                median(series.privateDirtyMebibytes), series.program.c_str());
}

void printGoal(bool met, const char *goal, double excess, const char *unit)
{
    if (met)
        std::printf("   goal %s: met\n", goal);
    else
        std::printf("   goal %s: missed by %.2f%s\n", goal, excess, unit);
}

void printRatio(const char *what, double ratio)
{
    std::printf("  %s: %.3f", what, ratio);
    printGoal(ratio <= kRatioGoal, "<= 1.05", 100.0 * (ratio - kRatioGoal), " points");
}

void printDifference(const char *what, double difference, double goal, const char *goalText)
{
    std::printf("  %s: %+.2f MiB", what, difference);
    printGoal(difference <= goal, goalText, difference - goal, " MiB");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: %s PROGRAM YARDSTICK PROGRAM_PROBE YARDSTICK_PROBE [RUNS]\n"
                     "Needs DISPLAY (an X server, best with a window manager), a session bus\n"
                     "(DBUS_SESSION_BUS_ADDRESS, e.g. dbus-run-session) and valgrind.\n"
                     "The probes are the two programs ending after their first painted frame.\n",
                     argv[0]);
        return 2;
    }
    // Without a session bus every start of a Qt program under X launches a
    // dbus-daemon of its own that outlives it: a cost no desktop pays, and
    // hundreds of daemons left behind.
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
        std::fprintf(stderr, "%s: no session bus; run it under dbus-run-session (bench/run_all.sh does)\n", argv[0]);
        return 2;
    }
    const int runs = argc > 5 ? std::atoi(argv[5]) : kDefaultRuns;
    try {
        XWatcher watcher;
        Series program {argv[1], {}, {}, {}};
        Series yardstick {argv[2], {}, {}, {}};
        // One run of each warms the disk cache and fontconfig's; it is not counted.
        measure(watcher, program.program);
        measure(watcher, yardstick.program);
        // In pairs, each pair in the other order (ABBA...), so that drift in the
        // machine's load and whatever the previous run leaves behind fall on
        // both alike.
        for (int run = 0; run < runs; ++run) {
            Series &first = run % 2 == 0 ? program : yardstick;
            Series &second = run % 2 == 0 ? yardstick : program;
            first.add(measure(watcher, first.program));
            second.add(measure(watcher, second.program));
        }
        std::vector<double> pairRatios;
        for (int run = 0; run < runs; ++run)
            pairRatios.push_back(program.startMilliseconds[run] / yardstick.startMilliseconds[run]);
        std::sort(pairRatios.begin(), pairRatios.end());

        std::printf("start-up to the first painted window, %d pairs, medians:\n", runs);
        printRow("program", program);
        printRow("yardstick", yardstick);
        printRatio("start-up ratio program / yardstick, median of the pairs", median(pairRatios));
        std::printf("   middle half of the pairs: %.3f to %.3f\n", pairRatios[runs / 4], pairRatios[(3 * runs) / 4]);
        printDifference("peak RSS, program - yardstick",
                        median(program.peakMebibytes) - median(yardstick.peakMebibytes), kPeakRssGoalMebibytes,
                        "<= +1 MiB");
        printDifference("Private_Dirty, program - yardstick",
                        median(program.privateDirtyMebibytes) - median(yardstick.privateDirtyMebibytes),
                        kPrivateDirtyGoalMebibytes, "<= +0.5 MiB");

        const long long programInstructions = callgrindInstructions(argv[3]);
        const long long yardstickInstructions = callgrindInstructions(argv[4]);
        std::printf("instructions to the first painted frame (callgrind, offscreen):\n");
        std::printf("  program    %12lld   %s\n", programInstructions, argv[3]);
        std::printf("  yardstick  %12lld   %s\n", yardstickInstructions, argv[4]);
        printRatio("instructions, program / yardstick", double(programInstructions) / double(yardstickInstructions));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
