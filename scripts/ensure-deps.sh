#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the viewer need,
# but only those that are missing. Run (not sourced) by ./run and ./test.
set -euo pipefail

skelmar_packages=(
  cmake make g++ pkg-config git
  clang libclang-rt-dev               # libFuzzer targets: the runtime of the default clang
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsdl2-dev libpng-dev zlib1g-dev liberfa-dev
  libcairo2-dev libgif-dev fonts-dejavu-core   # SVG and PDF pictures, their text font; GIF movies
  libxml2-utils librsvg2-bin poppler-utils     # the picture tests: xmllint, rsvg-convert, pdftoppm, pdftotext
  xvfb xauth                          # the window test runs under a virtual X server
  console-data                        # code page 437 console fonts for the character sets
  kstars-data                         # planetary series and star catalogue for the mission builder
)

missing=()
for p in "${skelmar_packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing missing packages: ${missing[*]}" >&2
  if [ "$(id -u)" -eq 0 ]; then sudo_cmd=(); else sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
fi
