#!/usr/bin/env python3
"""Fails when a class below the composition root takes the whole VeskoServices.

Each class below the engine, the window and the program's life cycle takes
the services it uses, singly or in a small struct of its own, so that its
constructor says what it depends on. This check reads the sources of src/
(outside the composition root and the services layer that implements the
interface) for a class or struct that holds a VeskoServices (a member or
field of that type) or is built from one (a constructor taking it). A free
function that picks services out of it for the root and the tests
(`planEditServicesOf`) is not counted.

Usage: check_narrow_services.py ROOT; ROOT is the repository. Prints one line
per offence and a summary line, and exits 1 when there is any offence.
"""

import os
import re
import sys

# The composition root builds and hands out the services; the services layer
# defines and implements the interface.
ALLOWED = ("appengine/services/", "appengine/engine/", "appengine/gui/", "appengine/app/")
SOURCES = (".h", ".cpp")

HELD = re.compile(r"^\s*(?:const\s+)?VeskoServices\s*[&*]\s*\w+\s*(?:=[^;]*)?;", re.M)
CLASS = re.compile(r"\b(?:class|struct)\s+(\w+)")


def offences_in(path, text):
    found = []
    for match in HELD.finditer(text):
        line = text.count("\n", 0, match.start()) + 1
        found.append(f"{path}:{line}: holds the whole VeskoServices")
    for name in set(CLASS.findall(text)):
        built = re.compile(r"\b" + name + r"(?:::" + name + r")?\s*\(([^;{]*?)\)", re.S)
        for match in built.finditer(text):
            if re.search(r"\bVeskoServices\s*[&*]", match.group(1)):
                line = text.count("\n", 0, match.start()) + 1
                found.append(f"{path}:{line}: {name} is built from the whole VeskoServices")
    return found


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-3], file=sys.stderr)
        return 2
    source = os.path.join(argv[1], "src")
    offences = []
    files = 0
    for folder, _, names in os.walk(source):
        for name in sorted(names):
            if not name.endswith(SOURCES):
                continue
            path = os.path.relpath(os.path.join(folder, name), source).replace(os.sep, "/")
            if path.startswith(ALLOWED):
                continue
            files += 1
            with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as f:
                text = f.read()
            if "VeskoServices" in text:
                offences.extend(offences_in(path, text))
    for offence in sorted(set(offences)):
        print(offence)
    count = len(set(offences))
    print(f"check_narrow_services: {files} source files, " + (f"{count} offences" if count else "no offences"))
    return 1 if count else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
