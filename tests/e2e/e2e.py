#!/usr/bin/env python3
"""End-to-end scenarios: the built Tintwell on a private X display, driven as a user would.

Each run starts its own Xvfb with openbox (and a private CUPS scheduler where it prints), runs
the program there with no test hooks, drives it with xdotool, and checks what a user would see:
windows, pixels, the clipboard and the printed job. Controls are found from their design places
in twips, converted by the program's own rule. The standard library, Pillow for pictures and
AT-SPI's GObject binding for the accessibility tree.
"""

import argparse
import functools
import html
import io
import json
import os
import queue
import re
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time
import traceback
import zlib
from dataclasses import dataclass
from pathlib import Path

import gi
from PIL import Image

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402  (after the version it needs)

SCREEN = (1280, 1024)
TWIPS_PER_PIXEL = 15
COLOUR_PROMPT_TITLE = "Enter Colour"
OPENING_TAG = "<BG    >"
WHITE = (255, 255, 255)


class Failure(Exception):
    """A check that did not hold: the program does not do what a user expects."""


def check(condition, message):
    if not condition:
        raise Failure(message)


# Twips to pixels, exactly as the program converts them: nearest pixel, halves away from zero.
def to_pixels(twips):
    half = TWIPS_PER_PIXEL // 2
    return (twips + half) // TWIPS_PER_PIXEL if twips >= 0 else -((-twips + half) // TWIPS_PER_PIXEL)


@dataclass(frozen=True)
class Box:
    """A rectangle in pixels, edges inclusive, in the coordinates of whatever holds it."""

    left: int
    top: int
    right: int
    bottom: int

    @classmethod
    def from_twips(cls, left, top, width, height):
        # Edges are converted, not the size, so that controls that meet in twips meet in pixels.
        return cls(to_pixels(left), to_pixels(top), to_pixels(left + width) - 1, to_pixels(top + height) - 1)

    def centre(self):
        return ((self.left + self.right) // 2, (self.top + self.bottom) // 2)

    def moved(self, dx, dy):
        return Box(self.left + dx, self.top + dy, self.right + dx, self.bottom + dy)

    def shrunk(self, by):
        return Box(self.left + by, self.top + by, self.right - by, self.bottom - by)


# The windows' design as the tests restate it, shared with the QtTest programs: written from the
# design, not read from the program, so that a change of the program's design shows here.
DESIGN = json.loads((Path(__file__).resolve().parents[1] / "support" / "design.json").read_text(encoding="utf-8"))
MAIN_FORM = "frmRudezavi"


def designed(name, window=MAIN_FORM):
    """A control of a window's design."""
    found = [control for control in DESIGN["windows"][window]["controls"] if control["name"] == name]
    check(len(found) == 1, f"the design of {window} has {len(found)} controls named {name}")
    return found[0]


def design_box(name, window=MAIN_FORM):
    """A control's design place, in pixels in its window's client area (or in the import box's inside)."""
    return Box.from_twips(*designed(name, window)["place"])


def design_colour(code):
    """A design colour, #RRGGBB, as the screenshot gives it."""
    return tuple(int(code[index:index + 2], 16) for index in (1, 3, 5))


MAIN = DESIGN["windows"][MAIN_FORM]
MAIN_TITLE = MAIN["title"]
HELP_TITLE = DESIGN["windows"]["frmHelp"]["title"]
PROMPT_TITLE = designed("Nameclick")["asks"]["title"]
SPLASH_TWIPS = tuple(DESIGN["windows"]["Splash"]["size"])
ABOUT_TWIPS = tuple(DESIGN["windows"]["frmAbout"]["size"])
SPLASH_SECONDS = designed("Timer1", "Splash")["interval"] / 1000
# The roles in their order, and the caption of each one's group.
ROLE_CAPTIONS = {role["role"]: role["caption"] for role in MAIN["roles"]}
# The swatches in the import box, each opening its role's menu.
SWATCHES = [control["name"] for control in MAIN["controls"] if "inside" in control and "menu" in control]
# A patch of lblScreen below its three preview texts, inside its border: where the Background colour shows.
LBL_SCREEN_PATCH = (6840, 1905, 45, 45)


def import_inside():
    """The import box's inside, within its sunken border, in the main window's client coordinates."""
    return design_box("Graphicbox").shrunk(designed("Graphicbox")["borderWidth"])


def swatch_box(name):
    inside = import_inside()
    return design_box(name).moved(inside.left, inside.top)


def centred_origin(size_twips):
    """Where the program's centring rule puts a window of this outer size, in pixels."""
    return tuple(to_pixels((screen * TWIPS_PER_PIXEL - size) // 2) for screen, size in zip(SCREEN, size_twips))


class Shot:
    """One screenshot of the whole screen."""

    def __init__(self, ppm):
        self.image = Image.open(io.BytesIO(ppm)).convert("RGB")

    def pixel(self, point):
        return self.image.getpixel(point)

    def _region(self, box):
        return self.image.crop((box.left, box.top, box.right + 1, box.bottom + 1))

    def crop(self, box):
        return self._region(box).tobytes()

    def count(self, box, colour):
        return sum(pixel == colour for pixel in self._region(box).getdata())

    def save_png(self, path):
        self.image.save(path, "PNG")


@dataclass(frozen=True)
class Window:
    """A top-level X window of the program as the window manager shows it."""

    wid: int
    name: str
    left: int  # client area's origin on the screen, not the frame's
    top: int
    width: int
    height: int
    viewable: bool
    maximised: bool
    framed: bool

    def at(self, box, scale=1):
        """The screen point at the centre of a box given in this window's client coordinates, in the
        program's pixels, which its screen's scale makes that many device pixels."""
        x, y = box.centre()
        return (self.left + round(x * scale), self.top + round(y * scale))


class Session:
    """Everything one scenario starts, stopped in reverse order whatever happens."""

    def __init__(self, args):
        self.args = args
        self.out = Path(args.output_dir)
        self.out.mkdir(parents=True, exist_ok=True)
        self.failure_shot = self.out / "failure.png"
        self.failure_shot.unlink(missing_ok=True)
        # Socket paths must stay short, so the servers live in the temporary folder (TMPDIR, as for
        # with-private-display, or /tmp) rather than in the build tree.
        self.work = Path(tempfile.mkdtemp(prefix="tintwell-e2e-", dir=os.environ.get("TMPDIR") or "/tmp"))
        # What every tool is run with; the servers add to it. The tools have folders of their own.
        self.env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8",
                    **{variable: str(folder) for variable, folder in own_folders(self.work / "tools").items()}}
        self.stops = []
        self.program = None
        self.program_log = self.out / "program.log"
        self.last_shot = None
        # Every process the program starts inherits its environment, and this mark with it.
        self.mark = ("TINTWELL_E2E_SESSION", str(self.work))
        self.folders = own_folders(self.work / "program")
        self.window_class = desktop_entry(args.desktop_entry)["StartupWMClass"]

    # --- servers and the program ---

    def start_display(self, size=None):
        """A private X display with a window manager, its screen 1280 by 1024 pixels unless size says."""
        self.env.update(self._start_server("private-x", "x", *([f"{size[0]}x{size[1]}"] if size else [])))

    def start_printer(self):
        self.env.update(self._start_server("private-cups", "cups"))
        return self.work / "cups"

    def start_cutting_proxy(self, scheduler, document_bytes):
        """A printer's connection that breaks once that much of each job's document has passed:
        a socket in front of the scheduler's, which the program is pointed at."""
        listen = self.work / "cutting.sock"
        self._start_helper("cutting-proxy", str(listen), scheduler, str(document_bytes))
        self.env["CUPS_SERVER"] = str(listen)

    def _start_helper(self, script, *arguments):
        """One of tests/support's servers that say "ready" and end when their input closes."""
        helper = subprocess.Popen([str(Path(self.args.support_dir) / script), *arguments], stdin=subprocess.PIPE,
                                  stdout=subprocess.PIPE, text=True)
        self.stops.append(lambda: (helper.stdin.close(), helper.wait(timeout=30)))
        check(helper.stdout.readline().strip() == "ready", f"{script} did not start")

    def start_silent_session_bus(self):
        """A session bus that takes every connection and never answers, as one that hangs does."""
        path = self.work / "silent-bus"
        self._start_helper("silent-socket", str(path))
        self.env["DBUS_SESSION_BUS_ADDRESS"] = f"unix:path={path}"

    def start_wayland(self):
        """A private Wayland session with XWayland, as a Plasma or GNOME session on Wayland offers."""
        self.env.update(self._start_server("private-weston", "weston"))
        # The session's runtime folder holds its socket: the program's is that one.
        self.folders["XDG_RUNTIME_DIR"] = Path(self.env["XDG_RUNTIME_DIR"])

    def start_accessibility(self):
        """A private accessibility bus, as a desktop whose screen reader is on has one."""
        self.env.update(self._start_server("private-atspi", "atspi"))

    def _start_server(self, script, folder, *options):
        tool = str(Path(self.args.support_dir) / script)
        folder = str(self.work / folder)
        self.stops.append(lambda: subprocess.run([tool, "stop", folder], timeout=30, check=False))
        lines = subprocess.run([tool, "start", folder, *options], capture_output=True, text=True, timeout=40,
                               check=True).stdout
        return dict(line.split("=", 1) for line in lines.splitlines() if "=" in line)

    def start_colour_patch(self, box, upper, lower, draws_late_ms=0):
        """Another program's window, its client area on box: the upper half of one colour, the lower of another."""
        hex_colour = lambda colour: "".join(f"{channel:02X}" for channel in colour)
        patch = subprocess.Popen([self.args.colour_patch, "--draws-late", str(draws_late_ms), str(box.left),
                                  str(box.top), str(box.right - box.left + 1), str(box.bottom - box.top + 1),
                                  hex_colour(upper), hex_colour(lower)],
                                 env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL)
        self.stops.append(lambda: stop_process(patch))
        self.wait_for_pixels("the colour patch", {"upper": ((box.left + 2, box.top + 2), upper),
                                                  "lower": ((box.right - 2, box.bottom - 2), lower)})

    def start_program(self, platform="xcb"):
        """The program, on X unless told; platform None leaves the choice to the program."""
        env = {
            # Where no private scheduler runs, a socket that does not exist keeps the machine's CUPS out.
            "CUPS_SERVER": str(self.work / "no-cups.sock"),
            "CUPS_SERVERROOT": str(self.work / "no-cups"),
            **self.env,
            **{variable: str(folder) for variable, folder in self.folders.items()},
            self.mark[0]: self.mark[1],
            **({"QT_QPA_PLATFORM": platform} if platform else {}),
        }
        with self.program_log.open("wb") as log:
            self.program = subprocess.Popen([self.args.binary], env=env, stdin=subprocess.DEVNULL,
                                            stdout=log, stderr=subprocess.STDOUT)
        self.stops.append(lambda: stop_process(self.program))
        return self.program

    def processes(self):
        """{pid: command line} of the processes that carry this session's mark: the program and
        whatever it has started, wherever they went."""
        mark = "=".join(self.mark).encode()
        found = {}
        for entry in Path("/proc").iterdir():
            try:
                if entry.name.isdigit() and mark in (entry / "environ").read_bytes().split(b"\0"):
                    found[int(entry.name)] = (entry / "cmdline").read_bytes().replace(b"\0", b" ").decode().strip()
            except OSError:
                pass  # gone meanwhile, or not ours to read
        return found

    def serve_clipboard(self, data, target):
        """Puts data on the clipboard; an xclip keeps serving it until the session ends."""
        path = self.work / "clipboard.data"
        path.write_bytes(data)
        server = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-t", target, "-i", str(path)],
                                  env=self.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        self.stops.append(lambda: stop_process(server))
        self.wait_until(f"xclip to serve {target}", lambda: self.clipboard(target) == data)

    def close(self, passed):
        for stop in reversed(self.stops):
            try:
                stop()
            except Exception as error:  # one failed stop must not keep the others from running
                print(f"e2e: stopping failed: {error}", file=sys.stderr)
        if passed:
            shutil.rmtree(self.work, ignore_errors=True)
        else:
            print(f"e2e: server folders and logs kept in {self.work}", file=sys.stderr)

    # --- the desktop, as a user sees and drives it ---

    def tool(self, *command):
        return subprocess.run(command, env=self.env, capture_output=True, text=True, timeout=20).stdout

    def wait_until(self, what, probe, timeout=15.0, interval=0.05):
        """Polls probe until it gives a true value, which it returns; fails at the deadline."""
        deadline = time.monotonic() + timeout
        while True:
            value = probe()
            if value:
                return value
            if time.monotonic() > deadline:
                raise Failure(f"timed out after {timeout:g} s waiting for {what}")
            time.sleep(interval)

    def windows(self):
        ids = self.tool("xdotool", "search", "--class", f"^{re.escape(self.window_class)}$").split()
        found = [self._window(int(wid)) for wid in ids]
        return [window for window in found if window]

    def _window(self, wid):
        info = self.tool("xwininfo", "-id", str(wid))
        if "Absolute upper-left X" not in info:
            return None  # gone between the search and the look
        name = re.search(r'xwininfo: Window id: \S+ (?:"(.*)"|\(has no name\))$', info, re.M).group(1) or ""
        field = lambda label: int(re.search(rf"{label}:\s+(-?\d+)", info).group(1))
        props = self.tool("xprop", "-id", str(wid), "_NET_WM_STATE", "_NET_FRAME_EXTENTS")
        extents = re.search(r"_NET_FRAME_EXTENTS\(CARDINAL\) = ([\d, ]+)", props)
        return Window(wid=wid, name=name, left=field("Absolute upper-left X"), top=field("Absolute upper-left Y"),
                      width=field("Width"), height=field("Height"), viewable="IsViewable" in info,
                      maximised="_NET_WM_STATE_MAXIMIZED_VERT" in props and "_NET_WM_STATE_MAXIMIZED_HORZ" in props,
                      framed=bool(extents) and any(int(v) for v in extents.group(1).split(",")))

    def exists(self, wid):
        """Whether the X server still has the window, shown or not."""
        return self._window(wid) is not None

    def shown(self, matches):
        return [window for window in self.windows() if window.viewable and matches(window)]

    def in_front(self, matches, other_wid):
        """The shown window that matches, if it is stacked above the window other_wid."""
        stacking = self.tool("xprop", "-root", "_NET_CLIENT_LIST_STACKING")
        order = [int(wid, 16) for wid in re.findall(r"0x[0-9a-f]+", stacking)]  # bottom to top
        for window in self.shown(matches):
            if window.wid in order and other_wid in order and order.index(window.wid) > order.index(other_wid):
                return window
        return None

    def wait_for_window(self, what, matches, timeout=15.0):
        return self.wait_until(what, lambda: (self.shown(matches) or [None])[0], timeout)

    def wait_gone(self, what, matches, timeout=15.0):
        self.wait_until(f"{what} to close", lambda: not self.shown(matches), timeout)

    def wait_active(self, window):
        """Waits until the window manager has given window the keyboard focus."""
        self.wait_until(f"{window.name or 'the window'} to take the focus",
                        lambda: self.tool("xdotool", "getactivewindow").strip() == str(window.wid))

    def click(self, point, button=1):
        x, y = point
        self.tool("xdotool", "mousemove", str(x), str(y), "click", str(button))

    def drag(self, start, points):
        """Holds the left button from start through each point; the caller releases it."""
        self.tool("xdotool", "mousemove", *map(str, start), "mousedown", "1")
        for point in points:
            self.tool("xdotool", "mousemove", *map(str, point))

    def release(self):
        self.tool("xdotool", "mouseup", "1")

    def key(self, *keys):
        self.tool("xdotool", "key", "--delay", "30", *keys)

    def type(self, text):
        self.tool("xdotool", "type", "--delay", "30", text)

    def screenshot(self):
        ppm = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=self.env,
                             capture_output=True, timeout=20, check=True).stdout
        self.last_shot = Shot(ppm)
        return self.last_shot

    def wait_for_pixels(self, what, expected, timeout=10.0):
        """Waits until every screen point of expected shows its colour; gives the screenshot."""
        seen = {}

        def probe():
            shot = self.screenshot()
            seen.update((name, shot.pixel(point)) for name, (point, _) in expected.items())
            return shot if all(seen[name] == colour for name, (_, colour) in expected.items()) else None

        try:
            return self.wait_until(what, probe, timeout, interval=0.1)
        except Failure as failure:
            wrong = {name: (seen[name], colour) for name, (_, colour) in expected.items() if seen[name] != colour}
            raise Failure(f"{failure}; seen (got, wanted): {wrong}") from None

    def clipboard(self, target="UTF8_STRING"):
        """What the clipboard's owner gives for target, as bytes; empty when there is none."""
        return subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", target], env=self.env,
                              capture_output=True, timeout=20).stdout

    def clipboard_targets(self):
        return self.clipboard("TARGETS").decode().split()

    def wait_for_clipboard(self, expected, timeout=10.0):
        """Waits until the clipboard holds exactly the text expected."""
        try:
            self.wait_until(f"the clipboard to hold {expected!r}",
                            lambda: self.clipboard() == expected.encode(), timeout)
        except Failure as failure:
            raise Failure(f"{failure}; it holds {self.clipboard().decode(errors='replace')!r}") from None

    def running(self):
        return self.program.poll() is None

    def report(self):
        """What CI shows of a failure: the last screenshot and the program's output."""
        try:
            self.screenshot()
        except Exception:
            pass  # the display may be gone; the last shot taken before is kept then
        if self.last_shot:
            self.last_shot.save_png(self.failure_shot)
            print(f"e2e: last screenshot: {self.failure_shot}", file=sys.stderr)
        if self.program_log.exists():
            print(f"e2e: program output ({self.program_log}):", file=sys.stderr)
            print(self.program_log.read_text(errors="replace") or "(none)", file=sys.stderr)


def own_folders(root):
    """A home and XDG folders below root, made, by the variables that name them."""
    folders = {variable: root / folder for variable, folder in [
        ("HOME", "home"), ("XDG_RUNTIME_DIR", "runtime"), ("XDG_CONFIG_HOME", "config"),
        ("XDG_CACHE_HOME", "cache"), ("XDG_DATA_HOME", "data"), ("XDG_STATE_HOME", "state")]}
    for folder in folders.values():
        folder.mkdir(mode=0o700, parents=True)
    return folders


def desktop_entry(path):
    """The keys of a desktop entry file's [Desktop Entry] group."""
    group, keys = None, {}
    for line in Path(path).read_text(encoding="utf-8").splitlines():
        if line.startswith("["):
            group = line
        elif group == "[Desktop Entry]" and "=" in line and not line.startswith("#"):
            key, value = line.split("=", 1)
            keys[key.strip()] = value.strip()
    return keys


def stop_process(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def is_main(window):
    return window.name == MAIN_TITLE


def is_help(window):
    return window.name == HELP_TITLE


def is_prompt(window):
    return window.name == PROMPT_TITLE


def is_colour_prompt(window):
    return window.name == COLOUR_PROMPT_TITLE


def frameless_of(size_twips, scale=1):
    """Tells the frameless window of this outer size on a screen of this scale."""
    size = tuple(to_pixels(twips) * scale for twips in size_twips)
    return lambda window: (window.width, window.height) == size and not is_main(window) and not is_help(window)


is_splash = frameless_of(SPLASH_TWIPS)
is_about = frameless_of(ABOUT_TWIPS)


def start(session, accessibility=False, session_bus=True, monitors=None, beneath=None):
    """The program up to its main window, which has the keyboard focus; with accessibility, on a
    desktop whose screen reader is on; without session_bus, on a desktop that has no session bus;
    with monitors, on a desktop of those monitors; beneath starts another program's window on the
    display before the program."""
    if monitors:
        session.start_display((max(m.left + m.width for m in monitors), max(m.top + m.height for m in monitors)))
        declare_monitors(session, monitors)
    else:
        session.start_display()
    if beneath:
        beneath()
    if accessibility:
        session.start_accessibility()
    if not session_bus:
        del session.env["DBUS_SESSION_BUS_ADDRESS"]
    session.start_program()
    main = session.wait_for_window("the main window", is_main, timeout=SPLASH_SECONDS + 15)
    session.wait_active(main)
    # Shown is not yet painted, and on a busy machine a first screenshot may still find the window
    # black: every scenario starts from the painted design, whose preview screen is white.
    session.wait_for_pixels("the main window to be painted",
                            {"lblScreen": (main.at(Box.from_twips(*LBL_SCREEN_PATCH)), WHITE)})
    return main


# --- scenarios ---


def scenario_startup(session):
    session.start_display()
    launched = time.monotonic()
    session.start_program()
    splash = session.wait_for_window("the splash window", is_splash)
    shown_at = time.monotonic()
    # Its first sight already is the centred place: the design position never shows.
    check((splash.left, splash.top) == centred_origin(SPLASH_TWIPS),
          f"splash at {(splash.left, splash.top)}, not centred at {centred_origin(SPLASH_TWIPS)}")
    check(not splash.framed, "the splash window has a frame or title bar")
    check(not session.shown(is_main), "the main window shows together with the splash")
    # Clicks and keys on the splash neither close it nor shorten its time.
    session.click(splash.at(Box(0, 0, splash.width - 1, splash.height - 1)))
    session.key("Return", "Escape", "space")

    main = session.wait_for_window("the main window", is_main, timeout=SPLASH_SECONDS + 10)
    seen_at = time.monotonic()
    check(not session.shown(is_splash), "the splash is still shown once the main window is")
    # The timer counts from the splash's load, which lies between the launch and its first sight,
    # and never runs out early.
    check(seen_at - launched >= SPLASH_SECONDS,
          f"the main window came {seen_at - launched:.2f} s after the launch, before the splash's time was up")
    check(seen_at - shown_at <= SPLASH_SECONDS + 3,
          f"the main window came {seen_at - shown_at:.1f} s after the splash, not about {SPLASH_SECONDS:g} s")
    check(main.maximised and main.width == SCREEN[0], f"the main window is not maximised: {main}")
    # The desktop finds the program's entry by the class of its windows.
    classes = {session.tool("xprop", "-id", str(window.wid), "WM_CLASS").split(",")[-1].strip().strip('"')
               for window in session.windows()}
    check(classes == {session.window_class}, f"the windows' class is {classes}, not {session.window_class!r}")

    # No second timer event, so no second main window and no splash again: the timer goes with the
    # splash, and the splash is gone once its window is destroyed, not only hidden.
    session.wait_until("the splash's window to be destroyed", lambda: not session.exists(splash.wid))
    mains = [window for window in session.windows() if is_main(window)]
    check(len(mains) == 1, f"{len(mains)} main windows")
    check(not session.shown(is_splash), "the splash came back")


def scenario_no_session_bus(session):
    """On a desktop without a session bus the program starts none (libdbus would, through
    dbus-launch), leaves nothing running when it ends and writes nothing into its home."""
    check(shutil.which("dbus-launch", path=session.env["PATH"]),
          "dbus-launch (package dbus-x11) is missing: without it no bus could be started, and this proves nothing")
    main = start(session, session_bus=False)
    started = {pid: command for pid, command in session.processes().items() if pid != session.program.pid}
    check(not started, f"the program started {started}")
    session.click(main.at(design_box("cmdClose")))
    code = session.wait_until("the program to end on Exit",
                              lambda: session.program.poll() is not None and [session.program.returncode])[0]
    check(code == 0, f"the program ended with status {code}")
    left = session.processes()
    check(not left, f"the program left {left} running")
    written = sorted(str(path) for folder in session.folders.values() for path in folder.rglob("*"))
    check(not written, f"the program wrote {written}")


def scenario_silent_session_bus(session):
    """On a desktop whose session bus takes connections and never answers, the program starts as on
    any other, runs without the bus, and says so."""
    session.start_display()
    session.start_silent_session_bus()
    session.start_program()
    session.wait_for_window("the splash window", is_splash)
    main = session.wait_for_window("the main window", is_main, timeout=SPLASH_SECONDS + 15)
    session.wait_active(main)
    session.click(main.at(design_box("cmdCopy")))
    session.wait_for_clipboard(OPENING_TAG)
    said = [line for line in session.program_log.read_text(errors="replace").splitlines()
            if line.startswith("tintwell.session: ")]
    check(len(said) == 1 and f"bus at {session.env['DBUS_SESSION_BUS_ADDRESS']} did not answer" in said[0],
          f"the program said {said}")


def scenario_no_display(session):
    """Without a display it can open, the program says so in one line and ends with status 1, not
    with an abort: a wrong X display, none, and a wrong Wayland compositor besides a wrong X display."""
    number = next(n for n in range(229, 400) if not Path(f"/tmp/.X11-unix/X{n}").exists())
    command = session.window_class
    advice = "run it on a graphical desktop."
    for environment, line in [
        ({"DISPLAY": f":{number}"}, f'{command}: cannot open the display ":{number}"; {advice}'),
        ({}, f"{command}: cannot open a display: DISPLAY is not set; {advice}"),
        ({"DISPLAY": f":{number}", "WAYLAND_DISPLAY": f"wayland-{number}"},
         f'{command}: cannot open the display ":{number}" or "wayland-{number}"; {advice}'),
    ]:
        env = {**session.env, **{variable: str(folder) for variable, folder in session.folders.items()}, **environment}
        ended = subprocess.run([session.args.binary], env=env, stdin=subprocess.DEVNULL, capture_output=True,
                               text=True, timeout=20)
        check((ended.returncode, ended.stdout, ended.stderr) == (1, "", line + "\n"),
              f"with {environment or 'no display'} the program ended with {ended.returncode}, "
              f"said {ended.stdout!r} and {ended.stderr!r}")


def scenario_copy_untouched(session):
    main = start(session)
    for _ in range(2):  # each Copy replaces the clipboard's whole content
        session.click(main.at(design_box("cmdCopy")))
        session.wait_for_clipboard(OPENING_TAG)
    check(not any(target.startswith("image/") for target in session.clipboard_targets()),
          f"the clipboard holds more than text: {session.clipboard_targets()}")


# Keys pressed on hsbRed, which has the focus when the main window opens, and its value after them.
KEYBOARD_STEPS = [
    (["Right"], 1),
    (["Left", "Left"], 0),  # stops at 0
    (["Page_Down"] * 8, 240),
    (["Page_Down"], 255),  # 255, not 270
    (["Right"], 255),
    (["Page_Up"] * 9, 0),
    (["Page_Down", "Right"], 31),
]


def scenario_keyboard(session):
    main = start(session)
    screen = main.at(Box.from_twips(*LBL_SCREEN_PATCH))
    swatch = main.at(swatch_box("Picture1").shrunk(4))
    for keys, red in KEYBOARD_STEPS:
        session.key(*keys)
        colour = (red, 0, 0)
        session.wait_for_pixels(f"red {red} after {' '.join(keys)}",
                                {"lblScreen": (screen, colour), "Picture1": (swatch, colour)})
    session.click(main.at(design_box("cmdCopy")))
    session.wait_for_clipboard('<BG BACKGROUND="#1F0000"   >')


def scenario_mouse(session):
    main = start(session)
    swatches = {name: main.at(swatch_box(name).shrunk(4)) for name in SWATCHES}
    before = session.screenshot()
    untouched = {name: (point, before.pixel(point)) for name, point in swatches.items()}
    untouched["lblScreen"] = (main.at(Box.from_twips(*LBL_SCREEN_PATCH)), WHITE)

    # Drag the thumb of hsbRed2 (at 0, just right of the left arrow) past the right end of its bar.
    bar = design_box("hsbRed2")
    arrow = bar.bottom - bar.top + 1
    y = main.top + (bar.top + bar.bottom) // 2
    start_x = main.left + bar.left + arrow + 8
    end_x = main.left + bar.right + 40
    session.drag((start_x, y), [(start_x + (end_x - start_x) * step // 8, y) for step in range(1, 4)])
    # While the button is still down the swatch already follows the thumb.
    session.wait_until("Picture2 to follow the dragged thumb",
                       lambda: 0 < session.screenshot().pixel(swatches["Picture2"])[0] < 255)
    check(session.last_shot.pixel(swatches["Picture2"])[1:] == (0, 0), "a drag of red changed green or blue")
    session.drag((start_x + (end_x - start_x) * 3 // 8, y), [(end_x, y)])
    session.release()
    red = (255, 0, 0)
    expected = dict(untouched, Picture2=(swatches["Picture2"], red))
    shot = session.wait_for_pixels("the drag of hsbRed2 to colour the Text role alone", expected)
    text_preview = design_box("lblScreentext").moved(main.left, main.top)
    check(shot.count(text_preview, red) > 20, "the preview text \"Text Color\" is not red")

    # One click in the track of hsbBlue3, right of its thumb: one page step, 35.
    track = design_box("hsbBlue3")
    session.click((main.left + track.right - arrow - 10, main.top + (track.top + track.bottom) // 2))
    blue = (0, 0, 35)
    expected["Picture3"] = (swatches["Picture3"], blue)
    shot = session.wait_for_pixels("the click in hsbBlue3's track to colour the Link role alone", expected)
    link_preview = design_box("lblScreenAlink").moved(main.left, main.top)
    check(shot.count(link_preview, blue) > 20, "the preview text \"Link Color\" is not #000023")

    session.click(main.at(design_box("cmdCopy")))
    session.wait_for_clipboard('<BG  TEXT="#FF0000" LINK="#000023" >')


def answer_prompt(session, main, keys, text=None):
    """Clicks Nameclick and answers the prompt: types text, if any, then presses keys."""
    session.click(main.at(design_box("Nameclick")))
    session.wait_for_window("the graphic name prompt", is_prompt)
    if text is not None:
        session.type(text)
    session.key(*keys)
    session.wait_gone("the graphic name prompt", is_prompt)


def scenario_graphic_name(session):
    main = start(session)
    session.key("Right")  # hsbRed, which has the focus, to 1
    swatch = main.at(swatch_box("Picture1").shrunk(4))
    session.wait_for_pixels("the Background role at red 1", {"Picture1": (swatch, (1, 0, 0))})
    copy = main.at(design_box("cmdCopy"))

    answer_prompt(session, main, ["Return"], 'sky blue "2".gif')  # blanks and quotes stand as typed
    session.click(copy)
    session.wait_for_clipboard('<BG BACKGROUND="#010000"   BACKGROUND="sky blue "2".gif" >')

    answer_prompt(session, main, ["Escape"])  # a cancelled prompt is an empty answer: the short form again
    session.click(copy)
    session.wait_for_clipboard('<BG BACKGROUND="#010000"   >')


def printed_lines(pdf):
    """The printed job's text lines with their tops, from top to bottom."""
    layout = subprocess.run(["pdftotext", "-enc", "UTF-8", "-bbox-layout", str(pdf), "-"], capture_output=True,
                            encoding="utf-8", timeout=30, check=True).stdout
    lines = []
    for top, body in re.findall(r'<line xMin="[\d.]+" yMin="([\d.]+)"[^>]*>(.*?)</line>', layout, re.S):
        words = re.findall(r"<word [^>]*>(.*?)</word>", body, re.S)
        lines.append((float(top), html.unescape(" ".join(words))))
    return sorted(lines)


def maker_values(path):
    """The maker's web address and e-mail address as the build has them: the file's first two lines."""
    # One a line; splitlines() would also split at the line and paragraph separators a value may hold.
    web_address, email, _rights_notice = Path(path).read_text(encoding="utf-8").rstrip("\n").split("\n")
    return web_address, email


def sheet(maker, line4, line5):
    """The printed sheet's twelve lines, empty ones included, with the maker's (web address, e-mail)."""
    web_address, email = maker
    return ["", "", "Paste this code between the <BODY> and </BODY> tags in your web document.", line4, line5,
            "Please check your HTML syntax. This was written for", "Internet Explorer 3.0", "", "",
            "Thanks for using Tintwell 2.2!", f"Visit us on the Web at: {web_address}", f"email:{email}"]


def check_job(pdf, expected):
    lines = printed_lines(pdf)
    # pdftotext gives words, not blanks: compare the words of each non-empty line.
    wanted = [(number, line.split()) for number, line in enumerate(expected) if line.strip()]
    got = [text.split() for _, text in lines]
    check(got == [words for _, words in wanted], f"printed lines {got}, expected {[w for _, w in wanted]}")
    # The empty lines are printed too: every line stands at its own place on a regular pitch.
    pitch = (lines[1][0] - lines[0][0]) / (wanted[1][0] - wanted[0][0])
    for (top, text), (number, _) in zip(lines, wanted):
        expected_top = lines[0][0] + (number - wanted[0][0]) * pitch
        check(abs(top - expected_top) < pitch / 4, f"line {number + 1} {text!r} at {top}, expected {expected_top:.1f}")


def scenario_print(session):
    cups = session.start_printer()
    main = start(session)
    session.key("Right")  # hsbRed, which has the focus, to 1
    link_bar = design_box("hsbRed3")
    session.click((main.left + link_bar.right - 24, main.top + link_bar.centre()[1]))  # the track: a page step
    swatches = {name: main.at(swatch_box(name).shrunk(4)) for name in ("Picture1", "Picture3")}
    session.wait_for_pixels("the Background and Link roles", {"Picture1": (swatches["Picture1"], (1, 0, 0)),
                                                               "Picture3": (swatches["Picture3"], (30, 0, 0))})
    jobs = cups / "jobs"
    maker = maker_values(session.args.maker_values)
    printing = [
        # The short form breaks between the text and the link fragment, the long one after the link.
        (None, sheet(maker, '<BG BACKGROUND="#010000" ', 'LINK="#1E0000" >')),
        ("sky.gif", sheet(maker, '<BG BACKGROUND="#010000"  LINK="#1E0000"', 'BACKGROUND="sky.gif" >')),
    ]
    for count, (graphic, expected) in enumerate(printing, start=1):
        if graphic:
            answer_prompt(session, main, ["Return"], graphic)
        session.click(main.at(design_box("cmdPrint")))
        pdf = session.wait_until(f"print job {count}", lambda: sorted(jobs.glob("job-*.pdf"))[count - 1:], 30)[0]
        check_job(pdf, expected)
    # The program has answered a Copy since the last Print, so a stray second job would be here by now.
    session.click(main.at(design_box("cmdCopy")))
    session.wait_for_clipboard('<BG BACKGROUND="#010000"  LINK="#1E0000" BACKGROUND="sky.gif" >')
    logged = (cups / "jobs.log").read_text().splitlines()
    check(len(logged) == len(printing) and len(list(jobs.iterdir())) == len(printing),
          f"{len(logged)} jobs for {len(printing)} prints: {logged}")


def scenario_print_interrupted(session):
    """The printer's connection breaks in the middle of the job: the status line says that nothing
    was printed, the log says why, and the scheduler keeps no half job waiting for the rest."""
    cups = session.start_printer()
    scheduler = session.env["CUPS_SERVER"]
    session.start_cutting_proxy(scheduler, 4096)
    session.env["QT_LOGGING_RULES"] = "tintwell.print.info=true"
    main = start(session, accessibility=True)
    session.click(main.at(design_box("cmdPrint")))
    wait_for_status(session, "Nothing was printed: the printer stopped taking the job.")
    logged = [line for line in session.program_log.read_text(errors="replace").splitlines()
              if line.startswith("tintwell.print: ")]
    check(len(logged) == 1 and "did not all reach the printing system" in logged[0],
          f"the print log says {logged}")
    check(not list((cups / "jobs").iterdir()), "a job was printed")
    waiting = session.tool("lpstat", "-h", scheduler, "-W", "not-completed", "-o")
    check(not waiting.strip(), f"the scheduler keeps {waiting!r}")


# The imported picture: four quadrants, stretched over the image view's 131 x 103 inner pixels.
PICTURE_SIZE = (40, 30)
QUADRANTS = {(0, 0): (200, 0, 0), (1, 0): (0, 160, 0), (0, 1): (0, 0, 200), (1, 1): (230, 200, 0)}


def png_of(picture):
    """A picture as the PNG file a clipboard carries."""
    png = io.BytesIO()
    picture.save(png, "PNG")
    return png.getvalue()


def png_of_pixels(rows):
    """A PNG with these rows of (red, green, blue, alpha) pixels."""
    picture = Image.new("RGBA", (len(rows[0]), len(rows)))
    picture.putdata([pixel for row in rows for pixel in row])
    return png_of(picture)


def quadrant_picture():
    width, height = PICTURE_SIZE
    picture = Image.new("RGB", PICTURE_SIZE)
    for (column, row), colour in QUADRANTS.items():
        picture.paste(colour, (column * width // 2, row * height // 2, (column + 1) * width // 2,
                               (row + 1) * height // 2))
    return png_of(picture)


def import_box_corners(main, quadrants):
    """The screen points of the import box that show each quadrant of a picture it holds, at their
    colours: the view's inside starts one pixel in, past its border, and the box's inside cuts it
    off before the view's right and bottom borders."""
    inside = import_inside().moved(main.left, main.top)
    last = (inside.right, inside.bottom)
    return {
        "top left": ((inside.left + 6, inside.top + 6), quadrants[(0, 0)]),
        "bottom left": ((inside.left + 6, last[1]), quadrants[(0, 1)]),
        "bottom right, at the inner edges": (last, quadrants[(1, 1)]),
        "right edge, between the swatches": ((last[0], inside.top + 24), quadrants[(1, 0)]),
    }


def scenario_import(session):
    main = start(session)
    copy = main.at(design_box("cmdCopy"))
    import_button = main.at(design_box("cmdImport"))

    check(not session.clipboard_targets(), "the new display's clipboard is not empty")
    # Nothing on the clipboard, then text alone: the program goes on and answers the next command.
    for what, put in [("an empty clipboard", None), ("a text-only clipboard", (b"just text", "UTF8_STRING"))]:
        if put:
            session.serve_clipboard(*put)
        session.click(import_button)
        session.click(copy)
        session.wait_for_clipboard(OPENING_TAG)
        check(session.running(), f"the program ended on Import from {what}")

    inside = import_inside().moved(main.left, main.top)
    swatch_points = {name: main.at(swatch_box(name).shrunk(4)) for name in SWATCHES}
    before = session.screenshot()
    swatch_colours = {name: (point, before.pixel(point)) for name, point in swatch_points.items()}

    session.serve_clipboard(quadrant_picture(), "image/png")
    session.click(import_button)
    view = design_box("GraphicBox1").shrunk(1)
    corners = import_box_corners(main, QUADRANTS)
    shot = session.wait_for_pixels("the picture in the import box", {**corners, **swatch_colours})

    # Stretched: the quadrants meet in the middle of the view, not 20 and 15 pixels in.
    row = inside.top + 24  # between the first two swatches
    column = inside.left + 30
    seam_x = next(x for x in range(inside.left, inside.right) if shot.pixel((x, row))[1] > shot.pixel((x, row))[0])
    seam_y = next(y for y in range(inside.top + 1, inside.bottom) if shot.pixel((column, y))[2] > 100)
    middle = (inside.left + 1 + (view.right - view.left + 1) / 2, inside.top + 1 + (view.bottom - view.top + 1) / 2)
    check(abs(seam_x - middle[0]) <= 2 and abs(seam_y - middle[1]) <= 2,
          f"the picture's middle is at {(seam_x, seam_y)}, expected near {middle}: not stretched to the view")
    for name, point in {"right": (inside.right + 1, row), "bottom": (column, inside.bottom + 1)}.items():
        check(shot.pixel(point) not in QUADRANTS.values(), f"the picture shows beyond the box's {name} inner edge")
    check(session.running(), "the program ended on Import of a picture")

    # Import from a clipboard without a picture leaves the picture shown.
    session.serve_clipboard(b"just text", "UTF8_STRING")
    session.click(import_button)
    session.click(copy)
    session.wait_for_clipboard(OPENING_TAG)
    session.wait_for_pixels("the picture kept in the import box", corners)


# The items of the colour menus and the code menu, top to bottom: how many Down keys reach each.
def colour_items(role):
    """A role's colour menu, top to bottom."""
    menu = MAIN["colourMenu"]
    return menu["items"] + menu["readableItems"][role] + menu["lastItems"]


# The Text menu's items: how many Down keys reach each.
COLOUR_ITEMS = colour_items("Text")
TEXT_COLOUR_ITEMS = COLOUR_ITEMS
# The See Preview As submenu's choices, top to bottom.
VISION_CHOICES = ["Typical Colour Vision", "Protanopia", "Deuteranopia", "Tritanopia", "Achromatopsia"]
# The code menu's items as the keys reach them, passing over its separator.
CODE_ITEMS = [item for item in MAIN["codeMenu"]["items"] if item]
# The Tab presses from hsbRed, which has the focus when the main window opens, to cmdCopy.
TABS_TO_COPY = MAIN["tabOrder"].index("cmdCopy")


PICKER_TITLE = "Pick a colour from the screen"
YELLOW = (255, 255, 0)
# Another program's window where the maximised main window covers it, as a page in a browser beside
# Tintwell: yellow above, white below, drawn late after it is uncovered, as a busy browser draws.
PATCH = Box(500, 400, 739, 559)
PATCH_COLOURS = (YELLOW, WHITE)
PATCH_DRAWS_LATE_MS = 300


def is_picker(window):
    return window.name == PICKER_TITLE


def is_menu(window):
    """A popup of the program: not one of the design's windows (by title or size), nor the picker."""
    return not any(matches(window) for matches in (is_main, is_help, is_prompt, is_colour_prompt, is_splash, is_about,
                                                   is_picker))


@dataclass(frozen=True)
class MenuOpener:
    open: object  # what opens the menu, called with no argument
    starts_on_first_item: bool  # as a menu opened from the keyboard does


def right_click(session, point):
    return MenuOpener(lambda: session.click(point, button=3), False)


def menu_key(session, key):
    return MenuOpener(lambda: session.key(key), True)


def choose(session, items, item, opener):
    """Opens a menu with the opener and chooses item from it with the keyboard."""
    opener.open()
    session.wait_for_window("the context menu", is_menu)
    session.key(*["Down"] * (items.index(item) + (0 if opener.starts_on_first_item else 1)), "Return")
    session.wait_gone("the context menu", is_menu)


def status_line(session):
    """The status line's text, as a screen reader reads it: the name of the message shown in the
    status bar, its first child; None while the tree cannot be read."""
    named = accessible_tree(session)
    return named and named["Status line"][0]["children"][0]["name"]


def wait_for_status(session, text):
    try:
        session.wait_until(f"the status line to read {text!r}", lambda: status_line(session) == text)
    except Failure as failure:
        raise Failure(f"{failure}; it reads {status_line(session)!r}") from None


def scenario_colour_menus(session):
    main = start(session, accessibility=True)
    swatches = {name: main.at(swatch_box(name).shrunk(4)) for name in SWATCHES}
    link_caption = main.at(design_box(ROLE_CAPTIONS["Link"]))

    # A colour pasted from another program, from the keyboard: the Menu key on hsbRed, which has
    # the focus, opens the Background's menu.
    session.serve_clipboard(b"  #1e90ff;", "UTF8_STRING")
    choose(session, COLOUR_ITEMS, "Paste Colour", menu_key(session, "Menu"))
    screen = main.at(Box.from_twips(*LBL_SCREEN_PATCH))
    session.wait_for_pixels("the pasted Background colour", {"lblScreen": (screen, (0x1E, 0x90, 0xFF))})
    wait_for_status(session, "Background Color set to #1E90FF from the clipboard.")

    # With the mouse, on the Link group's caption; then read back from the role's swatch.
    choose(session, COLOUR_ITEMS, "Paste Colour", right_click(session, link_caption))
    session.wait_for_pixels("the pasted Link colour", {"Picture3": (swatches["Picture3"], (0x1E, 0x90, 0xFF))})
    choose(session, COLOUR_ITEMS, "Copy Colour", right_click(session, swatches["Picture3"]))
    session.wait_for_clipboard("#1E90FF")
    choose(session, COLOUR_ITEMS, "Copy Colour", right_click(session, main.at(design_box(ROLE_CAPTIONS["Text"]))))
    session.wait_for_clipboard("#000000")  # the Text role's design colour, never set

    # A grey text just short of AA on a white background, made readable.
    session.serve_clipboard(b"#FFFFFF", "UTF8_STRING")
    background_caption = main.at(design_box(ROLE_CAPTIONS["Background"]))
    choose(session, COLOUR_ITEMS, "Paste Colour", right_click(session, background_caption))
    session.serve_clipboard(b"#777777", "UTF8_STRING")
    text_caption = main.at(design_box(ROLE_CAPTIONS["Text"]))
    choose(session, COLOUR_ITEMS, "Paste Colour", right_click(session, text_caption))
    session.wait_for_pixels("the pasted Text colour", {"Picture2": (swatches["Picture2"], (0x77, 0x77, 0x77))})
    # With a screen reader on, keys reach the program through the accessibility bus, later than
    # the pointer: what the status line says shows the program has taken the menu's last key.
    wait_for_status(session, "Text Color set to #777777 from the clipboard.")
    choose(session, COLOUR_ITEMS, "Readable on Background (AA, 4.5:1)", right_click(session, text_caption))
    session.wait_for_pixels("the readable Text colour", {"Picture2": (swatches["Picture2"], (0x77, 0x76, 0x76))})
    wait_for_status(session, "Text Color set to #777676: 4.52:1 on the background.")

    session.click(main.at(design_box("cmdCopy")))
    session.wait_for_clipboard('<BG BACKGROUND="#FFFFFF" TEXT="#777676" LINK="#1E90FF" >')

    # Shift+F10 on a focused value box of the Vlink group.
    session.click(main.at(design_box("Rval4")))
    session.serve_clipboard(b"rgb(100% 50% 0)", "UTF8_STRING")
    choose(session, COLOUR_ITEMS, "Paste Colour", menu_key(session, "shift+F10"))
    session.wait_for_pixels("the pasted Vlink colour", {"Picture4": (swatches["Picture4"], (0xFF, 0x80, 0x00))})


def pick(session, opener, then):
    """Starts Pick from Screen from a menu the opener opens and ends it with then()."""
    choose(session, COLOUR_ITEMS, "Pick from Screen", opener)
    session.wait_for_window("the screen picker", is_picker)
    then()
    session.wait_gone("the screen picker", is_picker)


def check_back(session, main):
    """The main window is back as it was, maximised in its place, and active."""
    as_it_was = lambda window: window.wid == main.wid and window == main
    back = session.wait_until("the main window to come back as it was",
                              lambda: next(filter(as_it_was, session.shown(is_main)), None))
    session.wait_active(back)


def scenario_pick_from_screen(session):
    """The user picks from another program's window that the maximised main window covers: the
    program's windows are out of the way while they pick, and come back as they were."""
    main = start(session, accessibility=True, beneath=lambda: session.start_colour_patch(
        PATCH, *PATCH_COLOURS, draws_late_ms=PATCH_DRAWS_LATE_MS))
    check(main.maximised, f"the main window is not maximised: {main}")
    upper = (PATCH.left + 100, PATCH.top + 10)
    check(session.screenshot().pixel(upper) != YELLOW, f"the main window does not cover the patch at {upper}")

    link_blue = main.at(design_box("lblBlue_3"))  # beside the Link group's blue bar
    pick(session, right_click(session, link_blue), lambda: session.click(upper))
    swatches = {name: main.at(swatch_box(name).shrunk(4)) for name in SWATCHES}
    session.wait_for_pixels("the picked Link colour", {"Picture3": (swatches["Picture3"], YELLOW)})
    wait_for_status(session, "Link Color set to #FFFF00 from the screen.")
    check_back(session, main)

    # From the keyboard, on hsbRed, which still has the focus: the pointer two pixels into the
    # patch's white half, then two pixels up with the arrow keys, onto its yellow, and Enter.
    halves_meet = (PATCH.top + PATCH.bottom + 1) // 2
    inside = (upper[0], halves_meet + 1)
    pick(session, menu_key(session, "shift+F10"),
         lambda: (session.tool("xdotool", "mousemove", *map(str, inside)), session.key("Up", "Up", "Return")))
    screen = main.at(Box.from_twips(*LBL_SCREEN_PATCH))
    session.wait_for_pixels("the picked Background colour", {"lblScreen": (screen, YELLOW)})
    wait_for_status(session, "Background Color set to #FFFF00 from the screen.")
    check_back(session, main)

    # Escape cancels: the role keeps its colour, and the windows come back all the same.
    text_caption = main.at(design_box(ROLE_CAPTIONS["Text"]))
    before = session.screenshot().pixel(swatches["Picture2"])
    pick(session, right_click(session, text_caption), lambda: session.key("Escape"))
    wait_for_status(session, "No colour picked.")
    check(session.screenshot().pixel(swatches["Picture2"]) == before, "the Text role changed on Escape")
    check_back(session, main)


def scenario_code_menu(session):
    main = start(session)
    session.key("Right")  # hsbRed, which has the focus, to 1
    session.wait_for_pixels("the Background role at red 1",
                            {"Picture1": (main.at(swatch_box("Picture1").shrunk(4)), (1, 0, 0))})
    answer_prompt(session, main, ["Return"], 'a "b" & <c>.gif')

    choose(session, CODE_ITEMS, "Copy as HTML Body Tag", right_click(session, main.at(design_box("lblCode"))))
    session.wait_for_clipboard('<body bgcolor="#010000" background="a &quot;b&quot; &amp; &lt;c>.gif">')

    # From the keyboard, on the Copy button.
    session.key(*["Tab"] * TABS_TO_COPY)
    choose(session, CODE_ITEMS, "Copy as CSS", menu_key(session, "shift+F10"))
    session.wait_for_clipboard('body {\n  background-color: #010000;\n  background-image: url("a \\"b\\" & \\3c c>.gif");\n}\n')
    choose(session, CODE_ITEMS, "Copy Tag Line", menu_key(session, "Menu"))
    session.wait_for_clipboard('<BG BACKGROUND="#010000"   BACKGROUND="a "b" & <c>.gif" >')


def scenario_page_paste(session):
    """A page's colours pasted, taken back and made again by the keys, a colour typed and one cleared."""
    main = start(session)
    swatches = {name: main.at(swatch_box(name).shrunk(4)) for name in SWATCHES}
    screen = main.at(Box.from_twips(*LBL_SCREEN_PATCH))
    copy = main.at(design_box("cmdCopy"))
    pasted = {"lblScreen": (screen, (0xFF, 0xFF, 0xF0)), "Picture2": (swatches["Picture2"], (0, 0, 0)),
              "Picture3": (swatches["Picture3"], (0, 0, 0xFF))}
    pasted_tag = '<BG BACKGROUND="#FFFFF0" TEXT="#000000" LINK="#0000FF" BACKGROUND="sky.gif" >'

    # A key held on hsbRed, which has the focus, repeats by the X server's auto-repeat, which sends
    # a release before each repeat; letting go ends one step, which one Undo takes back whole.
    session.tool("xdotool", "keydown", "Right")
    try:
        session.wait_until("the held key to repeat", lambda: session.screenshot().pixel(screen)[0] >= 5)
    finally:
        session.tool("xdotool", "keyup", "Right")
    session.key("ctrl+z")
    session.wait_for_pixels("the Background never set again", {"lblScreen": (screen, WHITE)})

    session.serve_clipboard(b'<p>Ours:</p><BODY BGCOLOR="FFFFF0" text=black link=\'#00F\' background=sky.gif>',
                            "UTF8_STRING")
    choose(session, CODE_ITEMS, "Paste Page Colours",
           right_click(session, main.at(design_box("lblCode"))))
    session.wait_for_pixels("the pasted page", pasted)
    session.click(copy)
    session.wait_for_clipboard(pasted_tag)

    # The keys, with the focus on the Copy button, on a bar and on a value box.
    session.key("ctrl+z")
    session.wait_for_pixels("the page as it opened", {"lblScreen": (screen, WHITE)})
    session.click(copy)
    session.wait_for_clipboard(OPENING_TAG)
    session.key("ctrl+shift+z")
    session.wait_for_pixels("the pasted page again", pasted)
    session.click(main.at(design_box("Rval4")))
    session.key("ctrl+z")
    session.wait_for_pixels("the page as it opened", {"lblScreen": (screen, WHITE)})
    session.key("ctrl+y")
    session.wait_for_pixels("the pasted page once more", pasted)

    # A colour typed over the one the prompt offers, all of it selected.
    text_caption = main.at(design_box(ROLE_CAPTIONS["Text"]))
    choose(session, TEXT_COLOUR_ITEMS, "Enter Colour\u2026", right_click(session, text_caption))
    session.wait_for_window("the colour prompt", is_colour_prompt)
    session.type("dodgerblue")
    session.key("Return")
    session.wait_gone("the colour prompt", is_colour_prompt)
    session.wait_for_pixels("the entered Text colour", {"Picture2": (swatches["Picture2"], (0x1E, 0x90, 0xFF))})

    # Cleared, the role is left out of the tag line; Undo from the code menu brings it back.
    choose(session, TEXT_COLOUR_ITEMS, "Clear Colour", right_click(session, text_caption))
    session.click(copy)
    session.wait_for_clipboard('<BG BACKGROUND="#FFFFF0"  LINK="#0000FF" BACKGROUND="sky.gif" >')
    choose(session, CODE_ITEMS, "Undo", right_click(session, main.at(design_box("lblCode"))))
    session.click(copy)
    session.wait_for_clipboard('<BG BACKGROUND="#FFFFF0" TEXT="#1E90FF" LINK="#0000FF" BACKGROUND="sky.gif" >')


def scenario_failures(session):
    """What the desktop cannot do, the status line says."""
    main = start(session, accessibility=True)
    session.click(main.at(design_box("cmdPrint")))
    wait_for_status(session, "Nothing was printed: no printer is set up.")
    session.serve_clipboard(b"just text", "UTF8_STRING")
    session.click(main.at(design_box("cmdImport")))
    wait_for_status(session, NO_PICTURE)
    session.serve_clipboard(b"transparent", "UTF8_STRING")
    choose(session, COLOUR_ITEMS, "Paste Colour", right_click(session, main.at(design_box(ROLE_CAPTIONS["Link"]))))
    wait_for_status(session, "The clipboard's colour is transparent; a page colour must be opaque.")


# --- a desktop that misbehaves: the clipboard's owner, a huge picture ---

OWNER_SILENT = "The clipboard's owner did not answer."
TEXT_TOO_LONG = "The clipboard's text is too long to hold a colour."
IMPORTING = "Importing the picture\u2026"
NO_PICTURE = "The clipboard holds no picture."
IMPORT_HINT = "Click to Import Background Picture from the Clipboard."
# A key reaches a focused bar and the preview shows its effect within this, whatever is pending.
LIVE_MS = 200
# How long after its command, or a drop, a read that gets no answer gives up, and what slack the
# check allows.
CLIPBOARD_DEADLINE = 2.0
DEADLINE_SLACK = 2.0
MIB = 1 << 20


def own_clipboard(session, *mode):
    """Puts the test's clipboard owner on the clipboard, behaving as mode says, until the session ends."""
    owner = subprocess.Popen([session.args.clipboard_owner, *mode], env=session.env, stdin=subprocess.DEVNULL,
                             stdout=subprocess.PIPE, text=True)
    session.stops.append(lambda: stop_process(owner))
    check(owner.stdout.readline().strip() == "ready", f"the clipboard owner ({' '.join(mode)}) did not start")
    return owner


def key_latency(session, main, red, timeout_ms=60000):
    """Milliseconds from a Right key on the focused bar hsbRed, at red - 1, to the preview showing
    it; None when it has not shown within timeout_ms."""
    x, y = main.at(Box.from_twips(*LBL_SCREEN_PATCH))
    probe = subprocess.run([session.args.repaint_probe, str(x), str(y), f"{red:02X}0000", str(timeout_ms)],
                           env=session.env, capture_output=True, text=True, timeout=timeout_ms / 1000 + 10)
    return float(probe.stdout.split()[1]) if probe.returncode == 0 else None


def check_live(session, main, red, what):
    """A Right key on the focused bar hsbRed, at red - 1, shows on the preview within LIVE_MS."""
    shown = key_latency(session, main, red)
    check(shown is not None and shown <= LIVE_MS,
          f"while {what}, a key on a bar took {shown} ms to show, not at most {LIVE_MS} ms")
    print(f"e2e: while {what}, a key on a bar showed in {shown:.1f} ms", file=sys.stderr)


# The keys that bring the focus from a button, which a click on it has given it, to hsbRed.
TABS_TO_RED_BAR = {"cmdCopy": ["shift+Tab"] * TABS_TO_COPY, "cmdImport": ["Tab"] * 4}


def click_then_focus_red_bar(session, main, button):
    """Clicks the button, then gives hsbRed the focus from the keyboard."""
    session.click(main.at(design_box(button)))
    session.key(*TABS_TO_RED_BAR[button])


def paste_background(session):
    """Paste Colour from the Background's menu, opened with the Menu key on hsbRed, which has the
    focus; returns without waiting for the menu to close, so that the next key comes at once."""
    session.key("Menu")
    session.wait_for_window("the context menu", is_menu)
    session.key(*["Down"] * COLOUR_ITEMS.index("Paste Colour"), "Return")
    return time.monotonic()


def wait_told_in_time(session, text, since, limit):
    wait_for_status(session, text)
    taken = time.monotonic() - since
    check(taken <= limit, f"{text!r} came {taken:.1f} s after the command, not within {limit:g} s")


def scenario_clipboard_silent_owner(session):
    """An owner that takes the clipboard and never answers: the window stays live, and after the
    deadline the status line says so and nothing changes."""
    main = start(session, accessibility=True)
    screen = main.at(Box.from_twips(*LBL_SCREEN_PATCH))
    own_clipboard(session, "silent")

    asked = paste_background(session)
    check_live(session, main, 1, "Paste Colour waits for the clipboard")
    check(time.monotonic() - asked < CLIPBOARD_DEADLINE, "the key was not answered while Paste Colour was pending")
    wait_told_in_time(session, OWNER_SILENT, asked, CLIPBOARD_DEADLINE + DEADLINE_SLACK)
    session.wait_for_pixels("the Background as the key left it", {"lblScreen": (screen, (1, 0, 0))})

    inside = import_inside().moved(main.left, main.top)
    box = (inside.left + 6, inside.top + 6)
    before = session.screenshot().pixel(box)
    asked = time.monotonic()
    click_then_focus_red_bar(session, main, "cmdImport")
    check_live(session, main, 2, "Import waits for the clipboard")
    check(time.monotonic() - asked < CLIPBOARD_DEADLINE, "the key was not answered while Import was pending")
    wait_told_in_time(session, OWNER_SILENT, asked, CLIPBOARD_DEADLINE + DEADLINE_SLACK)
    check(session.screenshot().pixel(box) == before, "the import box changed")


def peak_memory_kib(pid):
    """The process's peak resident memory since it was last reset, and its resident memory now."""
    status = dict(line.split(":", 1) for line in Path(f"/proc/{pid}/status").read_text().splitlines())
    return int(status["VmHWM"].split()[0]), int(status["VmRSS"].split()[0])


def reset_peak_memory(pid):
    Path(f"/proc/{pid}/clear_refs").write_text("5")
    return peak_memory_kib(pid)[1]


def scenario_clipboard_huge_text(session):
    """Texts far too long to hold a colour: refused unread, with little memory; the longest text
    read costs at most twice its size and 1 MiB more."""
    main = start(session, accessibility=True)
    pid = session.program.pid
    cases = [
        ("200 MB, announced as such", ["text", str(200_000_000)], TEXT_TOO_LONG),
        ("200 MB, announced as 1000 bytes", ["text", str(200_000_000), "--hint", "1000"], TEXT_TOO_LONG),
        ("1 MiB", ["text", str(MIB)], "The clipboard holds no colour."),
        ("1 MiB and a byte", ["text", str(MIB + 1)], TEXT_TOO_LONG),
    ]
    for what, mode, told in cases:
        owner = own_clipboard(session, *mode)
        size = int(mode[1])
        resident = reset_peak_memory(pid)
        paste_background(session)
        wait_for_status(session, told)
        peak = peak_memory_kib(pid)[0]
        extra = (peak - resident) * 1024
        # The sanitizers' own bookkeeping of every allocation would be counted with the program's.
        check(session.args.sanitized or extra <= 2 * size + MIB,
              f"a text of {what} took {extra / MIB:.1f} MiB beside the program's own")
        print(f"e2e: a clipboard text of {what}: {extra / MIB:.2f} MiB at the peak", file=sys.stderr)
        stop_process(owner)
        # The status line says something else before the next paste, so that its answer shows.
        click_then_focus_red_bar(session, main, "cmdCopy")
        wait_for_status(session, OPENING_TAG)


def scenario_clipboard_owner_gone(session):
    """An owner that exits, or gives the clipboard up, in the middle of a transfer: the status line
    says the owner did not answer, and the role keeps its colour."""
    main = start(session, accessibility=True)
    screen = main.at(Box.from_twips(*LBL_SCREEN_PATCH))
    for then in ("exit", "change"):
        own_clipboard(session, "text", str(900_000), "--then", then, str(300_000))
        asked = paste_background(session)
        wait_told_in_time(session, OWNER_SILENT, asked, CLIPBOARD_DEADLINE + DEADLINE_SLACK)
        check(session.screenshot().pixel(screen) == WHITE, f"the Background changed when the owner went ({then})")
        click_then_focus_red_bar(session, main, "cmdCopy")
        wait_for_status(session, OPENING_TAG)


def solid_png(width, height, colour):
    """A PNG of one colour, made in moments whatever its size: its rows repeat the one above, so the
    compressed data is one short piece said again and again, each piece byte-aligned and free of
    the ones before it."""
    first = bytes([1]) + bytes(colour) + bytes(3 * (width - 1))  # Sub: every pixel as the one before
    row = bytes([2]) + bytes(3 * width)  # Up: every row as the one above
    rows_a_piece = 64
    deflate = zlib.compressobj(9, zlib.DEFLATED, -15)
    head = deflate.compress(first) + deflate.flush(zlib.Z_FULL_FLUSH)
    piece = deflate.compress(row * rows_a_piece) + deflate.flush(zlib.Z_FULL_FLUSH)
    pieces, rest = divmod(height - 1, rows_a_piece)
    tail = deflate.compress(row * rest) + deflate.flush(zlib.Z_FINISH)
    # Adler-32 of the rows, without making them: zeros leave its first sum as it is.
    low, high = 1, 0
    for byte in first:
        low = (low + byte) % 65521
        high = (high + low) % 65521
    for _ in range(height - 1):
        low = (low + 2) % 65521
        high = (high + low + 3 * width * low) % 65521
    data = b"\x78\xda" + head + piece * pieces + tail + struct.pack(">I", high << 16 | low)

    def chunk(kind, payload):
        return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", zlib.crc32(kind + payload))

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", data) + chunk(b"IEND", b"")


def cpu_seconds(pid):
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def idle(pid, seconds=0.3):
    """Whether the process spends less than a fifth of one core over a short look."""
    before = cpu_seconds(pid)
    time.sleep(seconds)
    return cpu_seconds(pid) - before < seconds / 5


HUGE = 40000
HUGE_COLOUR = (0x30, 0xA0, 0x60)


def scenario_import_huge(session):
    """A 40000 x 40000 PNG: the window stays live while it decodes, the status line says that it
    imports and then shows again what it showed; a new import cancels it, and Exit does not wait."""
    main = start(session, accessibility=True)
    pid = session.program.pid
    inside = import_inside().moved(main.left, main.top)
    box = {"the import box": ((inside.left + 6, inside.top + 6), HUGE_COLOUR)}
    import_button = main.at(design_box("cmdImport"))
    huge = solid_png(HUGE, HUGE, HUGE_COLOUR)
    session.serve_clipboard(huge, "image/png")

    click_then_focus_red_bar(session, main, "cmdImport")
    check_live(session, main, 1, "a huge picture decodes")
    wait_for_status(session, IMPORTING)
    check_live(session, main, 2, "a huge picture decodes")
    session.wait_for_pixels("the huge picture in the import box", box, timeout=90)
    wait_for_status(session, IMPORT_HINT)

    # A new import cancels the one running: the small picture comes, and the decoding stops.
    session.click(import_button)
    wait_for_status(session, IMPORTING)
    session.serve_clipboard(png_of(Image.new("RGB", (8, 8), (0xC0, 0x20, 0x20))), "image/png")
    session.click(import_button)
    session.wait_for_pixels("the small picture in the import box",
                            {"the import box": (box["the import box"][0], (0xC0, 0x20, 0x20))})
    session.wait_until("the cancelled decoding to stop", lambda: idle(pid), timeout=3)

    # Exit while a huge picture decodes: the program ends at once.
    session.serve_clipboard(huge, "image/png")
    session.click(import_button)
    wait_for_status(session, IMPORTING)
    session.click(main.at(design_box("cmdClose")))
    session.wait_until("the program to end on Exit", lambda: not session.running(), timeout=3)


# The windows beside the main window: how to tell them, the main window's button that opens them
# and their own button that closes them.
SIDE_WINDOWS = {
    "About": (is_about, "About", design_box("Command1", "frmAbout")),
    "Help": (is_help, "cmdHelp", design_box("cmdExit", "frmHelp")),
}


def open_side_window(session, main, kind):
    """Clicks the main window's button for kind; gives the one window of kind, in front of the main window."""
    matches, button, _ = SIDE_WINDOWS[kind]
    # A maximised Help window covers the main window's buttons, as it would for a user.
    session.tool("xdotool", "windowactivate", "--sync", str(main.wid))
    session.click(main.at(design_box(button)))
    window = session.wait_until(f"the {kind} window in front of the main window",
                                lambda: session.in_front(matches, main.wid))
    shown = session.shown(matches)
    check(len(shown) == 1, f"{len(shown)} {kind} windows")
    return window


def check_minimised_comes_back(session, main, kind, window):
    """Minimised, the window comes back as it first showed, in front, when its button is pressed again."""
    matches = SIDE_WINDOWS[kind][0]
    session.tool("xdotool", "windowminimize", "--sync", str(window.wid))
    session.wait_gone(f"the minimised {kind} window", matches)
    back = open_side_window(session, main, kind)
    check(back.wid == window.wid, f"{kind} pressed while minimised opened another window")
    # It takes its place once the window manager has brought it back.
    def as_it_showed(shown):
        return shown.maximised == window.maximised and (shown.left, shown.top) == (window.left, window.top)

    try:
        return session.wait_until(f"the {kind} window to come back as it first showed",
                                  lambda: next(filter(as_it_showed, session.shown(matches)), None), timeout=5)
    except Failure:
        raise Failure(f"the minimised {kind} window came back as {session.shown(matches)}, not as {window}") from None


def check_exit_leaves(session, main, kind):
    """Exit on the main window closes it alone; the program ends, with 0, on kind's own button."""
    matches, _, close = SIDE_WINDOWS[kind]
    window = open_side_window(session, main, kind)
    session.tool("xdotool", "windowactivate", "--sync", str(main.wid))
    # Copied, the tag line is the program's to give, from its event loop, to whoever reads the clipboard.
    session.click(main.at(design_box("cmdCopy")))
    tag = session.wait_until("the tag line on the clipboard", session.clipboard)
    session.click(main.at(design_box("cmdClose")))
    session.wait_gone("the main window on Exit", is_main)
    # An end that the close brought would come before the program answers the next reader.
    try:
        session.wait_until("the program to give the clipboard after Exit", lambda: session.clipboard() == tag)
    except Failure:
        raise Failure(f"the program stopped answering with its main window (running: {session.running()})") from None
    check(session.running() and session.shown(matches), f"the program or its {kind} window went with the main window")
    session.click(window.at(close))
    code = session.wait_until(f"the program to end on {kind}'s button",
                              lambda: session.program.poll() is not None and [session.program.returncode])[0]
    check(code == 0, f"the program ended with status {code}")


def scenario_about(session):
    main = start(session)
    about = open_side_window(session, main, "About")
    check((about.left, about.top) == centred_origin(ABOUT_TWIPS),
          f"About at {(about.left, about.top)}, not centred at {centred_origin(ABOUT_TWIPS)}")
    check(not about.framed, "the About window has a frame or title bar")
    text_box = design_box("Text1", "frmAbout")

    def drawn_text():
        shot = session.screenshot()
        return shot.count(text_box.moved(about.left, about.top), (0, 0, 0)) > 100 and shot.crop(
            text_box.moved(about.left, about.top))

    design_text = session.wait_until("the disclaimer to show", drawn_text)
    session.click(about.at(text_box))
    session.type("edited")
    session.wait_until("the typed text to show", lambda: session.screenshot().crop(
        text_box.moved(about.left, about.top)) != design_text)

    # Opened again while open: the same window, where the user left it, with its edits, brought to the front.
    session.tool("xdotool", "windowmove", "--sync", str(about.wid), "100", "120")
    session.wait_until("About to move", lambda: [(w.left, w.top) for w in session.shown(is_about)] == [(100, 120)])
    again = open_side_window(session, main, "About")
    check((again.wid, again.left, again.top) == (about.wid, 100, 120), f"About clicked again gave {again}")
    check(session.screenshot().crop(text_box.moved(again.left, again.top)) != design_text,
          "About clicked again lost the edits of its text")
    again = check_minimised_comes_back(session, main, "About", again)

    # Alt+O closes it; opened anew it is centred again.
    session.click(again.at(design_box("Image1", "frmAbout")))
    session.wait_active(again)
    session.key("alt+o")
    session.wait_gone("the About window on Alt+O", is_about)
    anew = open_side_window(session, main, "About")
    check((anew.left, anew.top) == centred_origin(ABOUT_TWIPS), f"About opened anew is not centred: {anew}")
    session.wait_until("About opened anew to show its design text", lambda: session.screenshot().crop(
        text_box.moved(anew.left, anew.top)) == design_text, timeout=5)
    session.click(anew.at(design_box("Command1", "frmAbout")))
    session.wait_gone("the About window on Okay", is_about)

    check_exit_leaves(session, main, "About")


def scenario_help(session):
    main = start(session)
    help_window = open_side_window(session, main, "Help")
    exit_box = design_box("cmdExit", "frmHelp")
    check(help_window.maximised, f"the Help window is not maximised: {help_window}")
    check(exit_box.right < help_window.width and exit_box.bottom < help_window.height,
          f"the Help window's Exit button is out of view: {help_window}")
    again = open_side_window(session, main, "Help")
    check(again.wid == help_window.wid, "Help clicked again opened a second Help window")
    again = check_minimised_comes_back(session, main, "Help", again)

    session.click(again.at(exit_box))
    session.wait_gone("the Help window on Exit", is_help)
    check(session.running() and session.shown(is_main), "Help's Exit closed more than the Help window")

    check_exit_leaves(session, main, "Help")


# What a screen reader must be able to tell of the main window, from its design: each control's
# accessible name, AT-SPI role (None: any) and description.
BACKGROUND = MAIN["roles"][0]["role"]
SCREEN_HINT = designed("lblScreen")["hint"]
OPENING_TEXT = MAIN["openingText"]


def accessible_name(control):
    """The name a screen reader is told of a control: the design's, or else its caption."""
    return control["reader"].get("name") or control["look"]["text"]


def bars():
    """The twelve colour bars, each of them with its role as the role of the menu it opens."""
    return [control for control in MAIN["controls"] if "channel" in control and "shows" not in control]


# --- the page's figures, restated from the guidelines and the HTML standard rather than taken from
# the program ---

# What a browser gives a page that leaves a colour out.
BROWSER_DEFAULTS = {"Background": (255, 255, 255), "Text": (0, 0, 0), "Link": (0, 0, 0xEE), "Vlink": (0x55, 0x1A, 0x8B)}
FOREGROUNDS = ("Text", "Link", "Vlink")


def hex_code(rgb):
    return "#" + "".join(f"{channel:02X}" for channel in rgb)


def luminance(rgb):
    def linear(channel):
        value = channel / 255
        return value / 12.92 if value <= 0.04045 else ((value + 0.055) / 1.055) ** 2.4

    red, green, blue = map(linear, rgb)
    return 0.2126 * red + 0.7152 * green + 0.0722 * blue


def contrast(one, other):
    light, dark = sorted((luminance(one), luminance(other)), reverse=True)
    return (light + 0.05) / (dark + 0.05)


def figure(ratio):
    """The ratio with two decimals, cut, never rounded up."""
    hundredths = int(ratio * 100 + 1e-9)
    return f"{hundredths // 100}.{hundredths % 100:02d}"


def level(ratio):
    return "AAA" if ratio >= 7 else "AA" if ratio >= 4.5 else "AA large" if ratio >= 3 else "fails"


def apart(ratio):
    return "apart" if ratio >= 3 else "needs underline"


def in_browser(channels):
    """Each role's colour as a browser shows the page: its own, or the default for one never set."""
    return {name: channels[name] or BROWSER_DEFAULTS[name] for name in channels}


def page_figures(role, channels, spoken):
    """The figures a role takes part in (all of them for None), as the preview's tooltip shows them
    or a screen reader is told them. channels holds each role's colour, None for one never set."""
    colour = in_browser(channels)
    to_one, between, against = (" to 1", ", ", " against ") if spoken else (":1", " ", " vs ")
    figures = []
    for foreground in FOREGROUNDS:
        if role not in (None, "Background", foreground):
            continue
        ratio = contrast(colour["Background"], colour[foreground])
        name = foreground
        if channels[foreground] is None:
            code = hex_code(colour[foreground])
            name += f", not set, {code}," if spoken else f" (not set: {code})"
        figures.append(f"{name} {figure(ratio)}{to_one}{between}{level(ratio)}")
    for link in ("Link", "Vlink"):
        if role in (None, "Text", link):
            ratio = contrast(colour[link], colour["Text"])
            figures.append(f"{link}{against}Text {figure(ratio)}{to_one}{between}{apart(ratio)}")
    return "; ".join(figures)


def spoken_contrast(role, channels, picture=None):
    """What the program says of a role's figures: "Text 5.25 to 1, AA" and its links against it for
    Text, all three on the Background for the Background; for Text, Link and Vlink, with a picture
    (its pixels as (red, green, blue, alpha)) imported, their own over it."""
    spoken = page_figures(role, channels, spoken=True)
    if picture is None or role not in FOREGROUNDS:
        return spoken
    colour = in_browser(channels)
    worst, percent = over_picture(colour[role], picture, colour["Background"])
    return f"{spoken}; over the picture, {figure(worst)} to 1 at worst, {percent} percent under 4.5 to 1"


def over_picture(rgb, picture, background):
    """The lowest contrast of a colour against a picture's pixels as a page shows them, over its
    background as a page's background image lies: each channel blended by the pixel's alpha and
    rounded to 8 bits. And the share of those pixels under 4.5:1, in whole percent rounded up, so
    that only a picture without one is 0."""
    shown = [tuple(round((own * alpha + under * (255 - alpha)) / 255) for own, under in zip(pixel, background))
             for *pixel, alpha in picture]
    ratios = [contrast(rgb, pixel) for pixel in shown]
    under = sum(ratio < 4.5 for ratio in ratios)
    return min(ratios), -(-100 * under // len(ratios))


def preview_report(channels):
    return page_figures(None, channels, spoken=False)


NOTHING_SET = {role: None for role in ("Background", "Text", "Link", "Vlink")}


def accessibles_of_the_design():
    """{name: (role, description)} of the main window's controls before any bar has moved."""
    expected = {}
    for control in MAIN["controls"]:
        if "reader" in control:
            reader = control["reader"]
            description = reader.get("description", control.get("hint", ""))
            expected[accessible_name(control)] = (reader.get("role"), description)
    # A browser's colours: a bar describes the figures its role takes part in.
    for bar in bars():
        expected[accessible_name(bar)] = ("scroll bar", spoken_contrast(bar["menu"], NOTHING_SET))
    expected[accessible_name(designed("lblScreen"))] = ("label", f"{SCREEN_HINT} {preview_report(NOTHING_SET)}")
    # The status line's text is a message in it.
    expected[OPENING_TEXT] = ("notification", "")
    return expected


@functools.cache
def accessibility_desktop(session_bus):
    """The desktop of the accessibility bus that session_bus, the private desktop's session bus,
    names, to which this process's AT-SPI library connects once. The library takes
    AT_SPI_BUS_ADDRESS before the display's root window and before this process's own session bus,
    so naming the bus keeps the machine's out."""
    connection = Gio.DBusConnection.new_for_address_sync(
        session_bus, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
    address, = connection.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                    GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 5000).unpack()
    os.environ["AT_SPI_BUS_ADDRESS"] = address
    Atspi.init()
    desktop = Atspi.get_desktop(0)
    # Every read goes to the program, as it is at that moment, not to what the library kept of it.
    desktop.set_cache_mask(Atspi.Cache.NONE)
    return desktop


def application_of(session):
    """The program's root accessible on its desktop's accessibility bus; None until it is there."""
    desktop = accessibility_desktop(session.env["DBUS_SESSION_BUS_ADDRESS"])
    for index in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(index)
        try:
            if application and application.get_process_id() == session.program.pid:
                return application
        except GLib.Error:
            pass  # a program that left between the listing and the look
    return None


def describe(accessible, deep=False):
    """What a screen reader learns of one accessible: role, name, description and states, the value
    and text where it has them, and deep, its descendants under "children"."""
    try:
        node = {"roleName": accessible.get_role_name(), "name": accessible.get_name(),
                "description": accessible.get_description(),
                "states": [state.value_nick for state in accessible.get_state_set().get_states()]}
        if accessible.get_value_iface():
            node["value"] = accessible.get_current_value()
        if accessible.get_text_iface():
            node["text"] = accessible.get_text(0, -1)
        if deep:
            node["children"] = [describe(accessible.get_child_at_index(index), deep)
                                for index in range(accessible.get_child_count())]
    except GLib.Error as error:
        return {"error": error.message}  # it went away while it was read, a window closing
    return node


def accessible_tree(session):
    """The main window's accessibles as the accessibility bus gives them: {name: [node, ...]}; None
    while the program has not published its one main window there."""
    application = application_of(session)
    if not application:
        return None
    windows = [window for window in describe(application, deep=True).get("children", [])
               if window.get("name") == MAIN_TITLE]
    if len(windows) != 1:
        return None
    named = {}
    pending = list(windows[0]["children"])
    while pending:
        node = pending.pop()
        check("error" not in node, f"an accessible could not be read: {node}")
        named.setdefault(node["name"], []).append(node)
        pending.extend(node["children"])
    return named


def check_accessibles(named, expected):
    wrong = []
    for name, (role, description) in expected.items():
        nodes = named.get(name, [])
        if len(nodes) != 1:
            wrong.append(f"{len(nodes)} accessibles named {name!r}")
        elif (role and nodes[0]["roleName"] != role) or nodes[0]["description"] != description:
            wrong.append(f"{name!r} is a {nodes[0]['roleName']} described {nodes[0]['description']!r}")
    check(not wrong, "; ".join(wrong))


class DescriptionListener:
    """Hears changed descriptions of the program's accessibles, as a screen reader does: each one
    with what the accessible says once it has changed."""

    EVENT = "object:property-change:accessible-description"

    def __init__(self, session):
        self.pid = session.program.pid
        self.heard = []
        application = application_of(session)
        check(application, "the program is not on the accessibility bus")
        self.listener = Atspi.EventListener.new(self._hear)
        self.listener.register(self.EVENT)
        session.stops.append(lambda: self.listener.deregister(self.EVENT))
        # The registration has returned, so the registry has announced the new listener; the program
        # reads that announcement before it answers anything sent after it: one answered call
        # proves that it will send the events.
        application.get_role()

    def _hear(self, event):
        try:
            if event.source.get_process_id() == self.pid:
                self.heard.append(describe(event.source))
        except GLib.Error:
            pass  # its sender has gone

    def until(self, heard_enough, timeout):
        """Takes events in until heard_enough(what was heard) holds or timeout seconds pass."""
        context = GLib.MainContext.default()
        deadline = time.monotonic() + timeout
        while not heard_enough(self.heard) and time.monotonic() < deadline:
            if not context.iteration(False):
                time.sleep(0.02)
        return self.heard


def scenario_accessibility(session):
    start(session, accessibility=True)
    session.tool("xdotool", "mousemove", str(SCREEN[0] - 1), str(SCREEN[1] - 1))  # over the status line: no hint
    expected = accessibles_of_the_design()
    bar, decimal, hexadecimal, screen, code = (accessible_name(designed(name))
                                               for name in ("hsbRed", "Rval", "Rhex", "lblScreen", "lblBgformat"))
    named = session.wait_until("the main window's accessibles", lambda: accessible_tree(session))
    check_accessibles(named, expected)
    check(named[bar][0]["value"] == 0, "hsbRed does not report its value 0")

    # hsbRed, which has the focus, to its end: the Background turns red, and the screen reader is
    # told of the preview's new contrast.
    listener = DescriptionListener(session)
    session.key("End")
    red = {**NOTHING_SET, "Background": (255, 0, 0)}
    contrast = f"{SCREEN_HINT} {preview_report(red)}"
    heard = listener.until(lambda heard: any(node.get("name") == screen
                                             and node.get("description") == contrast for node in heard), 10)
    told = [node.get("description") for node in heard if node.get("name") == screen]
    check(contrast in told, f"the screen reader was told {told}, not {contrast!r}")

    named = session.wait_until("the main window's accessibles", lambda: accessible_tree(session))
    expected[screen] = ("label", contrast)
    del expected[code]
    expected[f'{code}: BACKGROUND="#FF0000"'] = ("label", "")
    # Every bar describes the new figures of its role: the Background all three, the rest their own
    # and the links' against the text.
    for each in bars():
        expected[accessible_name(each)] = ("scroll bar", spoken_contrast(each["menu"], red))
    check_accessibles(named, expected)
    check(named[bar][0]["value"] == 255, "hsbRed does not report its value 255")
    check(named[decimal][0].get("text") == "255", "Rval does not read 255")
    check(named[hexadecimal][0].get("text") == "FF", "Rhex does not read FF")


@dataclass(frozen=True)
class Monitor:
    """A monitor of a desktop of several: its name, place and size in device pixels, and the scale
    at which the program draws there."""

    name: str
    left: int
    top: int
    width: int
    height: int
    primary: bool = False
    scale: int = 1


# Two monitors side by side on one X screen, declared through RandR as a desktop declares them.
MONITOR_LAYOUTS = {
    "primary_left": [Monitor("MAIN", 0, 0, 1280, 1024, primary=True), Monitor("SIDE", 1280, 0, 1024, 768)],
    "primary_right": [Monitor("LAPTOP", 0, 0, 1920, 1080), Monitor("MAIN", 1920, 0, 1280, 1024, primary=True)],
    # A laptop left of a large primary monitor on which the program draws at twice the size.
    "scaled": [Monitor("LAPTOP", 0, 0, 1920, 1080), Monitor("MAIN", 1920, 0, 3840, 2160, primary=True, scale=2)],
}


def declare_monitors(session, monitors):
    """Splits the display's one screen into the monitors. The first takes over the screen's one
    output, so that no monitor of the whole screen remains beside them."""
    for index, monitor in enumerate(monitors):
        millimetres = lambda pixels: round(pixels * 25.4 / 96)
        geometry = (f"{monitor.width}/{millimetres(monitor.width)}x{monitor.height}/{millimetres(monitor.height)}"
                    f"+{monitor.left}+{monitor.top}")
        subprocess.run(["xrandr", "--setmonitor", ("*" if monitor.primary else "") + monitor.name, geometry,
                        "screen" if index == 0 else "none"], env=session.env, capture_output=True, timeout=20,
                       check=True)
    listed = session.tool("xrandr", "--listmonitors")
    check(listed.startswith(f"Monitors: {len(monitors)}\n"), f"the monitors were not declared: {listed}")


def centred_on(monitor, size_twips):
    """Where the centring rule puts a window of this outer size on the monitor, in device pixels."""
    logical = (monitor.width // monitor.scale, monitor.height // monitor.scale)
    offset = (to_pixels((extent * TWIPS_PER_PIXEL - size) // 2) for extent, size in zip(logical, size_twips))
    return tuple(origin + pixels * monitor.scale for origin, pixels in zip((monitor.left, monitor.top), offset))


def check_maximised_on(window, monitor, what):
    check(window.maximised and window.left == monitor.left and window.width == monitor.width
          and monitor.top <= window.top and window.top + window.height <= monitor.top + monitor.height,
          f"the {what} is not maximised on the primary monitor {monitor}: {window}")


def scenario_monitors(session, layout):
    """Splash, About, the main window and Help on the primary monitor, wherever it lies."""
    monitors = MONITOR_LAYOUTS[layout]
    primary = next(monitor for monitor in monitors if monitor.primary)
    session.start_display((max(m.left + m.width for m in monitors), max(m.top + m.height for m in monitors)))
    declare_monitors(session, monitors)
    session.env["QT_SCREEN_SCALE_FACTORS"] = ";".join(f"{m.name}={m.scale}" for m in monitors)
    session.start_program()

    splash = session.wait_for_window("the splash window", frameless_of(SPLASH_TWIPS, primary.scale))
    check((splash.left, splash.top) == centred_on(primary, SPLASH_TWIPS),
          f"splash at {(splash.left, splash.top)}, not centred on {primary} at {centred_on(primary, SPLASH_TWIPS)}")
    main = session.wait_for_window("the maximised main window", lambda window: is_main(window) and window.maximised,
                                   timeout=SPLASH_SECONDS + 15)
    check_maximised_on(main, primary, "main window")
    session.wait_active(main)

    session.click(main.at(design_box("About"), primary.scale))
    about = session.wait_for_window("the About window", frameless_of(ABOUT_TWIPS, primary.scale))
    check((about.left, about.top) == centred_on(primary, ABOUT_TWIPS),
          f"About at {(about.left, about.top)}, not centred on {primary} at {centred_on(primary, ABOUT_TWIPS)}")

    session.click(main.at(design_box("cmdHelp"), primary.scale))
    help_window = session.wait_for_window("the maximised Help window",
                                          lambda window: is_help(window) and window.maximised)
    check_maximised_on(help_window, primary, "Help window")


def scenario_wayland_xwayland(session):
    """In a Wayland session that offers X too, the program runs on X, where its windows take their places."""
    session.start_wayland()
    session.start_program(platform=None)
    # On a busy machine the compositor's X window manager may give a window that maps a place of its
    # own for a moment before the window has the place it asks for (a program built before the choice
    # of X shows the same), so the splash is watched until it stands where it asked to stand.
    centred = centred_origin(SPLASH_TWIPS)
    is_centred_splash = lambda window: is_splash(window) and (window.left, window.top) == centred
    try:
        session.wait_for_window("the splash window centred on XWayland", is_centred_splash)
    except Failure:
        raise Failure(f"the splash is not centred at {centred}: {session.shown(is_splash)}") from None
    # Input reaches X clients only through the compositor, and a headless one has none: the program
    # is watched, not driven.
    main = session.wait_for_window("the maximised main window on XWayland",
                                   lambda window: is_main(window) and window.maximised, timeout=SPLASH_SECONDS + 15)
    check(not session.shown(is_splash), f"the splash is still shown beside the main window {main}")


# What the program asks of a Wayland compositor, as its client side of the protocol shows it.
TOPLEVEL = r"xdg_toplevel@(\d+)"


def scenario_wayland_native(session):
    """In a Wayland session alone, the program runs on Wayland itself: the splash shows, gives way to
    the main window three seconds later, which the compositor maximises."""
    session.start_wayland()
    del session.env["DISPLAY"]
    session.env["WAYLAND_DEBUG"] = "client"
    session.start_program(platform=None)
    log = lambda: session.program_log.read_text(errors="replace")
    splash = session.wait_until("the splash's window on Wayland",
                                lambda: re.search(TOPLEVEL + r"\.configure\(", log()))
    splash_id = splash.group(1)
    main = session.wait_until("the main window on Wayland", lambda: re.search(
        TOPLEVEL + r'\.set_title\("' + re.escape(MAIN_TITLE) + '"\)', log()), timeout=SPLASH_SECONDS + 15)
    main_id = main.group(1)
    check(main_id != splash_id, "the main window took the splash's window")
    session.wait_until("the compositor to maximise the main window", lambda: re.search(
        rf"xdg_toplevel@{main_id}\.configure\({SCREEN[0]}, {SCREEN[1]}, array\[[1-9]", log()))
    check(f"xdg_toplevel@{splash_id}.destroy()" in log(), "the splash's window is not gone with the main window")
    check(session.running(), "the program ended on Wayland")


def colour_patch(shot, window, colour):
    """The middle of the largest patch of one colour in the window: a colour tool's patch of the
    colour chosen, which the tool's other pictures of it (a slider's end) are far smaller than;
    None while there is none."""
    area = shot.image.crop((window.left, window.top, window.left + window.width, window.top + window.height))
    width = area.width
    points = [(index % width, index // width) for index, pixel in enumerate(area.getdata()) if pixel == colour]
    if len(points) < 400:
        return None
    xs, ys = sorted(x for x, _ in points), sorted(y for _, y in points)
    return (window.left + xs[len(xs) // 2], window.top + ys[len(ys) // 2])


def drag_and_drop(session, start, end):
    """A left-button drag from start to end as a hand makes it, in steps, and the drop there."""
    steps = [(start[0] + (end[0] - start[0]) * step // 8, start[1] + (end[1] - start[1]) * step // 8)
             for step in range(1, 9)]
    session.drag(start, [(start[0] + 6, start[1] + 6), *steps, (end[0] + 1, end[1]), end])
    session.release()


def scenario_drag_and_drop(session):
    """Colours dragged between the program and the colour patch of a colour tool that users drag
    from, KDE's colour chooser, open on the monitor beside the main window."""
    monitors = MONITOR_LAYOUTS["primary_left"]
    main = start(session, accessibility=True, monitors=monitors)
    side = monitors[1]
    tool = subprocess.Popen(["kcolorchooser", "--color", "#1E90FF"], env=session.env, stdin=subprocess.DEVNULL,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    session.stops.append(lambda: stop_process(tool))
    find_tool = lambda: session.tool("xdotool", "search", "--onlyvisible", "--class", "^kcolorchooser$").split()
    wid = session.wait_until("the colour chooser's window", find_tool)[0]
    session.tool("xdotool", "windowmove", wid, str(side.left + 100), str(side.top + 100))
    chooser = session.wait_until("the colour chooser on the side monitor",
                                 lambda: (lambda w: w if w and w.left >= side.left else None)(session._window(int(wid))))
    dodger_blue = (0x1E, 0x90, 0xFF)
    patch = session.wait_until("the chooser's patch to show",
                               lambda: colour_patch(session.screenshot(), chooser, dodger_blue))

    # From the chooser onto a bar of the Text group.
    drag_and_drop(session, patch, main.at(design_box("hsbRed2")))
    wait_for_status(session, "Text Color set to #1E90FF by drop.")
    session.wait_for_pixels("the dropped Text colour",
                            {"Picture2": (main.at(swatch_box("Picture2").shrunk(4)), dodger_blue)})

    # Text a page further along its red bar, then its text on the preview dragged onto the
    # chooser's patch.
    bar = main.at(design_box("hsbRed2"))
    session.click((bar[0] + 60, bar[1]))
    moved = (0x1E + 30, 0x90, 0xFF)
    session.wait_for_pixels("Text a page further", {"Picture2": (main.at(swatch_box("Picture2").shrunk(4)), moved)})
    drag_and_drop(session, main.at(design_box("lblScreentext")), patch)
    session.wait_for_pixels("the chooser's patch taking the dropped colour", {"patch": (patch, moved)})


# --- drops from another program, by the test's own drag source ---

DROP_UNANSWERED = "The program the drop came from did not answer."
# The types a program offers a dragged text as; a browser adds text/html, which takes a fourth
# type beyond what the drag's first message holds.
TEXT_TYPES = ["text/plain;charset=utf-8", "UTF8_STRING", "text/plain"]
ACCEPTED = "finished accepted XdndActionCopy"


class DragSource:
    """Another program that drags data onto a screen point and drops it there: the test's XDND drag
    source, offering each type of offers with its data, and never giving the data when silent."""

    def __init__(self, session, point, offers, silent=False):
        folder = Path(tempfile.mkdtemp(prefix="drag-", dir=session.work))
        command = [session.args.drag_source, "--at", f"{point[0]},{point[1]}"]
        for index, (mime, data) in enumerate(offers.items()):
            (folder / str(index)).write_bytes(data)
            command += ["--type", mime, "--file", str(folder / str(index))]
        self.process = subprocess.Popen(command + (["--silent"] if silent else []), env=session.env,
                                        stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, text=True)
        session.stops.append(lambda: stop_process(self.process))
        self.lines = queue.Queue()
        threading.Thread(target=lambda: [self.lines.put(line.strip()) for line in self.process.stdout],
                         daemon=True).start()

    def says(self, expected, timeout=15.0):
        """Checks that the source's next line is expected."""
        try:
            line = self.lines.get(timeout=timeout)
        except queue.Empty:
            raise Failure(f"the drag source said nothing within {timeout:g} s, not {expected!r}") from None
        check(line == expected, f"the drag source said {line!r}, not {expected!r}")


def dragged_text(text):
    """A text as programs offer it when it is dragged."""
    return {mime: text for mime in TEXT_TYPES}


def drop_taken(session, point, offers):
    """Another program's drop of offers on the point, which the window takes and finishes as a copy."""
    source = DragSource(session, point, offers)
    source.says("dropped")
    source.says(ACCEPTED)


def scenario_drops(session):
    """Page code, a colour and pictures dragged from another program and dropped where each goes."""
    main = start(session, accessibility=True)
    swatches = {name: main.at(swatch_box(name).shrunk(4)) for name in SWATCHES}
    screen = main.at(Box.from_twips(*LBL_SCREEN_PATCH))

    body = b'<body bgcolor="#FFFFF0" text="#2F4F4F" link="#B22222" vlink="#6B8E23">'
    drop_taken(session, main.at(design_box("lblCode")), {**dragged_text(body), "text/html": body})
    wait_for_status(session, "Page colours pasted: Background Color, Text Color, Link Color, Vlink Color.")
    session.wait_for_pixels("the dropped page's colours", {
        "lblScreen": (screen, (0xFF, 0xFF, 0xF0)), "Picture1": (swatches["Picture1"], (0xFF, 0xFF, 0xF0)),
        "Picture2": (swatches["Picture2"], (0x2F, 0x4F, 0x4F)), "Picture3": (swatches["Picture3"], (0xB2, 0x22, 0x22)),
        "Picture4": (swatches["Picture4"], (0x6B, 0x8E, 0x23))})

    drop_taken(session, main.at(design_box("hsbRed2")), dragged_text(b"#1E90FF"))
    wait_for_status(session, "Text Color set to #1E90FF by drop.")
    session.wait_for_pixels("the dropped Text colour", {"Picture2": (swatches["Picture2"], (0x1E, 0x90, 0xFF))})
    session.click(main.at(design_box("cmdCopy")))
    session.wait_for_clipboard('<BG BACKGROUND="#FFFFF0" TEXT="#1E90FF" LINK="#B22222" VLINK="#6B8E23">')

    # A picture's data on the image view beside the swatches; a picture file on the box's border.
    inside = import_inside().moved(main.left, main.top)
    drop_taken(session, (inside.left + 6, inside.top + 6), {"image/png": quadrant_picture()})
    session.wait_for_pixels("the dropped picture in the import box", import_box_corners(main, QUADRANTS))

    sea_green = (0x2E, 0x8B, 0x57)
    picture = session.work / "sea green.png"
    Image.new("RGB", (8, 8), sea_green).save(picture, "PNG")
    border = design_box("Graphicbox").moved(main.left, main.top)
    drop_taken(session, (border.left, (border.top + border.bottom) // 2),
               {"text/uri-list": f"{picture.as_uri()}\r\n".encode()})
    session.wait_for_pixels("the dropped picture file in the import box",
                            import_box_corners(main, dict.fromkeys(QUADRANTS, sea_green)))


def scenario_drop_unanswered(session):
    """A drop from a program that never gives its data: the window stays live while it waits, and
    by the deadline the status line says so and nothing changes."""
    main = start(session, accessibility=True)
    inside = import_inside().moved(main.left, main.top)
    unchanged = {name: main.at(swatch_box(name).shrunk(4)) for name in SWATCHES if name != "Picture1"}
    unchanged["the import box"] = (inside.left + 6, inside.top + 6)
    cases = [
        ("a colour on the Text group's bar", main.at(design_box("hsbRed2")), dragged_text(b"#1E90FF")),
        ("page code on the code preview", main.at(design_box("lblCode")),
         dragged_text(b'<body bgcolor="#FFFFF0" text="#2F4F4F">')),
        ("a picture on the import box", unchanged["the import box"], {"image/png": quadrant_picture()}),
    ]
    for red, (what, point, offers) in enumerate(cases, start=1):
        shot = session.screenshot()
        before = {name: (point, shot.pixel(point)) for name, point in unchanged.items()}
        DragSource(session, point, offers, silent=True).says("dropped")
        dropped = time.monotonic()
        check_live(session, main, red, f"the drop of {what} waits for its data")
        check(time.monotonic() - dropped < CLIPBOARD_DEADLINE, f"the key was not answered while {what} was pending")
        wait_told_in_time(session, DROP_UNANSWERED, dropped, CLIPBOARD_DEADLINE + DEADLINE_SLACK)
        session.wait_for_pixels(f"the page as it was before the drop of {what}", before, timeout=1)
        # The Background as the keys left it, and nothing else set; the next drop's word shows anew.
        tag = f'<BG BACKGROUND="#{red:02X}0000"   >'
        click_then_focus_red_bar(session, main, "cmdCopy")
        session.wait_for_clipboard(tag)
        wait_for_status(session, tag)


def scenario_see_preview_as(session):
    """The preview drawn as seen with protanopia, pixels sampled on the screen, and back."""
    main = start(session, accessibility=True)
    session.key("End")  # hsbRed, which has the focus: a red Background
    screen = main.at(Box.from_twips(*LBL_SCREEN_PATCH))
    swatch = main.at(swatch_box("Picture1").shrunk(4))
    session.wait_for_pixels("the red Background", {"lblScreen": (screen, (255, 0, 0)), "Picture1": (swatch, (255, 0, 0))})

    def see_as(choice):
        # The Background's menu on the preview screen, down to its last item, the submenu.
        items = colour_items(BACKGROUND) + ["See Preview As"]
        right_click(session, screen).open()
        session.wait_for_window("the context menu", is_menu)
        session.key(*["Down"] * (items.index("See Preview As") + 1), "Right",
                    *["Down"] * VISION_CHOICES.index(choice), "Return")
        session.wait_gone("the context menu", is_menu)

    # Protanopia sees red as a dark olive (the published simulation: #6D5F00, each channel within
    # one); the bars and the code keep the true colour.
    see_as("Protanopia")
    wait_for_status(session, "The preview shows the page as seen with protanopia.")
    near = lambda one, other: all(abs(a - b) <= 1 for a, b in zip(one, other))
    session.wait_until("the preview seen with protanopia",
                       lambda: (lambda shot: near(shot.pixel(screen), (0x6D, 0x5F, 0x00))
                                and near(shot.pixel(swatch), (0x6D, 0x5F, 0x00)))(session.screenshot()))
    session.click(main.at(design_box("cmdCopy")))
    session.wait_for_clipboard('<BG BACKGROUND="#FF0000"   >')

    see_as("Typical Colour Vision")
    wait_for_status(session, "The preview shows the page in typical colour vision.")
    session.wait_for_pixels("the preview in typical colour vision", {"lblScreen": (screen, (255, 0, 0))})


def scenario_readability_window(session):
    """Ctrl+R opens the Readability window at the screen's right edge, above the main window;
    Escape closes it, and it comes back where it was."""
    main = start(session)
    is_readability = lambda window: window.name == "Readability"
    session.key("ctrl+r")
    window = session.wait_for_window("the Readability window", is_readability)
    frame_right = window.left + window.width
    check(SCREEN[0] - 16 <= frame_right <= SCREEN[0], f"the Readability window is not at the right edge: {window}")
    check(session.in_front(is_readability, main.wid), "the Readability window is not above the main window")
    session.wait_active(window)
    session.key("Escape")
    session.wait_gone("the Readability window", is_readability)
    session.key("ctrl+r")
    again = session.wait_for_window("the Readability window again", is_readability)
    check((again.left, again.top) == (window.left, window.top), f"it came back at {again}, not where it was: {window}")


def run_guarded(args, body):
    """Runs body(session) within args.deadline seconds and stops everything the session started,
    whatever happens: a failure, a signal from ctest, or the deadline. Gives (passed, seconds)."""

    def interrupted(signum, _frame):
        if signum == signal.SIGALRM:
            raise Failure(f"the run went past its deadline of {args.deadline} s")
        raise Failure(f"interrupted by {signal.Signals(signum).name}")

    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP, signal.SIGALRM):
        signal.signal(signum, interrupted)
    signal.alarm(args.deadline)

    session = Session(args)
    passed = False
    started = time.monotonic()
    try:
        body(session)
        passed = True
    except Exception:
        traceback.print_exc()
        session.report()
    finally:
        signal.alarm(0)
        for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(signum, signal.SIG_IGN)  # the stops must run to their end
        session.close(passed)
    return passed, time.monotonic() - started


SCENARIOS = {
    name[len("scenario_"):]: function for name, function in globals().items()
    if name.startswith("scenario_") and name != "scenario_monitors"
}
SCENARIOS.update({f"monitors_{layout}": functools.partial(scenario_monitors, layout=layout) for layout in MONITOR_LAYOUTS})


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--scenario", required=True, choices=sorted(SCENARIOS))
    parser.add_argument("--binary", required=True)
    parser.add_argument("--support-dir", required=True)
    parser.add_argument("--desktop-entry", required=True, help="the program's desktop entry file")
    parser.add_argument("--maker-values", required=True,
                        help="the maker's web address, e-mail address and rights notice, one a line")
    parser.add_argument("--colour-patch", help="the program that shows another program's patch of colour")
    parser.add_argument("--output-dir", default=None)
    parser.add_argument("--clipboard-owner", help="the test's misbehaving clipboard owner")
    parser.add_argument("--repaint-probe", help="the test's probe of a key's repaint")
    parser.add_argument("--drag-source", help="the test's drag source, as another program drags")
    # Below ctest's timeout, so that the driver itself stops everything it started.
    parser.add_argument("--deadline", type=int, default=100)
    parser.add_argument("--sanitized", action="store_true", help="the program is built with the sanitizers")
    args = parser.parse_args()
    args.output_dir = args.output_dir or f"e2e-{args.scenario}"

    passed, seconds = run_guarded(args, lambda session: SCENARIOS[args.scenario](session))
    print(f"e2e {args.scenario}: {'passed' if passed else 'FAILED'} in {seconds:.1f} s")
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
