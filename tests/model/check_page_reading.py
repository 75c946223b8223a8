#!/usr/bin/env python3
"""Reads awkward HTML and CSS with the page reader's own tokenizer and parser and with html5lib and
tinycss2, and compares what each finds: the body element's attributes and the style elements'
contents as html5lib builds them, and each style rule's selectors and declarations (property,
!important, and each part of the value by its kind and name) as tinycss2 reads them.

    check_page_reading.py PRINT_PAGE_READING
"""

import json
import subprocess
import sys

import html5lib
import tinycss2

HTML = [
    '<body bgcolor="FFFFF0" text=#000 link=\'navy\' vlink="#FF0000" background="sky.gif">',
    "<BODY BGCOLOR=red TEXT=\"White\" BackGround=SKY.GIF>",
    'My page: <body class="x" onload="go()" text=blue> and more',
    '<body text = "red" >',
    '<body text="red"link="blue">',
    "<body/text=red>",
    "<body\ntext=red\tlink=blue\fvlink=green>",
    "<body text=red text=blue>",
    "<body text=red><p>x</p><body text=blue link=green>",
    "<!-- <body text=red> --><body text=blue>",
    "<!--> <body text=red>",
    "<!---> <body text=red>",
    "<!-- a --!> <body text=red>",
    "<!DOCTYPE html><html><head><title><body text=red></title></head><body text=blue>",
    '<script>var s = "<body text=red>";</script><body text=blue>',
    "<SCRIPT>x</scriptx><body text=red></SCRIPT ><body text=blue>",
    "<textarea><body text=red></textarea><body text=blue>",
    '<a title="<body text=red>"><body text=blue>',
    "</body text=red><body text=blue>",
    "</ body text=red><body text=blue>",
    "<?php <body text=red> ?><body text=blue>",
    "<bodyx text=red><body text=blue>",
    "<body text=red",
    '<body text="red>',
    '<body bgcolor="" text=transparent background="">',
    "<body bgcolor>",
    "<body bgcolor= >",
    "<body =x a=b>",
    "<body \"a=1 'b=2 <c=3 d=\"4\" e='5' f=6`7>",
    '<body a="1"b="2"/c=3 / d=4>',
    '<body background="a&amp;b&quot;c&#34;d&#x22;e&#X22;f.gif">',
    "<body background='it\"s &apos;quoted&apos;.gif'>",
    "<body background=a&amp;b.gif>",
    '<body background="&amp &lt;&gt;&copy=1&ampx&copy;x&notit">',
    '<body background="caf&eacute; &Eacute;t&eacute;.gif &nbsp;&yuml;&AElig;&szlig;">',
    '<body background="&#128;&#x9F;&#0;&#xD800;&#1114112;&#99999999999;&#65">',
    '<body background="&#;&#x;&;&#x41&#65x">',
    '<body background="a\r\nb\rc\x00d">',
    "<body background=\"\u00e9\U0001F305 \u00a0\">",
    "<html><head><style>body { color: red }</style></head><body text=blue bgcolor=white>",
    "<style>a:link{color:#00F}</style><p>No body tag",
    "<style>a { color: red }</style><style>a:visited { color: blue } a { color: green }</style>",
    "<style>/* <body text=red> */ body { color: blue }</style>",
    "<STYLE type=text/css>p{}</STYLE >",
]

CSS = [
    "body { background-color: #FFFFF0; color: #000; background-image: url(sky.gif) }\n"
    "a:link { color: blue }\na:visited { color: rgb(128, 0, 128) }",
    "BODY { COLOR: RED }",
    "body{background-color:#FFFFF0}body{color:#000}",
    "a:link, a:visited { color: green }",
    "p, a:visited, h1 { color: green }",
    ":link { color: red } :visited { color: blue }",
    "html body, a b, a :link, a.x, A:LINK { color: red }",
    "a/**/:link { color: red } a /**/:link { color: blue }",
    "body { background: #fff url(\"sky.gif\") no-repeat top left / cover fixed }",
    "body { background: url(a.gif), url(b.gif) red }",
    "body { background-image: url( 'it''s.gif' ) }",
    "body { background-image: url( 'sky.gif' ) }",
    r'body { background-image: url("a \"b\" \\ c.gif") }',
    r"body { background-image: url(sky\.gif) url(a\29 b) url(a(b) url(a b) url(a'b) }",
    'body { background-image: url("line\\a feed\\9 tab\\\njoined") }',
    r"body { color: \72 ed; \63 olor: \000072ed; c\olor: r\ed }",
    r"body { color: r\65 d x\ }",
    "body { background-image: url() }",
    "body { color: red !important; color: blue }",
    "body { color: red ! /* x */ IMPORTANT; color: blue }",
    "body { color: red !important x; color: blue ! important }",
    "body { color: rgb(30,/**/144,/**/255) }",
    "body { color: #f/**/00 }",
    "/* body { color: red } */ body { color: /* x */ blue }",
    "@media print { body { color: red } } body { color: blue }",
    "@import url(x.css); @charset \"utf-8\"; body { color: blue }",
    "body { @media print { color: red } color: blue }",
    "body { color: red; background-color: ; text: x; color: ( ; ) blue; }",
    "body { ; ; color: red;; }",
    "body { 12: x; color: red }",
    "body { color red; background-color: blue }",
    "body { color: \"red\" }",
    "body { color: red; } a:link { color: rgb(0, 0, 255",
    "body { color: red",
    "body",
    "} body { color: red }",
    "<!-- body { color: red } -->",
    "body { background-image: url(a b.gif); color: red }",
    "body { background-image: url(\"a\nb\"); color: red }",
    "body { color: 1E90FF; color: 1e3; color: +.5e-2%; color: -x; color: --x; color: -\\31 }",
    "body { color: #1E90FF; color: #-a; color: # x; color: #\\31 }",
    "a { color: [x, (y] z) }; color: red } a:visited { color: blue }",
    "body { color: red } }} a { color: blue }",
    "body { color:red}a:link{color:blue}a:visited{color:green}",
    "\ufeffbody { color: red }",
    "body\t{\r\n  color:\f red\r\n}",
    "body { c\u00f6lor: red; \u00e9: x }",
    "body { background: url(\"sky.gif\" ) red; --custom: { a: b }; color: blue }",
]

XHTML = "{http://www.w3.org/1999/xhtml}"


def from_hex(text):
    return bytes.fromhex(text).decode("utf-8", errors="surrogateescape")


def ours_body(attributes):
    """The body element's attributes: each from the first tag that gives it."""
    merged = {}
    for name, value in attributes:
        merged.setdefault(from_hex(name), from_hex(value))
    return list(merged.items())


def theirs_html(text):
    tree = html5lib.HTMLParser().parse(text)
    body = tree.find(f"{XHTML}body")
    attributes = list(body.attrib.items()) if body is not None else []
    styles = [style.text or "" for style in tree.iter(f"{XHTML}style")]
    return attributes, styles


def selector_text(tokens):
    text = ""
    for token in tokens:
        if token.type == "comment":
            continue
        if token.type == "whitespace":
            if text and not text.endswith(" "):
                text += " "
        elif token.type == "ident":
            text += token.lower_value
        else:
            text += token.serialize()
    return text.rstrip(" ")


def selectors(prelude):
    parts = [[]]
    for token in prelude:
        if token.type == "literal" and token.value == ",":
            parts.append([])
        else:
            parts[-1].append(token)
    return [selector_text(part) for part in parts]


def component(token):
    if token.type == "ident":
        return ["Keyword", token.value]
    if token.type == "hash":
        return ["Hash", ""]
    if token.type == "url":
        return ["Url", token.value]
    if token.type == "function":
        arguments = [a for a in token.arguments if a.type not in ("whitespace", "comment")]
        if token.lower_name == "url" and len(arguments) == 1 and arguments[0].type == "string":
            return ["Url", arguments[0].value]
        return ["Function", token.name]
    if token.type in ("number", "percentage", "dimension"):
        return ["Number", ""]
    if token.type == "literal" and token.value == ",":
        return ["Comma", ""]
    return ["Other", ""]


def theirs_css(text):
    rules = []
    for rule in tinycss2.parse_stylesheet(text, skip_comments=False, skip_whitespace=True):
        if rule.type != "qualified-rule":
            continue
        declarations = []
        for item in tinycss2.parse_declaration_list(rule.content, skip_comments=True, skip_whitespace=True):
            if item.type != "declaration":
                continue
            value = [component(t) for t in item.value if t.type not in ("whitespace", "comment")]
            declarations.append({"property": item.lower_name, "important": item.important, "value": value})
        if declarations:
            rules.append({"selectors": selectors(rule.prelude), "declarations": declarations})
    return rules


def ours_css(rules):
    return [{"selectors": [from_hex(s) for s in rule["selectors"]],
             "declarations": [{"property": from_hex(d["property"]), "important": d["important"],
                               "value": [[kind, from_hex(name)] for kind, name in d["value"]]}
                              for d in rule["declarations"]]}
            for rule in rules]


def main():
    texts = HTML + CSS
    lines = "".join(text.encode().hex() + "\n" for text in texts)
    output = subprocess.run([sys.argv[1]], input=lines, capture_output=True, text=True, check=True).stdout
    readings = [json.loads(line) for line in output.splitlines()]
    assert len(readings) == len(texts), f"{len(readings)} readings for {len(texts)} texts"

    failures = 0
    for text, reading in zip(texts, readings):
        attributes, styles = theirs_html(text)
        checks = [("body attributes", ours_body(reading["body"]), attributes),
                  ("style elements", [from_hex(s) for s in reading["styles"]], styles),
                  ("style rules", ours_css(reading["rules"]), theirs_css(text))]
        for what, ours, theirs in checks:
            if ours != theirs:
                failures += 1
                print(f"FAIL {what} of {text!r}:\n  ours   {ours!r}\n  theirs {theirs!r}")
    print(f"{len(texts)} texts read by html5lib and tinycss2 alike: {failures} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
