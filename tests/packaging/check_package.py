#!/usr/bin/env python3
"""Builds the .deb as make package does and checks it with Debian's own tools: lintian gives no
error or warning and no note but those named below, and appstreamcli passes its metadata without
a note. Then it looks into the package as a user's system would: the command starts the program,
the desktop entry finds command and icon, the picker's module lies beside the program, and the manual page, the copyright file, the changelog
and the Maintainer field name the maker as configured.

    check_package.py CPACK_CONFIG MAKER_VALUES PICKER_MODULE [plain|sanitized]

MAKER_VALUES holds the web address, the e-mail address and the rights notice, one a line;
PICKER_MODULE is the file name of the module the program loads from its own folder; sanitized, for
a build with the sanitizers, allows the notes such a build gives besides.
"""

import gzip
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

# The notes (I:, P: and X: tags) lintian may give, each with the reason it stays.
EXPECTED_NOTES = {
    "binary-has-unneeded-section": "CPack strips the program with plain strip, which leaves the compilers' version "
                                   "strings (.comment, a few hundred bytes); Debian's own packaging removes them",
}


# The notes a build with the sanitizers may give besides, which no package for users is built as.
SANITIZED_NOTES = {
    "hardening-no-fortify-functions": "the sanitizers check the calls themselves, and glibc's fortified forms are "
                                      "left out where they would come between the sanitizers and the calls",
}


class Checks:
    def __init__(self):
        self.wrong = []

    def check(self, condition, message):
        if not condition:
            self.wrong.append(message)
        return condition


def run(command, env, **options):
    return subprocess.run(command, env=env, capture_output=True, encoding="utf-8", timeout=300, **options)


def lintian_tags(deb, env):
    """[(level, tag, context)] of every tag lintian gives, at every level down to pedantic."""
    result = run(["lintian", "--display-level", ">=pedantic", "--display-experimental", str(deb)], env)
    if result.returncode not in (0, 1):  # 1: it found errors
        raise SystemExit(f"lintian failed to run ({result.returncode}): {result.stderr}")
    return [match.groups() for match in re.finditer(r"^([A-Z]): \S+(?: \S+)?: (\S+) ?(.*)$", result.stdout, re.M)]


def deb822(text):
    """The paragraphs of a Debian control-style file, each {field: value}; continuation lines joined
    by line feeds, each without its leading blank."""
    paragraphs = []
    for block in re.split(r"\n\s*\n", text.strip("\n")):
        fields, name = {}, None
        for line in block.split("\n"):
            if line.startswith((" ", "\t")) and name:
                fields[name] += "\n" + line[1:]
            else:
                name, value = line.split(":", 1)
                fields[name] = value.strip()
        paragraphs.append(fields)
    return paragraphs


def same_mailbox(ascii_address, configured):
    """True when the package's ASCII address names the configured mailbox."""
    local, domain = ascii_address.rsplit("@", 1)
    wanted_local, wanted_domain = configured.rsplit("@", 1)
    unquote = lambda part: re.sub(r"\\(.)", r"\1", part[1:-1]) if part.startswith('"') else part  # noqa: E731
    return (unquote(local) == unquote(wanted_local) and ascii_address.isascii()
            and domain.encode("ascii").decode("idna").lower() == wanted_domain.lower())


def check_package(checks, deb, root, env, maker, picker_module, sanitized):
    web_address, email, rights_notice = maker
    tags = lintian_tags(deb, env)
    allowed = EXPECTED_NOTES.keys() | (SANITIZED_NOTES.keys() if sanitized else set())
    for level, tag, context in tags:
        if level in "EW":
            checks.check(False, f"lintian: {level}: {tag} {context}")
        else:
            checks.check(tag in allowed, f"lintian gives a note not named here: {level}: {tag} {context}")
    for tag in EXPECTED_NOTES.keys() - {tag for _, tag, _ in tags}:
        checks.check(False, f"lintian no longer gives {tag}: take it off this test's list")

    metainfo = sorted((root / "usr/share/metainfo").glob("*.metainfo.xml"))
    if checks.check(len(metainfo) == 1, f"{len(metainfo)} metainfo files"):
        validation = run(["appstreamcli", "validate", "--pedantic", "--no-net", "--explain", str(metainfo[0])], env)
        notes = [line for line in validation.stdout.splitlines() if re.match(r"^[A-Z]: ", line)]
        checks.check(validation.returncode == 0 and not notes, f"appstreamcli: {validation.stdout}{validation.stderr}")

    entries = sorted((root / "usr/share/applications").glob("*.desktop"))
    if not checks.check(len(entries) == 1, f"{len(entries)} desktop entries"):
        return
    entry = dict(line.split("=", 1) for line in entries[0].read_text(encoding="utf-8").splitlines() if "=" in line)
    command = root / "usr/bin" / entry["Exec"]
    program = command.resolve()  # a relative link stays within the unpacked package
    checks.check(command.is_symlink() and program.parent.name == entry["Exec"]
                 and program.parent.parent == (root / "usr/libexec").resolve(),
                 f"{command} is no link into a folder of its own in libexec")
    checks.check(program.is_file() and os.access(program, os.X_OK) and program.read_bytes()[:4] == b"\x7fELF"
                 and program.name == "Tintwell", f"the command {entry['Exec']} leads to no program file Tintwell")
    module = program.parent / picker_module
    checks.check(module.is_file() and module.read_bytes()[:4] == b"\x7fELF",
                 f"no picker module {picker_module} beside the program {program}")
    icons = list((root / "usr/share/icons/hicolor").glob(f"*/apps/{entry['Icon']}.*"))
    checks.check(len(icons) == 2, f"icons {icons} for {entry['Icon']}, wanted a scalable and a 32-pixel one")

    page = root / "usr/share/man/man1" / f"{entry['Exec']}.1.gz"
    shown = run(["man", "--local-file", str(page)], {**env, "MANWIDTH": "1000"})
    lines = [line.strip() for line in shown.stdout.splitlines()]
    checks.check(shown.returncode == 0 and "takes no options and no arguments." in shown.stdout,
                 f"the manual page does not read: {shown.stderr}")
    # Each stands on a line of its own.
    for name, value in [("web address", web_address), ("e-mail address", email), ("rights notice", rights_notice)]:
        checks.check(value in lines, f"the manual page does not show the {name} {value!r}")

    maintainer = run(["dpkg-deb", "--field", str(deb), "Maintainer"], env).stdout.strip()
    mailbox = re.fullmatch(r"(.*) <(.*)>", maintainer)
    checks.check(mailbox and same_mailbox(mailbox.group(2), email),
                 f"the Maintainer field {maintainer!r} does not name {email!r}")
    docs = root / "usr/share/doc" / run(["dpkg-deb", "--field", str(deb), "Package"], env).stdout.strip()
    header, files = (deb822((docs / "copyright").read_text(encoding="utf-8")) + [{}, {}])[:2]
    checks.check(header.get("Upstream-Contact") == maintainer, f"copyright: Upstream-Contact {header}")
    checks.check(files.get("Copyright") == rights_notice, f"copyright: Copyright {files.get('Copyright')!r}, "
                                                          f"not the rights notice {rights_notice!r}")
    changes = gzip.decompress((docs / "changelog.gz").read_bytes()).decode("utf-8").splitlines()
    trailer = next((line for line in changes if line.startswith(" -- ")), "")
    checks.check(trailer.startswith(f" -- {maintainer}  "),
                 f"the changelog is signed {trailer!r}, not by {maintainer!r}")


def main(cpack_config, maker_values, picker_module, build_kind="plain"):
    maker = Path(maker_values).read_text(encoding="utf-8").rstrip("\n").split("\n")
    checks = Checks()
    with tempfile.TemporaryDirectory(prefix="tintwell-package-") as folder:
        work = Path(folder)
        # The tools get a home of their own.
        env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "LANG": "C.UTF-8", "HOME": str(work / "home"),
               **{variable: str(work / variable.lower()) for variable in
                  ("XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME")}}
        built = run(["cpack", "-G", "DEB", "--config", cpack_config, "-B", str(work / "out")], env)
        debs = sorted((work / "out").glob("*.deb"))
        if built.returncode != 0 or len(debs) != 1:
            raise SystemExit(f"cpack made {debs}: {built.stdout}{built.stderr}")
        run(["dpkg-deb", "--extract", str(debs[0]), str(work / "root")], env, check=True)
        check_package(checks, debs[0], work / "root", env, maker, picker_module, build_kind == "sanitized")
    for line in checks.wrong:
        print(line, file=sys.stderr)
    return 1 if checks.wrong else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
