#pragma once

#include <chrono>
#include <string>
#include <vector>

#include <sys/types.h>

// A program started for measuring: its CPU time and peak memory can be read
// while it runs, and it is stopped (killed if need be) when this goes.
class ChildProcess
{
public:
    // extraEnvironment holds "NAME=value" entries added to this process's own.
    ChildProcess(const std::vector<std::string> &argv, const std::vector<std::string> &extraEnvironment);
    ~ChildProcess();

    ChildProcess(const ChildProcess &) = delete;
    ChildProcess &operator=(const ChildProcess &) = delete;

    pid_t pid() const { return pid_; }
    bool isRunning();

    // All threads' CPU time so far, to the nanosecond (utime + stime as the
    // scheduler counts them, not in clock ticks).
    std::chrono::nanoseconds cpuTime() const;

    // The highest resident set size so far (VmHWM), in KiB.
    long peakResidentKiB() const;

    // Pages the child has written and shares with no one (smaps_rollup), in KiB.
    long privateDirtyKiB() const;

    // SIGTERM, then SIGKILL after a grace period; returns the peak resident
    // set size the kernel reports for the ended child (ru_maxrss), in KiB.
    long stop();

private:
    long procFieldKiB(const std::string &file, const std::string &field) const;

    pid_t pid_ = -1;
    bool reaped_ = false;
    long maxResidentKiB_ = 0;
};

// Starts argv with extraEnvironment and waits for it to end; returns its exit status.
int runToEnd(const std::vector<std::string> &argv, const std::vector<std::string> &extraEnvironment = {});
