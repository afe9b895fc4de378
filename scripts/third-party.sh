#!/usr/bin/env bash
# Cross-compiles the picture libraries of the Windows builder (zlib, libpng,
# libjpeg-turbo, libwebp) with mingw-w64, as static libraries, from the Debian
# source packages of the very versions the native build links. Built once into
# build/third-party/mingw and reused while the versions stay the same.
# Needs root the first time only if the source archive is not yet known to apt.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

base=$root/build/third-party
prefix=$base/mingw
sources=$base/src
host=x86_64-w64-mingw32
toolchain=$root/cmake/mingw-w64.cmake

# Source package, and the binary package whose version the native build uses.
packages=(
  "zlib zlib1g-dev"
  "libpng1.6 libpng-dev"
  "libjpeg-turbo libjpeg62-turbo-dev"
  "libwebp libwebp-dev"
)

installed_versions() {
  versions=""
  for entry in "${packages[@]}"; do
    read -r source binary <<< "$entry"
    version=$(dpkg-query -W -f='${source:Version}' "$binary" 2> /dev/null) || {
      echo "third-party: $binary is not installed (scripts/deps.sh installs it)" >&2
      exit 1
    }
    versions+="$source=$version "
  done
}
installed_versions
if [ -f "$prefix/stamp" ] && [ "$(cat "$prefix/stamp")" = "$versions" ]; then
  exit 0
fi

have_deb_src() {
  grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/
}
if ! have_deb_src; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "third-party: apt has no deb-src entry; run as root once so it can add one" >&2
    exit 1
  fi
  # The same archives as the binary packages, for their sources.
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources \
      > /etc/apt/sources.list.d/zelto-deb-src.sources
  else
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > /etc/apt/sources.list.d/zelto-deb-src.list
  fi
  apt-get -o DPkg::Lock::Timeout=900 update -qq
fi

echo "third-party: cross-compiling $versions"

rm -rf "$sources" "$prefix"
mkdir -p "$sources" "$prefix/include" "$prefix/lib"
cd "$sources"
upstream() { local v=${1#*:}; echo "${v%-*}"; }
# The installed version's source when the archive still serves it; otherwise
# (a security update whose source is not reachable, or an older point release)
# the newest source of the same upstream version, said aloud.
built=""
for entry in "${packages[@]}"; do
  read -r source binary <<< "$entry"
  version=$(dpkg-query -W -f='${source:Version}' "$binary")
  candidates=("$version")
  while read -r v; do
    [ "$v" != "$version" ] && [ "$(upstream "$v")" = "$(upstream "$version")" ] && candidates+=("$v")
  done < <(apt-cache showsrc "$source" | sed -n 's/^Version: //p' | sort -Vru)
  got=""
  for v in "${candidates[@]}"; do
    if apt-get source -qq "$source=$v" > /dev/null 2>&1; then got=$v; break; fi
  done
  if [ -z "$got" ]; then
    echo "third-party: no source of $source $(upstream "$version") could be fetched" >&2
    exit 1
  fi
  [ "$got" = "$version" ] || echo "third-party: note: $binary is $version, its source is not served; built $source $got"
  built+="$source=$got "
done

jobs=${ZELTO_JOBS:-2}
cmake_cross() {  # source folder, build folder, options...
  local src=$1 out=$2
  shift 2
  cmake -S "$src" -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_POSITION_INDEPENDENT_CODE=OFF -Wno-dev "$@" > /dev/null
  cmake --build "$out" -j"$jobs" > /dev/null
  cmake --install "$out" > /dev/null
}

# zlib, for libpng: the library's C files into a plain libz.a (Debian's
# source has no mingw makefile, and zlib's CMake names the static one oddly).
zsrc=$(find . -maxdepth 1 -type d -name 'zlib-*' | head -1)
mkdir -p build-zlib
for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees \
  uncompr zutil; do
  $host-gcc-win32 -O2 -c "$zsrc/$c.c" -o "build-zlib/$c.o"
done
$host-ar rcs "$prefix/lib/libz.a" build-zlib/*.o
cp "$zsrc/zlib.h" "$zsrc/zconf.h" "$prefix/include/"

cmake_cross "$(find . -maxdepth 1 -type d -name 'libpng1.6-*' | head -1)" build-png \
  -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
  -DZLIB_INCLUDE_DIR="$prefix/include" -DZLIB_LIBRARY="$prefix/lib/libz.a"

# The SIMD code needs nasm, as in Debian's own build.
cmake_cross "$(find . -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -1)" build-jpeg \
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF -DWITH_SIMD=ON -DCMAKE_ASM_NASM_COMPILER=nasm

cmake_cross "$(find . -maxdepth 1 -type d -name 'libwebp-*' | head -1)" build-webp \
  -DBUILD_SHARED_LIBS=OFF -DWEBP_USE_THREAD=OFF -DWEBP_BUILD_ANIM_UTILS=OFF -DWEBP_BUILD_CWEBP=OFF \
  -DWEBP_BUILD_DWEBP=OFF -DWEBP_BUILD_GIF2WEBP=OFF -DWEBP_BUILD_IMG2WEBP=OFF -DWEBP_BUILD_VWEBP=OFF \
  -DWEBP_BUILD_WEBPINFO=OFF -DWEBP_BUILD_WEBPMUX=OFF -DWEBP_BUILD_EXTRAS=OFF

echo "$versions" > "$prefix/stamp"
echo "$built" > "$prefix/built-from"
echo "third-party: installed in $prefix"
