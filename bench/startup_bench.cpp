// Start-up and peak memory of a program against a baseline, in a real X
// server: the clock runs from just before the process is spawned until the X
// server holds red pixels of the banner in the program's window, i.e. until
// the first frame has been painted and put on the screen.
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

struct Run {
    double startMilliseconds = 0;
    double peakMebibytes = 0;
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
    const long peakKiB = child.stop();
    return {Milliseconds(*painted - started).count(), double(peakKiB) / 1024.0};
}

struct Series {
    std::string program;
    std::vector<double> startMilliseconds;
    std::vector<double> peakMebibytes;

    void add(const Run &run)
    {
        startMilliseconds.push_back(run.startMilliseconds);
        peakMebibytes.push_back(run.peakMebibytes);
    }
};

void printRow(const char *label, const Series &series)
{
    const auto [fastest, slowest] = std::minmax_element(series.startMilliseconds.begin(),
                                                        series.startMilliseconds.end());
    std::printf("  %-10s %8.1f ms  (min %.1f, max %.1f)   peak RSS %6.2f MiB   %s\n", label,
                median(series.startMilliseconds), *fastest, *slowest, median(series.peakMebibytes),
                series.program.c_str());
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s PROGRAM BASELINE [RUNS]\n"
                             "Needs DISPLAY: an X server, best with a window manager.\n", argv[0]);
        return 2;
    }
    const int runs = argc > 3 ? std::atoi(argv[3]) : kDefaultRuns;
    try {
        XWatcher watcher;
        Series program {argv[1], {}, {}};
        Series baseline {argv[2], {}, {}};
        // One run of each warms the disk cache and fontconfig's; it is not counted.
        measure(watcher, program.program);
        measure(watcher, baseline.program);
        // In pairs, each pair in the other order (ABBA...), so that drift in the
        // machine's load and whatever the previous run leaves behind fall on
        // both alike.
        for (int run = 0; run < runs; ++run) {
            Series &first = run % 2 == 0 ? program : baseline;
            Series &second = run % 2 == 0 ? baseline : program;
            first.add(measure(watcher, first.program));
            second.add(measure(watcher, second.program));
        }
        std::printf("start-up to the first painted window, median of %d runs each:\n", runs);
        printRow("program", program);
        printRow("baseline", baseline);
        std::vector<double> pairRatios;
        for (int run = 0; run < runs; ++run)
            pairRatios.push_back(program.startMilliseconds[run] / baseline.startMilliseconds[run]);
        std::printf("  start-up ratio program / baseline: %.3f of the medians, %.3f median of the %d pairs\n",
                    median(program.startMilliseconds) / median(baseline.startMilliseconds), median(pairRatios),
                    runs);
        std::printf("  peak RSS difference program - baseline: %+.2f MiB\n",
                    median(program.peakMebibytes) - median(baseline.peakMebibytes));
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
