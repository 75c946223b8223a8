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
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback
from dataclasses import dataclass
from pathlib import Path

import gi
from PIL import Image

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402  (after the version it needs)

SCREEN = (1280, 1024)
TWIPS_PER_PIXEL = 15
MAIN_TITLE = "Quillmark...Tintwell  ver.2.2 "
HELP_TITLE = "Tintwell 2.2 Help"
PROMPT_TITLE = "Graphic file name."
SPLASH_TWIPS = (4260, 4275)
ABOUT_TWIPS = (5850, 6180)
SPLASH_SECONDS = 3.0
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


# The main window's design, in twips, in its client area: restated from the design on purpose, not
# read from the program, so that a change of the program's design shows here.
BUTTONS = {
    "cmdCopy": (60, 0, 735, 420),
    "cmdImport": (960, 0, 735, 435),
    "cmdPrint": (1860, 0, 675, 435),
    "About": (2700, 0, 735, 420),
    "cmdHelp": (3600, 0, 735, 420),
    "cmdClose": (4500, 0, 735, 420),
}
BAR_TOPS = {"hsbRed2": 2460, "hsbRed3": 4020, "hsbBlue3": 4620}  # the bars the mouse moves
BAR_LEFT, BAR_WIDTH, BAR_HEIGHT = 780, 2535, 195
# A patch of lblScreen below its three preview texts, inside its border: where the Background colour shows.
LBL_SCREEN_PATCH = (6840, 1905, 45, 45)
PREVIEW_TEXTS = {"lblScreentext": (6900, 360, 2115, 435), "lblScreenAlink": (7140, 840, 1695, 495)}
NAMECLICK = (6720, 2220, 2715, 255)
GRAPHICBOX = (6765, 3135, 2010, 1515)
GRAPHICBOX_BORDER = 2  # the import box's sunken border, in pixels; what it holds is measured inside it
GRAPHICBOX1 = (0, 0, 1995, 1575)  # the image view, in the box's inside; it has a one-pixel border
SWATCHES = {
    "Picture1": (1200, 60, 735, 255),
    "Picture2": (1200, 420, 735, 255),
    "Picture3": (1200, 780, 735, 255),
    "Picture4": (1200, 1140, 735, 255),
}
ABOUT_OKAY = (4860, 5580, 855, 495)
ABOUT_LOGO = (1920, 2160, 1815, 1095)
ABOUT_TEXT = (360, 4140, 5235, 1335)  # the disclaimer box
HELP_EXIT = (8640, 6240, 855, 495)


def bar_box(name):
    return Box.from_twips(BAR_LEFT, BAR_TOPS[name], BAR_WIDTH, BAR_HEIGHT)


def import_inside():
    """The import box's inside, in the main window's client coordinates."""
    return Box.from_twips(*GRAPHICBOX).shrunk(GRAPHICBOX_BORDER)


def swatch_box(name):
    inside = import_inside()
    return Box.from_twips(*SWATCHES[name]).moved(inside.left, inside.top)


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

    def stays(self, what, probe, seconds=1.0):
        """Watches probe for a while: what must hold all along, not only at one moment."""
        until = time.monotonic() + seconds
        while time.monotonic() < until:
            check(probe(), f"{what} did not stay")
            time.sleep(0.1)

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


def frameless_of(size_twips, scale=1):
    """Tells the frameless window of this outer size on a screen of this scale."""
    size = tuple(to_pixels(twips) * scale for twips in size_twips)
    return lambda window: (window.width, window.height) == size and not is_main(window) and not is_help(window)


is_splash = frameless_of(SPLASH_TWIPS)
is_about = frameless_of(ABOUT_TWIPS)


def start(session, accessibility=False, session_bus=True):
    """The program up to its main window, which has the keyboard focus; with accessibility, on a
    desktop whose screen reader is on; without session_bus, on a desktop that has no session bus."""
    session.start_display()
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

    # One more timer period: no second timer event, so no second main window and no splash again.
    time.sleep(SPLASH_SECONDS + 0.5)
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
    session.click(main.at(Box.from_twips(*BUTTONS["cmdClose"])))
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
    session.click(main.at(Box.from_twips(*BUTTONS["cmdCopy"])))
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
        session.click(main.at(Box.from_twips(*BUTTONS["cmdCopy"])))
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
    session.click(main.at(Box.from_twips(*BUTTONS["cmdCopy"])))
    session.wait_for_clipboard('<BG BACKGROUND="#1F0000"   >')


def scenario_mouse(session):
    main = start(session)
    swatches = {name: main.at(swatch_box(name).shrunk(4)) for name in SWATCHES}
    before = session.screenshot()
    untouched = {name: (point, before.pixel(point)) for name, point in swatches.items()}
    untouched["lblScreen"] = (main.at(Box.from_twips(*LBL_SCREEN_PATCH)), WHITE)

    # Drag the thumb of hsbRed2 (at 0, just right of the left arrow) past the right end of its bar.
    bar = bar_box("hsbRed2")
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
    text_preview = Box.from_twips(*PREVIEW_TEXTS["lblScreentext"]).moved(main.left, main.top)
    check(shot.count(text_preview, red) > 20, "the preview text \"Text Color\" is not red")

    # One click in the track of hsbBlue3, right of its thumb: one page step, 35.
    track = bar_box("hsbBlue3")
    session.click((main.left + track.right - arrow - 10, main.top + (track.top + track.bottom) // 2))
    blue = (0, 0, 35)
    expected["Picture3"] = (swatches["Picture3"], blue)
    shot = session.wait_for_pixels("the click in hsbBlue3's track to colour the Link role alone", expected)
    link_preview = Box.from_twips(*PREVIEW_TEXTS["lblScreenAlink"]).moved(main.left, main.top)
    check(shot.count(link_preview, blue) > 20, "the preview text \"Link Color\" is not #000023")

    session.click(main.at(Box.from_twips(*BUTTONS["cmdCopy"])))
    session.wait_for_clipboard('<BG  TEXT="#FF0000" LINK="#000023" >')


def answer_prompt(session, main, keys, text=None):
    """Clicks Nameclick and answers the prompt: types text, if any, then presses keys."""
    session.click(main.at(Box.from_twips(*NAMECLICK)))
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
    copy = main.at(Box.from_twips(*BUTTONS["cmdCopy"]))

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
    link_bar = bar_box("hsbRed3")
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
        session.click(main.at(Box.from_twips(*BUTTONS["cmdPrint"])))
        pdf = session.wait_until(f"print job {count}", lambda: sorted(jobs.glob("job-*.pdf"))[count - 1:], 30)[0]
        check_job(pdf, expected)
    # The program has answered a Copy since the last Print, so a stray second job would be here by now.
    session.click(main.at(Box.from_twips(*BUTTONS["cmdCopy"])))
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
    session.click(main.at(Box.from_twips(*BUTTONS["cmdPrint"])))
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


def quadrant_picture():
    """The picture as the PNG file a clipboard carries."""
    width, height = PICTURE_SIZE
    picture = Image.new("RGB", PICTURE_SIZE)
    for (column, row), colour in QUADRANTS.items():
        picture.paste(colour, (column * width // 2, row * height // 2, (column + 1) * width // 2,
                               (row + 1) * height // 2))
    png = io.BytesIO()
    picture.save(png, "PNG")
    return png.getvalue()


def scenario_import(session):
    main = start(session)
    copy = main.at(Box.from_twips(*BUTTONS["cmdCopy"]))
    import_button = main.at(Box.from_twips(*BUTTONS["cmdImport"]))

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
    # The view's inside starts one pixel in, past its border; the box's inside cuts it off
    # before the view's right and bottom borders.
    view = Box.from_twips(*GRAPHICBOX1).shrunk(1)
    last = (inside.right, inside.bottom)
    corners = {
        "top left": ((inside.left + 6, inside.top + 6), QUADRANTS[(0, 0)]),
        "bottom left": ((inside.left + 6, last[1]), QUADRANTS[(0, 1)]),
        "bottom right, at the inner edges": (last, QUADRANTS[(1, 1)]),
        "right edge, between the swatches": ((last[0], inside.top + 24), QUADRANTS[(1, 0)]),
    }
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


# Where the colour and code menus are opened, in twips in the main window's client area.
CAPTIONS = {"Background": (780, 540, 1635, 255), "Text": (780, 2040, 975, 255), "Link": (780, 3660, 1035, 195)}
CODE_PREVIEW = (6720, 5040, 2775, 1575)
VLINK_RED_DECIMAL = (4140, 5580, 615, 315)  # Rval4
# The items of the colour menus and the code menu, top to bottom: how many Down keys reach each.
COLOUR_ITEMS = ["Pick from Screen", "Paste Colour", "Copy Colour", "Readable on Background (AA, 4.5:1)",
                "Readable on Background (AAA, 7:1)"]
CODE_ITEMS = ["Copy Tag Line", "Copy as HTML Body Tag", "Copy as CSS"]
# The Tab presses from hsbRed, which has the focus when the main window opens, to cmdCopy.
TABS_TO_COPY = 12


PICKER_TITLE = "Pick a colour from the screen"
# The Vlink group's frame, yellow, two pixels wide; the white of its mouse area lies inside.
VLINK_FRAME = (60, 5520, 3375, 1035)
LINK_BLUE_CAPTION = (180, 4620, 495, 255)  # lblBlue_3, beside the Link group's blue bar
YELLOW = (255, 255, 0)


def is_picker(window):
    return window.name == PICKER_TITLE


def is_menu(window):
    """A popup of the program: not one of the design's windows (by title or size), nor the picker."""
    return not any(matches(window) for matches in (is_main, is_help, is_prompt, is_splash, is_about, is_picker))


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
    link_caption = main.at(Box.from_twips(*CAPTIONS["Link"]))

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
    choose(session, COLOUR_ITEMS, "Copy Colour", right_click(session, main.at(Box.from_twips(*CAPTIONS["Text"]))))
    session.wait_for_clipboard("#000000")  # the Text role's design colour, never set

    # A grey text just short of AA on a white background, made readable.
    session.serve_clipboard(b"#FFFFFF", "UTF8_STRING")
    choose(session, COLOUR_ITEMS, "Paste Colour", right_click(session, main.at(Box.from_twips(*CAPTIONS["Background"]))))
    session.serve_clipboard(b"#777777", "UTF8_STRING")
    text_caption = main.at(Box.from_twips(*CAPTIONS["Text"]))
    choose(session, COLOUR_ITEMS, "Paste Colour", right_click(session, text_caption))
    session.wait_for_pixels("the pasted Text colour", {"Picture2": (swatches["Picture2"], (0x77, 0x77, 0x77))})
    # With a screen reader on, keys reach the program through the accessibility bus, later than
    # the pointer: what the status line says shows the program has taken the menu's last key.
    wait_for_status(session, "Text Color set to #777777 from the clipboard.")
    choose(session, COLOUR_ITEMS, "Readable on Background (AA, 4.5:1)", right_click(session, text_caption))
    session.wait_for_pixels("the readable Text colour", {"Picture2": (swatches["Picture2"], (0x77, 0x76, 0x76))})
    wait_for_status(session, "Text Color set to #777676: 4.52:1 on the background.")

    session.click(main.at(Box.from_twips(*BUTTONS["cmdCopy"])))
    session.wait_for_clipboard('<BG BACKGROUND="#FFFFFF" TEXT="#777676" LINK="#1E90FF" >')

    # Shift+F10 on a focused value box of the Vlink group.
    session.click(main.at(Box.from_twips(*VLINK_RED_DECIMAL)))
    session.serve_clipboard(b"rgb(100% 50% 0)", "UTF8_STRING")
    choose(session, COLOUR_ITEMS, "Paste Colour", menu_key(session, "shift+F10"))
    session.wait_for_pixels("the pasted Vlink colour", {"Picture4": (swatches["Picture4"], (0xFF, 0x80, 0x00))})


def pick(session, opener, then):
    """Starts Pick from Screen from a menu the opener opens and ends it with then()."""
    choose(session, COLOUR_ITEMS, "Pick from Screen", opener)
    session.wait_for_window("the screen picker", is_picker)
    then()
    session.wait_gone("the screen picker", is_picker)


def scenario_pick_from_screen(session):
    main = start(session, accessibility=True)
    frame = Box.from_twips(*VLINK_FRAME)
    # A point of the frame's top edge that the Link group's menu covers while it is open: what
    # the menu leaves uncovered is drawn anew before the screen is read.
    on_frame = main.at(Box(frame.left + 100, frame.top, frame.left + 100, frame.top))
    check(session.screenshot().pixel(on_frame) == YELLOW, f"no yellow frame at {on_frame}")
    link_blue = main.at(Box.from_twips(*LINK_BLUE_CAPTION))
    pick(session, right_click(session, link_blue), lambda: session.click(on_frame))
    swatches = {name: main.at(swatch_box(name).shrunk(4)) for name in SWATCHES}
    session.wait_for_pixels("the picked Link colour", {"Picture3": (swatches["Picture3"], YELLOW)})
    wait_for_status(session, "Link Color set to #FFFF00 from the screen.")

    # From the keyboard, on hsbRed, which has the focus: the pointer one pixel inside the frame,
    # on white, then one pixel up with the arrow key, onto the frame, and Enter.
    inside = (on_frame[0], on_frame[1] + 2)
    pick(session, menu_key(session, "shift+F10"),
         lambda: (session.tool("xdotool", "mousemove", *map(str, inside)), session.key("Up", "Up", "Return")))
    screen = main.at(Box.from_twips(*LBL_SCREEN_PATCH))
    session.wait_for_pixels("the picked Background colour", {"lblScreen": (screen, YELLOW)})
    wait_for_status(session, "Background Color set to #FFFF00 from the screen.")

    # Escape cancels: the role keeps its colour.
    text_caption = main.at(Box.from_twips(*CAPTIONS["Text"]))
    before = session.screenshot().pixel(swatches["Picture2"])
    pick(session, right_click(session, text_caption), lambda: session.key("Escape"))
    wait_for_status(session, "No colour picked.")
    check(session.screenshot().pixel(swatches["Picture2"]) == before, "the Text role changed on Escape")


def scenario_code_menu(session):
    main = start(session)
    session.key("Right")  # hsbRed, which has the focus, to 1
    session.wait_for_pixels("the Background role at red 1",
                            {"Picture1": (main.at(swatch_box("Picture1").shrunk(4)), (1, 0, 0))})
    answer_prompt(session, main, ["Return"], 'a "b" & <c>.gif')

    choose(session, CODE_ITEMS, "Copy as HTML Body Tag", right_click(session, main.at(Box.from_twips(*CODE_PREVIEW))))
    session.wait_for_clipboard('<body bgcolor="#010000" background="a &quot;b&quot; &amp; &lt;c>.gif">')

    # From the keyboard, on the Copy button.
    session.key(*["Tab"] * TABS_TO_COPY)
    choose(session, CODE_ITEMS, "Copy as CSS", menu_key(session, "shift+F10"))
    session.wait_for_clipboard('body {\n  background-color: #010000;\n  background-image: url("a \\"b\\" & \\3c c>.gif");\n}\n')
    choose(session, CODE_ITEMS, "Copy Tag Line", menu_key(session, "Menu"))
    session.wait_for_clipboard('<BG BACKGROUND="#010000"   BACKGROUND="a "b" & <c>.gif" >')


def scenario_failures(session):
    """What the desktop cannot do, the status line says."""
    main = start(session, accessibility=True)
    session.click(main.at(Box.from_twips(*BUTTONS["cmdPrint"])))
    wait_for_status(session, "Nothing was printed: no printer is set up.")
    session.serve_clipboard(b"just text", "UTF8_STRING")
    session.click(main.at(Box.from_twips(*BUTTONS["cmdImport"])))
    wait_for_status(session, "The clipboard holds no picture.")
    session.serve_clipboard(b"transparent", "UTF8_STRING")
    choose(session, COLOUR_ITEMS, "Paste Colour", right_click(session, main.at(Box.from_twips(*CAPTIONS["Link"]))))
    wait_for_status(session, "The clipboard's colour is transparent; a page colour must be opaque.")


# The windows beside the main window: how to tell them, the main window's button that opens them
# and their own button that closes them.
SIDE_WINDOWS = {
    "About": (is_about, "About", ABOUT_OKAY),
    "Help": (is_help, "cmdHelp", HELP_EXIT),
}


def open_side_window(session, main, kind):
    """Clicks the main window's button for kind; gives the one window of kind, in front of the main window."""
    matches, button, _ = SIDE_WINDOWS[kind]
    # A maximised Help window covers the main window's buttons, as it would for a user.
    session.tool("xdotool", "windowactivate", "--sync", str(main.wid))
    session.click(main.at(Box.from_twips(*BUTTONS[button])))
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
    session.click(main.at(Box.from_twips(*BUTTONS["cmdClose"])))
    session.wait_gone("the main window on Exit", is_main)
    session.stays(f"the program and its {kind} window", lambda: session.running() and session.shown(matches))
    session.click(window.at(Box.from_twips(*close)))
    code = session.wait_until(f"the program to end on {kind}'s button",
                              lambda: session.program.poll() is not None and [session.program.returncode])[0]
    check(code == 0, f"the program ended with status {code}")


def scenario_about(session):
    main = start(session)
    about = open_side_window(session, main, "About")
    check((about.left, about.top) == centred_origin(ABOUT_TWIPS),
          f"About at {(about.left, about.top)}, not centred at {centred_origin(ABOUT_TWIPS)}")
    check(not about.framed, "the About window has a frame or title bar")
    text_box = Box.from_twips(*ABOUT_TEXT)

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
    session.click(again.at(Box.from_twips(*ABOUT_LOGO)))
    session.wait_active(again)
    session.key("alt+o")
    session.wait_gone("the About window on Alt+O", is_about)
    anew = open_side_window(session, main, "About")
    check((anew.left, anew.top) == centred_origin(ABOUT_TWIPS), f"About opened anew is not centred: {anew}")
    session.wait_until("About opened anew to show its design text", lambda: session.screenshot().crop(
        text_box.moved(anew.left, anew.top)) == design_text, timeout=5)
    session.click(anew.at(Box.from_twips(*ABOUT_OKAY)))
    session.wait_gone("the About window on Okay", is_about)

    check_exit_leaves(session, main, "About")


def scenario_help(session):
    main = start(session)
    help_window = open_side_window(session, main, "Help")
    exit_box = Box.from_twips(*HELP_EXIT)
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


# What a screen reader must be able to tell of the main window, restated from the design rather than
# read from the program: each control's accessible name, AT-SPI role (None: any) and description.
ROLE_NAMES = ("Background", "Text", "Link", "Vlink")
CHANNEL_NAMES = ("red", "green", "blue")
AREA_HINTS = {
    "Background": "Use these scroll bars to adjust Background Color.",
    "Text": "Use the scroll bars to adjust Text Color.",
    "Link": "Use the scroll bars to adjust Link Color.",
    "Vlink": "Use the scroll bars to adjust Vlink Color.",
}
BUTTON_HINTS = {
    "Copy": "Click here to Copy HTML code to Clipboard.",
    "Import": "Click to Import Background Picture from the Clipboard.",
    "Print": "Click to Print HTML code.",
    "About": "Click for About Screen.",
    "Help": "Click for Help",
    "Exit": "Click to Close.",
}
SCREEN_HINT = "This area displays adjustable colors."
OPENING_TEXT = "Use Scroll Bars to adjust Screen Color. Use Copy Button to paste values to Clipboard."


def accessibles_of_the_design():
    """{name: (role, description)} of the main window's controls before any bar has moved."""
    expected = {}
    for role in ROLE_NAMES:
        # Black texts on white: a bar describes the contrast its role takes part in.
        contrast = ("Text 21.00 to 1, AAA; Link 21.00 to 1, AAA; Vlink 21.00 to 1, AAA" if role == "Background"
                    else f"{role} 21.00 to 1, AAA")
        for channel in CHANNEL_NAMES:
            expected[f"{role} {channel}"] = ("scroll bar", contrast)
            for kind in ("decimal", "hexadecimal"):
                expected[f"{role} {channel} {kind} value"] = ("text", f"{channel.title()} {kind.title()} Value.")
        expected[f"{role} swatch"] = (None, "")
        expected[f"{role} group"] = ("label", AREA_HINTS[role])
        expected[f"{role} code"] = ("label", "")
    expected.update({caption: ("push button", hint) for caption, hint in BUTTON_HINTS.items()})
    expected.update({
        "Preview screen": ("label", f"{SCREEN_HINT} Text 21.00:1 AAA; Link 21.00:1 AAA; Vlink 21.00:1 AAA"),
        "Code preview": ("label", "This box previews the HTML code for the colors."),
        "Graphic code": ("label", ""),
        "Graphic file name": ("text", "Press Enter or Space to add graphic name."),
        "Import box": ("panel", "Import graphics from Clipboard to this area."),
        "Imported picture": ("label", "Import graphics from Clipboard to this area."),
        # The status line is a status bar; its text is a message in it.
        "Status line": ("status bar", ""),
        OPENING_TEXT: ("notification", ""),
    })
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
    named = session.wait_until("the main window's accessibles", lambda: accessible_tree(session))
    check_accessibles(named, expected)
    check(named["Background red"][0]["value"] == 0, "hsbRed does not report its value 0")

    # hsbRed, which has the focus, to its end: the Background turns red, and the screen reader is
    # told of the preview's new contrast.
    listener = DescriptionListener(session)
    session.key("End")
    contrast = f"{SCREEN_HINT} Text 5.25:1 AA; Link 5.25:1 AA; Vlink 5.25:1 AA"
    heard = listener.until(lambda heard: any(node.get("name") == "Preview screen"
                                             and node.get("description") == contrast for node in heard), 10)
    told = [node.get("description") for node in heard if node.get("name") == "Preview screen"]
    check(contrast in told, f"the screen reader was told {told}, not {contrast!r}")

    named = session.wait_until("the main window's accessibles", lambda: accessible_tree(session))
    expected["Preview screen"] = ("label", contrast)
    del expected["Background code"]
    expected['Background code: BACKGROUND="#FF0000"'] = ("label", "")
    # Every bar describes the new contrast of its role: the Background all three, the rest their own.
    for role in ROLE_NAMES:
        for channel in CHANNEL_NAMES:
            expected[f"{role} {channel}"] = ("scroll bar", "Text 5.25 to 1, AA; Link 5.25 to 1, AA; Vlink 5.25 to 1, AA"
                                             if role == "Background" else f"{role} 5.25 to 1, AA")
    check_accessibles(named, expected)
    check(named["Background red"][0]["value"] == 255, "hsbRed does not report its value 255")
    check(named["Background red decimal value"][0].get("text") == "255", "Rval does not read 255")
    check(named["Background red hexadecimal value"][0].get("text") == "FF", "Rhex does not read FF")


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

    session.click(main.at(Box.from_twips(*BUTTONS["About"]), primary.scale))
    about = session.wait_for_window("the About window", frameless_of(ABOUT_TWIPS, primary.scale))
    check((about.left, about.top) == centred_on(primary, ABOUT_TWIPS),
          f"About at {(about.left, about.top)}, not centred on {primary} at {centred_on(primary, ABOUT_TWIPS)}")

    session.click(main.at(Box.from_twips(*BUTTONS["cmdHelp"]), primary.scale))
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
    parser.add_argument("--output-dir", default=None)
    # Below ctest's timeout, so that the driver itself stops everything it started.
    parser.add_argument("--deadline", type=int, default=100)
    args = parser.parse_args()
    args.output_dir = args.output_dir or f"e2e-{args.scenario}"

    passed, seconds = run_guarded(args, lambda session: SCENARIOS[args.scenario](session))
    print(f"e2e {args.scenario}: {'passed' if passed else 'FAILED'} in {seconds:.1f} s")
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
