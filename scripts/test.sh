#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine (packages), builds with warnings as errors and runs the
# whole test suite. Extra arguments go to cmake's configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build_dir=${ZL_BUILD_DIR:-build}
ZL_BUILD_DIR=$build_dir scripts/build.sh -DZL_WERROR=ON "$@"
cd "$build_dir"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
