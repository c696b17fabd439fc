// CPU time a program spends while nobody uses it, in a real X server: as it
// starts, then with its instructions panel shown and hidden again by real
// clicks on the toggle.
#include "child_process.h"
#include "query_window_places.h"
#include "x_watcher.h"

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
using query_window_places::kToggleX;
using query_window_places::kToggleY;

constexpr auto kStartTimeout = std::chrono::seconds(20);
constexpr auto kSettle = std::chrono::seconds(1);
constexpr int kDefaultSeconds = 10;

void reportIdle(const char *label, ChildProcess &child, std::chrono::seconds span)
{
    std::this_thread::sleep_for(kSettle);
    const auto before = child.cpuTime();
    const auto wallBefore = Clock::now();
    std::this_thread::sleep_for(span);
    const auto used = child.cpuTime() - before;
    const auto wall = Clock::now() - wallBefore;
    std::printf("  %-26s %7.1f ms CPU in %.1f s = %.3f %% of one core\n", label, Milliseconds(used).count(),
                std::chrono::duration<double>(wall).count(), 100.0 * double(used.count()) / double(wall.count()));
}

xcb_window_t startAndWaitForPaint(XWatcher &watcher, ChildProcess &child, const std::string &program)
{
    const auto deadline = Clock::now() + kStartTimeout;
    const std::vector<xcb_window_t> windows = watcher.waitForViewable(child.pid(), 1, deadline);
    if (windows.size() != 1 || !watcher.waitForRed(windows.front(), kBanner, deadline))
        throw std::runtime_error(program + " did not show and paint its window");
    return windows.front();
}

// A real click on the toggle; the panel is then shown or hidden, as
// shownAfter says, and the toggle holds the focus.
void clickToggle(XWatcher &watcher, ChildProcess &child, xcb_window_t window, bool shownAfter)
{
    const int status = runToEnd({"xdotool", "mousemove", "--sync", "--window", std::to_string(window),
                                 std::to_string(kToggleX), std::to_string(kToggleY), "click", "1"});
    if (status != 0)
        throw std::runtime_error("xdotool failed to click the toggle");
    const std::size_t windows = shownAfter ? 2 : 1;
    if (watcher.waitForViewable(child.pid(), windows, Clock::now() + kStartTimeout).size() != windows)
        throw std::runtime_error("the click did not toggle the instructions panel");
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: %s PROGRAM [SECONDS [BASELINE...]]\n"
                     "Needs DISPLAY, xdotool, and the program's toggle at client (%d, %d).\n",
                     argv[0], kToggleX, kToggleY);
        return 2;
    }
    const std::string program = argv[1];
    const std::chrono::seconds span(argc > 2 ? std::atoi(argv[2]) : kDefaultSeconds);
    try {
        XWatcher watcher;
        std::printf("idle CPU time (all threads, utime + stime), over %lld s each:\n",
                    static_cast<long long>(span.count()));
        {
            ChildProcess child({program}, {"QT_QPA_PLATFORM=xcb"});
            const xcb_window_t window = startAndWaitForPaint(watcher, child, program);
            // At start-up the ID box has the focus and its cursor blinks.
            reportIdle("program, start-up state", child, span);
            clickToggle(watcher, child, window, true);
            reportIdle("program, panel shown", child, span);
            clickToggle(watcher, child, window, false);
            reportIdle("program, panel hidden", child, span);
        }
        for (int k = 3; k < argc; ++k) {
            const std::string baseline = argv[k];
            ChildProcess child({baseline}, {"QT_QPA_PLATFORM=xcb"});
            startAndWaitForPaint(watcher, child, baseline);
            reportIdle(baseline.substr(baseline.find_last_of('/') + 1).c_str(), child, span);
        }
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
