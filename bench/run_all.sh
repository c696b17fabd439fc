#!/bin/bash
# Runs every benchmark of a build directory and prints the figures; it builds
# nothing. Start-up, memory and idle cost are measured in a private X server
# (Xvfb) under openbox, which this script starts and stops.
#   bench/run_all.sh BUILD_DIR [RUNS]     (RUNS: start-up runs of each program, default 21)
set -euo pipefail

build=${1:?usage: $0 BUILD_DIR [RUNS]}
runs=${2:-21}
bench="$build/bench"
program="$build/src/app/yanyuan-score-query"
for executable in "$program" "$bench/find_record_bench" "$bench/query_round_trip_bench" \
                  "$bench/startup_baseline" "$bench/idle_baseline" "$bench/startup_probe" \
                  "$bench/startup_baseline_probe" "$bench/startup_bench" "$bench/idle_bench"; do
  [[ -x $executable ]] || { echo "missing $executable: build $build first" >&2; exit 1; }
done
for tool in Xvfb openbox xprop xdotool dbus-launch valgrind; do
  command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done

workdir=$(mktemp -d)
pids=()
cleanup() {
  for ((k = ${#pids[@]} - 1; k >= 0; k--)); do
    kill "${pids[k]}" 2>/dev/null || true
    wait "${pids[k]}" 2>/dev/null || true
  done
  rm -rf "$workdir"
}
trap cleanup EXIT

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
medians "$bench/find_record_bench" | tee "$workdir/search.txt"
awk '$1 ~ /_median$/ { time[$1] = $2 }
     END { miss = time["findRecord/miss_median"]
           printf "miss: findRecord / baseline = %.3f, findRecord / floor = %.3f\n",
                  miss / time["baselineScan/miss_median"], miss / time["bothScan/miss_median"] }' "$workdir/search.txt"
echo

echo "== confirm round trip on an offscreen query window (manual_time is the figure)"
QT_QPA_PLATFORM=offscreen medians "$bench/query_round_trip_bench"
echo

# -displayfd: the server picks a free display and names it once it listens.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$workdir/display" 2>"$workdir/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [[ -s $workdir/display ]] && break; sleep 0.1; done
[[ -s $workdir/display ]] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$workdir/display")"
export XDG_CONFIG_HOME="$workdir/config" XDG_RUNTIME_DIR="$workdir/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORMTHEME
# A session bus as on a desktop; without one, every Qt program's start would
# spend its time autolaunching one through dbus-launch.
eval "$(dbus-launch --sh-syntax)"
pids+=("$DBUS_SESSION_BUS_PID")
openbox --sm-disable >"$workdir/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id #' && break
  sleep 0.1
done

echo "== start-up and memory against the yardstick, Xvfb + openbox; instructions, offscreen"
"$bench/startup_bench" "$program" "$bench/startup_baseline" "$bench/startup_probe" "$bench/startup_baseline_probe" "$runs"
echo "-- the yardstick against itself: how far apart two identical programs come out"
"$bench/startup_bench" "$bench/startup_baseline" "$bench/startup_baseline" \
  "$bench/startup_baseline_probe" "$bench/startup_baseline_probe" "$runs" | grep -E 'ratio|RSS,|Dirty,|middle'
echo

echo "== idle cost, Xvfb + openbox"
"$bench/idle_bench" "$program" 10 "$bench/startup_baseline" "$bench/idle_baseline"
