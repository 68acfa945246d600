#!/usr/bin/python3
"""What a screen reader hears of the board, on a real AT-SPI bus.

Run by tools/screen-reader-check.sh inside its own session bus and X display: starts the
game given with --program (a portable copy in a scratch folder), finds the board's cells
through pyatspi, and checks that
  - every cell's published name holds its symbol: "B3, 5" or "B3, empty";
  - moving the selection with an arrow key announces the new cell (it gains the focused
    state), by a name that holds its symbol;
  - typing a symbol into an empty cell renames it, and the new name is announced.
Exit status: 0 when every check passed, 1 when one failed, 3 when the bus or the game's
bridge to it cannot run here (the message says why).
"""

import argparse
import os
import re
import signal
import subprocess
import sys
import time

SKIP = 3


def skip(why):
    print("screen-reader check skipped: " + why, flush=True)
    sys.exit(SKIP)


try:
    import gi

    gi.require_version("Atspi", "2.0")
    from gi.repository import GLib
    import pyatspi
except (ImportError, ValueError) as error:  # pyatspi or its typelib missing
    skip("pyatspi cannot be loaded (%s)" % error)

# Generous: the machine may be busy with builds.
START_SECONDS = 60
EVENT_SECONDS = 20
CELL_NAME = re.compile(r"^([A-P])([0-9]+), (.|empty)$")


class Failure(Exception):
    pass


class Events:
    """The AT-SPI events of the game, as they arrive: (type, name of the source, detail1)."""

    def __init__(self):
        self.seen = []
        pyatspi.Registry.registerEventListener(
            self.arrived,
            "object:state-changed:focused",
            "object:property-change:accessible-name",
        )

    def arrived(self, event):
        try:
            name = event.source.name or ""
        except Exception:  # the source went away meanwhile
            name = ""
        self.seen.append((event.type, name, event.detail1))

    def clear(self):
        self.seen = []

    def wait_for(self, what, test, seconds=EVENT_SECONDS):
        """Runs the event loop until an event passes test; returns it."""
        found = []

        def look():
            for event in self.seen:
                if test(*event):
                    found.append(event)
                    return True
            return False

        wait_until(look, seconds, what)
        return found[0]


def wait_until(condition, seconds, what):
    """Runs the GLib main loop (so that events come in) until condition() is true."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    # Wakes the loop now and then, so that the deadline is seen without any event.
    ticker = GLib.timeout_add(100, lambda: True)
    try:
        while True:
            if condition():
                return
            if time.monotonic() > deadline:
                raise Failure("no %s within %d s" % (what, seconds))
            context.iteration(True)
    finally:
        GLib.source_remove(ticker)


def find(node, test, depth=0):
    """The first accessible under node (node included) that passes test."""
    if node is None or depth > 12:
        return None
    try:
        if test(node):
            return node
        children = [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:  # a window that went away while it was looked at
        return None
    for child in children:
        if child is not None and child.getRole() != pyatspi.ROLE_TABLE_CELL:
            hit = find(child, test, depth + 1)
            if hit is not None:
                return hit
    return None


def game_board(pid):
    """The board of the game with process id pid once it shows a puzzle, or None."""
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        try:
            if app is None or app.get_process_id() != pid:
                continue
        except Exception:
            continue
        board = find(app, lambda a: a.getRole() == pyatspi.ROLE_TABLE and a.name == "Grid")
        try:
            if board is not None and board.childCount > 0:
                if any(CELL_NAME.match(c) and not c.endswith("empty") for c in cell_names(board)):
                    return board
        except Exception:  # the board was being made afresh
            pass
    return None


def cell_names(board):
    return [board.getChildAtIndex(i).name for i in range(board.childCount)]


def click(cell):
    x, y, w, h = cell.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    pyatspi.Registry.generateMouseEvent(x + w // 2, y + h // 2, pyatspi.MOUSE_B1C)


def press(keysym):
    pyatspi.Registry.generateKeyboardEvent(keysym, None, pyatspi.KEY_SYM)


def check(program):
    # The accessibility bus is started before the game, whose bridge looks for it at start.
    try:
        pyatspi.Registry.getDesktop(0).childCount
    except Exception as error:
        skip("the accessibility bus cannot start (%s)" % error)

    events = Events()
    env = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    game = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    try:
        found = []

        def started():
            if game.poll() is not None:
                raise Failure("the game ended at start: " + game.stderr.read().decode(errors="replace"))
            board = game_board(game.pid)
            if board is not None:
                found.append(board)
            return board is not None

        wait_until(started, START_SECONDS, "board of the game on the accessibility bus")
        board = found[0]
        side = int(round(board.childCount ** 0.5))
        table = board.queryTable()
        if (table.nRows, table.nColumns) != (side, side):
            raise Failure("the board publishes %d x %d cells" % (table.nRows, table.nColumns))

        # 1. Each cell's name holds its symbol.
        names = cell_names(board)
        symbols = {}
        for k, name in enumerate(names):
            match = CELL_NAME.match(name)
            expected = "%s%d" % (chr(ord("A") + k // side), k % side + 1)
            if not match or match.group(1) + match.group(2) != expected:
                raise Failure("cell %d is named %r, not %r followed by its symbol" % (k + 1, name, expected))
            symbols[k] = None if match.group(3) == "empty" else match.group(3)
            if table.getAccessibleAt(k // side, k % side).name != name:
                raise Failure("the table's cell at %s is not its child %d" % (expected, k + 1))
            if symbols[k] and board.getChildAtIndex(k).description != "given":
                raise Failure("%s holds %s at the start but is not described as a given" % (expected, symbols[k]))
        print("ok: the %d cells are named with their symbols (%s, %s, ...)" % (len(names), names[0], names[1]))

        # 2. Moving the selection announces the new cell.
        # A click on a cell that is not selected yet: the selection moves there.
        def selected(k):
            return board.getChildAtIndex(k).getState().contains(pyatspi.STATE_SELECTED)

        start = next(k for k in range(len(names)) if k % side < side - 1 and not selected(k))
        events.clear()
        click(board.getChildAtIndex(start))
        events.wait_for(
            "focus on the clicked cell %s" % names[start],
            lambda kind, name, on: kind == "object:state-changed:focused" and on == 1 and name == names[start],
        )
        events.clear()
        press(0xFF53)  # Right
        right = names[start + 1]
        events.wait_for(
            "focus on %s after the Right key" % right,
            lambda kind, name, on: kind == "object:state-changed:focused" and on == 1 and name == right,
        )
        print("ok: the Right key announces the cell it moves to: %r" % right)

        # 3. A symbol typed into an empty cell renames it.
        def clashes(k, s):
            r, c = divmod(k, side)
            b = int(round(side ** 0.5))
            for j, t in symbols.items():
                jr, jc = divmod(j, side)
                if t == s and (jr == r or jc == c or (jr // b == r // b and jc // b == c // b)):
                    return True
            return False

        alphabet = "123456789" if side == 9 else "123456789ABCDEFG"
        target, digit = next(
            (k, s)
            for k in range(len(names))
            if symbols[k] is None and not selected(k)
            for s in alphabet
            if not clashes(k, s)
        )
        empty_name = names[target]
        renamed = "%s, %s" % (empty_name.split(",")[0], digit)
        events.clear()
        click(board.getChildAtIndex(target))
        events.wait_for(
            "focus on the clicked cell %s" % empty_name,
            lambda kind, name, on: kind == "object:state-changed:focused" and on == 1 and name == empty_name,
        )
        events.clear()
        press(ord(digit.lower()) if digit.isalpha() else ord(digit))
        events.wait_for(
            "new name %r after typing %s" % (renamed, digit),
            lambda kind, name, on: kind == "object:property-change:accessible-name" and name == renamed,
        )
        now = board.getChildAtIndex(target).name
        if now != renamed:
            raise Failure("after typing %s the cell is named %r, not %r" % (digit, now, renamed))
        print("ok: typing %s into %r renames it %r" % (digit, empty_name, renamed))
    finally:
        if game.poll() is None:
            game.send_signal(signal.SIGTERM)
            try:
                game.wait(timeout=EVENT_SECONDS)
            except subprocess.TimeoutExpired:
                game.kill()
                game.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--program", required=True, help="the game to start (a portable copy)")
    args = parser.parse_args()
    try:
        check(args.program)
    except Failure as failure:
        print("screen-reader check FAILED: %s" % failure, flush=True)
        return 1
    print("screen-reader check passed", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
