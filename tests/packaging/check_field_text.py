#!/usr/bin/env python3
"""The maker's details as the package's fields take them, for a table of values: the mailbox of the
Maintainer field and changelog, and the https addresses of the screenshots.

    check_field_text.py CMAKE FIELD_TEXT_CMAKE
"""

import subprocess
import sys
from pathlib import Path

REFUSED = None

# Configured e-mail address, and the mailbox the package names, or REFUSED.
MAILBOXES = [
    ("tintwell@example.com", "tintwell@example.com"),
    ("first.last+tag@mail.example.org", "first.last+tag@mail.example.org"),
    ('"o\\"dd;name"@exämple.org', '"o\\"dd;name"@xn--exmple-cua.org'),
    ("Me@Straße.DE", "Me@xn--strae-oqa.de"),
    ("first last@example.org", '"first last"@example.org'),
    ('a\\b"c@example.org', '"a\\\\b\\"c"@example.org'),
    ("a..b@example.org", '"a..b"@example.org'),
    ("at@home@example.org", '"at@home"@example.org'),
    ("nobody", REFUSED),
    ("@example.org", REFUSED),
    ("näme@example.org", REFUSED),
    ("me@localhost", REFUSED),
    ("me@exa mple.org", REFUSED),
    ("me@-example.org", REFUSED),
]

# Web address, and the https address of tintwell/screenshots/main.png below it.
ADDRESSES = [
    ("https://www.example.com", "https://www.example.com/tintwell/screenshots/main.png"),
    ("http://example.org/", "https://example.org/tintwell/screenshots/main.png"),
    ("example.org/site?page=2#top", "https://example.org/site/tintwell/screenshots/main.png"),
    ('https://example.org/"q"\\n\\x??/a=1&b=<2>;$(c)',
     "https://example.org/%22q%22%5Cn%5Cx/tintwell/screenshots/main.png"),
    ("https://exämple.org/a b/€", "https://ex%C3%A4mple.org/a%20b/%E2%82%AC/tintwell/screenshots/main.png"),
    ("https://example.org/~me/%7E(x);y=1", "https://example.org/~me/%7E(x);y=1/tintwell/screenshots/main.png"),
]


def field_text(cmake, module, function, value, *extra):
    run = subprocess.run([cmake, f"-DFIELD_TEXT={module}", f"-DFUNCTION={function}", f"-DVALUE={value}", *extra,
                          "-P", str(Path(__file__).with_name("field_text_of.cmake"))],
                         capture_output=True, encoding="utf-8", timeout=60)
    return run.returncode == 0, run.stderr.strip()


def main(cmake, module):
    wrong = []
    for address, wanted in MAILBOXES:
        made, said = field_text(cmake, module, "mailbox", address)
        if wanted is REFUSED and (made or "cannot name the maker" not in said):
            wrong.append(f"{address!r} was not refused: {said!r}")
        elif wanted is not REFUSED and (not made or said != wanted):
            wrong.append(f"{address!r} gave {said!r}, not {wanted!r}")
    for web_address, wanted in ADDRESSES:
        made, said = field_text(cmake, module, "https_address", web_address,
                                "-DFILE_PATH=tintwell/screenshots/main.png")
        if not made or said != wanted:
            wrong.append(f"below {web_address!r}: {said!r}, not {wanted!r}")
    for line in wrong:
        print(line, file=sys.stderr)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
