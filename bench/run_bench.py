#!/usr/bin/env python3
"""Runs every benchmark and prints one table: each figure with its floor, the ratio and the goal;
then a second table of where the program's memory goes beside the floor's.

Start-up and memory are measured on a private X server with a window manager, against a Qt
Widgets program that shows one label in a window of the same shape: frameless and of the
splash's size for start-up, maximised for memory. The role update, the loupe move and memory
growth run on Qt's offscreen platform; the model's functions with Google Benchmark.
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
# How much later than on a desktop whose bus answers the splash may come when the bus never answers.
STALLED_BUS_SLACK_MS = 1000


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

        ratio = f"{self.value / self.floor:.3f}x" if self.floor else "-"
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
    """Starts the program (a command line), waits until its window shows and returns the seconds
    that took and whatever look(pid) finds while the program is still running."""
    command = [map_timer, window_class] + ([title] if title else []) + ["--", *program]
    with subprocess.Popen(command, env=env, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True) as timer:
        report = {}
        for line in timer.stdout:
            key, value = line.split()
            report[key] = value
            if key == "mapped":
                break
        if "mapped" not in report:
            sys.exit(f"run_bench: the window of {' '.join(program)} did not show")
        found = look(int(report["pid"])) if look else None
        timer.stdin.close()
    return float(report["mapped"]), found


@dataclass(frozen=True)
class Memory:
    """Resident (RSS) and proportional (PSS) set sizes, in kB."""
    rss: int = 0
    pss: int = 0

    def __add__(self, other):
        return Memory(self.rss + other.rss, self.pss + other.pss)


@dataclass(frozen=True)
class Mapping:
    """One mapping: its name (a path, a [pseudo-name] or empty for anonymous memory), whether it
    is a shared mapping, its memory, and how much of that other processes map too."""
    name: str
    shared: bool
    memory: Memory
    shared_pages_kb: int


def mappings(pid):
    """Each mapping of the process, from /proc/PID/smaps."""
    found, head, sizes = [], None, {}

    def close():
        if head:
            found.append(Mapping(*head, Memory(sizes["Rss"], sizes["Pss"]),
                                 sizes["Shared_Clean"] + sizes["Shared_Dirty"]))

    for line in Path(f"/proc/{pid}/smaps").read_text().splitlines():
        fields = line.split()
        if fields[0] in ("Rss:", "Pss:", "Shared_Clean:", "Shared_Dirty:"):
            sizes[fields[0][:-1]] = int(fields[1])
        elif not fields[0].endswith(":"):
            # A mapping's first line: addresses, permissions, offset, device, inode, name if any.
            close()
            head, sizes = (" ".join(fields[5:]).removesuffix(" (deleted)"), fields[1].endswith("s")), {}
    close()
    return found


def shares_qt_with_another_program(found):
    """No other process on the private display maps Qt's libraries, so pages of them that are
    shared mean a Qt program elsewhere on the machine, which halves their PSS (or more) for
    as long as it runs."""
    return any(Path(mapping.name).name.startswith("libQt6") and mapping.shared_pages_kb for mapping in found)


SCREEN_BUFFER = "screen buffer (X shared memory)"
HEAP = "heap ([heap] and other anonymous private memory)"
OWN_FILE = "the program's own file"
REST = "rest (stack, vDSO, other)"


def place(mapping, own_file):
    """Where a mapping's memory goes: one of the groups above or, for any other file, the file's
    base name. Qt's xcb backing store keeps a window's image in X shared memory (MIT-SHM): it asks
    the server for a segment (xcb_shm_create_segment) and maps the descriptor it gets back, a
    shared writable mapping named "/memfd:xorg (deleted)" under Xvfb; where descriptors cannot
    be passed, it attaches a SysV segment, "/SYSV<key> (deleted)". Without MIT-SHM the image would
    be an anonymous mapping and count as heap."""
    name = mapping.name
    if mapping.shared and name.startswith(("/memfd:", "/SYSV", "/dev/shm/")):
        return SCREEN_BUFFER
    if not name or name == "[heap]" or name.startswith("[anon"):
        return REST if mapping.shared else HEAP
    if name == own_file:
        return OWN_FILE
    return Path(name).name if name.startswith("/") else REST


@dataclass
class MemoryReading:
    total: Memory
    places: dict
    quiet: bool

    def at(self, place_name):
        return self.places.get(place_name, Memory())


QUIET_WAIT_SECONDS = 20.0


def read_memory(pid):
    """The process's memory after the idle time, in all and by place; read, if it can be within
    the wait, while no other program shares Qt's pages."""
    time.sleep(IDLE_SECONDS)
    deadline = time.monotonic() + QUIET_WAIT_SECONDS
    found = mappings(pid)
    while shares_qt_with_another_program(found) and time.monotonic() < deadline:
        time.sleep(0.2)
        found = mappings(pid)
    own_file = os.readlink(f"/proc/{pid}/exe")
    places = {}
    for mapping in found:
        where = place(mapping, own_file)
        places[where] = places.get(where, Memory()) + mapping.memory
    return MemoryReading(sum(places.values(), Memory()), places, not shares_qt_with_another_program(found))


def median_reading(readings):
    """The reading of median RSS, whose places add up to the table's median when no reading was
    left out."""
    return sorted(readings, key=lambda reading: reading.total.rss)[len(readings) // 2]


# A file whose resident pages differ by no more than this between the program and the floor is
# summed with the others; a file that only the program maps is named whatever its size.
FILE_THRESHOLD_KB = 32


def memory_breakdown(program, floor):
    """The lines of the second table: the program's memory by place, beside the floor's. Files
    come by name, most above the floor first, unless they are within the threshold."""
    lines = []

    def add(label, mine, theirs, floor_maps=True):
        lines.append([label, f"{mine.rss:,} kB", f"{theirs.rss:,} kB" if floor_maps else "not mapped",
                      f"{mine.rss - theirs.rss:+,} kB", f"{mine.pss - theirs.pss:+,} kB"])

    for group in (SCREEN_BUFFER, HEAP, OWN_FILE):
        add(group, program.at(group), floor.at(group))
    files = (program.places.keys() | floor.places.keys()) - {SCREEN_BUFFER, HEAP, OWN_FILE, REST}
    alike = []
    for name in sorted(files, key=lambda name: (floor.at(name).rss - program.at(name).rss, name)):
        if name in floor.places and abs(program.at(name).rss - floor.at(name).rss) <= FILE_THRESHOLD_KB:
            alike.append(name)
        else:
            add(name, program.at(name), floor.at(name), name in floor.places)
    add(f"{len(alike)} other files, each within {FILE_THRESHOLD_KB} kB",
        *(sum((reading.at(name) for name in alike), Memory()) for reading in (program, floor)))
    add(REST, program.at(REST), floor.at(REST))
    add("total", program.total, floor.total)
    return lines


def start_on_a_silent_bus(args, env, socket_path, runs):
    """The seconds to the splash, run after run, on a desktop whose session bus takes connections and
    never answers (tests/support/silent-socket, beside private-x)."""
    silent_socket = Path(args.private_x).with_name("silent-socket")
    with subprocess.Popen([str(silent_socket), str(socket_path)], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                          text=True) as silent:
        if silent.stdout.readline().strip() != "ready":
            sys.exit("run_bench: the silent session bus did not start")
        stalled = dict(env, DBUS_SESSION_BUS_ADDRESS=f"unix:path={socket_path}")
        seconds = [run_until_mapped(args.map_timer, [args.program], stalled, args.program_class)[0]
                   for _ in range(runs)]
        silent.stdin.close()
    return seconds


def desktop_rows(args, runs, memory_runs):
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
                splash.append(run_until_mapped(args.map_timer, [args.program], env, args.program_class)[0])
                floor.append(run_until_mapped(args.map_timer, [args.floor, "splash"], env, floor_class)[0])
            splash_ms = 1000 * statistics.median(splash[1:])
            floor_ms = 1000 * statistics.median(floor[1:])
            stalled_ms = 1000 * statistics.median(start_on_a_silent_bus(args, env, Path(folder, "silent-bus"),
                                                                        runs + 1)[1:])

            program_memory, floor_memory = [], []
            for _ in range(memory_runs):
                program_memory.append(run_until_mapped(args.map_timer, [args.program], env, args.program_class,
                                                       MAIN_WINDOW_TITLE, read_memory)[1])
                floor_memory.append(run_until_mapped(args.map_timer, [args.floor, "maximised"], env, floor_class,
                                                     look=read_memory)[1])

    def median_mib(readings, size):
        return statistics.median(getattr(reading.total, size) for reading in readings) / 1024

    # PSS only from readings while no other Qt program ran, where there are such readings.
    program_quiet, floor_quiet = ([reading for reading in readings if reading.quiet] or readings
                                  for readings in (program_memory, floor_memory))
    left_out = 2 * memory_runs - len(program_quiet) - len(floor_quiet)
    if not all(reading.quiet for reading in program_quiet + floor_quiet):
        pss_note = "; another Qt program ran throughout"
    else:
        pss_note = f"; {left_out} of {2 * memory_runs} left out, another Qt program ran" if left_out else ""
    rows = [
        ratio_row(f"start-up: splash mapped (median of {runs}; floor frameless, splash's size)", splash_ms, floor_ms,
                  "ms", 1.1),
        Row(f"start-up: splash mapped, session bus that never answers (median of {runs}; floor the splash above)",
            stalled_ms, "ms", splash_ms, f"<= floor + {STALLED_BUS_SLACK_MS} ms",
            stalled_ms <= splash_ms + STALLED_BUS_SLACK_MS),
        ratio_row(f"memory: RSS, main window up and idle (median of {memory_runs}; floor maximised)",
                  median_mib(program_memory, "rss"), median_mib(floor_memory, "rss"), "MiB", 1.1),
        ratio_row(f"memory: PSS, main window up and idle (median of {memory_runs}; floor maximised{pss_note})",
                  median_mib(program_quiet, "pss"), median_mib(floor_quiet, "pss"), "MiB", 1.1),
    ]
    return rows, memory_breakdown(median_reading(program_quiet), median_reading(floor_quiet))


def key_values(command):
    """The lines "key value..." that a benchmark program prints."""
    output = subprocess.run([command], check=True, capture_output=True, text=True).stdout
    return {line.split()[0]: [float(value) for value in line.split()[1:]] for line in output.splitlines()}


# A step of a drag is to be drawn within a frame of the display, so that the thumb is followed.
FRAME_US = 16_000


def role_update_rows(args):
    figures = key_values(args.role_update)
    rows = [ratio_row("role update with repaint, per event (drag 0..255 on hsbRed)",
                      figures["role_update_ns"][0] / 1000, figures["role_update_floor_ns"][0] / 1000, "us", 1.5)]
    rows.append(ratio_row("role update with repaint, preview seen as with protanopia (floor: as seen typically)",
                          figures["simulated_role_update_ns"][0] / 1000, figures["role_update_ns"][0] / 1000, "us",
                          1.5))
    for bar, role in (("hsbRed2", "text"), ("hsbRed", "background")):
        value = figures[f"readability_drag_{role}_ns"][0] / 1000
        floor = figures[f"held_drag_{role}_ns"][0] / 1000
        rows.append(Row(f"held drag of {bar}, Readability window open, 4000x4000 picture (floor: without)", value,
                        "us", floor, f"<= 1.5x, < {FRAME_US // 1000} ms", value <= 1.5 * floor and value < FRAME_US))
    return rows


LOUPE_MOVE_GOAL_MS = 8


def loupe_rows(args):
    microseconds = key_values(args.loupe)["loupe_move_ns"][0] / 1000
    return [Row("loupe move with repaint, per move (pointer one pixel on, 1280x1024 screen)", microseconds, "us",
                goal=f"<= {LOUPE_MOVE_GOAL_MS} ms", met=microseconds <= LOUPE_MOVE_GOAL_MS * 1000)]


def growth_rows(args):
    figures = key_values(args.growth)
    rows = []
    for run, what in (("scroll", "100,000 scroll events"), ("windows", "1,000 About+Help open-close cycles")):
        rows.append(growth_row(f"{what}: RSS after (floor: before)", *figures[f"{run}_rss_kb"], "kB", 64))
        rows.append(growth_row(f"{what}: heap in use after (floor: before)", *figures[f"{run}_heap_kb"], "kB", 64))
        rows.append(growth_row(f"{what}: live widgets after (floor: before)", *figures[f"{run}_widgets"], "", 0))
    return rows


# A role update's own work is a fraction of a microsecond beside the hundreds its repaint takes, so
# it is shown without a goal of its own: the role update with repaint above is what a user feels.
MODEL_GOALS_NS = {"UpdateRole": None, "BodyTag/full": 200, "BodyTag/empty": 200, "PrintSheet/full": None,
                  "htmlBodyTag/full": None, "pageCss/full": None,
                  "pictureFigures/textChange": 1_000_000, "pictureFigures/backgroundChange": 50_000_000}


@dataclass(frozen=True)
class Family:
    """Benchmarks named FAMILY/CASE that make one figure: the slowest case, against one goal."""
    figure: str
    unit: str
    goal: float


MODEL_FAMILIES = {
    "parseCssColor": Family("a pasted colour parsed, slowest of {count} texts: {case}", "us", 5),
    "readPageText": Family("a page's code of 10 kB read, slowest of {count} texts: {case}", "ms", 1),
    "nearestReadableColor": Family("nearest readable colour, slowest of {count} hard pairs: {case}", "ms", 50),
    "nearestReadableApartColor": Family("nearest colour readable and apart from the text, slowest of {count} hard "
                                        "pages: {case}", "ms", 50),
    "nearestReadableOverPicture": Family("nearest colour readable over a picture, slowest of {count}: {case}", "ms",
                                         50),
}

NANOSECONDS_PER = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}


def model_rows(args):
    output = subprocess.run([args.model, "--benchmark_format=json", "--benchmark_repetitions=5",
                             "--benchmark_report_aggregates_only=true"], check=True, capture_output=True,
                            text=True).stdout
    medians = {result["run_name"]: result["real_time"] * NANOSECONDS_PER[result["time_unit"]]
               for result in json.loads(output)["benchmarks"] if result.get("aggregate_name") == "median"}
    rows, families = [], {}
    for name, nanoseconds in medians.items():
        family, case, *_ = name.split("/") + [""]  # after the case, settings such as min_time
        if family in MODEL_FAMILIES:
            families.setdefault(family, {})[case] = nanoseconds
            continue
        goal = MODEL_GOALS_NS.get(name)
        rows.append(Row(f"model: {name}", nanoseconds, "ns", goal=f"<= {goal} ns" if goal else "",
                        met=nanoseconds <= goal if goal else None))
    for family, cases in families.items():
        measure = MODEL_FAMILIES[family]
        slowest = max(cases, key=cases.get)
        value = cases[slowest] / NANOSECONDS_PER[measure.unit]
        rows.append(Row("model: " + measure.figure.format(count=len(cases), case=slowest), value, measure.unit,
                        goal=f"<= {measure.goal:g} {measure.unit}", met=value <= measure.goal))
    return rows


def print_table(header, lines):
    table = [header] + lines
    widths = [max(len(line[column]) for line in table) for column in range(len(header))]
    for index, line in enumerate(table):
        print("  ".join(cell.ljust(width) if column == 0 else cell.rjust(width)
                        for column, (cell, width) in enumerate(zip(line, widths))).rstrip())
        if index == 0:
            print("  ".join("-" * width for width in widths))


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    for option in ("model", "role-update", "loupe", "growth", "floor", "map-timer", "program", "program-class", "private-x"):
        parser.add_argument(f"--{option}", required=True)
    parser.add_argument("--runs", type=int, default=21, help="start-up runs of each program, at least 9")
    parser.add_argument("--memory-runs", type=int, default=5, help="memory runs of each program, odd")
    args = parser.parse_args()
    if args.runs < 9:
        parser.error("--runs must be at least 9")
    if args.memory_runs < 1 or args.memory_runs % 2 == 0:
        parser.error("--memory-runs must be odd")

    rows, breakdown = desktop_rows(args, args.runs, args.memory_runs)
    rows += role_update_rows(args) + loupe_rows(args) + model_rows(args) + growth_rows(args)
    print_table(["Figure", "Value", "Floor", "Ratio", "Goal", "Met"], [row.cells() for row in rows])
    print()
    print_table(["Memory by place, runs of median RSS (smaps)", "Program RSS", "Floor RSS", "RSS above floor",
                 "PSS above floor"], breakdown)
    return 0


if __name__ == "__main__":
    sys.exit(main())
