#!/usr/bin/env bash
# What a screen reader hears of the board, on a real AT-SPI bus (tools/screen-reader-check.py
# says what is checked). The game runs as a portable copy in a scratch folder, on an X
# display of its own (Xvfb: Qt's bridge to AT-SPI needs a window system) and in a session bus
# of its own (dbus-run-session), so nothing of the player's is touched.
#   bash tools/screen-reader-check.sh [PROGRAM]     PROGRAM: build/release/bin/kelmora by default
# Where the bus or the display cannot run (the packages of `install-deps.sh --checks` are
# missing, no session bus can start), it says so and exits 0.
set -euo pipefail
cd "$(dirname "$0")/.."
program="${1:-build/release/bin/kelmora}"

skip() {
    echo "screen-reader check skipped: $*"
    exit 0
}

[ -x "$program" ] || { echo "screen-reader check: no program at $program" >&2; exit 1; }
for tool in Xvfb dbus-run-session; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is missing (bash tools/install-deps.sh --checks)"
done
[ -x /usr/libexec/at-spi-bus-launcher ] || skip "at-spi2-core is missing (bash tools/install-deps.sh --checks)"
/usr/bin/python3 -c 'import pyatspi' >/dev/null 2>&1 || skip "python3-pyatspi is missing (bash tools/install-deps.sh --checks)"

work="$(mktemp -d)"
xvfb=""
cleanup() {
    if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT

# A portable copy: its book, help and settings beside it. No title window, no update check.
mkdir -p "$work/game" "$work/home" "$work/run"
chmod 700 "$work/run"
folder="$(dirname "$program")"
cp "$program" "$work/game/kelmora"
for f in Kelmorabook.kbk KelHelp.rtf; do
    [ -f "$folder/$f" ] && cp "$folder/$f" "$work/game/"
done
printf '[options]\nShowTitleWindow=false\nCheckForUpdates=false\n' >"$work/game/Kelmora.ini"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
unset XDG_CONFIG_HOME XDG_DATA_HOME XDG_CACHE_HOME DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS WAYLAND_DISPLAY

# Xvfb tells the display it took once it is ready to serve it.
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1366x768x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
display=""
read -r -t 60 display <"$work/display" || true
[ -n "$display" ] || skip "Xvfb cannot start here ($(tail -n 1 "$work/xvfb.log"))"
export DISPLAY=":$display"

dbus-run-session -- true >/dev/null 2>&1 || skip "no session bus can start here"
# The bus daemons' complaints go to a log, shown when the check fails.
status=0
dbus-run-session -- /usr/bin/python3 tools/screen-reader-check.py --program "$work/game/kelmora" 2>"$work/bus.log" ||
    status=$?
case "$status" in
0) ;;
3) exit 0 ;;
*)
    echo "--- what the bus and the game said:"
    cat "$work/bus.log"
    exit 1
    ;;
esac
