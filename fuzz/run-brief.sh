#!/usr/bin/env bash
# Builds the fuzz targets with clang (ASan + UBSan) into their own build folder and runs each
# fuzz_* target for a short while on its seeds. Fails when a fuzzer finds a crash.
#   ZL_FUZZ_BUILD_DIR  build folder (default build-fuzz)
#   ZL_FUZZ_SECONDS    seconds per target (default 30)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ZL_FUZZ_BUILD_DIR:-build-fuzz}
seconds=${ZL_FUZZ_SECONDS:-30}

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DZL_BUILD_FUZZ=ON -DZL_BUILD_TESTS=OFF \
  -DZL_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzzers
# From here on the build folder is absolute, whether it was given relative or absolute.
build=$(cd "$build" && pwd)

status=0
while IFS= read -r fuzzer; do
  name=$(basename "$fuzzer")
  seeds="$build/fuzz-seeds/$name"
  corpus="$build/fuzz-corpus/$name"
  mkdir -p "$seeds" "$corpus"
  if [ -x "${fuzzer}_seeds" ]; then
    "${fuzzer}_seeds" "$seeds"
  fi
  echo "== $name: ${seconds}s"
  # The fuzzer's progress lines go to a log; its final statistics are shown, the whole log only
  # when it finds something.
  log="$build/fuzz-logs/$name.log"
  mkdir -p "$(dirname "$log")"
  if (cd "$build" && "$fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
          -print_final_stats=1 "$corpus" "$seeds") >"$log" 2>&1; then
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|Done )' "$log" || true
  else
    tail -n 80 "$log" >&2
    echo "fuzz: $name failed (whole log: $log)" >&2
    status=1
  fi
done < <(find "$build/fuzz" -type f -perm -u+x -name 'fuzz_*' ! -name '*_seeds' | sort)
exit $status
