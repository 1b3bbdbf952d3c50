#!/usr/bin/env python3
"""Fails when a text with %n that the program shows has no English forms.

The program's texts are written with "(s)" placeholders ("%n universe(s)");
the catalogue it loads (src/appengine/translations/lang.en_GB.ts) gives each
its singular and plural ("%n universe", "%n universes"). A text missing there
reads "2 universe(s)". Two searches over src/ and app/ find the texts:

- lupdate, which gives each text the context the running code looks it up in;
  each needs a numerus message of that context and source in the catalogue;
- a scan of the C++ string literals holding %n, for the texts lupdate cannot
  read (a count written as static_cast<int>(...), a text handed to a helper
  that calls translate()); each needs a numerus message of that source in some
  context of the catalogue.

A numerus message counts when it is finished and has two non-empty forms,
neither with "(s)" or "(es)" left in it.

Usage: check_plural_forms.py [--lupdate PATH] [--catalogue PATH] [repository
root]; prints one line per text without forms and a summary line, and exits 1
when there is any.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

CATALOGUE = os.path.join("src", "appengine", "translations", "lang.en_GB.ts")
SOURCE_FOLDERS = ("src", "app")
CPP_ENDINGS = (".cpp", ".h")
PLACEHOLDER = re.compile(r"\((?:s|es)\)")


def find_lupdate(given):
    for candidate in (given, os.environ.get("PELLIN_LUPDATE"), "/usr/lib/qt6/bin/lupdate", shutil.which("lupdate")):
        if candidate and os.access(candidate, os.X_OK):
            return candidate
    return None


def read_ts(path):
    """The messages of a .ts file: (context, source, element, locations)."""
    folder = os.path.dirname(os.path.abspath(path))
    messages = []
    for context in ElementTree.parse(path).getroot().iter("context"):
        name = context.findtext("name") or ""
        for message in context.iter("message"):
            locations = [(os.path.realpath(os.path.join(folder, place.get("filename", ""))), place.get("line", ""))
                         for place in message.iter("location")]
            messages.append((name, message.findtext("source") or "", message, locations))
    return messages


def forms_fault(message):
    """Why a catalogue message gives no English forms; None when it does."""
    if message.get("numerus") != "yes":
        return "not a numerus message"
    translation = message.find("translation")
    if translation is None or translation.get("type") in ("unfinished", "vanished", "obsolete"):
        return "unfinished"
    forms = [form.text or "" for form in translation.iter("numerusform")]
    if len(forms) != 2 or not all(form.strip() for form in forms):
        return "needs two non-empty forms"
    if any(PLACEHOLDER.search(form) for form in forms):
        return 'a form still has "(s)"'
    return None


# Comments, raw string literals, string literals and character literals (a
# quote after a digit or letter is a digit separator, 1'000).
TOKEN = re.compile(
    r"//[^\n]*|/\*.*?\*/"
    r'|R"(?P<delimiter>[^(\s]*)\((?P<raw>.*?)\)(?P=delimiter)"'
    r'|"(?P<text>(?:\\.|[^"\\\n])*)"'
    r"|(?<![0-9A-Za-z_])'(?:\\.|[^'\\\n])*'",
    re.S,
)


def cpp_literals(text):
    """The string literals of C++ source with the line each starts on;
    adjacent literals are joined as the compiler joins them."""
    literals = []
    pending = None  # [text, line, end] of a literal that may continue
    line, counted = 1, 0
    for token in TOKEN.finditer(text):
        adjacent = pending is not None and not text[pending[2] : token.start()].strip()
        if token.group(0).startswith("/"):
            if adjacent:
                pending[2] = token.end()
            continue
        value = token.group("raw") if token.group("raw") is not None else token.group("text")
        if pending is not None and not (adjacent and value is not None):
            literals.append((pending[0], pending[1]))
            pending = None
        if value is None:
            continue
        if pending is not None:
            pending[0] += value
            pending[2] = token.end()
        else:
            line += text.count("\n", counted, token.start())
            counted = token.start()
            pending = [value, line, token.end()]
    if pending is not None:
        literals.append((pending[0], pending[1]))
    return literals


ESCAPES = {"n": "\n", "t": "\t", '"': '"', "'": "'", "\\": "\\", "?": "?"}


def unescaped(value):
    """A literal's text as lupdate reads it (the simple escapes)."""
    return re.sub(r"\\(.)", lambda match: ESCAPES.get(match.group(1), match.group(0)), value)


def scanned_texts(root):
    """(source, file, line) of every C++ literal with %n under the folders."""
    found = []
    for folder_name in SOURCE_FOLDERS:
        for folder, dirs, files in os.walk(os.path.join(root, folder_name)):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith(CPP_ENDINGS):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8", errors="replace") as source:
                    for value, line in cpp_literals(source.read()):
                        if "%n" in value:
                            found.append((unescaped(value), os.path.realpath(path), line))
    return found


def lupdate_texts(root, lupdate):
    """(context, source, locations) of every message with %n lupdate reads."""
    with tempfile.TemporaryDirectory() as scratch:
        ts = os.path.join(scratch, "plurals.ts")
        folders = [os.path.join(root, folder) for folder in SOURCE_FOLDERS if os.path.isdir(os.path.join(root, folder))]
        includes = [argument for folder in folders for argument in ("-I", folder)]
        run = subprocess.run([lupdate, "-silent", "-no-obsolete", "-locations", "absolute", *includes, *folders,
                              "-ts", ts], capture_output=True, text=True)
        if run.returncode != 0 or not os.path.exists(ts):
            raise RuntimeError(f"lupdate failed ({run.returncode}):\n{run.stderr}")
        return [(context, source, locations) for context, source, _, locations in read_ts(ts) if "%n" in source]


def main(argv=None):
    parser = argparse.ArgumentParser(description="Texts with %n without English forms.")
    parser.add_argument("root", nargs="?", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--lupdate")
    parser.add_argument("--catalogue")
    arguments = parser.parse_args(sys.argv[1:] if argv is None else argv)
    root = os.path.abspath(arguments.root)
    catalogue_path = arguments.catalogue or os.path.join(root, CATALOGUE)
    lupdate = find_lupdate(arguments.lupdate)
    if lupdate is None:
        print("check_plural_forms: lupdate not found (give --lupdate or PELLIN_LUPDATE)")
        return 2

    def shown(path):
        return os.path.relpath(path, root).replace(os.sep, "/")

    catalogue = {}
    for context, source, message, _ in read_ts(catalogue_path):
        catalogue.setdefault((context, source), forms_fault(message))
    # A text lupdate cannot read is judged by its source alone: fine when some
    # context gives it forms, else the first fault found.
    by_source = {}
    for (_, source), fault in catalogue.items():
        if by_source.get(source, "missing") is not None:
            by_source[source] = fault

    offences = []
    read = lupdate_texts(root, lupdate)
    for context, source, locations in read:
        fault = catalogue.get((context, source), "missing")
        if fault is not None:
            places = ", ".join(f"{shown(path)}:{line}" for path, line in locations)
            offences.append(f'{places}: {context}: "{source}": {fault}')
    read_in_file = {(source, path) for _, source, locations in read for path, _ in locations}
    scanned = scanned_texts(root)
    for source, path, line in scanned:
        fault = by_source.get(source, "missing")
        if (source, path) in read_in_file or fault is None:
            continue
        offences.append(f'{shown(path)}:{line}: "{source}": {fault} (lupdate cannot read this call: the '
                        "catalogue needs it under the context the call site translates it in)")

    for offence in offences:
        print(offence)
    print(f"check_plural_forms: {len(read)} texts with %n read by lupdate, {len(scanned)} literals with %n scanned, "
          f"{len(offences)} without English forms in {shown(catalogue_path)}")
    return 1 if offences else 0


if __name__ == "__main__":
    sys.exit(main())
