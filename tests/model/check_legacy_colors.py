#!/usr/bin/env python3
"""Paints a body tag of each legacy colour value in a real browser, Chromium headless, and compares
the background it paints with the colour the page reader takes from the same value; a value that
gives no colour leaves the browser's white canvas.

    check_legacy_colors.py PRINT_LEGACY_COLORS
"""

import concurrent.futures
import html
import os
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

from PIL import Image

# The HTML standard's worked examples and the oddities browsers agree on.
VALUES = [
    "chucknorris", "ninjaturtle", "crap", "grass", "sick", "mrt", "FFFFF0", "fffff0", "#FFFFF0", "#fff", "fff",
    "#0f0", "0f0", "red", "Red", "  blue  ", "transparent", "", "#", "#1", "#12", "#1234", "#12345", "#1234567",
    "FFFFFF0", "#ff00ff00ff", "1234567890abcdef", "rgb(1,2,3)", "zqz", "\u00e9t\u00e9", "#\u20ac\u20ac\u20ac",
    "0x1E90FF", "#-1-2-3", "dodgerblue", "DodgerBlue", "#1E90FF80",
]
WHITE = (255, 255, 255)


def painted_one(chromium, value, work):
    """The colour Chromium paints for the body tag of the value, each page in a profile of its own."""
    source = work / "page.html"
    source.write_text(f'<!DOCTYPE html><html><body bgcolor="{html.escape(value)}"></body></html>', encoding="utf-8")
    shot = work / "shot.png"
    environment = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": str(work / "home"),
                   "XDG_CONFIG_HOME": str(work / "config"), "XDG_CACHE_HOME": str(work / "cache")}
    subprocess.run([chromium, "--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars",
                    "--force-device-scale-factor=1", f"--user-data-dir={work / 'profile'}", "--window-size=200,100",
                    f"--screenshot={shot}", source.as_uri()],
                   env=environment, check=True, capture_output=True, timeout=120)
    return Image.open(shot).convert("RGB").getpixel((100, 50))


def painted(values, work):
    """The colour Chromium paints for each value's body tag."""
    chromium = shutil.which("chromium")
    if not chromium:
        sys.exit("check_legacy_colors: chromium is not installed")
    folders = [work / str(index) for index in range(len(values))]
    for folder in folders:
        folder.mkdir()
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        return list(pool.map(lambda pair: painted_one(chromium, *pair), zip(values, folders)))


def read(tool, values):
    """The colour the page reader takes from each value, None for none."""
    given = "".join(value.encode().hex() + "\n" for value in values)
    lines = subprocess.run([tool], input=given, capture_output=True, text=True, check=True).stdout.splitlines()
    return [None if line == "none" else tuple(int(line[i:i + 2], 16) for i in (1, 3, 5)) for line in lines]


def main():
    tool = sys.argv[1]
    work = Path(tempfile.mkdtemp(prefix="tintwell-legacy-"))
    try:
        browser = painted(VALUES, work)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    ours = read(tool, VALUES)
    wrong = [f"{value!r}: Chromium paints {seen}, the reader takes {taken}"
             for value, seen, taken in zip(VALUES, browser, ours) if seen != (taken or WHITE)]
    # The canvas must show through where no colour is given, and some value must paint a colour:
    # a page that failed to load would paint white everywhere.
    if not any(taken not in (None, WHITE) and seen == taken for seen, taken in zip(browser, ours)):
        wrong.append("no value painted a colour at all")
    for line in wrong:
        print(line)
    print(f"check_legacy_colors: {len(VALUES) - len(wrong)} of {len(VALUES)} values as Chromium paints them")
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
