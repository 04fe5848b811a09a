#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine (packages), builds, and starts the game. Arguments go to the
# game (try --help); with no display, pass --headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
ZL_BUILD_DIR=build scripts/build.sh >/dev/null
exec build/host/desktop/zephyrline "$@"
