#!/usr/bin/env python3
"""The monkey run: random pointer moves, clicks, drags, wheel turns and keys on the real Tintwell.

It runs the built program on a private X display with a window manager (the end-to-end tests'
servers, no private CUPS: Print goes to a scheduler that does not exist), sends random input from
a fixed seed for a bounded time, and counts the program's ends. An end with status 0 is the user's
doing (Exit, or the window manager's close) and the program is started again; any other end is a
crash. Afterwards the program must still answer Copy with the right tag line: every bar is driven
to a known value and a known graphic name is entered, then Copy is pressed and the clipboard read.
Standard library only beside e2e.py, from which the servers, windows and design places come.
"""

import argparse
import random
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import e2e  # noqa: E402  (beside this file)
from e2e import Box, check  # noqa: E402

# Keys a user may press anywhere; the access keys of the windows' buttons among them.
KEYS = ["Tab", "shift+Tab", "space", "Return", "Escape", "Left", "Right", "Up", "Down", "Page_Up", "Page_Down",
        "Home", "End", "BackSpace", "Delete", "a", "z", "0", "9", "period", "quotedbl", "ctrl+v", "ctrl+c",
        "ctrl+a", "alt+o", "alt+c", "alt+i", "alt+p", "alt+a", "alt+h", "F1"]
TYPED = "abcXYZ019 .\"'<>&/\\"
GRAPHIC_NAME = "monkey.gif"
EXPECTED_TAG = ('<BG BACKGROUND="#000000" TEXT="#000000" LINK="#000000" BACKGROUND="monkey.gif" '
                'VLINK="#000000">')


class Monkey:
    """Random input inside the main window's client area, where the window manager's frame is not."""

    def __init__(self, session, seed):
        self.session = session
        self.random = random.Random(seed)
        self.events = 0  # pointer moves, button and key presses and releases
        self.actions = 0

    def point(self, area):
        return [str(self.random.randint(area.left, area.right)), str(self.random.randint(area.top, area.bottom))]

    def action(self, area):
        """The xdotool words of one random action, and how many input events it sends."""
        kind = self.random.choices(["move", "click", "double", "drag", "wheel", "keys", "type", "close"],
                                   weights=[20, 30, 5, 15, 10, 15, 5, 0.2])[0]
        button = self.random.choice(["1", "1", "1", "3"])
        if kind == "move":
            return ["mousemove", *self.point(area)], 1
        if kind == "click":  # xdotool's click waits a tenth of a second after each click
            return ["mousemove", *self.point(area), "mousedown", button, "mouseup", button], 3
        if kind == "double":
            return ["mousemove", *self.point(area), "click", "--delay", "40", "--repeat", "2", "1"], 5
        if kind == "drag":
            steps = self.random.randint(1, 5)
            moves = [word for _ in range(steps) for word in ("mousemove", *self.point(area))]
            return ["mousemove", *self.point(area), "mousedown", "1", *moves, "mouseup", "1"], steps + 3
        if kind == "wheel":
            turns = self.random.randint(1, 10)
            return ["mousemove", *self.point(area), "click", "--delay", "5", "--repeat", str(turns),
                    self.random.choice(["4", "5"])], 1 + 2 * turns
        if kind == "keys":
            keys = self.random.choices(KEYS, k=self.random.randint(1, 4))
            return ["key", "--delay", "5", *keys], 2 * len(keys)
        if kind == "type":
            text = "".join(self.random.choices(TYPED, k=self.random.randint(1, 12)))
            return ["type", "--delay", "5", text], 2 * len(text)
        # The window manager's close of whichever window is active.
        return ["key", "alt+F4"], 2

    def act(self, area, count):
        words = []
        for _ in range(count):
            action, events = self.action(area)
            words += action
            self.events += events
        self.actions += count
        self.session.tool("xdotool", *words)


def main_window(session):
    main = session.wait_for_window("the main window", e2e.is_main, timeout=e2e.SPLASH_SECONDS + 15)
    return main


def restart(session):
    session.start_program()
    return main_window(session)


def close_other_windows(session):
    """Closes a prompt, then About and Help, as a user would with the keyboard."""
    for matches in (e2e.is_prompt, e2e.is_about, e2e.is_help):
        for _ in range(5):
            shown = session.shown(matches)
            if not shown:
                break
            session.tool("xdotool", "windowactivate", "--sync", str(shown[0].wid))
            session.key("Escape" if matches is e2e.is_prompt else "alt+F4")
            closing = shown[0].wid
            try:
                session.wait_until("the window to close",
                                   lambda: closing not in [window.wid for window in session.shown(matches)], timeout=5)
            except e2e.Failure:
                pass  # the next round presses the key again
        check(not session.shown(matches), "a window of the program did not close")


def answer_copy(session, main):
    """Drives every bar to 0 and the graphic name to a known one; then Copy must give their tag line."""
    session.tool("xdotool", "windowactivate", "--sync", str(main.wid))
    main = main_window(session)  # its place may have changed
    for designed in e2e.bars():
        bar = e2e.design_box(designed["name"])
        arrow = bar.bottom - bar.top + 1
        # A click on the left arrow gives the bar the focus; End and Home then move it for sure.
        session.click(main.at(Box(bar.left, bar.top, bar.left + arrow // 2, bar.bottom)))
        session.key("End", "Home")
    e2e.answer_prompt(session, main, ["Return"], GRAPHIC_NAME)
    session.click(main.at(e2e.design_box("cmdCopy")))
    session.wait_for_clipboard(EXPECTED_TAG)


def run(session, seed, seconds, figures):
    session.start_display()
    main = restart(session)
    monkey = Monkey(session, seed)
    crashes = []
    ends = 0
    until = time.monotonic() + seconds
    while time.monotonic() < until:
        area = Box(main.left, main.top, main.left + main.width - 1, main.top + main.height - 1)
        monkey.act(area, 20)
        code = session.program.poll()
        if code is None:
            continue
        if code == 0:
            ends += 1  # Exit or the window manager's close
        else:
            crashes.append(code)
            print(f"monkey: the program crashed with status {code}; its output:", file=sys.stderr)
            print(session.program_log.read_text(errors="replace"), file=sys.stderr)
        session.tool("xdotool", "mouseup", "1")
        main = restart(session)

    figures.update(seed=seed, actions=monkey.actions, events=monkey.events, ends=ends, crashes=len(crashes))
    check(not crashes, f"the program crashed {len(crashes)} times: statuses {crashes}")
    session.tool("xdotool", "mouseup", "1")
    if session.program.poll() is not None:
        check(session.program.returncode == 0, f"the program ended with status {session.program.returncode}")
        main = restart(session)
    close_other_windows(session)
    answer_copy(session, main_window(session))
    check(session.running(), "the program ended during the Copy check")


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--binary", required=True)
    parser.add_argument("--support-dir", required=True)
    parser.add_argument("--desktop-entry", required=True, help="the program's desktop entry file")
    parser.add_argument("--output-dir", default="monkey")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--seconds", type=float, default=30)
    # Below ctest's timeout, so that the run itself stops everything it started.
    parser.add_argument("--deadline", type=int, default=150)
    args = parser.parse_args()

    figures = {}
    passed, seconds = e2e.run_guarded(args, lambda session: run(session, args.seed, args.seconds, figures))
    summary = " ".join(f"{name}={value}" for name, value in figures.items())
    print(f"monkey: {'passed' if passed else 'FAILED'} in {seconds:.1f} s: {summary}")
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
