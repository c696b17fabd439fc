# shellcheck shell=bash
# Steps shared by scripts/run and scripts/test. Sourcing this file changes into
# the repository root, so a relative BUILD_DIR is taken from there.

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
