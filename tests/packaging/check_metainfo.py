#!/usr/bin/env python3
"""Checks the generated AppStream metadata: it parses as XML, and its homepage and update contact
are the maker's web address and e-mail address exactly as the build has them.

    check_metainfo.py METAINFO MAKER_VALUES

MAKER_VALUES holds the web address on its first line and the e-mail address on its second.
"""

import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path


def main(metainfo, maker_values):
    web_address, email = Path(maker_values).read_text(encoding="utf-8").rstrip("\n").split("\n")
    component = ElementTree.parse(metainfo).getroot()
    found = {"homepage": component.findtext("url[@type='homepage']"),
             "update contact": component.findtext("update_contact")}
    wanted = {"homepage": web_address, "update contact": email}
    wrong = {field: (found[field], wanted[field]) for field in wanted if found[field] != wanted[field]}
    for field, (got, expected) in wrong.items():
        print(f"{metainfo}: {field} is {got!r}, expected {expected!r}", file=sys.stderr)
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
