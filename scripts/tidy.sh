#!/usr/bin/env bash
# Runs clang-tidy (the checks in .clang-tidy) over the Qt-free core targets and fails on any
# finding. Not part of ctest: a full run takes several minutes.
#   scripts/tidy.sh [build dir]     (default: build; configured here when it has no compile database)
# TIDY_JOBS sets the number of clang-tidy processes (default: the number of processors).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

build=${1:-build}
if [ ! -f "$build/compile_commands.json" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
fi

# The core targets are the folders' static libraries without Qt; their window halves (vardo_*_ui)
# and the Qt layers are left out. The target is read from each command's object path, so a file
# the folder hands to its window target is left out too.
core="model engine exchange soils seismic works reinforced report prefs trench dem editor"
out="$build/tidy"
mkdir -p "$out"
/usr/bin/python3 - "$build/compile_commands.json" "$out/compile_commands.json" $core <<'EOF'
import json, re, sys
source, target, names = sys.argv[1], sys.argv[2], sys.argv[3:]
pattern = re.compile(r"CMakeFiles/vardo_(%s)\.dir/" % "|".join(names))
commands = [c for c in json.load(open(source)) if pattern.search(c.get("command", " ".join(c.get("arguments", []))))]
if not commands:
    sys.exit("no core sources in " + source)
json.dump(commands, open(target, "w"), indent=1)
print("clang-tidy over %d core sources" % len(commands))
EOF

log="$out/tidy.log"
status=0
run-clang-tidy -p "$out" -j "${TIDY_JOBS:-$(nproc)}" -quiet > "$log" 2>&1 || status=$?
# Colour codes out, then each finding once (a header's finding repeats for every file that includes it).
findings=$(sed -E 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^[^ ].*:[0-9]+:[0-9]+: (warning|error):' | sort -u || true)
if [ -n "$findings" ]; then
  echo "$findings"
  echo "clang-tidy: $(echo "$findings" | wc -l) finding(s); the full output is in $log" >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  echo "clang-tidy failed (exit $status); see $log" >&2
  exit "$status"
fi
echo "clang-tidy: no findings"
