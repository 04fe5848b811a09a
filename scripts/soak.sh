#!/bin/sh
# A long soak split over several processes: ROUNDS rounds of `zephyrline --soak` in all, each
# process with a seed and a data folder of its own. Half the processes play with the SDK
# stand-in (revives with every video outcome; the late ones take a little over 5 s of real time
# each, so they get fewer rounds), the other half without it (no videos, faster rounds). Prints
# each process's summary line and the wall time, and exits 1 when any process failed (its log
# and its data folder, with soak-failure.json, are kept and named).
# Under a sanitizer build (ZL_BUILD_DIR=build-asan) LeakSanitizer checks every process; the Java
# VM's own lifetime allocations are set aside with scripts/lsan-jvm.supp.
# Usage: scripts/soak.sh [ROUNDS] [JOBS]   (default 10000 rounds, 6 processes; run from the tree)
# ZL_SOAK_SEED=S numbers the processes' seeds from S (default 101).
set -eu
rounds=${1:-10000}
jobs=${2:-6}
build=${ZL_BUILD_DIR:-build}
bin="$build/host/desktop/zephyrline"
seed0=${ZL_SOAK_SEED:-101}
supp="$(cd "$(dirname "$0")" && pwd)/lsan-jvm.supp"
work=$(mktemp -d)
with=$(((jobs + 1) / 2))
without=$((jobs - with))
# A round with the stand-in costs about four times one without it (its late videos).
share=$((with + 4 * without))
per_with=$((rounds / share))
per_without=$(((rounds - per_with * with) / (without > 0 ? without : 1)))
start=$(date +%s)
assigned=0
i=0
while [ "$i" -lt "$jobs" ]; do
  seed=$((seed0 + i))
  if [ "$i" -lt "$with" ]; then
    n=$per_with sdk= asan=handle_segv=0:allow_user_segv_handler=1:detect_leaks=1 lsan="suppressions=$supp"
  else
    n=$per_without sdk=--no-sdk asan=detect_leaks=1 lsan=
  fi
  # The last process plays what the even shares leave over.
  [ "$i" -eq $((jobs - 1)) ] && n=$((rounds - assigned))
  assigned=$((assigned + n))
  # shellcheck disable=SC2086 # $sdk is one option or none
  ASAN_OPTIONS=$asan LSAN_OPTIONS=$lsan "$bin" --headless $sdk --renderer software --soak "$n" \
    --seed "$seed" --date 20260101 --data-dir "$work/data$seed" >/dev/null 2>"$work/log$seed" &
  echo "$!" > "$work/pid$seed"
  i=$((i + 1))
done
failed=0
i=0
while [ "$i" -lt "$jobs" ]; do
  seed=$((seed0 + i))
  if wait "$(cat "$work/pid$seed")"; then
    echo "seed $seed: $(grep -a '^soak: done: ' "$work/log$seed" || echo 'no summary')"
  else
    failed=1
    echo "seed $seed: FAILED: $(grep -a '^soak: FAILED\|^soak: done: \|ERROR: ' "$work/log$seed" | head -3 | tr '\n' ' ')"
    echo "  log $work/log$seed, data folder $work/data$seed"
  fi
  i=$((i + 1))
done
echo "soak: $rounds rounds over $jobs processes in $(($(date +%s) - start)) s: $([ "$failed" -eq 0 ] && echo passed || echo FAILED)"
if [ "$failed" -eq 0 ]; then rm -rf "$work"; fi
exit "$failed"
