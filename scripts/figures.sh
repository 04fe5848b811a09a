#!/bin/sh
# The game's figures: runs the benchmarks behind them (each the median of REPS repetitions,
# default 5, in random order within each program) and prints every figure with its ratio:
#   - the round's logic per frame (game layer and background update) against the 1/60 s budget;
#   - start-up headless to the first frame of the main scene on both renderers against its floor
#     (the same target and the 41 pictures decoded, with SDL and libpng alone), the packaged
#     pictures' share of it, and the pictures from the package against the same as plain files;
#   - the shop over the background drawn: software against its 6 ms budget, OpenGL against its
#     visible-only floor (the same visible calls straight through SDL_Renderer), both against the
#     300-sprite frame; a round's whole frame drawn, software against its 3 ms budget;
#   - the peak memory of a headless session of 10 rounds, scripted or the soak's, the scripted ones
#     without the SDK against their floor (the same target and the 41 pictures uploaded and drawn).
# The machine's load average is printed before and after: on a shared machine the times vary.
# Usage: scripts/figures.sh [BUILD_DIR]   (default build/, a RelWithDebInfo or Release build)
# ZL_FIGURE_REPS=N sets the repetitions.
set -eu
build=${1:-build}
reps=${ZL_FIGURE_REPS:-5}
for program in game/bench_game app/bench_app render/bench_render session/bench_session; do
  if [ ! -x "$build/bench/$program" ]; then
    echo "figures: $build/bench/$program is missing; build the tree first (cmake --build $build)" >&2
    exit 1
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# run PROGRAM FILTER: the median lines of the program's benchmarks whose names match FILTER (with
# one repetition, its only result, under the same name).
run() {
  "$build/bench/$1" --benchmark_filter="$2" --benchmark_repetitions="$reps" \
    --benchmark_report_aggregates_only=true --benchmark_enable_random_interleaving=true 2>/dev/null |
    awk -v one="$((reps <= 1))" 'one == 1 && $1 !~ /^-/ && NF >= 5 && $3 ~ /^(ns|us|ms|s)$/ { $1 = $1 "_median" }
      $1 ~ /_median$/' >> "$work/medians" || true
}
# field NAME: the median time of benchmark NAME (as printed: value and unit).
field() {
  awk -v name="$1_median" '$1 == name { print $2 " " $3; found = 1 } END { if (!found) print "? -" }' "$work/medians"
}
# counter NAME KEY: the counter KEY of benchmark NAME.
counter() {
  awk -v name="$1_median" -v key="$2" '$1 == name { for (i = 1; i <= NF; ++i) if (index($i, key "=") == 1) {
    v = substr($i, length(key) + 2); f = 1
    if (v ~ /k$/) f = 1e3; else if (v ~ /M$/) f = 1e6; else if (v ~ /G$/) f = 1e9
    sub(/[kMG]$/, "", v); print v * f } }' "$work/medians"
}
# ms NAME: the median time of NAME in milliseconds.
ms() {
  field "$1" | awk '{ f = $2 == "s" ? 1000 : $2 == "ms" ? 1 : $2 == "us" ? 0.001 : $2 == "ns" ? 1e-6 : 0;
    print $1 * f }'
}
ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.3g", a / b; else print "?" }'
}

echo "load before: $(uptime)"
run game/bench_game 'roundLogic'
run app/bench_app '.'
run render/bench_render 'Frame300Sprites|FrameShop|FrameRound'
run session/bench_session '.'
echo "load after:  $(uptime)"
echo

logic=$(ms roundLogic)
echo "Round logic per frame (game layer + background update): $(field roundLogic)" \
  "= $(ratio "$logic" 16.6667) of the 1/60 s frame budget"

for backend in "0 software" "1 OpenGL"; do
  arg=${backend%% *}
  what=${backend#* }
  start=$(ms "BM_StartUpToMainScene/opengl:$arg/min_time:2.000")
  floor=$(ms "BM_StartUpFloor/opengl:$arg/min_time:2.000")
  echo "Start-up to the main scene's first frame, headless, $what: $(field "BM_StartUpToMainScene/opengl:$arg/min_time:2.000")" \
    "= $(ratio "$start" "$floor") x its floor ($(field "BM_StartUpFloor/opengl:$arg/min_time:2.000"))"
done
start=$(ms BM_StartUpToMainScene/opengl:0/min_time:2.000)
package=$(ms BM_PackagedPicturesFromPackage)
read_only=$(ms BM_PackagedPicturesReadOnly)
plain=$(ms BM_PackagedPicturesAsPlainFiles)
echo "  the main scene's set-up $(field BM_MainSceneSetUp); the 41 packaged pictures through the package:" \
  "$(field BM_PackagedPicturesFromPackage) = $(ratio "$package" "$start") of the software start-up;" \
  "the package's reading alone $(field BM_PackagedPicturesReadOnly) = $(ratio "$read_only" "$start")"
echo "  the same pictures as plain PNG files: $(field BM_PackagedPicturesAsPlainFiles);" \
  "package / plain = $(ratio "$package" "$plain")"

for backend in OpenGL Software; do
  shop=$(ms "BM_FrameShop_$backend")
  sprites=$(ms "BM_Frame300Sprites_$backend")
  echo "The shop over the background, one frame, $backend: $(field "BM_FrameShop_$backend")" \
    "= $(ratio "$shop" "$sprites") x the 300-sprite frame ($(field "BM_Frame300Sprites_$backend"))"
done
shop=$(ms BM_FrameShop_Software)
echo "  software: $(ratio "$shop" 6) of its 6 ms budget"
shop=$(ms BM_FrameShop_OpenGL)
floor=$(ms BM_FrameShopFloor_OpenGL)
echo "  OpenGL: $(ratio "$shop" "$floor") x its visible-only floor ($(field BM_FrameShopFloor_OpenGL))"
round=$(ms BM_FrameRound_Software)
echo "A round's whole frame drawn, software: $(field BM_FrameRound_Software) = $(ratio "$round" 3) of its 3 ms budget" \
  "(OpenGL $(field BM_FrameRound_OpenGL))"

for config in "soak:0/software:0/sdk:1 scripted, OpenGL, SDK stand-in" \
  "soak:0/software:0/sdk:0 scripted, OpenGL, no SDK" "soak:0/software:1/sdk:0 scripted, software, no SDK" \
  "soak:1/software:0/sdk:1 the soak across every screen, OpenGL, SDK stand-in"; do
  args=${config%% *}
  what=${config#* }
  name="BM_SessionPeakMemory10Rounds/$args/iterations:1/real_time"
  peak=$(counter "$name" max_rss_MB)
  line="Peak memory of a headless session of 10 rounds ($what): $peak MB (session $(field "$name"))"
  case $args in
  soak:0/software:?/sdk:0)
    software=${args#*software:}
    software=${software%%/*}
    floor=$(counter "BM_SessionPeakMemoryFloor/software:$software/iterations:1/real_time" max_rss_MB)
    line="$line = $(ratio "$peak" "$floor") x its floor ($floor MB)"
    ;;
  esac
  echo "$line"
done
