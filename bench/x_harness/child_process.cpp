#include "child_process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <fstream>
#include <stdexcept>
#include <string_view>
#include <thread>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

namespace {

constexpr auto kStopGrace = std::chrono::seconds(5);
constexpr auto kReapPoll = std::chrono::milliseconds(5);

pid_t spawn(const std::vector<std::string> &argv, const std::vector<std::string> &extraEnvironment)
{
    const auto overridden = [&extraEnvironment](std::string_view entry) {
        const std::string_view name = entry.substr(0, entry.find('='));
        for (const std::string &extra : extraEnvironment) {
            if (std::string_view(extra).substr(0, extra.find('=')) == name)
                return true;
        }
        return false;
    };
    std::vector<std::string> environment;
    for (char **entry = environ; *entry; ++entry) {
        if (!overridden(*entry))
            environment.emplace_back(*entry);
    }
    environment.insert(environment.end(), extraEnvironment.begin(), extraEnvironment.end());

    std::vector<char *> args;
    for (const std::string &arg : argv)
        args.push_back(const_cast<char *>(arg.c_str()));
    args.push_back(nullptr);
    std::vector<char *> env;
    for (const std::string &entry : environment)
        env.push_back(const_cast<char *>(entry.c_str()));
    env.push_back(nullptr);

    pid_t pid = -1;
    const int error = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), env.data());
    if (error != 0)
        throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(error));
    return pid;
}

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string> &argv, const std::vector<std::string> &extraEnvironment)
    : pid_(spawn(argv, extraEnvironment))
{ }

ChildProcess::~ChildProcess()
{
    stop();
}

bool ChildProcess::isRunning()
{
    if (reaped_)
        return false;
    int status = 0;
    rusage usage {};
    if (wait4(pid_, &status, WNOHANG, &usage) == pid_) {
        reaped_ = true;
        maxResidentKiB_ = usage.ru_maxrss;
    }
    return !reaped_;
}

std::chrono::nanoseconds ChildProcess::cpuTime() const
{
    clockid_t clock {};
    timespec now {};
    if (clock_getcpuclockid(pid_, &clock) != 0 || clock_gettime(clock, &now) != 0)
        throw std::runtime_error("cannot read the child's CPU clock");
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

long ChildProcess::peakResidentKiB() const
{
    return procFieldKiB("status", "VmHWM:");
}

long ChildProcess::privateDirtyKiB() const
{
    return procFieldKiB("smaps_rollup", "Private_Dirty:");
}

long ChildProcess::procFieldKiB(const std::string &file, const std::string &field) const
{
    std::ifstream fields("/proc/" + std::to_string(pid_) + "/" + file);
    std::string key;
    while (fields >> key) {
        if (key == field) {
            long kib = 0;
            fields >> kib;
            return kib;
        }
        fields.ignore(1 << 16, '\n');
    }
    throw std::runtime_error("no " + field + " in the child's " + file);
}

long ChildProcess::stop()
{
    if (!isRunning())
        return maxResidentKiB_;
    kill(pid_, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + kStopGrace;
    while (isRunning() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(kReapPoll);
    if (isRunning()) {
        kill(pid_, SIGKILL);
        int status = 0;
        rusage usage {};
        while (wait4(pid_, &status, 0, &usage) < 0 && errno == EINTR) { }
        reaped_ = true;
        maxResidentKiB_ = usage.ru_maxrss;
    }
    return maxResidentKiB_;
}

int runToEnd(const std::vector<std::string> &argv, const std::vector<std::string> &extraEnvironment)
{
    const pid_t pid = spawn(argv, extraEnvironment);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) { }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
