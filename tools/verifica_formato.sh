#!/usr/bin/env bash
# Fails when a source file does not follow .clang-format, naming the files that do not.
# To mend: clang-format -i <file> (the clang-format that scripts/install-deps.sh installs).
set -euo pipefail
cd "$(dirname "$0")/.."
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
find src tests bench app tools \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 -P "$(nproc)" -n 25 clang-format --dry-run --Werror 2> "$log" || status=$?
if [ "$status" -ne 0 ]; then
  echo "not formatted as .clang-format says (clang-format -i them):"
  grep -oE '^[^:]+\.(cpp|h):' "$log" | sort -u | sed 's/:$//; s/^/  /'
  exit 1
fi
echo "every source file follows .clang-format"
