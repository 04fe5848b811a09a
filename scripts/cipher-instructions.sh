#!/usr/bin/env bash
# Instructions per 8-byte group that each package decipher kernel executes on ARCH (arm64 or
# armhf): one group at a time (the portable reference), the blocked loops built for the baseline,
# and the NEON ones. qemu's user-mode emulator counts them one instruction at a time, over a run of
# GROUPS groups less a run of none. Only a count: the emulator's time says nothing of a
# processor's, and an instruction's cost differs between processors. Uses the cross build of
# scripts/test-cross.sh ARCH.
#
#   scripts/cipher-instructions.sh arm64|armhf [GROUPS]   (default 1024 groups, 16 blocks)
set -euo pipefail
cd "$(dirname "$0")/.."
arch=${1:-}
case "$arch" in
  arm64) qemu=qemu-aarch64-static ;;
  armhf) qemu=qemu-arm-static ;;
  *)
    echo "usage: scripts/cipher-instructions.sh arm64|armhf [GROUPS]" >&2
    exit 2
    ;;
esac
groups=${2:-1024}
build_dir=${ZL_BUILD_DIR:-build-$arch}
cmake --build "$build_dir" --target decipher_once >/dev/null
program="$build_dir/bench/package/decipher_once"
# One translated block per instruction, each logged as it runs (the option's name since qemu 8.1,
# and before).
if "$qemu" -h | grep -q -- -one-insn-per-tb; then one=-one-insn-per-tb; else one=-singlestep; fi
log=$(mktemp)
trap 'rm -f "$log"' EXIT
executed() {
  "$qemu" "$one" -d nochain,exec -D "$log" "$program" "$@" >/dev/null
  grep -c '^Trace' "$log"
}
echo "instructions per group on $arch ($groups groups, qemu's count)"
for cipher in tea xxtea; do
  reference=0
  for kernel in one baseline wide; do
    per=$(( ($(executed "$kernel" "$cipher" "$groups") - $(executed "$kernel" "$cipher" 0)) * 10 / groups ))
    [ "$kernel" = one ] && reference=$per
    name=${kernel/wide/neon}
    printf '  %-5s %-9s %5d.%d  (%d%% of one group at a time)\n' "$cipher" "$name" $((per / 10)) $((per % 10)) \
      $((per * 100 / reference))
  done
done
