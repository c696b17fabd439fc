"""Runs a command inside a private desktop session that assistive technology
can see: an X session (x_session.py, to be found on PYTHONPATH) and a session
D-Bus on which the AT-SPI bus is started by activation, as a desktop session
does. Exits with the command's status, or 77 when a piece of the session is
not installed.

    at_spi_session.py COMMAND [ARGUMENT...]
"""

import subprocess
import sys

from x_session import STARTUP_TIMEOUT, XSession, missing_tools, poll

SKIP = 77
A11Y_BUS = "org.a11y.Bus"


def session_bus_call(session, destination, path, method):
    return session.run("dbus-send", "--session", "--print-reply", f"--dest={destination}", path, method)


def start_session_bus(session):
    """Starts a session bus and makes it the session's; False when it cannot
    start the AT-SPI bus."""
    session.env["DBUS_SESSION_BUS_ADDRESS"] = session.start_reporting(
        lambda fd: ["dbus-daemon", "--session", "--nofork", f"--print-address={fd}"], "session-bus")
    activatable = session_bus_call(session, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                   "org.freedesktop.DBus.ListActivatableNames")
    if f'"{A11Y_BUS}"' not in activatable:
        return False
    # Asking for the address starts the bus launcher, a child of the session
    # bus that ends with it.
    if not poll(lambda: "unix:" in session_bus_call(session, A11Y_BUS, "/org/a11y/bus", "org.a11y.Bus.GetAddress"),
                STARTUP_TIMEOUT):
        raise RuntimeError("the AT-SPI bus did not come up")
    return True


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    missing = missing_tools("dbus-daemon", "dbus-send")
    if missing:
        print(f"not installed: {' '.join(missing)}")
        return SKIP
    with XSession(1280, 1024, unset=("AT_SPI_BUS_ADDRESS", "DBUS_SESSION_BUS_ADDRESS"),
                  # The bridge then needs no desktop setting that turns it on.
                  settings={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}) as session:
        if not start_session_bus(session):
            print(f"the session bus cannot start {A11Y_BUS}: at-spi2-core is not installed")
            return SKIP
        status = subprocess.run(sys.argv[1:], env=session.env).returncode
        if status not in (0, SKIP):
            print(session.all_logs(), file=sys.stderr)
        return status


if __name__ == "__main__":
    sys.exit(main())
