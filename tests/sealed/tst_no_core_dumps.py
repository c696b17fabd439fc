"""Starts the sealed program and checks that it cannot leave a core dump,
which would hold the numbers typed and the record shown: its core size limit
is zero, though it was started with no limit.

  tst_no_core_dumps.py PROGRAM"""

import os
import resource
import subprocess
import sys
import time


def core_limit_of(pid):
    with open(f"/proc/{pid}/limits", encoding="ascii") as limits:
        for line in limits:
            if line.startswith("Max core file size"):
                return line.split()[4:6]
    return None


def allow_core_dumps():
    resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))


def main():
    environment = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    program = subprocess.Popen([sys.argv[1]], env=environment, preexec_fn=allow_core_dumps)
    try:
        deadline = time.monotonic() + 20
        limit = core_limit_of(program.pid)
        while limit != ["0", "0"] and program.poll() is None and time.monotonic() < deadline:
            time.sleep(0.1)
            limit = core_limit_of(program.pid)
    finally:
        program.kill()
        program.wait()
    if limit != ["0", "0"]:
        sys.exit(f"the sealed program runs with a core size limit of {limit}")
    print("the sealed program runs with no core dumps")


if __name__ == "__main__":
    main()
