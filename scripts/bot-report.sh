#!/bin/sh
# The bot's report: plays seeds 1..N (default 200) headless, each for FRAMES frames (default
# 36000, 10 minutes of play), and prints each seed's round scores, then the median, worst and best
# of the first rounds and of all rounds played, and what ended the rounds (the field's edge or the
# kind of wall or bar the hero flew into), most frequent first. Seed S starts the game's clock at S
# hours: each round seeds its course with the clock's second, so sessions an hour apart never lay
# out the same course, as sessions a second apart would in their later rounds.
# Usage: scripts/bot-report.sh [SEEDS] [FRAMES]   (run from the tree, after building into build/)
# ZL_BOT_LOG=FILE keeps every round's line ("seed S: bot: round N over: ...") in FILE.
set -eu
seeds=${1:-200}
frames=${2:-36000}
bin=${ZL_BIN:-build/host/desktop/zephyrline}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
seq 1 "$seeds" | xargs -P "${ZL_JOBS:-8}" -I{} sh -c '
  mkdir -p "$1/d$0"
  "$2" --headless --renderer software --no-sdk --bot --frames "$3" --seed "$(($0 * 3600))" --data-dir "$1/d$0" \
    2>&1 >/dev/null | grep "^bot: round " > "$1/l$0" || true
' {} "$work" "$bin" "$frames"
for s in $(seq 1 "$seeds"); do
  sed "s/^/seed $s: /" "$work/l$s" >> "$work/all"
  sed -n "s/^bot: round \([0-9]*\) over: score \([0-9]*\).*/\1 \2/p" "$work/l$s" > "$work/s$s"
  first=$(sed -n '1s/^1 //p' "$work/s$s")
  rounds=$(awk '{print $2}' "$work/s$s" | tr '\n' ' ')
  echo "seed $s: first round ${first:-none (still playing)}; rounds: $rounds"
done > "$work/report"
touch "$work/all"
if [ -n "${ZL_BOT_LOG:-}" ]; then cp "$work/all" "$ZL_BOT_LOG"; fi
cat "$work/report"
# Median, worst and best of the numbers in a file, one a line.
summary() {
  sort -n "$1" | awk '{a[NR]=$1} END {if (NR == 0) exit; m = (NR % 2) ? a[(NR+1)/2] : (a[NR/2] + a[NR/2+1]) / 2;
    printf "median %s; worst %s; best %s\n", m, a[1], a[NR]}'
}
sed -n 's/^seed [0-9]*: first round \([0-9]*\);.*/\1/p' "$work/report" > "$work/firsts"
n=$(wc -l < "$work/firsts")
if [ "$n" -gt 0 ]; then
  echo "first rounds over: $n of $seeds seeds; $(summary "$work/firsts")"
fi
sed -n 's/^seed [0-9]*: bot: round [0-9]* over: score \([0-9]*\).*/\1/p' "$work/all" > "$work/scores"
n=$(wc -l < "$work/scores")
if [ "$n" -gt 0 ]; then
  echo "all rounds over: $n in $seeds seeds; $(summary "$work/scores")"
  echo "what ended them:"
  sed -n 's/.*(frame [0-9]*, x [0-9-]* y [0-9-]*, \(the [a-z]*\|[a-z ]*\(wall\|bar\)\).*/\1/p' "$work/all" |
    sort | uniq -c | sort -rn
fi
