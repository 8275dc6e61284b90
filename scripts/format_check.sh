#!/usr/bin/env bash
# Checks that every C++ source the project keeps is laid out as .clang-format says; lists the
# files that are not and fails. To mend them: clang-format -i FILE...
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
command -v clang-format >/dev/null || { echo "format check: clang-format is not installed"; exit 1; }
# Each clang-format prints its violations on stderr; a file with any is listed once.
bad="$(git ls-files -z -- '*.cpp' '*.h' |
       xargs -0 -P "${KAVLIN_JOBS:-$(nproc)}" -n 16 clang-format --dry-run 2>&1 |
       sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: code should be clang-formatted.*/\1/p' |
       sort -u)"
if [ -n "$bad" ]; then
  echo "$bad" | sed 's/^/not formatted: /'
  echo "format check: $(echo "$bad" | wc -l) files differ from .clang-format (clang-format -i FILE... mends them)"
  exit 1
fi
echo "format check: ok"
