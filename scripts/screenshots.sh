#!/usr/bin/env bash
# Plays scripted headless sessions through the game's screens and keeps a screenshot of each
# screen in docs/screenshots/. Uses the program of an existing build (ZL_BUILD_DIR, default
# build); every session starts from a fresh profile on a fixed seed and date.
set -euo pipefail
cd "$(dirname "$0")/.."
program="${ZL_BUILD_DIR:-build}/host/desktop/zephyrline"
out=docs/screenshots
[[ -x "$program" ]] || { echo "screenshots: no program at $program (build first)" >&2; exit 1; }
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# session NAME: runs the script read from standard input in a fresh data folder; its
# "screenshot X.png" steps write into docs/screenshots/.
session() {
  local name="$1"
  sed "s|^screenshot |screenshot $PWD/$out/|" > "$work/$name.txt"
  "$program" --headless --no-sdk --seed 1700000000 --date 20260101 --data-dir "$work/$name" \
    --script "$work/$name.txt" 2> "$work/$name.log" || { cat "$work/$name.log" >&2; exit 1; }
  echo "screenshots: $name"
}

# A first start: the tutorial, OK, the home screen; the shop from there, and the mission dialog
# of a locked head (head 5, second column of the third row).
session first-start <<'SCRIPT'
wait 200
screenshot tutorial.png
tap 540 1385
wait 200
screenshot home.png
tap Button_3
wait 30
screenshot shop.png
tap 783 867
wait 30
screenshot mission.png
SCRIPT

# Three rounds from a first start: the check after the third replay unlocks head 7 with its
# notice.
session unlock <<'SCRIPT'
wait 200
tap 540 1385
wait 200
tap 540 1000
wait 300
tap 540 1000
wait 300
tap 540 1000
wait 300
screenshot unlock.png
SCRIPT
