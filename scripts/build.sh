#!/usr/bin/env bash
# Configures and builds into $ZL_BUILD_DIR (default build/). Extra arguments go to cmake's
# configure step, e.g. -DZL_SANITIZE=ON.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${ZL_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja "$@"
cmake --build "$build_dir" --parallel "$(nproc)"
