#!/bin/sh
# Runs a program under valgrind's memcheck: any memory error, or a block that
# is definitely lost, fails it. Exits 77 (skipped) without valgrind.
# Usage: run_under_valgrind.sh PROGRAM [ARGUMENTS...]
set -eu
if ! command -v valgrind >/dev/null 2>&1; then
  echo "valgrind is not installed; skipping" >&2
  exit 77
fi
exec valgrind --tool=memcheck --error-exitcode=1 \
  --suppressions="$(dirname "$0")/valgrind.supp" \
  --leak-check=full --errors-for-leak-kinds=definite --show-leak-kinds=definite \
  --track-origins=yes --num-callers=30 "$@"
