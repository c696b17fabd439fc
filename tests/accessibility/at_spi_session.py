"""Runs a command inside a private desktop session that assistive technology
can see: Xvfb, openbox, and a session D-Bus on which the AT-SPI bus is started
by activation, as a desktop session does. Exits with the command's status, or
77 when a piece of the session is not installed.

    at_spi_session.py COMMAND [ARGUMENT...]
"""

import os
import select
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
STARTUP_TIMEOUT = 15
STOP_TIMEOUT = 5
A11Y_BUS = "org.a11y.Bus"


def read_line_from(read_end, process, what):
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


class AtSpiSession:
    def __init__(self, workdir):
        self.workdir = workdir
        self.processes = []
        self.env = {key: value for key, value in os.environ.items()
                    if key not in ("WAYLAND_DISPLAY", "XAUTHORITY", "QT_QPA_PLATFORMTHEME",
                                   "AT_SPI_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS")}
        runtime = os.path.join(workdir, "runtime")
        os.mkdir(runtime, 0o700)
        self.env.update({"QT_QPA_PLATFORM": "xcb", "LC_ALL": "C.UTF-8", "XDG_RUNTIME_DIR": runtime,
                         "XDG_CONFIG_HOME": os.path.join(workdir, "config"),
                         # The bridge then needs no desktop setting that turns it on.
                         "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})

    def log(self, name):
        return open(os.path.join(self.workdir, f"{name}.log"), "wb")

    def start_reporting(self, command, what, option):
        """Starts a server that writes one line (its address) to a pipe."""
        read_end, write_end = os.pipe()
        try:
            with self.log(what) as log:
                process = subprocess.Popen([*command, f"{option}{write_end}"], pass_fds=(write_end,),
                                           env=self.env, stdin=subprocess.DEVNULL, stdout=log,
                                           stderr=subprocess.STDOUT)
            self.processes.append(process)
            os.close(write_end)
            write_end = None
            return read_line_from(read_end, process, what)
        finally:
            os.close(read_end)
            if write_end is not None:
                os.close(write_end)

    def start(self, command, what):
        with self.log(what) as log:
            process = subprocess.Popen(command, env=self.env, stdin=subprocess.DEVNULL, stdout=log,
                                       stderr=subprocess.STDOUT)
        self.processes.append(process)
        return process

    def poll(self, condition, what):
        deadline = time.monotonic() + STARTUP_TIMEOUT
        while not condition():
            if time.monotonic() > deadline:
                raise RuntimeError(f"{what} did not come up")
            time.sleep(0.05)

    def query(self, *command):
        return subprocess.run(command, env=self.env, capture_output=True, text=True, timeout=10).stdout

    def session_bus_call(self, destination, path, method):
        return self.query("dbus-send", "--session", "--print-reply", f"--dest={destination}", path, method)

    def open(self):
        display = self.start_reporting(["Xvfb", "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                                        "-noreset", "-displayfd"], "xvfb", "")
        self.env["DISPLAY"] = f":{display}"
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.start_reporting(
            ["dbus-daemon", "--session", "--nofork"], "session-bus", "--print-address=")
        openbox = self.start(["openbox", "--sm-disable"], "openbox")
        self.poll(lambda: openbox.poll() is None
                  and "window id #" in self.query("xprop", "-root", "_NET_SUPPORTING_WM_CHECK"), "openbox")
        activatable = self.session_bus_call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                            "org.freedesktop.DBus.ListActivatableNames")
        if f'"{A11Y_BUS}"' not in activatable:
            return False
        # Asking for the address starts the bus launcher, a child of the
        # session bus that ends with it.
        self.poll(lambda: "unix:" in self.session_bus_call(A11Y_BUS, "/org/a11y/bus", "org.a11y.Bus.GetAddress"),
                  "the AT-SPI bus")
        return True

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(STOP_TIMEOUT)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()

    def print_logs(self):
        for name in sorted(os.listdir(self.workdir)):
            if name.endswith(".log"):
                with open(os.path.join(self.workdir, name), errors="replace") as log:
                    print(f"--- {name}\n{log.read()}", file=sys.stderr)


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    missing = [tool for tool in ("Xvfb", "openbox", "xprop", "dbus-daemon", "dbus-send") if shutil.which(tool) is None]
    if missing:
        print(f"not installed: {' '.join(missing)}")
        return SKIP
    with tempfile.TemporaryDirectory(prefix="at-spi-session-") as workdir:
        session = AtSpiSession(workdir)
        try:
            if not session.open():
                print(f"the session bus cannot start {A11Y_BUS}: at-spi2-core is not installed")
                return SKIP
            status = subprocess.run(sys.argv[1:], env=session.env).returncode
            if status not in (0, SKIP):
                session.print_logs()
            return status
        finally:
            session.close()


if __name__ == "__main__":
    sys.exit(main())
