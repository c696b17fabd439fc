# shellcheck shell=bash
# shellcheck disable=SC2317  # functions called from traps
# Steps shared by scripts/run, scripts/test and scripts/screenshots. Sourcing
# this file changes into the repository root, so a relative BUILD_DIR is taken
# from there.

set -euo pipefail

REPO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$REPO_ROOT"

BUILD_DIR=${BUILD_DIR:-build}
JOBS=$(nproc)
PACKAGE_LIST=$REPO_ROOT/scripts/packages.txt
PROGRAM_NAME=yanyuan-score-query

log() { printf '==> %s\n' "$*" >&2; }
die() { printf 'error: %s\n' "$*" >&2; exit 1; }

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "$@"
  else
    die "root or sudo is needed to run: $*"
  fi
}

# Prints the listed packages that dpkg does not report as installed.
missing_packages() {
  local line pkg
  while IFS= read -r line || [ -n "$line" ]; do
    pkg=${line%%#*}
    pkg=${pkg//[[:space:]]/}
    [ -n "$pkg" ] || continue
    if [ "$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null)" != installed ]; then
      printf '%s\n' "$pkg"
    fi
  done <"$PACKAGE_LIST"
}

install_packages() {
  local missing
  mapfile -t missing < <(missing_packages)
  if [ "${#missing[@]}" -eq 0 ]; then
    log "all packages of scripts/packages.txt are installed"
    return
  fi
  log "installing ${missing[*]}"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update
  as_root env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -o DPkg::Lock::Timeout=600 "${missing[@]}"
}

# build_tree DIR [CMAKE_ARGS...]: configures DIR with Ninja and builds it.
build_tree() {
  local dir=$1
  shift
  log "configuring $dir $*"
  cmake -S "$REPO_ROOT" -B "$dir" -G Ninja "$@"
  log "building $dir"
  cmake --build "$dir" --parallel "$JOBS"
}

# run_tests DIR: runs every CTest test of DIR. A test without a timeout of its
# own is stopped after ten minutes rather than hang the whole run.
run_tests() {
  local dir=$1
  log "testing $dir"
  ctest --test-dir "$dir" --output-on-failure --parallel "$JOBS" \
    --no-tests=error --timeout 600
}

# Prints the path of the built program, or fails.
program_path() {
  local dir=$1 found
  if [ -x "$dir/src/app/$PROGRAM_NAME" ]; then
    printf '%s\n' "$dir/src/app/$PROGRAM_NAME"
    return
  fi
  found=$(find "$dir" -name CMakeFiles -prune -o -type f -name "$PROGRAM_NAME" -perm -u+x -print -quit)
  [ -n "$found" ] || die "$PROGRAM_NAME was not built in $dir"
  printf '%s\n' "$found"
}

# Polls CONDITION (a command) up to SECONDS seconds.
wait_for() {
  local seconds=$1 i
  shift
  for ((i = 0; i < seconds * 10; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# Asks PID to end, and kills it if it still runs five seconds later.
stop_process() {
  local pid=$1 i
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || return 0
  for ((i = 0; i < 50; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}

# A private X server (Xvfb) managed by openbox, for showing the program
# without a desktop. make_session_dir NAME makes SESSION_DIR for its files;
# when the script exits, the program (SESSION_PROGRAM_PID, set by the caller),
# openbox and Xvfb are stopped and SESSION_DIR is removed.
SESSION_DIR='' SESSION_PROGRAM_PID='' xvfb_pid='' openbox_pid=''

stop_session() {
  stop_process "$SESSION_PROGRAM_PID"
  stop_process "$openbox_pid"
  stop_process "$xvfb_pid"
  [ -z "$SESSION_DIR" ] || rm -rf "$SESSION_DIR"
}

make_session_dir() {
  SESSION_DIR=$(mktemp -d "${TMPDIR:-/tmp}/$PROGRAM_NAME-$1.XXXXXX")
  trap stop_session EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
}

window_manager_ready() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# start_x_session WIDTHxHEIGHT: starts Xvfb and openbox and exports DISPLAY.
start_x_session() {
  # Xvfb picks a free display number itself and writes it to fd 3.
  Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp \
    3>"$SESSION_DIR/display" >"$SESSION_DIR/xvfb.log" 2>&1 &
  xvfb_pid=$!
  wait_for 20 test -s "$SESSION_DIR/display" || die "Xvfb did not start: $(cat "$SESSION_DIR/xvfb.log")"
  DISPLAY=:$(head -n 1 "$SESSION_DIR/display")
  export DISPLAY

  openbox --sm-disable >"$SESSION_DIR/openbox.log" 2>&1 &
  openbox_pid=$!
  wait_for 20 window_manager_ready || die "openbox did not start: $(cat "$SESSION_DIR/openbox.log")"
}
