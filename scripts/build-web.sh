#!/usr/bin/env bash
# Builds the game for a web page: build-web/zephyrline.html with zephyrline.js, .wasm and .data
# (the assets, preloaded into the page). Needs the libraries of scripts/web-deps.sh (run it first;
# ZL_WEB_DEPS_DIR names their folder as there). The assets are made by the native asset pipeline in
# build-web/native/ (tools/assetgen), then the engine, the game and host/web are built with
# emscripten's toolchain into build-web/. Extra arguments go to the web build's cmake configure
# step. CMAKE_BUILD_PARALLEL_LEVEL sets the parallel jobs (default: every core).
#
# To play: serve build-web/ over HTTP (a page from file:// cannot fetch its data), for instance
#   python3 -m http.server --bind 127.0.0.1 --directory build-web 8080
# and open http://127.0.0.1:8080/zephyrline.html
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-web
deps=${ZL_WEB_DEPS_DIR:-build-web-deps}
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
[ -f "$deps/prefix/lib/libSDL2.a" ] || { echo "build-web: no web libraries in $deps: run scripts/web-deps.sh" >&2; exit 1; }
deps=$(cd "$deps" && pwd)

# The assets, as the desktop build makes them.
cmake -S . -B "$out/native" -G Ninja -DZL_BUILD_TESTS=OFF -DZL_BUILD_BENCH=OFF >/dev/null
cmake --build "$out/native" --parallel "$jobs" --target zl_assets

# The game for the web (see scripts/web-deps.sh for the environment emscripten needs here).
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZL_WERROR=ON \
  -DCMAKE_CROSSCOMPILING_EMULATOR="node;--no-experimental-fetch" \
  -DZL_WEB_DEPS_DIR="$deps" -DZL_WEB_ASSET_DIR="$PWD/$out/native/assets" "$@" >/dev/null
cmake --build "$out" --parallel "$jobs"
ls -l "$out"/zephyrline.{html,js,wasm,data}
