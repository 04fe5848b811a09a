#!/usr/bin/env bash
# Installs the Debian packages Zephyrline builds, tests and plays with (the window's tests run on a
# virtual X server with a window manager: xvfb, openbox, xdotool, x11-utils). Safe to run again:
# packages already present are left as they are. Runs apt-get as root, or through sudo. Arguments
# name further Debian packages to install with them (the web build's tools, for instance).
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  clang clang-format clang-tidy libclang-rt-14-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libgl1-mesa-dri libegl-mesa0
  libsqlite3-dev libpugixml-dev nlohmann-json3-dev libstb-dev zlib1g-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  openjdk-17-jdk-headless
  fonts-clear-sans fonts-dejavu-core sox librsvg2-bin fluidsynth timgm6mb-soundfont
  xvfb openbox xdotool x11-utils
)
packages+=("$@")

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "setup: these packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
  exit 1
fi
echo "setup: installing ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
