#!/usr/bin/env bash
# Builds the libraries the web build of the game links (SDL2, SDL2_mixer with Ogg Vorbis, SDL2_ttf
# with FreeType, zlib, libpng, SQLite, pugixml) from Debian's source packages, at the versions the desktop
# build uses, with Debian's emscripten, as static WebAssembly libraries into one prefix:
# build-web-deps/prefix (ZL_WEB_DEPS_DIR names another folder than build-web-deps).
#
# Each library is built once: its stamp in build-web-deps/stamps/ records the source version and
# the recipe it was built with, and a library whose stamp matches is left as it is. Safe to run
# again; CMAKE_BUILD_PARALLEL_LEVEL sets the parallel jobs (default: every core).
#
# Installs what it needs through apt-get (as root or through sudo): the desktop build's packages
# (scripts/setup.sh), emscripten, dpkg-dev (to unpack source packages) and tcl (SQLite makes its
# single-file source with it); and adds a deb-src entry for this release's suites when apt has
# none, so that `apt-get source` works.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
deps=${ZL_WEB_DEPS_DIR:-build-web-deps}
mkdir -p "$deps"
deps=$(cd "$deps" && pwd)
prefix=$deps/prefix
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

say() { echo "web-deps: $*"; }
die() { echo "web-deps: $*" >&2; exit 1; }

scripts/setup.sh emscripten dpkg-dev tcl

if [ "$(id -u)" -eq 0 ]; then as_root=(); else as_root=(sudo); fi

# --- deb-src -------------------------------------------------------------------------------------
# `apt-get source` needs source entries. When apt has none for SDL2, one file of them is added,
# made from the binary entries of this release's suites (the same archives and components).
if ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:'; then
  . /etc/os-release
  code=${VERSION_CODENAME:?no release code name in /etc/os-release}
  list=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    # deb822 stanzas: "Types: deb" without deb-src, enabled, naming a suite of this release.
    awk -v code="$code" 'BEGIN { RS = ""; ORS = "\n\n" }
      $0 ~ /(^|\n)Types:[^\n]*deb([ \t]|\n|$)/ && $0 !~ /(^|\n)Types:[^\n]*deb-src/ &&
      $0 !~ /(^|\n)Enabled:[ \t]*no/ && $0 ~ ("(^|\n)Suites:[^\n]*" code) {
        gsub(/(^|\n)Types:[^\n]*/, "\nTypes: deb-src"); sub(/^\n/, ""); print }' "$f" >> "$list"
  done
  one_line=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
    sed -n "s/^[[:space:]]*deb[[:space:]]\(.*[[:space:]]$code[-[:alnum:]]*[[:space:]].*\)/deb-src \1/p" || true)
  if [ -s "$list" ]; then
    say "adding source entries for $code (/etc/apt/sources.list.d/zephyrline-deb-src.sources)"
    "${as_root[@]}" install -m 644 "$list" /etc/apt/sources.list.d/zephyrline-deb-src.sources
  elif [ -n "$one_line" ]; then
    say "adding source entries for $code (/etc/apt/sources.list.d/zephyrline-deb-src.list)"
    printf '%s\n' "$one_line" > "$list"
    "${as_root[@]}" install -m 644 "$list" /etc/apt/sources.list.d/zephyrline-deb-src.list
  else
    rm -f "$list"
    die "no apt entry for $code to make a source entry from"
  fi
  rm -f "$list"
  "${as_root[@]}" apt-get update -qq
  apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:' || die "apt still finds no source of libsdl2"
fi

# --- emscripten's environment ----------------------------------------------------------------------
# Emscripten's JavaScript optimiser loads acorn from the folder where Debian installs node modules
# (the node on PATH may not be Debian's and then does not look there); node 20 runs emscripten
# 3.1.6's output only without its built-in fetch.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
node=(node --no-experimental-fetch)
export EM_PKG_CONFIG_PATH=$prefix/lib/pkgconfig
export PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig
cflags="-O2"

# --- sources ----------------------------------------------------------------------------------------
# The source version of the desktop build's -dev package when it is installed, else apt's.
source_version() {
  local dev=$1 src=$2 v
  v=$(dpkg-query -W -f='${db:Status-Status} ${source:Version}\n' "$dev:$(dpkg --print-architecture)" 2>/dev/null |
    sed -n 's/^installed //p')
  if [ -z "$v" ]; then
    v=$(apt-cache showsrc "$src" | sed -n 's/^Version: //p' | sort -V | tail -1)
  fi
  [ -n "$v" ] || die "no version of $src to build"
  echo "$v"
}

# Unpacks source package $1 at version $2 into $deps/src once; prints its folder.
unpack() {
  local src=$1 version=$2 upstream dir
  upstream=${version#*:}
  upstream=${upstream%-*}
  dir=$deps/src/$src-$upstream
  if [ ! -f "$dir/.unpacked-$version" ]; then
    rm -rf "$dir"
    mkdir -p "$deps/src/download"
    (cd "$deps/src/download" && apt-get source -qq --only-source "$src=$version" >"$dir.log" 2>&1) ||
      die "apt-get source $src=$version failed (see $dir.log)"
    mv "$deps/src/download/$src-$upstream" "$dir"
    rm -rf "$deps/src/download"
    touch "$dir/.unpacked-$version"
  fi
  echo "$dir"
}

# emcmake cmake + build + install of the CMake project in $1 (further arguments: its options).
cmake_build() {
  local dir=$1 name
  shift
  name=$(basename "$dir")
  rm -rf "$deps/obj/$name"
  mkdir -p "$deps/obj"
  emcmake cmake -S "$dir" -B "$deps/obj/$name" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cflags" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(IFS=';'; echo "${node[*]}")" \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=OFF "$@" >"$deps/obj/$name.log" 2>&1 ||
    die "configuring $name failed (see $deps/obj/$name.log)"
  cmake --build "$deps/obj/$name" --parallel "$jobs" >>"$deps/obj/$name.log" 2>&1 ||
    die "building $name failed (see $deps/obj/$name.log)"
  cmake --install "$deps/obj/$name" >>"$deps/obj/$name.log" 2>&1 ||
    die "installing $name failed (see $deps/obj/$name.log)"
}

# The recipes. A recipe's text is part of its library's stamp, so a changed recipe builds again.
build_zlib() {
  # zlib's own configure (its CMake project needs the Windows resource files Debian leaves out).
  local dir=$1 obj=$deps/obj/zlib
  rm -rf "$obj"
  mkdir -p "$obj"
  (cd "$obj" && CFLAGS="$cflags" emconfigure "$dir/configure" --static --prefix="$prefix" &&
    emmake make -j"$jobs" libz.a && emmake make install) >"$obj.log" 2>&1 ||
    die "building zlib failed (see $obj.log)"
}

build_libpng() {
  # The library alone, static, against the zlib built here; no test or tool programs.
  cmake_build "$1" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF
}

build_libogg() { cmake_build "$1" -DINSTALL_DOCS=OFF; }

build_libvorbis() { cmake_build "$1"; }

build_freetype() {
  # TrueType outlines with zlib (the one built here, as Debian's uses the system's); no bzip2,
  # PNG, shaped or Brotli-compressed fonts.
  cmake_build "$1" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

build_libsdl2() {
  cmake_build "$1" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
}

build_libsdl2_mixer() {
  # The game plays Ogg Vorbis only, decoded by libvorbisfile as on the desktop.
  cmake_build "$1" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF \
    -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_WAVE=ON
}

build_libsdl2_ttf() {
  cmake_build "$1" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
}

build_pugixml() { cmake_build "$1" -DPUGIXML_BUILD_TESTS=OFF; }

build_sqlite3() {
  # SQLite's single-file source is generated by its own build tools, made and run natively; the
  # library is then that one file compiled for the web: no threads and no loadable extensions in
  # a page, and no write-ahead log (the page's file system has no shared memory for its index, and
  # the profile's folder is copied to IndexedDB file by file): the store keeps a rollback journal
  # there, which a page that is closed mid-write leaves beside the store to be rolled back.
  local dir=$1 gen=$deps/obj/sqlite3-native
  rm -rf "$gen"
  mkdir -p "$gen"
  (cd "$gen" && "$dir/configure" --disable-tcl >"$gen.log" 2>&1 && make -j"$jobs" sqlite3.c >>"$gen.log" 2>&1) ||
    die "making SQLite's single-file source failed (see $gen.log)"
  mkdir -p "$prefix/include" "$prefix/lib/pkgconfig"
  emcc $cflags -c "$gen/sqlite3.c" -o "$gen/sqlite3.o" \
    -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_WAL -DSQLITE_DQS=0 ||
    die "compiling SQLite failed"
  rm -f "$prefix/lib/libsqlite3.a"
  emar rcs "$prefix/lib/libsqlite3.a" "$gen/sqlite3.o"
  cp "$gen/sqlite3.h" "$gen/sqlite3ext.h" "$prefix/include/"
  local version
  version=$(sed -n 's/^#define SQLITE_VERSION *"\(.*\)"/\1/p' "$gen/sqlite3.h")
  cat >"$prefix/lib/pkgconfig/sqlite3.pc" <<EOF
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: SQLite
Description: SQL database engine
Version: $version
Libs: -L\${libdir} -lsqlite3
Cflags: -I\${includedir}
EOF
}

# name         the desktop's -dev package   source package
libraries=(
  "zlib          zlib1g-dev          zlib"
  "libpng        libpng-dev          libpng1.6"
  "libogg        libogg-dev          libogg"
  "libvorbis     libvorbis-dev       libvorbis"
  "freetype      libfreetype-dev     freetype"
  "libsdl2       libsdl2-dev         libsdl2"
  "libsdl2_mixer libsdl2-mixer-dev   libsdl2-mixer"
  "libsdl2_ttf   libsdl2-ttf-dev     libsdl2-ttf"
  "pugixml       libpugixml-dev      pugixml"
  "sqlite3       libsqlite3-dev      sqlite3"
)

# sed reads the whole text: head would leave emcc writing to a closed pipe, which fails it.
emcc_version=$(emcc --version | sed -n 1p)
mkdir -p "$deps/stamps"
for entry in "${libraries[@]}"; do
  read -r name dev src <<<"$entry"
  version=$(source_version "$dev" "$src")
  stamp="$src=$version; $emcc_version; $cflags; $(declare -f "build_$name" cmake_build | md5sum | cut -c1-12)"
  if [ -f "$deps/stamps/$name" ] && [ "$(cat "$deps/stamps/$name")" = "$stamp" ]; then
    say "$src $version: built"
    continue
  fi
  start=$SECONDS
  dir=$(unpack "$src" "$version")
  say "$src $version: building"
  rm -f "$deps/stamps/$name"
  "build_$name" "$dir"
  echo "$stamp" >"$deps/stamps/$name"
  say "$src $version: built in $((SECONDS - start)) s"
done
say "done: $prefix"
