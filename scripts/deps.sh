#!/usr/bin/env bash
# Installs the Debian packages that building and testing Zelto need, when
# any is missing, and the web tests' npm packages from their lock file. Run
# as root on Debian 12.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang-14 clang-format-14 libclang-rt-14-dev python3
  libgtest-dev libbenchmark-dev libtomlplusplus-dev libstb-dev
  libjpeg62-turbo-dev libpng-dev libwebp-dev pkg-config libjpeg-turbo-progs
  dpkg-dev nasm
  mingw-w64 wine wine64 xvfb xauth xdotool imagemagick icoutils
  ncompress lame sox zip unzip python3-markdown
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
  wasi-libc libc++-14-dev-wasm32 libc++abi-14-dev-wasm32 libclang-rt-14-dev-wasm32
  chromium firefox-esr libxml2-utils
)
# Node.js for the web tests: Debian's, unless the machine already has one.
command -v node > /dev/null || packages+=(nodejs)
command -v npm > /dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "These packages are missing; run as root (or install them): ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get -o DPkg::Lock::Timeout=900 update -qq
  apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
fi

# The web tests' packages (a browser driver, accessibility checks, a SCORM
# runtime and schemas), exactly as the lock file pins them; again only when
# the lock file changed.
web_tests=$(cd "$(dirname "$0")/../tests/web" && pwd)
if ! cmp -s "$web_tests/package-lock.json" "$web_tests/node_modules/.package-lock.json.installed" 2>/dev/null; then
  echo "Installing the web tests' npm packages"
  (cd "$web_tests" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$web_tests/package-lock.json" "$web_tests/node_modules/.package-lock.json.installed"
fi
