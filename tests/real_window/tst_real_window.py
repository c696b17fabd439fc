"""The program's two windows in a real X server under a real window manager:
what the window manager is asked for, where the windows stand, and what real
clicks, drags, key presses and the window manager's close do.

Usage: tst_real_window.py --program PATH --icon PNG --roster CSV
       [--window-manager NAME] [--screenshot PATH] [-k PATTERN]...
with tools/pylib on PYTHONPATH. Exits 77 (skipped)
when the X tools, the window manager or the AT-SPI client are not installed."""

import argparse
import importlib
import os
import sys

from program_case import Options, run_checks
from score_query.test_driver import Skipped, parse_options, run_main
from score_query.x_session import WINDOW_MANAGERS, MissingPiece, XSession, missing_tools

CHECKS = ("query_window_checks", "panel_checks", "keyboard_checks", "desktop_checks")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--window-manager", choices=sorted(WINDOW_MANAGERS), default="openbox")
    parser.add_argument("-k", dest="patterns", action="append", help="run only the tests whose names hold this")
    arguments, _ = parse_options(required=("--program", "--icon", "--roster"), optional=("--screenshot",),
                                 parser=parser)
    missing = missing_tools("xwininfo", "xdotool", "xev", "import", "dbus-daemon", "dbus-send", "wmctrl", "xterm",
                            window_manager=arguments.window_manager)
    if missing:
        raise Skipped(f"{', '.join(missing)} not installed")
    Options.program, Options.icon, Options.roster, Options.screenshot = (
        arguments.program, arguments.icon, arguments.roster, arguments.screenshot)
    try:
        with XSession(1280, 1024, window_manager=arguments.window_manager, accessibility=True) as session:
            # The AT-SPI client finds the session's bus through the environment.
            os.environ.update(session.env)
            if importlib.import_module("score_query.accessible_program").pyatspi is None:
                raise Skipped(f"pyatspi is not importable by {sys.executable}")
            Options.session = session
            return run_checks(lambda loader: loader.loadTestsFromNames(CHECKS), arguments.patterns,
                              lambda: session.all_logs(leave_out=("root-events",)))
    except MissingPiece as missing_piece:
        raise Skipped(str(missing_piece)) from missing_piece


if __name__ == "__main__":
    run_main(main)
