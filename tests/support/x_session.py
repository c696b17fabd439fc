"""A private X server (Xvfb) with a real window manager (openbox), and a way
to run programs and command-line tools on it."""

import os
import select
import shutil
import subprocess
import tempfile
import time

SESSION_TOOLS = ("Xvfb", "openbox", "xprop")
TOOL_TIMEOUT = 10
STARTUP_TIMEOUT = 15
STOP_TIMEOUT = 5
# Settings of the caller's desktop that must not reach into the session.
INHERITED = ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME", "XAUTHORITY")


def missing_tools(*more_tools):
    """The session's tools and more_tools that are not installed."""
    return [tool for tool in (*SESSION_TOOLS, *more_tools) if shutil.which(tool) is None]


def poll(condition, timeout, interval=0.05):
    """Calls condition until it returns something truthy and returns that, or
    returns None once timeout seconds have passed."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            return None
        time.sleep(interval)


def stop_process(process):
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(STOP_TIMEOUT)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def read_line(read_end, process, what):
    text = b""
    deadline = time.monotonic() + STARTUP_TIMEOUT
    while not text.endswith(b"\n"):
        remaining = deadline - time.monotonic()
        if remaining <= 0 or process.poll() is not None:
            raise RuntimeError(f"{what} did not start")
        if select.select([read_end], [], [], remaining)[0]:
            chunk = os.read(read_end, 256)
            if not chunk:
                raise RuntimeError(f"{what} closed its pipe before it was ready")
            text += chunk
    return text.decode().strip()


class XSession:
    """Xvfb on a display number it picks itself, with openbox managing it.
    unset names more settings of the caller's to leave out of env, settings
    are added to it. Use it as a context manager: leaving it stops everything
    it started."""

    def __init__(self, width, height, unset=(), settings=None):
        self.width = width
        self.height = height
        self._unset = (*INHERITED, *unset)
        self._settings = settings or {}
        self.env = None
        self._workdir = None
        self._processes = []

    def __enter__(self):
        try:
            self._workdir = tempfile.TemporaryDirectory(prefix="x-session-")
            self._prepare_environment()
            # -displayfd lets the server take the first free display and tell
            # which once it accepts connections: no race with parallel sessions.
            display = self.start_reporting(
                lambda fd: ["Xvfb", "-displayfd", str(fd), "-screen", "0", f"{self.width}x{self.height}x24",
                            "-nolisten", "tcp", "-noreset"], "xvfb")
            self.env["DISPLAY"] = f":{display}"
            self._start_window_manager()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def __exit__(self, *exc):
        for process in reversed(self._processes):
            stop_process(process)
        self._processes.clear()
        if self._workdir is not None:
            self._workdir.cleanup()
            self._workdir = None
        return False

    def _prepare_environment(self):
        private_dir = os.path.join(self._workdir.name, "runtime")
        os.mkdir(private_dir, 0o700)
        self.env = {key: value for key, value in os.environ.items() if key not in self._unset}
        self.env.update({
            "QT_QPA_PLATFORM": "xcb",
            # xprop decodes window names in the locale's encoding.
            "LC_ALL": "C.UTF-8",
            # No user settings of openbox or of the desktop reach the session.
            "XDG_CONFIG_HOME": os.path.join(self._workdir.name, "config"),
            "XDG_RUNTIME_DIR": private_dir,
            **self._settings,
        })

    def _start_window_manager(self):
        window_manager = self.start(["openbox", "--sm-disable"], "openbox")

        def managing():
            if window_manager.poll() is not None:
                raise RuntimeError("openbox exited at start-up")
            return "window id #" in self.run("xprop", "-root", "_NET_SUPPORTING_WM_CHECK")

        if not poll(managing, STARTUP_TIMEOUT):
            raise RuntimeError("openbox did not take over the screen")

    def _log(self, name):
        return open(os.path.join(self._workdir.name, f"{name}.log"), "wb")

    def start(self, command, log_name):
        """Starts command in the session; it is stopped with the session at the latest."""
        with self._log(log_name) as log:
            process = subprocess.Popen(command, env=self.env, stdin=subprocess.DEVNULL, stdout=log,
                                       stderr=subprocess.STDOUT)
        self._processes.append(process)
        return process

    def start_reporting(self, command_for_fd, log_name):
        """Starts a server that writes one line, its address, to the file
        descriptor it is given, and returns that line. command_for_fd makes
        the command line from the descriptor's number."""
        read_end, write_end = os.pipe()
        try:
            with self._log(log_name) as log:
                process = subprocess.Popen(command_for_fd(write_end), pass_fds=(write_end,), env=self.env,
                                           stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
            self._processes.append(process)
            os.close(write_end)
            write_end = None
            return read_line(read_end, process, log_name)
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)

    def log_text(self, log_name):
        with open(os.path.join(self._workdir.name, f"{log_name}.log"), encoding="utf-8",
                  errors="replace") as log:
            return log.read()

    def all_logs(self):
        """Every log of the session, each under its name, for a failure report."""
        names = sorted(name[:-len(".log")] for name in os.listdir(self._workdir.name) if name.endswith(".log"))
        return "\n".join(f"--- {name}.log\n{self.log_text(name)}" for name in names)

    def run(self, *command, check=False):
        """Runs a tool in the session and returns its standard output. Asking
        about a window that has gone is no error unless check is set."""
        result = subprocess.run(command, env=self.env, capture_output=True, text=True,
                                timeout=TOOL_TIMEOUT, check=False)
        if check and result.returncode != 0:
            raise RuntimeError(f"{' '.join(command)} failed: {result.stderr.strip()}")
        return result.stdout
