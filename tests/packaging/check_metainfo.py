#!/usr/bin/env python3
"""Checks the generated AppStream metadata: it parses as XML; its homepage and update contact are
the maker's web address and e-mail address exactly as the build has them; it shows every picture of
docs/screenshots once, with a caption, from an https address below the maker's web site, the first
as the default; and its release carries notes.

    check_metainfo.py METAINFO MAKER_VALUES SCREENSHOTS_FOLDER

MAKER_VALUES holds the web address, the e-mail address and the rights notice, one a line.
"""

import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path
from urllib.parse import unquote, urlsplit


def main(metainfo, maker_values, screenshots_folder):
    web_address, email, _ = Path(maker_values).read_text(encoding="utf-8").rstrip("\n").split("\n")
    component = ElementTree.parse(metainfo).getroot()
    wrong = []
    for field, found, wanted in [("homepage", component.findtext("url[@type='homepage']"), web_address),
                                 ("update contact", component.findtext("update_contact"), email)]:
        if found != wanted:
            wrong.append(f"{field} is {found!r}, expected {wanted!r}")

    site = urlsplit(web_address if "://" in web_address else f"https://{web_address}").netloc
    pictures = sorted(path.stem for path in Path(screenshots_folder).glob("*.png"))
    screenshots = component.findall("screenshots/screenshot")
    shown = []
    for screenshot in screenshots:
        address = urlsplit(screenshot.findtext("image", ""))
        name = Path(unquote(address.path)).stem
        shown.append(name)
        if (address.scheme, unquote(address.netloc)) != ("https", site) or not address.path.endswith(
                f"/screenshots/{name}.png"):
            wrong.append(f"screenshot {name} is not from a screenshots folder on https://{site}: {address.geturl()}")
        if not (screenshot.findtext("caption") or "").strip():
            wrong.append(f"screenshot {name} has no caption")
    if sorted(shown) != pictures:
        wrong.append(f"the screenshots are {shown}, not the pictures {pictures} of {screenshots_folder}")
    defaults = [screenshot for screenshot in screenshots if screenshot.get("type") == "default"]
    if defaults[:1] != screenshots[:1] or len(defaults) != 1:
        wrong.append("the first screenshot, and it alone, must be the default")

    releases = component.findall("releases/release")
    if not releases or not all((release.findtext("description/p") or "").strip() for release in releases):
        wrong.append("a release without notes")
    for line in wrong:
        print(f"{metainfo}: {line}", file=sys.stderr)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
