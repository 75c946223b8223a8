#!/usr/bin/env python3
"""Runs every benchmark and prints one table: each figure with its floor, the ratio and the goal.

Start-up and memory are measured on a private X server with a window manager, against a Qt
Widgets program that shows one label; the role update and memory growth on Qt's offscreen
platform; the model's functions with Google Benchmark.
"""

import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass
from pathlib import Path

MAIN_WINDOW_TITLE = "Quillmark...Tintwell  ver.2.2 "
IDLE_SECONDS = 2.0


@dataclass
class Row:
    figure: str
    value: float
    unit: str
    floor: float | None = None
    goal: str = ""
    met: bool | None = None

    def cells(self):
        def number(value):
            if value is None:
                return "-"
            decimals = 0 if self.unit in ("", "kB") else 1
            return f"{value:,.{decimals}f} {self.unit}".rstrip()

        ratio = f"{self.value / self.floor:.2f}x" if self.floor else "-"
        verdict = {True: "yes", False: "NO", None: ""}[self.met]
        return [self.figure, number(self.value), number(self.floor), ratio, self.goal, verdict]


def ratio_row(figure, value, floor, unit, limit):
    return Row(figure, value, unit, floor, f"<= {limit}x", value <= limit * floor)


def growth_row(figure, before, after, unit, slack):
    """After against before. The slack is what the allocator's per-thread caches and the page
    granularity move between two readings; a leak of one byte per event is larger."""
    goal = f"<= floor + {slack:g} {unit}" if slack else "= floor"
    return Row(figure, after, unit, before, goal, after <= before + slack)


class PrivateX:
    """The test harness's private Xvfb and window manager, for as long as the block runs."""

    def __init__(self, script, folder):
        self.script, self.folder = script, folder

    def __enter__(self):
        lines = subprocess.run([self.script, "start", self.folder], check=True, capture_output=True,
                               text=True).stdout.splitlines()
        return dict(line.split("=", 1) for line in lines if "=" in line)

    def __exit__(self, *exc):
        subprocess.run([self.script, "stop", self.folder], check=True)


def run_until_mapped(map_timer, program, env, window_class, title=None, look=None):
    """Starts the program, waits until its window shows and returns the seconds that took and
    whatever look(pid) finds while the program is still running."""
    command = [map_timer, window_class] + ([title] if title else []) + ["--", program]
    with subprocess.Popen(command, env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True) as timer:
        report = {}
        for line in timer.stdout:
            key, value = line.split()
            report[key] = value
            if key == "mapped":
                break
        if "mapped" not in report:
            sys.exit(f"run_bench: the window of {program} did not show")
        found = look(int(report["pid"])) if look else None
        timer.stdin.close()
    return float(report["mapped"]), found


def resident_kb(pid):
    time.sleep(IDLE_SECONDS)
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith("VmRSS:"):
            return int(line.split()[1])
    raise RuntimeError("no VmRSS")


def desktop_rows(args, runs):
    with tempfile.TemporaryDirectory(prefix="tintwell-bench-") as folder:
        runtime = Path(folder, "runtime")
        runtime.mkdir(mode=0o700)
        with PrivateX(args.private_x, str(Path(folder, "x"))) as display:
            env = {key: value for key, value in os.environ.items() if not key.startswith("QT_")}
            env.update(display, XDG_RUNTIME_DIR=str(runtime))
            floor_class = Path(args.floor).name

            # One run each first, so that both start from warm caches; then turn and turn about.
            splash, floor = [], []
            for run in range(runs + 1):
                splash.append(run_until_mapped(args.map_timer, args.program, env, "Tintwell")[0])
                floor.append(run_until_mapped(args.map_timer, args.floor, env, floor_class)[0])
            splash_ms = 1000 * statistics.median(splash[1:])
            floor_ms = 1000 * statistics.median(floor[1:])

            program_kb, floor_kb = [], []
            for _ in range(3):
                program_kb.append(run_until_mapped(args.map_timer, args.program, env, "Tintwell", MAIN_WINDOW_TITLE,
                                                   resident_kb)[1])
                floor_kb.append(run_until_mapped(args.map_timer, args.floor, env, floor_class, look=resident_kb)[1])

    return [
        ratio_row(f"start-up: splash mapped (median of {runs})", splash_ms, floor_ms, "ms", 1.3),
        ratio_row("memory: RSS, main window up and idle", statistics.median(program_kb) / 1024,
                  statistics.median(floor_kb) / 1024, "MiB", 1.25),
    ]


def key_values(command):
    """The lines "key value..." that a benchmark program prints."""
    output = subprocess.run([command], check=True, capture_output=True, text=True).stdout
    return {line.split()[0]: [float(value) for value in line.split()[1:]] for line in output.splitlines()}


def role_update_rows(args):
    figures = key_values(args.role_update)
    return [ratio_row("role update with repaint, per event (drag 0..255 on hsbRed)",
                      figures["role_update_ns"][0] / 1000, figures["role_update_floor_ns"][0] / 1000, "us", 1.5)]


def growth_rows(args):
    figures = key_values(args.growth)
    rows = []
    for run, what in (("scroll", "100,000 scroll events"), ("windows", "1,000 About+Help open-close cycles")):
        rows.append(growth_row(f"{what}: RSS after (floor: before)", *figures[f"{run}_rss_kb"], "kB", 64))
        rows.append(growth_row(f"{what}: heap in use after (floor: before)", *figures[f"{run}_heap_kb"], "kB", 64))
        rows.append(growth_row(f"{what}: live widgets after (floor: before)", *figures[f"{run}_widgets"], "", 0))
    return rows


MODEL_GOALS_NS = {"UpdateRole": 30, "BodyTag/full": 200, "BodyTag/empty": 200, "PrintSheet/full": None}


def model_rows(args):
    output = subprocess.run([args.model, "--benchmark_format=json", "--benchmark_repetitions=5",
                             "--benchmark_report_aggregates_only=true"], check=True, capture_output=True,
                            text=True).stdout
    medians = {result["run_name"]: result["real_time"] for result in json.loads(output)["benchmarks"]
               if result.get("aggregate_name") == "median"}
    rows = []
    for name, nanoseconds in medians.items():
        goal = MODEL_GOALS_NS.get(name)
        rows.append(Row(f"model: {name}", nanoseconds, "ns", goal=f"<= {goal} ns" if goal else "",
                        met=nanoseconds <= goal if goal else None))
    return rows


def print_table(rows):
    header = ["Figure", "Value", "Floor", "Ratio", "Goal", "Met"]
    table = [header] + [row.cells() for row in rows]
    widths = [max(len(line[column]) for line in table) for column in range(len(header))]
    for index, line in enumerate(table):
        print("  ".join(cell.ljust(width) if column == 0 else cell.rjust(width)
                        for column, (cell, width) in enumerate(zip(line, widths))).rstrip())
        if index == 0:
            print("  ".join("-" * width for width in widths))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    for option in ("model", "role-update", "growth", "floor", "map-timer", "program", "private-x"):
        parser.add_argument(f"--{option}", required=True)
    parser.add_argument("--runs", type=int, default=21, help="start-up runs of each program, at least 9")
    args = parser.parse_args()
    if args.runs < 9:
        parser.error("--runs must be at least 9")

    rows = desktop_rows(args, args.runs) + role_update_rows(args) + model_rows(args) + growth_rows(args)
    print_table(rows)
    return 0


if __name__ == "__main__":
    sys.exit(main())
