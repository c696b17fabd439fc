"""Start-up of the Windows program against its yardstick under Wine, in a
private X server with openbox. Each probe starts, paints its first frame and
ends; the clock runs from the spawn to the end. The two are timed in pairs,
in turn, in one Wine prefix whose server keeps running, after a warm-up; so is
an empty Windows program (Wine's own cost of starting and ending a process).

Usage, with tools/pylib on PYTHONPATH:
  wine_startup.py --build-dir BUILD_WINDOWS [--runs N]
BUILD_WINDOWS is a cross build (scripts/windows/build). The probes run from a
copy of its portable folder, with the DLLs and plugins that users get."""

import argparse
import os
import shutil
import statistics
import subprocess
import tempfile
import time

from score_query.x_session import XSession

RATIO_GOAL = 1.05
TIMEOUT = 120


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build-dir", required=True)
    parser.add_argument("--runs", type=int, default=21)
    arguments = parser.parse_args()
    wine_run = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts", "windows", "wine-run")

    # The Windows program takes the platform from Qt's variable too, which Wine passes on.
    windows = {"QT_QPA_PLATFORM": "windows"}
    with tempfile.TemporaryDirectory(prefix="wine-startup-") as workdir, XSession(1280, 1024, settings=windows) as session:
        prefix, folder = os.path.join(workdir, "prefix"), os.path.join(workdir, "program")
        shutil.copytree(os.path.join(arguments.build_dir, "portable", "yanyuan-score-query"), folder)
        probes = {}
        for name in ("startup_probe", "startup_baseline_probe"):
            probes[name] = shutil.copy(os.path.join(arguments.build_dir, f"{name}.exe"), folder)

        def seconds(*command):
            started = time.monotonic()
            subprocess.run([wine_run, prefix, "", *command], env=session.env, stdin=subprocess.DEVNULL,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=TIMEOUT, check=True)
            return time.monotonic() - started

        try:
            # The first start makes the prefix; the next ones fill the caches.
            for _ in range(2):
                seconds("cmd", "/c", "exit")
                for probe in probes.values():
                    seconds(probe)
            program, yardstick, empty, ratios = [], [], [], []
            for run in range(arguments.runs):
                order = ("startup_probe", "startup_baseline_probe")[:: 1 if run % 2 else -1]
                times = {name: seconds(probes[name]) for name in order}
                empty.append(seconds("cmd", "/c", "exit"))
                program.append(times["startup_probe"])
                yardstick.append(times["startup_baseline_probe"])
                ratios.append(times["startup_probe"] / times["startup_baseline_probe"])
        finally:
            subprocess.run(["wineserver", "-k"], env={**session.env, "WINEPREFIX": prefix}, check=False)

    def ms(values):
        return f"{statistics.median(values) * 1000:.0f} ms"

    own = [p - e for p, e in zip(program, empty)]
    own_yardstick = [y - e for y, e in zip(yardstick, empty)]
    pair_ratio = statistics.median(ratios)
    median_ratio = statistics.median(program) / statistics.median(yardstick)
    print(f"== start-up under Wine, {arguments.runs} pairs, median")
    print(f"program to its first frame and out: {ms(program)}; yardstick: {ms(yardstick)}; "
          f"an empty Windows program (cmd /c exit): {ms(empty)}")
    # On Wine's coarse grid the ratio of the medians is the stricter figure.
    verdict = "met" if max(pair_ratio, median_ratio) <= RATIO_GOAL else "missed"
    print(f"ratio program / yardstick: median of pairs {pair_ratio:.3f}, of medians {median_ratio:.3f} "
          f"(goal at most {RATIO_GOAL}: {verdict})")
    print(f"less Wine's own cost of a process: program {ms(own)}, yardstick {ms(own_yardstick)}, "
          f"ratio {statistics.median(own) / statistics.median(own_yardstick):.3f}")
    # Wine's times fall on a coarse grid; the whole spread shows it.
    for name, values in (("program", program), ("yardstick", yardstick), ("empty", empty)):
        print(f"{name}, every run (ms): {' '.join(f'{value * 1000:.0f}' for value in sorted(values))}")


if __name__ == "__main__":
    main()
