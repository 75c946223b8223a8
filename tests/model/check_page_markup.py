#!/usr/bin/env python3
"""Reads the body tag and the style sheet of awkward page codes back with real parsers: html5lib in
strict mode, which raises on any parse error, and tinycss2. Each colour and graphic name read back
must be the one that went in, in its place and order, and nothing else may be there.

    check_page_markup.py PRINT_PAGE_MARKUP
"""

import subprocess
import sys

import html5lib
import tinycss2

XHTML = "{http://www.w3.org/1999/xhtml}"

# Names the HTML parser cannot carry as they are, whatever the escaping: a carriage return becomes a
# line feed on the way in, and other control characters are parse errors (numeric references to
# them too). They are checked in the style sheet alone.
def html_can_carry(name):
    return not any(ord(c) < 0x20 and c not in "\t\n\f" or c == "\x7f" or c == "\r" for c in name)


NAMES = [
    "sky.gif",
    'say "cheese".gif',
    '"',
    '""',
    "it's.gif",
    r"C:\pics\sky.gif",
    "ends with \\",
    "\\",
    '\\"',
    r"a\22 b",
    "a&b.gif",
    "&amp;",
    "&#34;",
    "<b>bold</b>.gif",
    "x>y",
    "  ",
    " lead and trail ",
    "two  blanks.gif",
    "semi;colon}brace{",
    "comment*/end",
    "/*open",
    "</style><script>alert(1)</script>",
    "</STYLE >",
    "url(x)",
    "Größe 画像.gif",
    "\u00a0nbsp",
    "🌅.png",
    "tab\there",
    "line\nfeed",
    "form\ffeed",
    "cr\rhere",
    "bell\x07a",
    "delete\x7f",
]

ROLES = ["background", "text", "link", "vlink"]
HTML_ATTRIBUTES = {"background": "bgcolor", "text": "text", "link": "link", "vlink": "vlink"}
CSS_PLACES = {"background": ("body", "background-color"), "text": ("body", "color"),
              "link": ("a:link", "color"), "vlink": ("a:visited", "color")}

COLOURS = {"background": "1E0000", "text": "FFFFFF", "link": "0A0BFF", "vlink": "FF0800"}


def cases():
    """Every name with every colour set, and without any; and every subset of the colours with a
    plain name and with none."""
    for name in NAMES:
        yield dict(COLOURS), name
        yield {}, name
    for mask in range(16):
        colours = {role: COLOURS[role] for index, role in enumerate(ROLES) if mask & (1 << index)}
        yield colours, None
        yield colours, "sky.gif"


def expected_html(colours, name):
    attributes = [(HTML_ATTRIBUTES[role], "#" + colours[role]) for role in ROLES if role in colours]
    if name:
        attributes.append(("background", name))
    return attributes


def expected_css(colours, name):
    declarations = []
    for role in ("background", "text"):
        if role in colours:
            declarations.append(CSS_PLACES[role] + ("#" + colours[role],))
    if name:
        declarations.append(("body", "background-image", name))
    for role in ("link", "vlink"):
        if role in colours:
            declarations.append(CSS_PLACES[role] + ("#" + colours[role],))
    rules = []
    for selector, prop, value in declarations:
        if not rules or rules[-1][0] != selector:
            rules.append((selector, []))
        rules[-1][1].append((prop, value))
    return rules


def read_html(tag):
    """The body element's attributes, in order, from a minimal document around the tag."""
    document = f"<!DOCTYPE html><html><head><title>t</title></head>{tag}</body></html>"
    tree = html5lib.HTMLParser(strict=True).parse(document)
    bodies = tree.findall(f"{XHTML}body")
    assert len(bodies) == 1, f"{len(bodies)} body elements"
    assert len(bodies[0]) == 0 and not bodies[0].text, "the body holds something"
    return list(bodies[0].attrib.items())


def declaration_value(declaration):
    tokens = [token for token in declaration.value if token.type not in ("whitespace", "comment")]
    assert len(tokens) == 1, f"{declaration.name}: {len(tokens)} values"
    token = tokens[0]
    if token.type == "hash":
        return "#" + token.value
    if token.type == "function" and token.lower_name == "url":
        arguments = [argument for argument in token.arguments if argument.type != "whitespace"]
        assert len(arguments) == 1 and arguments[0].type == "string", f"url({tinycss2.serialize(token.arguments)})"
        return arguments[0].value
    raise AssertionError(f"{declaration.name}: a value of type {token.type}")


def read_css(css):
    """Each rule's selector with its declarations, in order."""
    rules = []
    for rule in tinycss2.parse_stylesheet(css, skip_comments=False, skip_whitespace=True):
        assert rule.type == "qualified-rule", f"a {rule.type}: {getattr(rule, 'message', '')}"
        declarations = []
        for declaration in tinycss2.parse_declaration_list(rule.content, skip_comments=False,
                                                           skip_whitespace=True):
            assert declaration.type == "declaration", f"a {declaration.type}: {getattr(declaration, 'message', '')}"
            assert not declaration.important
            declarations.append((declaration.lower_name, declaration_value(declaration)))
        rules.append((tinycss2.serialize(rule.prelude).strip(), declarations))
    return rules


def read_style_element(css):
    """The sheet inside a <style> element: the element must hold all of it and end where it does."""
    document = f"<!DOCTYPE html><html><head><title>t</title><style>{css}</style></head><body></body></html>"
    tree = html5lib.HTMLParser(strict=True).parse(document)
    styles = tree.findall(f"{XHTML}head/{XHTML}style")
    assert len(styles) == 1 and len(styles[0]) == 0, "the sheet broke out of its style element"
    return styles[0].text or ""


def main():
    all_cases = list(cases())
    lines = []
    for colours, name in all_cases:
        fields = [colours.get(role, "-") for role in ROLES]
        fields.append("-" if name is None else name.encode().hex())
        lines.append(" ".join(fields) + "\n")
    output = subprocess.run([sys.argv[1]], input="".join(lines), capture_output=True, text=True, check=True).stdout
    results = output.splitlines()
    assert len(results) == len(all_cases), f"{len(results)} lines for {len(all_cases)} page codes"

    failures = 0
    html_checked = 0
    for (colours, name), result in zip(all_cases, results):
        html_hex, css_hex = (result.split(" ") + [""])[:2]
        html, css = bytes.fromhex(html_hex).decode(), bytes.fromhex(css_hex).decode()
        checks = [("style sheet", lambda: read_css(css), expected_css(colours, name)),
                  ("style element", lambda: read_style_element(css), css)]
        if name is None or html_can_carry(name):
            checks.append(("body tag", lambda: read_html(html), expected_html(colours, name)))
            html_checked += 1
        for what, read, expected in checks:
            try:
                found = read()
                error = None if found == expected else f"read back {found!r}, expected {expected!r}"
            except Exception as exception:  # the parsers' errors and the checks' alike
                error = f"{type(exception).__name__}: {exception}"
            if error:
                failures += 1
                print(f"FAIL {what} for colours {colours} and name {name!r}:\n  {error}\n"
                      f"  html: {html!r}\n  css: {css!r}")
    print(f"{len(all_cases)} page codes, {html_checked} body tags and every style sheet read back: "
          f"{failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
