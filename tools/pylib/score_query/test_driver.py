"""The start that every Python test driver shares: its options, the skip
that CTest reads from exit status 77, and the unittest run of what is left.

    def main():
        arguments, unittest_argv = parse_options(required=("--program",))
        if shutil.which("xdotool") is None:
            raise Skipped("xdotool is not installed")
        return run_unittest(unittest_argv)

    if __name__ == "__main__":
        run_main(main)
"""

import argparse
import sys
import unittest

# SKIP_RETURN_CODE of every Python test.
SKIP = 77


class Skipped(Exception):
    """The tests cannot run here; the text says what is missing."""


def parse_options(required=(), optional=(), flags=(), parser=None):
    """The driver's own options (those in required must be given, those in
    flags take no value), and the command line left for unittest."""
    parser = parser or argparse.ArgumentParser(add_help=False)
    for option in required:
        parser.add_argument(option, required=True)
    for option in optional:
        parser.add_argument(option)
    for option in flags:
        parser.add_argument(option, action="store_true")
    arguments, rest = parser.parse_known_args()
    return arguments, [sys.argv[0], *rest]


def run_unittest(unittest_argv):
    """Runs the tests of the driver's module: 0 when all pass, else 1."""
    result = unittest.main(module="__main__", argv=unittest_argv, exit=False, verbosity=2).result
    return 0 if result.wasSuccessful() else 1


def run_main(main):
    """Exits with main's status, or with SKIP when it raises Skipped."""
    try:
        status = main()
    except Skipped as skipped:
        print(f"skipped: {skipped}", file=sys.stderr)
        status = SKIP
    sys.exit(status)
