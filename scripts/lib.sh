# shellcheck shell=bash
# shellcheck disable=SC2317  # functions called from traps
# Steps shared by scripts/run, scripts/test, scripts/screenshots, the Windows
# scripts and bench/run_all.sh. Sourcing this file changes into the repository
# root, so a relative BUILD_DIR is taken from there.

set -euo pipefail

REPO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# The sourcing script, found again after the change of directory.
SCRIPT=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
cd "$REPO_ROOT"

BUILD_DIR=${BUILD_DIR:-build}
JOBS=${JOBS:-$(nproc)}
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

# Prints the listed packages that dpkg does not report as installed: with
# no-recommends, those of lines marked "# no-recommends", else the others.
missing_packages() {
  local wanted=${1:-} line pkg marked
  while IFS= read -r line || [ -n "$line" ]; do
    pkg=${line%%#*}
    pkg=${pkg//[[:space:]]/}
    [ -n "$pkg" ] || continue
    marked=''
    [[ $line != *"# no-recommends"* ]] || marked=no-recommends
    [ "$marked" = "$wanted" ] || continue
    if [ "$(dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null)" != installed ]; then
      printf '%s\n' "$pkg"
    fi
  done <"$PACKAGE_LIST"
}

install_packages() {
  local missing plain
  mapfile -t plain < <(missing_packages)
  mapfile -t missing < <(missing_packages no-recommends)
  if [ "${#plain[@]}" -eq 0 ] && [ "${#missing[@]}" -eq 0 ]; then
    log "all packages of ${PACKAGE_LIST#"$REPO_ROOT"/} are installed"
    return
  fi
  as_root env DEBIAN_FRONTEND=noninteractive apt-get update
  if [ "${#plain[@]}" -gt 0 ]; then
    log "installing ${plain[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive \
      apt-get install -y -o DPkg::Lock::Timeout=600 "${plain[@]}"
  fi
  if [ "${#missing[@]}" -gt 0 ]; then
    log "installing without recommended packages ${missing[*]}"
    as_root env DEBIAN_FRONTEND=noninteractive \
      apt-get install -y --no-install-recommends -o DPkg::Lock::Timeout=600 "${missing[@]}"
  fi
}

# build_tree PRESET DIR [CMAKE_ARGS...]: configures DIR with the configure
# preset PRESET of CMakePresets.json and builds the targets of its build
# preset (all when it names none). DIR need not be the preset's own tree.
build_tree() {
  local preset=$1 dir=$2 targets build_command
  shift 2
  log "configuring $dir (preset $preset) $*"
  cmake --preset "$preset" -B "$dir" "$@"
  log "building $dir"
  mapfile -t targets < <(python3 -c 'import json, sys
print(*next(build for build in json.load(sys.stdin)["buildPresets"] if build["name"] == sys.argv[1])
      .get("targets", []), sep="\n")' "$preset" <"$REPO_ROOT/CMakePresets.json")
  build_command=(cmake --build "$dir" --parallel "$JOBS")
  [ "${#targets[@]}" -eq 0 ] || [ -z "${targets[0]}" ] || build_command+=(--target "${targets[@]}")
  "${build_command[@]}"
}

# run_tests PRESET DIR [JOBS]: runs the tests of the test preset PRESET in
# DIR, JOBS at a time (default $JOBS). A test without a timeout of its own is
# stopped after ten minutes rather than hang the whole run.
run_tests() {
  local preset=$1 dir=$2
  log "testing $dir (preset $preset)"
  ctest --preset "$preset" --test-dir "$dir" --parallel "${3:-$JOBS}"
}

# The tracked shell scripts: *.sh and the files that start with a shell's #!.
shell_scripts() {
  local file
  git -C "$REPO_ROOT" ls-files | while IFS= read -r file; do
    if [[ $file == *.sh ]] || head -c 32 "$file" | grep -qaE '^#!(/usr)?/bin/(env )?(ba)?sh'; then
      printf '%s\n' "$file"
    fi
  done
}

# check_sources: the C++ tree as .clang-format lays it out, and the shell
# scripts clean under shellcheck; prints what is not and fails. Seconds.
check_sources() {
  local status=0 scripts
  log "checking the C++ format and the shell scripts"
  git -C "$REPO_ROOT" ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror || status=1
  mapfile -t scripts < <(shell_scripts)
  shellcheck -x "${scripts[@]}" || status=1
  return "$status"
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

# Python with the project's package (tools/pylib/score_query) importable.
score_query_python() {
  PYTHONPATH=$REPO_ROOT/tools/pylib${PYTHONPATH:+:$PYTHONPATH} PYTHONDONTWRITEBYTECODE=1 python3 "$@"
}

# x_session [OPTIONS...] -- COMMAND...: runs COMMAND on a private X server
# (Xvfb) with a window manager, openbox unless told, and returns its status;
# score_query_python -m score_query.x_session --help lists the options.
x_session() { score_query_python -m score_query.x_session "$@"; }

# run_again_in_x_session [OPTIONS...] -- [ARGUMENTS...]: runs the sourcing
# script again with ARGUMENTS in x_session OPTIONS, where IN_X_SESSION is set,
# and exits with its status.
run_again_in_x_session() {
  local options=()
  while [ "$1" != -- ]; do
    options+=("$1")
    shift
  done
  shift
  x_session "${options[@]}" -- env IN_X_SESSION=1 "$SCRIPT" "$@"
  exit 0
}

# When the script exits, the program it started (PROGRAM_PID, set by the
# caller) is stopped and WORK_DIR, made by make_work_dir NAME, is removed.
PROGRAM_PID='' WORK_DIR=''

clean_up() {
  stop_process "$PROGRAM_PID"
  [ -z "$WORK_DIR" ] || rm -rf "$WORK_DIR"
}

clean_up_at_exit() {
  trap clean_up EXIT
  trap 'exit 130' INT
  trap 'exit 143' TERM
}

make_work_dir() {
  WORK_DIR=$(mktemp -d "${TMPDIR:-/tmp}/$PROGRAM_NAME-$1.XXXXXX")
  clean_up_at_exit
}

# use_font_set: the faces that programs started from here find, by FONT_SET.
# desktop: the system's, with the families of a GNOME or KDE desktop
# (bench/desktop_fonts.txt) installed if missing. minimal, the default: those
# that the project's own packages install, i.e. the system's less the desktop
# families, left out by a fontconfig file in WORK_DIR, so that one machine can
# measure both.
use_font_set() {
  case ${FONT_SET:=minimal} in
    desktop) PACKAGE_LIST=$REPO_ROOT/bench/desktop_fonts.txt install_packages ;;
    minimal) leave_out_desktop_fonts ;;
    *) die "FONT_SET is minimal or desktop, not $FONT_SET" ;;
  esac
  if command -v fc-list >/dev/null; then
    log "font set $FONT_SET: $(fc-list | wc -l) faces"
  fi
}

leave_out_desktop_fonts() {
  local packages faces dirs others dir file
  # shellcheck disable=SC2016  # dpkg-query's own fields
  mapfile -t packages < <(grep -v '^#' "$REPO_ROOT/bench/desktop_fonts.txt" | xargs dpkg-query -W -f='${db:Status-Status} ${Package}\n' 2>/dev/null |
    awk '$1 == "installed" { print $2 }')
  [ "${#packages[@]}" -gt 0 ] || return 0
  mapfile -t faces < <(dpkg-query -L "${packages[@]}" | grep -E '\.(ttf|ttc|otf)$')
  mapfile -t dirs < <(printf '%s\n' "${faces[@]}" | xargs -r -n 1 dirname | sort -u)
  # Faces of other packages in the same folders stay.
  mapfile -t others < <(find "${dirs[@]}" -maxdepth 1 -type f | sort | grep -vxF -f <(printf '%s\n' "${faces[@]}"))
  export FONTCONFIG_FILE=$WORK_DIR/fonts-minimal.conf
  {
    echo '<?xml version="1.0"?>'
    echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
    echo '<fontconfig><include>/etc/fonts/fonts.conf</include><selectfont><rejectfont>'
    for dir in "${dirs[@]}"; do echo "<glob>$dir/*</glob>"; done
    echo '</rejectfont><acceptfont>'
    for file in "${others[@]}"; do echo "<glob>$file</glob>"; done
    echo '</acceptfont></selectfont></fontconfig>'
  } >"$FONTCONFIG_FILE"
}
