#!/usr/bin/env bash
# Plays scripted headless sessions through the game's screens and keeps a screenshot of each
# screen in docs/screenshots/. Uses the program of an existing build (ZL_BUILD_DIR, default
# build); every session starts from a fresh profile on a fixed seed and date. ZL_SCREENSHOT_DIR
# names another folder for the pictures, ZL_RENDERER another renderer (software by default,
# opengl, opengles2), so that two builds' or two renderers' pictures can be compared.
#
#   scripts/screenshots.sh [NAME...]   only the sessions named (all by default; the README's strip
#                                      is made after all of them)
#   scripts/screenshots.sh --list      the sessions' names, one a line
set -euo pipefail
cd "$(dirname "$0")/.."
listing=0
only=()
if [[ "${1:-}" == --list ]]; then
  listing=1
else
  only=("$@")
fi
program="${ZL_BUILD_DIR:-build}/host/desktop/zephyrline"
out="${ZL_SCREENSHOT_DIR:-docs/screenshots}"
renderer="${ZL_RENDERER:-software}"
if ((!listing)); then
  [[ -x "$program" ]] || { echo "screenshots: no program at $program (build first)" >&2; exit 1; }
  mkdir -p "$out"
  outdir="$(cd "$out" && pwd)"
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
if ((${#only[@]})); then
  known="$(scripts/screenshots.sh --list)"
  for name in "${only[@]}"; do
    grep -qxF -- "$name" <<< "$known" || { echo "screenshots: no session '$name' (--list names them)" >&2; exit 2; }
  done
fi

# wanted NAME: whether the session NAME is to run now (with --list it is named instead).
wanted() {
  if ((listing)); then
    echo "$1"
    return 1
  fi
  [[ ${#only[@]} -eq 0 || " ${only[*]} " == *" $1 "* ]]
}

# session NAME [OPTION...]: runs the script read from standard input in a fresh data folder
# (without the SDK stand-in unless the options say --sdk); its "screenshot X.png" steps write
# into the pictures' folder. The software renderer draws unless ZL_RENDERER says otherwise: it is
# quick and the same everywhere.
session() {
  local name="$1" sdk=(--no-sdk)
  shift
  wanted "$name" || { cat > /dev/null; return 0; }
  if [[ "${1:-}" == --sdk ]]; then
    sdk=()
    shift
  fi
  sed "s|^screenshot |screenshot $outdir/|" > "$work/$name.txt"
  "$program" --headless --renderer "$renderer" "${sdk[@]}" --seed 1700000000 --date 20260101 \
    --data-dir "$work/$name" "$@" --script "$work/$name.txt" 2> "$work/$name.log" ||
    { cat "$work/$name.log" >&2; exit 1; }
  echo "screenshots: $name"
}

# hover N: script steps that hold and release for 7 frames each, N times, which keeps the hero
# near the middle of the field.
hover() {
  for ((i = 0; i < $1; i++)); do printf 'press 540 1000\nwait 7\nrelease\nwait 7\n'; done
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

# The logo scene, in its first second.
session logo <<'SCRIPT'
wait 30
screenshot logo.png
SCRIPT

# A round under way: past the tutorial, the first touch, then holds and releases of equal
# length keep the hero in the middle until the first walls are close.
{
  printf 'wait 200\ntap 540 1385\nwait 200\n'
  hover 7
  echo 'screenshot round.png'
} | session round

# The game-over screen with its revive ring, and the waiting layer once the revive button is
# tapped (the video never reports, so the layer stays for its five seconds).
session game-over --sdk --video never <<'SCRIPT'
wait 200
tap 540 1385
wait 200
press 540 1000
wait 150
release
wait 60
screenshot gameover.png
tap Panel_2
wait 30
screenshot waitad.png
SCRIPT

# The pause layer: the game goes to the background during a round (the home screen has gone)
# and comes back.
{
  printf 'wait 200\ntap 540 1385\nwait 200\n'
  hover 5
  printf 'background\nwait 2\nforeground\nwait 2\nscreenshot pause.png\n'
} | session pause

# The settings screen, opened from the home screen.
session settings <<'SCRIPT'
wait 200
tap 540 1385
wait 200
tap btn_help
wait 40
screenshot settings.png
SCRIPT

# The consent dialog the SDK asks for at start.
session consent --sdk --gdpr <<'SCRIPT'
sdk await gdpr
wait 200
screenshot consent.png
SCRIPT

# The tracking explainer: on this platform the SDK never asks for it (myCheckAttPopUp answers
# 0), so no session reaches it; its layout is drawn on its own, over the game's background
# pictures, as the screen shows it.
if wanted att; then
  "$program" --headless --renderer "$renderer" --data-dir "$work/att" --show-layout attLayer.csb \
    --screenshot "$outdir/att.png" 2> "$work/att.log" || { cat "$work/att.log" >&2; exit 1; }
  echo "screenshots: att"
fi

# The README's strip, after all the sessions, where ImageMagick's montage is at hand.
if ((!listing)) && [[ ${#only[@]} -eq 0 ]] && command -v montage >/dev/null; then
  (cd "$out" && montage logo.png round.png gameover.png shop.png settings.png -tile 5x1 -geometry 216x384+4+4 strip.png)
  echo "screenshots: strip"
fi
