#!/usr/bin/env bash
# Installs the Debian 12 packages Kelmora needs to build, test and run, when missing.
#   bash tools/install-deps.sh            what building and playing need
#   bash tools/install-deps.sh --checks   also the validators of the desktop files and the package,
#                                         and the AT-SPI bus, X display and session bus of the
#                                         screen-reader check
#   bash tools/install-deps.sh --fuzz     also what the fuzz targets need (clang and its libFuzzer runtime)
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core
  poppler-utils
)
case "${1:-}" in
  --checks) packages+=(desktop-file-utils appstream dpkg-dev lintian ccache
                       at-spi2-core python3-pyatspi xvfb dbus) ;;
  --fuzz) packages+=(clang libclang-rt-14-dev) ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
