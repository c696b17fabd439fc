"""A private X server (Xvfb) with a real window manager (openbox), and the
command-line tools that look at and drive its windows."""

import os
import select
import shutil
import subprocess
import tempfile
import time

REQUIRED_TOOLS = ("Xvfb", "openbox", "xprop", "xwininfo", "xdotool", "import")
TOOL_TIMEOUT = 10
STARTUP_TIMEOUT = 10
STOP_TIMEOUT = 5


def missing_tools():
    return [tool for tool in REQUIRED_TOOLS if shutil.which(tool) is None]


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


class XSession:
    """Xvfb on a display number it picks itself, with openbox managing it.
    Use it as a context manager: leaving it stops everything it started."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.env = None
        self._workdir = None
        self._processes = []

    def __enter__(self):
        try:
            self._workdir = tempfile.TemporaryDirectory(prefix="real-window-")
            self._start_server()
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

    def _start_server(self):
        # -displayfd lets the server take the first free display and tell us
        # which once it accepts connections: no race with parallel sessions.
        read_end, write_end = os.pipe()
        try:
            with self._log("xvfb") as log:
                server = subprocess.Popen(
                    ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{self.width}x{self.height}x24",
                     "-nolisten", "tcp", "-noreset"],
                    pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
            self._processes.append(server)
            os.close(write_end)
            write_end = None
            display = self._read_display_number(read_end, server)
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)

        private_dir = os.path.join(self._workdir.name, "runtime")
        os.mkdir(private_dir, 0o700)
        self.env = dict(os.environ)
        for inherited in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME", "XAUTHORITY"):
            self.env.pop(inherited, None)
        self.env.update({
            "DISPLAY": f":{display}",
            "QT_QPA_PLATFORM": "xcb",
            # xprop decodes window names in the locale's encoding.
            "LC_ALL": "C.UTF-8",
            # No user settings of openbox or of the desktop reach the session.
            "XDG_CONFIG_HOME": os.path.join(self._workdir.name, "config"),
            "XDG_RUNTIME_DIR": private_dir,
        })

    @staticmethod
    def _read_display_number(read_end, server):
        text = b""
        deadline = time.monotonic() + STARTUP_TIMEOUT
        while not text.endswith(b"\n"):
            remaining = deadline - time.monotonic()
            if remaining <= 0 or server.poll() is not None:
                raise RuntimeError("Xvfb did not start")
            ready, _, _ = select.select([read_end], [], [], remaining)
            if ready:
                chunk = os.read(read_end, 64)
                if not chunk:
                    raise RuntimeError("Xvfb closed its display pipe without a display number")
                text += chunk
        return int(text)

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
        """Starts command on this display; it is stopped with the session at the latest."""
        with self._log(log_name) as log:
            process = subprocess.Popen(command, env=self.env, stdin=subprocess.DEVNULL, stdout=log,
                                       stderr=subprocess.STDOUT)
        self._processes.append(process)
        return process

    def log_text(self, log_name):
        with open(os.path.join(self._workdir.name, f"{log_name}.log"), encoding="utf-8",
                  errors="replace") as log:
            return log.read()

    def run(self, *command, check=False):
        """Runs a tool on this display and returns its standard output. Asking
        about a window that has gone is no error unless check is set."""
        result = subprocess.run(command, env=self.env, capture_output=True, text=True,
                                timeout=TOOL_TIMEOUT, check=False)
        if check and result.returncode != 0:
            raise RuntimeError(f"{' '.join(command)} failed: {result.stderr.strip()}")
        return result.stdout
