"""Two processes of the user named orca, started before the test's own Orca:
one that runs, as a candidate's screen reader would, and one that has ended
but that its parent never reaps. The test's Orca must leave both alone and
start beside them."""

import os
import shutil
import subprocess
import sys
import tempfile

from score_query.x_session import stop_process

NAME = "orca"
# The parent starts the process, says its PID and never waits for it.
UNREAPING_PARENT = ("import os, sys, time; print(os.posix_spawn(sys.argv[1], ['orca', '0'], {}), flush=True); "
                    "time.sleep(3600)")


def process_state(pid):
    """(name, state letter) of a process, or None once it is gone."""
    try:
        with open(f"/proc/{pid}/stat", encoding="utf-8") as stat:
            fields = stat.read()
    except OSError:
        return None
    name = fields[fields.index("(") + 1:fields.rindex(")")]
    return name, fields[fields.rindex(")") + 2]


class OtherOrcas:
    """A context manager; lost() names those that are gone."""

    def __init__(self):
        self._folder = None
        self._running = None
        self._parent = None
        self._ended_pid = None

    def __enter__(self):
        self._folder = tempfile.TemporaryDirectory(prefix="other-orca-")
        # The kernel names a process after its program's file, as pgrep sees it.
        program = shutil.copy(shutil.which("sleep"), os.path.join(self._folder.name, NAME))
        self._running = subprocess.Popen([program, "3600"], stdin=subprocess.DEVNULL)
        self._parent = subprocess.Popen([sys.executable, "-c", UNREAPING_PARENT, program], stdin=subprocess.DEVNULL,
                                        stdout=subprocess.PIPE, text=True)
        self._ended_pid = int(self._parent.stdout.readline())
        return self

    def lost(self):
        expected = {"running": (self._running.pid, "S"), "ended, unreaped": (self._ended_pid, "Z")}
        return [what for what, (pid, state) in expected.items() if process_state(pid) != (NAME, state)]

    def __exit__(self, *exc):
        stop_process(self._running)
        stop_process(self._parent)
        if self._parent is not None:
            self._parent.stdout.close()
        self._folder.cleanup()
        return False
