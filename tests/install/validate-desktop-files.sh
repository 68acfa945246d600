#!/usr/bin/env bash
# The desktop entry and the AppStream metadata pass the distribution's own validators.
# Exit 77 (skipped) when neither validator is installed.
set -euo pipefail
dir=$1
ran=0
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$dir/example.kelmora.Kelmora.desktop"
  ran=1
else
  echo "desktop-file-validate is not installed (package desktop-file-utils): skipped"
fi
if command -v appstreamcli >/dev/null 2>&1; then
  appstreamcli validate --no-net "$dir/example.kelmora.Kelmora.metainfo.xml"
  ran=1
else
  echo "appstreamcli is not installed (package appstream): skipped"
fi
[ "$ran" -eq 1 ] || exit 77
