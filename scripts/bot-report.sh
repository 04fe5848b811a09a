#!/bin/sh
# The bot's report: plays seeds 1..N (default 200) headless, each for FRAMES frames (default
# 7200), and prints each seed's first-round score, then the median and the worst first round.
# Usage: scripts/bot-report.sh [SEEDS] [FRAMES]   (run from the tree, after building into build/)
set -eu
seeds=${1:-200}
frames=${2:-7200}
bin=${ZL_BIN:-build/host/desktop/zephyrline}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
seq 1 "$seeds" | xargs -P "${ZL_JOBS:-8}" -I{} sh -c '
  mkdir -p "$1/d$0"
  "$2" --headless --renderer software --no-sdk --bot --frames "$3" --seed "$0" --data-dir "$1/d$0" \
    2>&1 >/dev/null | sed -n "s/^bot: round \([0-9]*\) over: score \([0-9]*\).*/\1 \2/p" > "$1/s$0"
' {} "$work" "$bin" "$frames"
for s in $(seq 1 "$seeds"); do
  first=$(sed -n '1s/^1 //p' "$work/s$s")
  rounds=$(awk '{print $2}' "$work/s$s" | tr '\n' ' ')
  echo "seed $s: first round ${first:-none (still playing)}; rounds: $rounds"
done > "$work/report"
cat "$work/report"
sed -n 's/^seed [0-9]*: first round \([0-9]*\);.*/\1/p' "$work/report" | sort -n > "$work/firsts"
n=$(wc -l < "$work/firsts")
if [ "$n" -gt 0 ]; then
  median=$(awk -v n="$n" '{a[NR]=$1} END {print (n % 2) ? a[(n+1)/2] : (a[n/2] + a[n/2+1]) / 2}' "$work/firsts")
  echo "first rounds over: $n of $seeds seeds; median $median; worst $(head -1 "$work/firsts"); best $(tail -1 "$work/firsts")"
fi
