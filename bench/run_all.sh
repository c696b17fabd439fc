#!/bin/bash
# Runs every benchmark of a build directory and prints the figures; it builds
# nothing. Start-up, memory and idle cost are measured in a private X server
# (Xvfb) under openbox with a session bus, in which this script runs its
# second half again.
#   bench/run_all.sh BUILD_DIR [RUNS]     (RUNS: start-up runs of each program, default 21)
# FONT_SET=desktop measures on the font families of a GNOME or KDE desktop,
# installing them if missing; minimal, the default, on the faces that the
# project's own packages install (use_font_set in scripts/lib.sh).
set -euo pipefail
build=$(cd "${1:?usage: $0 BUILD_DIR [RUNS]}" && pwd)
runs=${2:-21}
# shellcheck source-path=SCRIPTDIR source=../scripts/lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib.sh"
bench="$build/bench"
program="$build/src/app/yanyuan-score-query"

if [ -z "${IN_X_SESSION:-}" ]; then
  for executable in "$program" "$bench/find_record_bench" "$bench/query_round_trip_bench" \
                    "$bench/startup_baseline" "$bench/idle_baseline" "$bench/startup_probe" \
                    "$bench/startup_baseline_probe" "$bench/startup_bench" "$bench/idle_bench"; do
    [[ -x $executable ]] || { echo "missing $executable: build $build first" >&2; exit 1; }
  done
  for tool in Xvfb openbox xprop xdotool dbus-daemon valgrind; do
    command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
  done

  make_work_dir bench
  use_font_set

  echo "== machine"
  echo "cores: $(nproc); CPU: $(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1);" \
       "RAM: $(free -h | awk '/^Mem:/ {print $2}'); kernel $(uname -r)"
  echo

  # Google Benchmark figures: the median of five repetitions.
  medians() {
    "$@" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_color=false 2>/dev/null |
      sed 's/\x1b\[[0-9;]*m//g' | grep -E '^Benchmark|_median'
  }

  echo "== search: findRecord against a plain scan, and the floor of any scan of the rows"
  medians "$bench/find_record_bench" | tee "$WORK_DIR/search.txt"
  awk '$1 ~ /_median$/ { time[$1] = $2 }
       END { miss = time["findRecord/miss_median"]
             printf "miss: findRecord / baseline = %.3f, findRecord / floor = %.3f\n",
                    miss / time["baselineScan/miss_median"], miss / time["bothScan/miss_median"] }' "$WORK_DIR/search.txt"
  echo

  echo "== confirm round trip on an offscreen query window (manual_time is the figure)"
  QT_QPA_PLATFORM=offscreen medians "$bench/query_round_trip_bench"
  echo

  run_again_in_x_session --size 1024x768 --session-bus -- "$build" "$runs"
fi

# Pages of a freshly linked program that are still dirty in the page cache
# would count as its Private_Dirty.
sync
echo "== start-up and memory against the yardstick, Xvfb + openbox; instructions, offscreen"
"$bench/startup_bench" "$program" "$bench/startup_baseline" "$bench/startup_probe" "$bench/startup_baseline_probe" "$runs"
echo "-- the yardstick against itself: how far apart two identical programs come out"
"$bench/startup_bench" "$bench/startup_baseline" "$bench/startup_baseline" \
  "$bench/startup_baseline_probe" "$bench/startup_baseline_probe" "$runs" | grep -E 'ratio|RSS,|Dirty,|middle'
echo

echo "== idle cost, Xvfb + openbox"
"$bench/idle_bench" "$program" 10 "$bench/startup_baseline" "$bench/idle_baseline"
