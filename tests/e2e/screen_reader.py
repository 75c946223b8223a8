#!/usr/bin/env python3
"""End-to-end scenarios with a real screen reader: what Orca says of the built Tintwell.

Each run starts, in folders of its own, a private X display with a window manager, a session bus
with the desktop's accessibility bus, a speech server that records what it is asked to say instead
of speaking it, Orca, and the program. It drives the program by keyboard alone, as a blind user
would, and checks each step against what Orca said. Standard library only beside e2e.py, whose
support the drivers take.
"""

import argparse
import json
import os
import re
import shutil
import signal
import subprocess
import sys
from pathlib import Path
from xml.etree import ElementTree

import e2e
from e2e import Failure, check, hex_code

# What Orca says is waited for this long at most; it answers in well under a second on an idle
# machine, and a busy one may keep it waiting.
HEARING_SECONDS = 30.0

MAIN_FRAME = f"{e2e.MAIN_TITLE.strip()}  frame."  # Orca's words for the main window when it is activated
ROLES = tuple(e2e.ROLE_CAPTIONS)
CHANNELS = ("red", "green", "blue")
GRAPHIC_NAME_START = e2e.designed("Text1")["look"]["text"]
SPLASH, ABOUT, HELP = (e2e.DESIGN["windows"][window] for window in ("Splash", "frmAbout", "frmHelp"))
STATUS_LINE = e2e.accessible_name(e2e.designed("StatusBar1"))

# Orca's commands on the desktop keyboard layout, whose Orca key is Insert.
TITLE = ["Insert+KP_Enter"]
STATUS_BAR = ["Insert+KP_Enter", "Insert+KP_Enter"]  # the title command pressed twice
WHERE_AM_I = ["KP_Enter"]
REVIEW_TOP = ["Insert+KP_Home"]  # Orca's review of the screen, from the window's first line
REVIEW_NEXT_LINE = ["KP_Page_Up"]
SAY_ALL = ["KP_Add"]


# --- what Orca says ---

class Words:
    """An utterance that holds these words in this order, whatever Orca makes of the punctuation
    around them ("Quillmark..." is said "Quillmark dot dot dot")."""

    def __init__(self, text):
        self.words = words(text)

    def matches(self, utterance):
        heard = iter(words(utterance))
        return all(word in heard for word in self.words)

    def __repr__(self):
        return f"Words({' '.join(self.words)!r})"


def phrase(text):
    """Text as Orca speaks it at a pause: with a full stop after a last letter or digit."""
    return text + "." if text and text[-1].isalnum() else text


def words(text):
    return re.findall(r"\w+", text)


class Optional:
    """An utterance that Orca says or not, as its own timing has it: the first press of a double
    press is a command of its own, which the second may forestall; a window's name, which Orca
    leaves out when it takes the window as active before it reads the window's activation."""

    def __init__(self, expected):
        self.expected = expected

    def __repr__(self):
        return f"Optional({self.expected!r})"


# The main window named again when a dialog closes and the focus comes back. Orca reads window
# events from a queue but keys at once, and a key it reads while no window is active makes it take
# the desktop's active window as its own: on a busy machine the release of the key that closed the
# dialog can reach Orca after the dialog's going and before the window's activation, and Orca then
# names only the control the focus is back on. That control's words prove the window active again:
# Orca speaks no focus in an inactive window.
BACK_TO_MAIN = Optional(MAIN_FRAME)


def readings(expected):
    """The lists of utterances that expected allows: each optional one said or not."""
    lists = [[]]
    for item in expected:
        if isinstance(item, Optional):
            lists = [heard + extra for heard in lists for extra in ([item.expected], [])]
        else:
            lists = [heard + [item] for heard in lists]
    return lists


def matches(expected, utterance):
    if isinstance(expected, str):
        return utterance == expected
    if isinstance(expected, re.Pattern):
        return expected.fullmatch(utterance) is not None
    return expected.matches(utterance)


class Speech:
    """What Orca says: each text it gives the speech server, in order, as the server's protocol log
    records it. The log, not what reaches the voice, because Orca stops its speech when a key is
    pressed: on a busy machine a key can reach Orca after the program has answered it, and what Orca
    said of that answer is then cut short before the voice has it, though Orca said it."""

    # An entry of what a client sent: "[time] speechd:  FD:DATA:|" the bytes read "| (their count)".
    ENTRY = re.compile(rb"^\[[^\]\n]*\] speechd: +(\d+):DATA:\|", re.MULTILINE)
    COUNT = re.compile(rb"\| \((\d+)\)\n")

    def __init__(self, log):
        self.log = Path(log)
        self.mark = 0
        self.read_to = 0  # the log is read on from the end of the last whole entry read
        self.sent = {}  # per client connection: what it sent that is not yet a whole line
        self.speaking = {}  # per client connection: the lines of the text it is sending, if it is
        self.said = []

    def utterances(self):
        self._read_on()
        return self.said

    def _read_on(self):
        try:
            with self.log.open("rb") as log:
                log.seek(self.read_to)
                new = log.read()
        except FileNotFoundError:  # the server has not written it yet
            return
        read = 0
        for entry in self.ENTRY.finditer(new):
            start = entry.end()
            tail = next((tail for tail in self.COUNT.finditer(new, start) if tail.start() - start == int(tail[1])),
                        None)
            if tail is None:
                break  # not yet written whole
            self._receive(entry[1], new[start:tail.start()])
            read = tail.end()
        self.read_to += read

    def _receive(self, client, data):
        lines = (self.sent.pop(client, b"") + data).split(b"\r\n")
        self.sent[client] = lines.pop()
        for line in lines:
            text = self.speaking.get(client)
            if text is None:
                if line == b"SPEAK":
                    self.speaking[client] = []
            elif line == b".":
                del self.speaking[client]
                self._said(b"\n".join(text).decode("utf-8", errors="replace"))
            else:
                text.append(line[1:] if line.startswith(b"..") else line)  # SSIP's doubled leading dot

    def _said(self, ssml):
        # Orca speaks in SSML with a mark before each word; the words are the text without them.
        text = "".join(ElementTree.fromstring(ssml).itertext())
        # A text that spans lines (say-all speaks paragraphs) is taken line by line.
        self.said += [line.strip() for line in text.splitlines() if line.strip()]

    def heard(self):
        """What was said since the last mark."""
        return self.utterances()[self.mark:]

    def set_mark(self):
        self.mark = len(self.utterances())


class Listener:
    """A user who presses keys and listens: every step checks what Orca said after it."""

    def __init__(self, session, speech):
        self.session = session
        self.speech = speech
        self.transcript = []  # (keys, what Orca said), for the report

    def hear(self, keys, expected, what=None):
        """Presses keys and waits until Orca has said exactly the expected utterances, in order.
        With no keys, what was said since the mark the caller set before it acted."""
        if keys:
            self.speech.set_mark()
            self.session.key(*keys)
        what = what or " ".join(keys)

        def agrees(reading, heard):
            return len(heard) <= len(reading) and all(map(matches, reading, heard))

        def complete():
            heard = self.speech.heard()
            possible = [reading for reading in readings(expected) if agrees(reading, heard)]
            if not possible:
                raise Failure(f"{what}: Orca said {heard}, expected {expected}")
            # Done when what was heard is one whole reading and no longer one could still follow.
            done = any(len(reading) == len(heard) for reading in possible)
            return done and all(len(reading) == len(heard) for reading in possible) and heard

        try:
            heard = self.session.wait_until(f"Orca to say {expected} after {what}", complete, HEARING_SECONDS)
        except Failure as failure:
            raise Failure(f"{failure}; it said {self.speech.heard()}") from None
        self.transcript.append((what, list(heard)))
        return heard

    def hear_until(self, keys, last, what=None, limit=None):
        """Presses keys and waits until Orca says something that matches last; gives all it said.
        With no keys, from the mark the caller set before it acted."""
        if keys:
            self.speech.set_mark()
            self.session.key(*keys)
        what = what or " ".join(keys)
        try:
            heard = self.session.wait_until(
                f"Orca to say {last!r} after {what}",
                lambda: (lambda said: said if any(matches(last, utterance) for utterance in said) else None)(
                    self.speech.heard()), limit or HEARING_SECONDS)
        except Failure as failure:
            raise Failure(f"{failure}; it said {self.speech.heard()}") from None
        self.transcript.append((what, list(heard)))
        return heard

    def save_transcript(self, path):
        with open(path, "w", encoding="utf-8") as out:
            for what, heard in self.transcript:
                out.write(f"[{what}]\n")
                out.writelines(f"    {utterance}\n" for utterance in heard)


# --- Orca itself ---

# Orca's own defaults, but for two: no echo of every key pressed (the keys are the test's, the
# words are the program's), and a longer wait for a key pressed twice, so that the status-bar
# command (Orca+KP_Enter twice) counts as one on a busy machine too.
ORCA_SETTINGS = {
    "general": {"enableKeyEcho": False, "doubleClickTimeout": 3.0},
    "pronunciations": {},
    "keybindings": {},
    "profiles": {"default": {"profile": ["Default", "default"]}},
}


def start_orca(session, speech_address):
    """Orca in a folder of its own. It runs in a process-id namespace of its own, where it neither
    sees nor is seen by any other Orca of the same user (Orca refuses to start beside one)."""
    folder = session.work / "orca"
    prefs = folder / "prefs"
    for sub in ("home", "config", "data", "cache", "runtime"):
        (folder / sub).mkdir(parents=True, mode=0o700)
    prefs.mkdir()
    (prefs / "user-settings.conf").write_text(json.dumps(ORCA_SETTINGS, indent=4))
    env = {
        "PATH": session.env["PATH"],
        "LANG": "C.UTF-8",
        "DISPLAY": session.env["DISPLAY"],
        "XAUTHORITY": session.env["XAUTHORITY"],
        "DBUS_SESSION_BUS_ADDRESS": session.env["DBUS_SESSION_BUS_ADDRESS"],
        "SPEECHD_ADDRESS": speech_address,
        "HOME": str(folder / "home"),
        "XDG_CONFIG_HOME": str(folder / "config"),
        "XDG_DATA_HOME": str(folder / "data"),
        "XDG_CACHE_HOME": str(folder / "cache"),
        "XDG_RUNTIME_DIR": str(folder / "runtime"),
        "GSETTINGS_BACKEND": "memory",
    }
    command = ["unshare", "--map-current-user", "--pid", "--fork", "--mount-proc", "--kill-child=TERM",
               "orca", "--user-prefs", str(prefs)]
    with (folder / "orca.log").open("wb") as log:
        launcher = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
    session.stops.append(lambda: stop_orca(launcher))
    return launcher


def stop_orca(launcher):
    """Orca, asked to end and ended if it does not; then the launcher that waits for it."""
    if launcher.poll() is not None:
        return
    children = Path(f"/proc/{launcher.pid}/task/{launcher.pid}/children")
    orca = [int(pid) for pid in children.read_text().split()] if children.exists() else []
    # The launcher ignores TERM while it waits; Orca takes it, and may be slow to go.
    for signum in (signal.SIGTERM, signal.SIGKILL):
        for pid in orca:
            try:
                os.kill(pid, signum)
            except ProcessLookupError:
                pass
        try:
            launcher.wait(timeout=10)
            return
        except subprocess.TimeoutExpired:
            continue
    launcher.kill()
    launcher.wait()


def start_with_orca(session):
    """The desktop with Orca listening, then the program up to its main window; gives the listener."""
    session.start_display()
    session.start_accessibility()
    speech_env = session._start_server("private-speech", "speech")
    speech = Speech(speech_env["SPEECH_LOG"])
    listener = Listener(session, speech)
    start_orca(session, speech_env["SPEECHD_ADDRESS"])
    session.wait_until("Orca to start", lambda: "Screen reader on." in speech.utterances(), HEARING_SECONDS)
    session.stops.append(lambda: listener.save_transcript(session.out / "transcript.txt"))
    session.stops.append(lambda: shutil.copyfile(speech.log, session.out / "speech-protocol.log"))
    return listener


def start_program(session, listener, window):
    """The program, heard from its splash to the focus on the first stop of the Tab order."""
    listener.speech.set_mark()
    session.start_program()
    listener.hear([], [f"{SPLASH['title']} frame.", MAIN_FRAME] + window.said_at(tab_stops()[0]), what="the start")
    return session.wait_for_window("the main window", e2e.is_main)


# --- the main window's Tab stops, and what Orca says at each ---

def tab_stops():
    """The design's Tab order."""
    return list(e2e.MAIN["tabOrder"])


class MainWindow:
    """What the user has done so far, and so what Orca should say at each stop."""

    def __init__(self):
        self.channels = {role: None for role in ROLES}  # None: never updated, its boxes empty
        self.graphic_name = GRAPHIC_NAME_START
        self.picture = None  # the Import Box's, as its (red, green, blue, alpha) pixels

    def contrast(self, role):
        """What Orca says of the figures the role's colour takes part in, as a sentence."""
        return phrase(e2e.spoken_contrast(role, self.channels, self.picture))

    def set_channel(self, role, channel, value):
        channels = list(self.channels[role] or (0, 0, 0))
        channels[channel] = value
        self.channels[role] = tuple(channels)

    def said_at(self, stop):
        """What Orca says when the Tab key brings the focus to the stop."""
        control = e2e.designed(stop)
        name = e2e.accessible_name(control)
        kind = control["reader"]["role"]
        if kind == "push button":
            return [f"{name} push button.", phrase(control["hint"])]
        if kind == "panel":
            return [f"{name} panel.", control["reader"]["description"]]
        if "channel" not in control:  # the graphic name box
            return [f"{name} read only text.", phrase(self.graphic_name), control["reader"]["description"]]
        role, channel = control["menu"], CHANNELS.index(control["channel"])
        values = self.channels[role] or (0, 0, 0)
        if "shows" not in control:  # a bar
            return [f"{name} scroll bar {values[channel]}.", self.contrast(role)]
        said = [f"{name} read only text."]
        if self.channels[role] is not None:
            value = values[channel]
            # The Background group's hexadecimal boxes show two digits, the others' no leading zero.
            digits = "02X" if role == "Background" else "X"
            said.append(phrase(f"{value}" if control["shows"] == "decimal" else f"{value:{digits}}"))
        said.append(control["hint"])
        return said


def walk(listener, window, stops, actions):
    """Tab to each stop in turn; at each, what Orca says, then the actions the table gives for it."""
    for stop in stops:
        listener.hear(["Tab"], window.said_at(stop), what=f"Tab to {stop}")
        for action in actions.get(stop, []):
            action(listener, window)


def press(keys, expected):
    """An action: keys pressed at a stop, and what Orca then says (a function of the window's state)."""
    return lambda listener, window: listener.hear(keys, expected(window))


def move_bar(stop, keys, value):
    """An action: keys that move a bar to value; Orca says the value, then the role's new contrast."""
    bar = e2e.designed(stop)
    role, channel = bar["menu"], CHANNELS.index(bar["channel"])

    def act(listener, window):
        window.set_channel(role, channel, value)
        listener.hear(keys, [str(value), window.contrast(role)])

    return act


# The Import Box's picture: light and dark pixels, one white one partly transparent and one
# transparent, through which the page's Background shows; sixteen, so that a share is no whole
# percent. Its top left, which tells that it has come, is a colour the empty box never shows.
PICTURE = [
    [(255, 200, 0, 255), (255, 255, 255, 255), (150, 150, 150, 255), (0, 100, 0, 255)],
    [(255, 200, 0, 255), (255, 255, 255, 255), (150, 150, 150, 255), (0, 0, 128, 255)],
    [(255, 200, 0, 255), (255, 255, 255, 255), (150, 150, 150, 255), (0, 0, 90, 255)],
    [(255, 255, 255, 255), (255, 255, 255, 125), (0, 0, 0, 0), (0, 0, 90, 255)],
]


def import_picture(rows):
    """An action on the Import Box: back to Import, whose space imports first a clipboard of text,
    which the status line says holds no picture, and then the picture; on to the box again once it
    shows the picture. From then on the figures of Text, Link and Vlink are told over it too."""
    def act(listener, window):
        session = listener.session
        listener.hear(["shift+Tab"], window.said_at("cmdImport"))
        session.serve_clipboard(b"just text", "UTF8_STRING")
        # An import slower than the status line's patience shows a notice there first, and then
        # what the line showed before.
        heard = listener.hear_until(["space"], e2e.NO_PICTURE)
        check(heard == [e2e.NO_PICTURE] or (len(heard) == 3 and heard[::2] == [e2e.IMPORTING, e2e.NO_PICTURE]),
              f"space on Import with text on the clipboard was told {heard}, not {e2e.NO_PICTURE!r}")

        session.serve_clipboard(e2e.png_of_pixels(rows), "image/png")
        listener.speech.set_mark()
        session.key("space")
        main = session.wait_for_window("the main window", e2e.is_main)
        inside = e2e.import_inside().moved(main.left, main.top)
        session.wait_for_pixels("the picture in the import box",
                                {"its top left": ((inside.left + 6, inside.top + 6), rows[0][0][:3])})
        window.picture = [pixel for row in rows for pixel in row]
        # A picture that comes at once leaves the status line as it was; a slow one shows the
        # notice and then what the line showed before, which Orca says before the box.
        session.key("Tab")
        listener.hear([], [Optional(e2e.IMPORTING), Optional(e2e.NO_PICTURE)] + window.said_at("Graphicbox"),
                      what="space on Import with a picture on the clipboard, then Tab")

    return act


def status_tag(window):
    """The tag line that Copy shows: the fragments of the roles updated so far, and the graphic's
    fragment in the long form, which a graphic name brings."""
    fragment = lambda role, keyword: f'{keyword}="{hex_code(window.channels[role])}"' if window.channels[role] else ""
    parts = [fragment("Background", "BACKGROUND"), fragment("Text", "TEXT"), fragment("Link", "LINK")]
    if window.graphic_name != GRAPHIC_NAME_START:
        parts.append(f'BACKGROUND="{window.graphic_name}"')
    return "<BG " + " ".join(parts + [fragment("Vlink", "VLINK")]) + ">"


def ask_graphic_name(name):
    """An action on Text1: Enter opens the prompt as a click on Nameclick does; the answer shows."""
    def act(listener, window):
        asks = e2e.designed("Nameclick")["asks"]
        listener.hear(["Return"], [f"{asks['title']} dialog.", f"{asks['prompt']} text."])
        listener.session.type(name)
        window.graphic_name = name
        listener.hear(["Return"], [BACK_TO_MAIN] + window.said_at("Text1"), what="Return in the prompt")

    return act


# Orca names the main window, with its role or without, when a menu opens or closes and Qt reports
# the window active again; whether it does, and when, is Orca's and Qt's, so any of it is taken.
WINDOW_NAMED = re.compile(re.escape(e2e.MAIN_TITLE.strip()) + r"(  frame\.)?")


def use_menu(stop, opened_by, items, last_key, result=None):
    """An action: opened_by opens the stop's menu on its first item and Down goes on through items;
    Orca says each item once. last_key (Return on the last item, or Escape) closes the menu, and
    Orca says the stop again, then result(window), the status line's new text, when it is given."""
    def act(listener, window):
        for keys, item in zip([opened_by] + [["Down"]] * (len(items) - 1), items):
            spoken = re.compile(re.escape(item) + r"\.?")  # Orca ends a sentence that has no end
            heard = listener.hear_until(keys, spoken)
            said = [utterance for utterance in heard if not WINDOW_NAMED.fullmatch(utterance)]
            check(len(said) == 1 and spoken.fullmatch(said[0]),
                  f"{' '.join(keys)} in {stop}'s menu was told {heard}, not {item!r} once")
        if result is None:
            listener.hear(last_key, [Optional(WINDOW_NAMED)] + window.said_at(stop))
            return
        # The status line's text cuts short what Orca is still saying of the stop when it appears.
        status = result(window)
        heard = listener.hear_until(last_key, status)
        said = [utterance for utterance in heard if not WINDOW_NAMED.fullmatch(utterance)]
        check(said[-1:] == [status] and all(utterance in window.said_at(stop) for utterance in said[:-1]),
              f"{' '.join(last_key)} in {stop}'s menu was told {heard}, not {stop} and then {status!r}")

    return act


# What the user does at a stop of the walk through the main window, and what Orca must say. Each
# row is a stop and its actions in order.
MAIN_WINDOW_ACTIONS = {
    "cmdCopy": [
        # The result on the status line is spoken when it appears; the status-bar command reads it.
        press(["space"], lambda window: [status_tag(window)]),
        press(STATUS_BAR,
              lambda window: [Optional(e2e.MAIN_TITLE.strip()), f"{STATUS_LINE} statusbar.", status_tag(window)]),
        use_menu("cmdCopy", ["shift+F10"], e2e.CODE_ITEMS[:e2e.CODE_ITEMS.index("Copy as CSS") + 1], ["Return"],
                 lambda window: "CSS for the page's colours copied."),
        # On to the first item past the separator, which the keys pass over.
        use_menu("cmdCopy", ["shift+F10"], e2e.CODE_ITEMS[:e2e.CODE_ITEMS.index("Paste Page Colours") + 1],
                 ["Escape"]),
    ],
    "hsbRed": [
        use_menu("hsbRed", ["Menu"], e2e.MAIN["colourMenu"]["items"], ["Return"],  # all the Background has
                 lambda window: f"{hex_code(window.channels['Background'])} copied."),
    ],
    "hsbRed2": [
        move_bar("hsbRed2", ["End"], 255),
        use_menu("hsbRed2", ["shift+F10"], e2e.TEXT_COLOUR_ITEMS, ["Escape"]),
    ],
    "hsbBlue3": [move_bar("hsbBlue3", ["Page_Down"], 35)],
    "Graphicbox": [import_picture(PICTURE)],
    "Text1": [ask_graphic_name("sky.gif")],
}


def scenario_screen_reader_main(session):
    listener = start_with_orca(session)
    window = MainWindow()
    start_program(session, listener, window)

    # On hsbRed, which has the focus: the window's title, a page step and its contrast, where-am-I.
    # (Orca counts a second press of KP_Enter as a double press, with or without its Orca key, so
    # another key comes between two commands on it.)
    listener.hear(TITLE, [e2e.MAIN_TITLE.strip()])
    move_bar("hsbRed", ["Page_Down"], 30)(listener, window)
    bar = re.escape(e2e.accessible_name(e2e.designed("hsbRed")))
    listener.hear(WHERE_AM_I,
                  [re.compile(rf"{bar} scroll bar 30 \d+ percent\. {re.escape(window.contrast('Background'))}")])

    # Every stop of the Tab cycle speaks on its first visit, once, and back to hsbRed.
    stops = tab_stops()
    walk(listener, window, stops[1:] + stops[:1], MAIN_WINDOW_ACTIONS)

    # A drag of a bar's thumb: many values, one contrast when the button is let go. A press on the
    # thumb that moves nothing gives the bar the focus first.
    main = session.wait_for_window("the main window", e2e.is_main)
    bar = e2e.design_box("hsbRed2").moved(main.left, main.top)
    y = (bar.top + bar.bottom) // 2
    thumb = bar.right - (bar.bottom - bar.top + 1) - 4  # at 255, left of the right arrow
    listener.speech.set_mark()
    session.click((thumb, y))
    listener.hear([], window.said_at("hsbRed2"), what="a press on hsbRed2's thumb")
    listener.speech.set_mark()
    session.drag((thumb, y), [(x, y) for x in range(thumb - 6, bar.left - 20, -6)])
    session.release()
    window.set_channel("Text", 0, 0)
    contrast = window.contrast("Text")
    heard = listener.hear_until([], contrast, what="the drag of hsbRed2's thumb to 0")
    check(all(re.fullmatch(r"\d+", utterance) for utterance in heard[:-1]) and heard[-2:-1] == ["0"],
          f"the drag of hsbRed2 to 0 was told {heard}, not its values and then the contrast once")

    # Copy once more: the status line's new text is spoken, not the one before.
    listener.hear(["shift+Tab"], window.said_at("cmdCopy"))
    listener.hear(["space"], [status_tag(window)])

    # The code preview's lines, reached by Orca's review of the screen, each with its fragment.
    code = {label: e2e.accessible_name(e2e.designed(label))
            for label in ("lblBgformat", "lblTextformat", "lblLinkformat", "lblgifformat")}
    code_lines = [f'{code["lblBgformat"]}: BACKGROUND="#1E0000"', f'{code["lblTextformat"]}: TEXT="#000000"',
                  f'{code["lblLinkformat"]}: LINK="#000023"', f'{code["lblgifformat"]}: BACKGROUND="sky.gif"']
    reviewed = review_lines(listener, REVIEW_NEXT_LINE, re.compile(rf".*{re.escape(code['lblgifformat'])}.*"))
    missing = [line for line in code_lines if not any(line in utterance for utterance in reviewed)]
    check(not missing, f"the review of the screen never read {missing}; it read {reviewed}")

    # On from Copy to the Text, Link and Vlink bars, each with its figures over the picture: the
    # Link's anew after a step, a Vlink never set in the browser's default colour.
    walk(listener, window, stops[stops.index("cmdCopy") + 1:stops.index("hsbRed4") + 1],
         {"hsbRed3": [move_bar("hsbRed3", ["Page_Down"], 30)]})


def review_lines(listener, first, last, limit=120):
    """Orca's review of the screen: first, then one line down after another until a line says last."""
    reviewed = listener.hear_until(first, re.compile(".+"), what="review")
    while not any(matches(last, line) for line in reviewed):
        check(len(reviewed) < limit, f"the review of the screen never reached {last}: {reviewed}")
        reviewed += listener.hear_until(REVIEW_NEXT_LINE, re.compile(".+"), what="review the next line")
    return reviewed


def help_rows(email, rights):
    """The help's rows as its text asset has them, without their markup."""
    asset = Path(__file__).resolve().parents[2] / "assets" / "help.txt"
    rows = []
    for line in asset.read_text(encoding="utf-8").splitlines():
        if line.startswith("#"):
            continue
        line = re.sub(r"^@\d+ ", "", line)
        line = re.sub(r"\[(bold|red|blue|/)\]", "", line)
        rows.append(line.replace("{email}", email).replace("{rights}", rights))
    return rows


def scenario_screen_reader_windows(session):
    listener = start_with_orca(session)
    window = MainWindow()
    start_program(session, listener, window)
    web_address, email = e2e.maker_values(session.args.maker_values)
    rights = Path(session.args.rights_notice).read_text(encoding="utf-8").rstrip("\n")
    stops = tab_stops()

    # About: a dialog named by its title, each text read once though drawn twice.
    walk(listener, window, stops[1:stops.index("About") + 1], {})
    about = {control["name"]: control for control in ABOUT["controls"]}
    web_line = about["Label4_0"]["look"]["text"].replace("{webAddress}", web_address)
    okay = about["Command1"]["look"]["text"].replace("&", "")
    listener.hear(["space"], [Words(f"{ABOUT['title']} dialog {web_line}"), f"{okay} push button."])
    listener.hear(TITLE, [ABOUT["title"]])
    said = " ".join(review_lines(listener, REVIEW_TOP, Words(rights)))
    # The first word of each text drawn with a shadow, but one that the disclaimer holds too.
    disclaimer = words(about["Text1"]["contents"])
    shadowed = [words(control["look"]["text"])[0] for control in ABOUT["controls"] if control.get("shadow")]
    for text in (word for word in shadowed if word not in disclaimer):
        count = words(said).count(text)
        check(count == 1, f"the review of About said {text!r} {count} times: {said}")
    listener.hear(["Escape"], [BACK_TO_MAIN] + window.said_at("About"))

    # Help: a frame named by its title; Down from Exit reads the rows in order, say-all reads them all.
    listener.hear(["Tab"], window.said_at("cmdHelp"))
    help_controls = {control["name"]: control for control in HELP["controls"]}
    exit_button = help_controls["cmdExit"]
    listener.hear(["space"], [f"{HELP['title']} frame.", f"{exit_button['look']['text']} push button.",
                              exit_button["reader"]["description"]])
    listener.hear(TITLE, [HELP["title"]])
    rows = help_rows(email, rights)
    row_said = lambda row: Words(row) if row else "blank"
    listener.hear(["Down"], [f"{help_controls['Image1']['reader']['name']} read only text.", row_said(rows[0])],
                  what="Down from Exit")
    for number, row in enumerate(rows[1:], start=2):
        listener.hear(["Down"], [row_said(row)], what=f"Down to row {number}")
    listener.hear(["ctrl+Home"], [row_said(rows[0])])
    last = next(row for row in reversed(rows) if row)
    heard = listener.hear_until(SAY_ALL, Words(last), what="say-all")
    spoken = iter(words(" ".join(heard)))
    unread = [row for row in rows if row and not all(word in spoken for word in words(row))]
    check(not unread, f"say-all did not read these rows, in order: {unread}; it read {heard}")
    listener.hear(["Escape"], [BACK_TO_MAIN] + window.said_at("cmdHelp"))


SCENARIOS = {name[len("scenario_"):]: function for name, function in globals().items()
             if name.startswith("scenario_")}


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--scenario", required=True, choices=sorted(SCENARIOS))
    parser.add_argument("--binary", required=True)
    parser.add_argument("--support-dir", required=True)
    parser.add_argument("--desktop-entry", required=True, help="the program's desktop entry file")
    parser.add_argument("--maker-values", required=True,
                        help="the maker's web address, e-mail address and rights notice, one a line")
    parser.add_argument("--rights-notice", required=True, help="a file that holds the maker's rights notice")
    parser.add_argument("--output-dir", default=None)
    # Below ctest's timeout, so that the driver itself stops everything it started.
    parser.add_argument("--deadline", type=int, default=280)
    args = parser.parse_args()
    args.output_dir = args.output_dir or f"e2e-{args.scenario}"

    passed, seconds = e2e.run_guarded(args, lambda session: SCENARIOS[args.scenario](session))
    print(f"e2e {args.scenario}: {'passed' if passed else 'FAILED'} in {seconds:.1f} s")
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
