#!/usr/bin/env bash
# Builds the Debian package of Kelmora (kelmora_<version>_<arch>.deb in the build folder)
# and checks what it holds; lintian, when installed, must find no errors.
#   bash tools/package.sh [BUILD_DIR [CMAKE_OPTION...]]   (default build/package)
# Further CMake options (a compiler launcher, -DKELMORA_WERROR=ON) are passed to the build.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/package}
shift $(( $# > 0 ? 1 : 0 ))
bash tools/install-deps.sh --checks

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKELMORA_INSTALL_BINDIR=games -DKELMORA_CHECK_UPDATES=OFF \
  -DKELMORA_BUILD_TESTS=OFF -DKELMORA_BUILD_BENCH=OFF "$@" >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null
rm -f "$build"/kelmora_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/kelmora_*.deb)

# What the package must hold.
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
missing=0
for path in ./usr/games/kelmora ./usr/games/kelmora-cli \
  ./usr/share/kelmora/KelHelp.rtf ./usr/share/kelmora/Kelmorabook.kbk \
  ./usr/share/applications/example.kelmora.Kelmora.desktop \
  ./usr/share/metainfo/example.kelmora.Kelmora.metainfo.xml \
  ./usr/share/icons/hicolor/48x48/apps/kelmora.png ./usr/share/icons/hicolor/128x128/apps/kelmora.png \
  ./usr/share/icons/hicolor/256x256/apps/kelmora.png \
  ./usr/share/man/man6/kelmora.6.gz ./usr/share/man/man6/kelmora-cli.6.gz \
  ./usr/share/bash-completion/completions/kelmora-cli \
  ./usr/share/doc/kelmora/copyright ./usr/share/doc/kelmora/changelog.gz; do
  if ! grep -qx -- "$path" <<<"$contents"; then
    echo "package: $path is missing from $deb" >&2
    missing=1
  fi
done
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6core6 libc6; do
  grep -q "$lib" <<<"$depends" || { echo "package: Depends lacks $lib: $depends" >&2; missing=1; }
done
[ "$missing" -eq 0 ] || exit 1

if command -v lintian >/dev/null 2>&1; then
  # Errors fail the check; warnings are shown.
  lintian --fail-on error --allow-root "$deb"
else
  echo "package: lintian is not installed; its check is skipped"
fi
echo "package: $deb"
