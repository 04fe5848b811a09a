#!/usr/bin/env bash
# Tests the web page (build-web/, from scripts/web-deps.sh and scripts/build-web.sh) in headless
# Chromium (Debian's chromium, installed here when missing): serves it on 127.0.0.1, plays scripted
# sessions through the page's address, reads their dumps from the console, checks the first start,
# a round played to its end and its game-over screen, the home screen and the profile after a
# reload, and compares the page's home screen and round with the desktop's pictures
# (docs/screenshots/web-*.png are written). It prints the page's own timings: when each scene
# first ran and the time a round's frames took, each with the memory the game held then.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build-web/zephyrline.html ] || { echo "test-web: no build-web/zephyrline.html: run scripts/build-web.sh" >&2; exit 1; }
command -v chromium >/dev/null || scripts/setup.sh chromium
python3 tests/web/test_web.py "$@"
