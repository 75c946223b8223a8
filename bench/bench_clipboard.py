#!/usr/bin/env python3
"""Key-to-repaint latency of the main window while a command waits on another program: a Paste
Colour whose clipboard owner never answers, a drop whose program never gives its data, and an
Import of a 40000 x 40000 PNG. Each round
presses Right on the focused bar hsbRed while the command is pending and times the key until the
preview shows it (tests/support/key_repaint_probe); prints the median and the worst of the rounds.

Runs the program on the end-to-end tests' private desktop, with their clipboard owner and drag
source, through
tests/e2e/e2e.py's session.
"""

import argparse
import statistics
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "e2e"))
import e2e  # noqa: E402  (found through the path above)


def stalled_paste(session, main, rounds):
    owner = e2e.own_clipboard(session, "silent")
    hinted = [(main.at(e2e.design_box(button)), e2e.designed(button)["hint"]) for button in ("cmdPrint", "About")]
    answers = (e2e.OWNER_SILENT, "The clipboard holds no colour.")
    latencies = []
    for red in range(1, rounds + 1):
        # The pointer over a button writes its hint on the status line, which the paste's answer
        # then replaces; the bar keeps the focus.
        point, hint = hinted[red % 2]
        session.tool("xdotool", "mousemove", *map(str, point))
        e2e.wait_for_status(session, hint)
        e2e.paste_background(session)
        latencies.append(e2e.key_latency(session, main, red))
        session.wait_until("the paste to end", lambda: e2e.status_line(session) in answers, timeout=60)
    e2e.stop_process(owner)
    return latencies


def stalled_drop(session, main, rounds, first_red):
    code_preview = main.at(e2e.design_box("lblCode"))
    latencies = []
    for round_ in range(rounds):
        e2e.DragSource(session, code_preview, e2e.dragged_text(b'<body text="#1E90FF">'), silent=True).says("dropped")
        latencies.append(e2e.key_latency(session, main, first_red + round_))
        e2e.wait_for_status(session, e2e.DROP_UNANSWERED)
        # The next round's answer shows anew.
        e2e.click_then_focus_red_bar(session, main, "cmdCopy")
    return latencies


def huge_import(session, main, rounds, first_red):
    inside = e2e.import_inside().moved(main.left, main.top)
    latencies = []
    for round_ in range(rounds):
        colour = (0x30, 0xA0, 0x40 + round_)
        session.serve_clipboard(e2e.solid_png(e2e.HUGE, e2e.HUGE, colour), "image/png")
        e2e.click_then_focus_red_bar(session, main, "cmdImport")
        latencies.append(e2e.key_latency(session, main, first_red + round_))
        session.wait_for_pixels("the picture in the import box",
                                {"box": ((inside.left + 6, inside.top + 6), colour)}, timeout=120)
    return latencies


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    for option in ("program", "support-dir", "desktop-entry", "clipboard-owner", "drag-source", "repaint-probe"):
        parser.add_argument(f"--{option}", required=True)
    parser.add_argument("--rounds", type=int, default=5)
    args = parser.parse_args()
    session_args = argparse.Namespace(binary=args.program, support_dir=args.support_dir,
                                      desktop_entry=args.desktop_entry,
                                      clipboard_owner=args.clipboard_owner, drag_source=args.drag_source,
                                      repaint_probe=args.repaint_probe,
                                      output_dir=str(Path("bench-clipboard").resolve()), deadline=1800)
    rows = {}

    def body(session):
        main_window = e2e.start(session, accessibility=True)
        rows["stalled Paste Colour"] = stalled_paste(session, main_window, args.rounds)
        rows["drop, its program silent"] = stalled_drop(session, main_window, args.rounds, args.rounds + 1)
        rows["Import of a 40000x40000 PNG"] = huge_import(session, main_window, args.rounds, 2 * args.rounds + 1)

    passed, seconds = e2e.run_guarded(session_args, body)
    if not passed:
        return 1
    print(f"{'key-to-repaint while pending':32} {'median':>10} {'worst':>10}  rounds")
    for figure, latencies in rows.items():
        print(f"{figure:32} {statistics.median(latencies):>7.1f} ms {max(latencies):>7.1f} ms  {len(latencies)}")
    print(f"({seconds:.0f} s)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
