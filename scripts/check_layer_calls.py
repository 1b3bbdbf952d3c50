#!/usr/bin/env python3
"""Fails when a built library calls code of a library it does not link.

check_layers.py keeps the includes one way down the layers; a declaration
written by hand, a function pointer or a symbol named in a lower library's
source still reaches up without an include. This check reads what the
linker reads: for each static library of src/ (built), the symbols its
objects use but do not define, against the symbols each library defines. A
symbol the library needs that only libraries above it or beside it (none
that its DEPS in src/CMakeLists.txt link, directly or through theirs)
define is an offence: a lower library calling into the engine's or the
views' code. Symbols no library of src/ defines (Qt, the C++ library, the
system) are not counted, nor those a linked library also defines (an
inline function or template each instantiates).

A call through an interface (a virtual function of a class of a lower
layer) needs no symbol of the class that implements it, so it passes, as it
should: that is how a lower layer is handed what lives above it.

Usage: check_layer_calls.py [--nm NM] ROOT NAME=LIBRARY.a...; ROOT is the
repository (its src/CMakeLists.txt names the libraries' DEPS), each NAME the
library's CMake name. Prints one line per offence and a summary line, and
exits 1 when there is any offence.
"""

import argparse
import importlib.util
import os
import subprocess
import sys

_spec = importlib.util.spec_from_file_location(
    "check_layers", os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layers.py"))
check_layers = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(check_layers)

# nm -P types of a defined symbol (text, data, read-only, bss, weak, unique,
# common); "U" and the lowercase weak "w"/"v" are used but not defined.
DEFINED_TYPES = set("TDRBWVuCGS")
UNDEFINED_TYPES = set("U")


def symbols(nm, archive):
    """(defined, used) mangled external symbol names of a static library."""
    run = subprocess.run([nm, "-g", "-P", archive], capture_output=True, text=True, check=False)
    if run.returncode != 0:
        raise RuntimeError(f"{nm} failed on {archive}: {run.stderr.strip()}")
    defined, used = set(), set()
    for line in run.stdout.splitlines():
        fields = line.split()
        if len(fields) < 2 or line.endswith(":"):
            continue
        name, kind = fields[0], fields[1]
        if kind in DEFINED_TYPES:
            defined.add(name)
        elif kind in UNDEFINED_TYPES:
            used.add(name)
    return defined, used - defined


def offences(tables, layers, linked):
    """(library, symbol, definers) for each symbol a library uses that only
    libraries it does not link define. tables: library to (defined, used);
    layers: library to layer; linked: library to the libraries it links."""
    definers = {}
    for library, (defined, _) in tables.items():
        for name in defined:
            definers.setdefault(name, set()).add(library)
    found = []
    for library in sorted(tables):
        allowed = linked.get(library, set()) | {library}
        for name in sorted(tables[library][1]):
            where = definers.get(name)
            if where and not where & allowed:
                found.append((library, name, sorted(where, key=lambda other: (layers.get(other, 0), other))))
    return found


def demangled(names):
    """The readable form of each mangled name (itself when c++filt is missing)."""
    try:
        run = subprocess.run(["c++filt"], input="\n".join(names), capture_output=True, text=True, check=True)
        readable = run.stdout.splitlines()
        if len(readable) == len(names):
            return dict(zip(names, readable))
    except (OSError, subprocess.CalledProcessError):
        pass
    return {name: name for name in names}


def describe(library, definers, layers):
    """Whether the call goes up the layers or across to an unlinked library."""
    own = layers.get(library, 0)
    if all(layers.get(other, 0) > own for other in definers):
        return "calls up into"
    return "calls, without linking it,"


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--nm", default="nm")
    parser.add_argument("root")
    parser.add_argument("libraries", nargs="+", metavar="NAME=LIBRARY.a")
    args = parser.parse_args(argv)

    layers = {library: layer for layer, library, _, _ in check_layers.read_map()}
    cmake = check_layers.read_libraries(os.path.join(os.path.abspath(args.root), "src"))
    if cmake is None:
        print(f"check_layer_calls: no src/CMakeLists.txt under {args.root}")
        return 1
    linked = check_layers.reachable(cmake)
    tables = {}
    for entry in args.libraries:
        library, _, archive = entry.partition("=")
        if not os.path.isfile(archive):
            print(f"check_layer_calls: {library} is not built ({archive}); build the libraries first")
            return 1
        if library not in linked:
            print(f"check_layer_calls: {library} is not a library of src/CMakeLists.txt")
            return 1
        tables[library] = symbols(args.nm, archive)

    found = offences(tables, layers, linked)
    readable = demangled([name for _, name, _ in found])
    for library, name, definers in found:
        print(f"{library} {describe(library, definers, layers)} {', '.join(definers)}: {readable[name]}")
    if found:
        print(f"check_layer_calls: {len(found)} call(s) into libraries not linked (see ARCHITECTURE.md)")
        return 1
    print(f"check_layer_calls: {len(tables)} libraries, no call into a library not linked")
    return 0


if __name__ == "__main__":
    sys.exit(main())
