#!/usr/bin/env bash
# clang-tidy with the tree's .clang-tidy files over the engine's and the game's sources (engine/,
# state/, platform/, game/, screens/, shell/), in parallel, from the compile commands of a configured build
# folder ($ZL_BUILD_DIR, default build/), $ZL_TIDY_JOBS files at a time (default: one per core).
# Fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${ZL_BUILD_DIR:-build}
if [ ! -f "$build_dir/compile_commands.json" ]; then
  echo "tidy: no $build_dir/compile_commands.json; configure a build first (scripts/build.sh)" >&2
  exit 1
fi
# Generated headers (the SDK settings) must exist before the sources that include them are read.
cmake --build "$build_dir" --target platform >/dev/null
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
run-clang-tidy -p "$build_dir" -j "${ZL_TIDY_JOBS:-$(nproc)}" -quiet "$PWD/(engine|state|platform|game|screens|shell)/" >"$log" 2>&1 || status=$?
# Each finding is a line "file:line:column: warning: ... [check]"; one line per finding.
findings=$(sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E "^/.*: (warning|error): " | sort -u || true)
if [ -n "$findings" ]; then
  echo "$findings" >&2
  echo "tidy: $(echo "$findings" | wc -l) findings" >&2
  exit 1
fi
if [ "$status" -ne 0 ]; then
  cat "$log" >&2
  exit "$status"
fi
echo "tidy: clean"
