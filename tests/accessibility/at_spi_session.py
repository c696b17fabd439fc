"""Runs a command inside a private desktop session that assistive technology
can see: an X session (x_session.py, to be found on PYTHONPATH) with a session
D-Bus on which the AT-SPI bus is started by activation, as a desktop session
does. Exits with the command's status, or 77 when a piece of the session is
not installed.

    at_spi_session.py COMMAND [ARGUMENT...]
"""

import subprocess
import sys

from x_session import MissingPiece, XSession, missing_tools

SKIP = 77


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    missing = missing_tools("dbus-daemon", "dbus-send")
    if missing:
        print(f"not installed: {' '.join(missing)}")
        return SKIP
    try:
        with XSession(1280, 1024, accessibility=True) as session:
            status = subprocess.run(sys.argv[1:], env=session.env).returncode
            if status not in (0, SKIP):
                print(session.all_logs(), file=sys.stderr)
            return status
    except MissingPiece as missing_piece:
        print(missing_piece)
        return SKIP


if __name__ == "__main__":
    sys.exit(main())
