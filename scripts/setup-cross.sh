#!/usr/bin/env bash
# Installs what a cross build for ARCH (arm64 or armhf) needs on a Debian 12 machine: the cross
# compilers, the user-mode emulator that runs the target's programs (no binfmt registration), the
# game's libraries for ARCH beside the machine's own, and ARCH's JDK unpacked into a cache folder,
# since it cannot be installed beside the machine's JDK. Safe to run again: what is there is kept.
# Prints the JDK folder on its last line. Runs apt-get as root, or through sudo.
#
#   scripts/setup-cross.sh arm64|armhf
set -euo pipefail
cd "$(dirname "$0")/.."

arch=${1:-}
case "$arch" in
  arm64) triplet=aarch64-linux-gnu ;;
  armhf) triplet=arm-linux-gnueabihf ;;
  *)
    echo "usage: scripts/setup-cross.sh arm64|armhf" >&2
    exit 2
    ;;
esac

scripts/setup.sh # the native tools the build also runs (asset pipeline, javac, ...)

host_packages=("crossbuild-essential-$arch" qemu-user-static file binutils)
# The same libraries the native build links, for ARCH. SDL2_mixer's development package resolves
# for a foreign architecture only when the JACK one is named with it.
target_packages=(
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libjack-jackd2-dev
  libgl1-mesa-dri libegl-mesa0
  libsqlite3-dev libpugixml-dev zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
)

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  as_root=(false)
fi
apt_get=("${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

missing=()
for p in "${host_packages[@]}"; do installed "$p" || missing+=("$p"); done
for p in "${target_packages[@]}"; do installed "$p:$arch" || missing+=("$p:$arch"); done

updated=0
if [ ${#missing[@]} -gt 0 ]; then
  if [ "${as_root[0]:-}" = false ]; then
    echo "setup-cross: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
  fi
  if ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
    "${as_root[@]}" dpkg --add-architecture "$arch"
  fi
  echo "setup-cross: installing ${missing[*]}"
  "${apt_get[@]}" update -qq
  updated=1
  "${apt_get[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi

# ARCH's JDK: the packages' files unpacked into a folder of our own, one folder per version. Its
# links into /etc are turned to the unpacked copy of /etc, so it does not lean on the machine's JDK.
cache=${ZL_CROSS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zephyrline/cross}
jdk_version() { apt-cache policy "openjdk-17-jre-headless:$arch" | sed -n 's/^ *Candidate: //p'; }
version=$(jdk_version)
if [ -z "$version" ] || [ "$version" = "(none)" ]; then
  "${apt_get[@]}" update -qq
  updated=1
  version=$(jdk_version)
fi
jdk_root="$cache/jdk-$arch-$version"
java_home="$jdk_root/usr/lib/jvm/java-17-openjdk-$arch"
if [ ! -f "$java_home/lib/server/libjvm.so" ] || [ ! -f "$java_home/include/jni.h" ]; then
  if [ "$updated" -eq 0 ]; then "${apt_get[@]}" update -qq; fi
  debs=$(mktemp -d)
  chmod 755 "$debs"
  (cd "$debs" && apt-get -o APT::Sandbox::User=root download -qq "openjdk-17-jre-headless:$arch=$version" "openjdk-17-jdk-headless:$arch=$version")
  rm -rf "$jdk_root"
  mkdir -p "$jdk_root"
  for deb in "$debs"/*.deb; do dpkg-deb -x "$deb" "$jdk_root"; done
  rm -rf "$debs"
  find "$jdk_root/usr" -type l -lname '/etc/*' | while read -r link; do
    target=$(readlink "$link")
    if [ -e "$jdk_root$target" ]; then ln -sfn "$jdk_root$target" "$link"; fi
  done
fi
echo "$java_home"
