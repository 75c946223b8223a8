#!/usr/bin/env python3
"""Whatever ends a test, the servers it started end with it: runs scenarios of the suite under
run-contained, as CTest runs its tests, ends each one as CTest's timeout does (the test's own
process killed) or as Ctrl+C does (an interrupt to its whole process group) once its servers run,
and checks that nothing it started is left.

This process adopts whatever a scenario leaves behind (it is a subreaper, as run-contained's
keeper is), so whatever the scenario started and left stays below it, wherever its parents went,
and is found by its process id, whether or not run-contained has done its work.
"""

import argparse
import ctypes
import importlib.machinery
import importlib.util
import os
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

PR_SET_CHILD_SUBREAPER = 36
START_SECONDS = 60
END_SECONDS = 30
# A test that hangs: it runs until it is ended.
HANG = [sys.executable, "-c", "import signal; signal.pause()"]


def load_run_contained(path):
    """run-contained as a module, for its reading of the process tree."""
    loader = importlib.machinery.SourceFileLoader("run_contained", path)
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader("run_contained", loader))
    loader.exec_module(module)
    return module


def program_name(pid):
    try:
        return Path(Path(f"/proc/{pid}/cmdline").read_bytes().split(b"\0")[0].decode(errors="replace")).name
    except OSError:
        return "(gone)"


def collect():
    """Collects the processes adopted here that have ended."""
    while True:
        try:
            if os.waitpid(-1, os.WNOHANG)[0] == 0:
                return
        except ChildProcessError:
            return


def scenarios(args, folder):
    support = Path(args.support_dir)
    e2e = [sys.executable, str(Path(args.e2e)), "--binary", args.binary, "--support-dir", str(support),
           "--desktop-entry", args.desktop_entry, "--maker-values", args.maker_values]
    printer_and_speech = ('"$0" start "$1/cups" >/dev/null && "$2" start "$1/speech" >/dev/null && shift 2 '
                          '&& exec "$@"')
    # What runs, and the programs of its servers that must run before it is ended.
    return {
        "a private X display with a screen reader's stack":
            ([str(support / "with-private-display"), "x", str(support / "with-private-atspi"), *HANG],
             {"Xvfb", "openbox", "dbus-daemon", "at-spi-bus-launcher", "at-spi2-registryd"}),
        "a private Wayland session": ([str(support / "with-private-display"), "wayland", *HANG], {"weston"}),
        "a private printer and speech server":
            (["sh", "-c", printer_and_speech, str(support / "private-cups"), str(folder),
              str(support / "private-speech"), *HANG], {"cupsd", "speech-dispatcher"}),
        "an end-to-end scenario while it prints":
            ([*e2e, "--scenario", "print", "--output-dir", str(folder / "e2e-print")],
             {"Xvfb", "openbox", "cupsd", Path(args.binary).name}),
    }


def kill_the_test(test):
    test.kill()


def interrupt_the_group(test):
    os.killpg(test.pid, signal.SIGINT)


ENDS = {"killed, as CTest's timeout does": kill_the_test, "interrupted, as Ctrl+C does": interrupt_the_group}
RUNS = [
    ("a private X display with a screen reader's stack", "killed, as CTest's timeout does"),
    ("a private X display with a screen reader's stack", "interrupted, as Ctrl+C does"),
    ("a private Wayland session", "killed, as CTest's timeout does"),
    ("a private printer and speech server", "killed, as CTest's timeout does"),
    ("an end-to-end scenario while it prints", "killed, as CTest's timeout does"),
    ("an end-to-end scenario while it prints", "interrupted, as Ctrl+C does"),
]


def run(contained, command, servers, end, folder):
    """Runs the command under run-contained, in the folder, until its servers run, ends it, and gives
    what is left of it (or why it could not be ended) as a text; empty when nothing is."""
    me = os.getpid()
    # The servers' own folders, kept when a test fails as this one does, go into the folder.
    env = dict(os.environ, TMPDIR=str(folder))
    with open(folder / "output.log", "wb") as output:
        test = subprocess.Popen([contained.__file__, *command], env=env, stdin=subprocess.DEVNULL, stdout=output,
                                stderr=subprocess.STDOUT, start_new_session=True)
    deadline = time.monotonic() + START_SECONDS
    while not servers <= {program_name(pid) for pid in contained.live_descendants(me)}:
        if time.monotonic() > deadline or test.poll() is not None:
            running = sorted({program_name(pid) for pid in contained.live_descendants(me)})
            test.kill()
            return f"its servers {sorted(servers)} did not all start; running: {running}"
        time.sleep(0.1)
    started = {pid: program_name(pid) for pid in contained.live_descendants(me)}
    end(test)
    deadline = time.monotonic() + END_SECONDS
    while contained.live_descendants(me) and time.monotonic() < deadline:
        collect()
        time.sleep(0.1)
    left = {pid: program_name(pid) for pid in contained.live_descendants(me)}
    # This check's own clearing up, by the ids found.
    for pid in left:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    collect()
    return f"left {left} of the {len(started)} processes it ran: {started}" if left else ""


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    for option in ("support-dir", "e2e", "binary", "desktop-entry", "maker-values"):
        parser.add_argument(f"--{option}", required=True)
    args = parser.parse_args()
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0:
        sys.exit(f"check_contained: cannot adopt what the scenarios leave: {os.strerror(ctypes.get_errno())}")
    contained = load_run_contained(str(Path(args.support_dir) / "run-contained"))

    failures = []
    with tempfile.TemporaryDirectory(prefix="tintwell-contained-") as scratch:
        for number, (scenario, ending) in enumerate(RUNS, start=1):
            folder = Path(scratch, str(number))
            folder.mkdir()
            command, servers = scenarios(args, folder)[scenario]
            left = run(contained, command, servers, ENDS[ending], folder)
            print(f"check_contained: {scenario}, {ending}: {left or 'nothing left'}")
            if left:
                output = (folder / "output.log").read_text(errors="replace")
                failures.append(f"{scenario}, {ending}: {left}\n{output}")
    for failure in failures:
        print(f"check_contained: FAILED: {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
