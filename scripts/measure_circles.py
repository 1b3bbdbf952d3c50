#!/usr/bin/env python3
"""Measures the circles of src/: the units (a header with its source) and
libraries that reach each other through includes and calls.

check_layers.py refuses a new include cycle inside one library and an include
up the layers; check_layer_calls.py refuses a call into a library not linked.
This script does not judge, it counts what is left, over the whole of src/ at
once (not library by library), so that a change can be weighed by how far it
shrinks the circles:

- the unit graph: an edge from a unit to each unit whose header one of its
  files includes (across libraries too);
- with --library NAME=ARCHIVE for each built library, the library graph: an
  edge from a library to each library whose header it includes, and to each
  library that alone defines a symbol it uses (a call, also one through a
  declaration written by hand); a circle of libraries joins their units'
  circles into one, so the units of the libraries of one library circle are
  counted together.

A call through an interface of a lower layer needs no symbol of the class
that implements it and counts as a call into the interface's unit, as the
layers intend. With --through-interfaces it counts, from each unit that
includes the interface's header, as a call into every unit of a later layer
that implements it too (the class, not a template, named once in src/): the circles a
reader following the calls at run time meets, where a class below calls up
through an interface into code that reaches it again.

With --check it judges too: it fails (exit 1) on a unit circle whose units
are not all in one entry of ACCEPTED_CIRCLES (or of the --accept lists that
replace it), so that a circle may shrink but no new one comes and none grows.

Usage: measure_circles.py [--nm NM] [--library NAME=ARCHIVE ...] [--through-interfaces] [--list]
                          [--check [--accept "UNIT UNIT ..." ...]] ROOT
(NAME the library's CMake name, as check_layer_calls.py takes it: from a
build folder, --library archive=src/libkivorra_archive.a and
--library model=src/libmodel.a and so on for each src/lib*.a).
Prints the number of circles, the largest in units and files, the units and
files in circles, and with --list every circle's units.
"""

import argparse
import importlib.util
import os
import re
import sys


def _load(name):
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), f"{name}.py")
    spec = importlib.util.spec_from_file_location(name, path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module


check_layers = _load("check_layers")
check_layer_calls = _load("check_layer_calls")


# The unit circles of src/ left on purpose, each as (reason, its units): a
# circle found is accepted when all its units are in one entry. Break one,
# shrink or delete its entry; an entry no circle matches any more is reported.
ACCEPTED_CIRCLES = [
    ("the play elements and their play parameters own and ask each other, and the playbacks' base makes the "
     "elements it plays on", """
        playback/colour_mix playback/dali_play_el playback/dali_play_fix_element playback/dali_play_param
        playback/fade_fractions playback/hue_table_play_param playback/intensity_play_param playback/ltp_play_el
        playback/other_colour_play_param playback/play_el playback/play_el_kdr playback/play_fix_element
        playback/play_param playback/play_param_base playback/playback_base
    """),
    ("the playback engine owns the space engine and the trigger manager, which read and drive it back, and the "
     "trigger manager makes the script services, which drive it too; each would take a narrow interface of the "
     "engine instead", """
        io/engine_script_services io/space_engine io/trigger_manager io/user_api playback/playback_api
        playback/playback_engine
    """),
]


def unaccepted(circles, accepted):
    """(the circles not inside one accepted entry, the entries no circle is in)."""
    used, refused = set(), []
    for circle in circles:
        match = next((i for i, units in enumerate(accepted) if set(circle) <= units), None)
        if match is None:
            refused.append(circle)
        else:
            used.add(match)
    return refused, [units for i, units in enumerate(accepted) if i not in used]


def source_files(src):
    """Every source file under src/, as a path relative to it."""
    return [path for path in check_layers.files_under(src) if path.endswith(check_layers.SOURCE_ENDINGS)]


def included(src, path, every_file):
    """The files of src/ that a file includes, resolved as check_layers.py
    resolves them (from src/, then beside the file)."""
    folder = path.rpartition("/")[0]
    targets = []
    with open(os.path.join(src, path), encoding="utf-8", errors="replace") as text:
        for line in text:
            if "include" not in line:
                continue
            match = check_layers.INCLUDE.match(line)
            if not match or match.group(1) == "<":
                continue
            header = match.group(2)
            if header in every_file:
                targets.append(header)
                continue
            local = os.path.normpath(os.path.join(folder, header)).replace(os.sep, "/")
            if local in every_file:
                targets.append(local)
    return targets


def unit_graph(src):
    """(edges unit -> units, files of each unit) from the includes of src/."""
    files = source_files(src)
    every_file = set(files)
    edges, members = {}, {}
    for path in files:
        own = check_layers.unit(path)
        members.setdefault(own, set()).add(path)
        edges.setdefault(own, set())
        for target in included(src, path, every_file):
            other = check_layers.unit(target)
            if other != own:
                edges[own].add(other)
    return edges, members


CLASS = re.compile(r"\b(?:class|struct)\s+(?:\[\[[^\]]*\]\]\s*)?(\w+)\s*(?:final\s*)?(?::\s*([^{;()]+))?\{")
TEMPLATE = re.compile(r"template\s*<[^;{}]*>\s*$")
BASE_NAME = re.compile(r"(\w+)\s*(?:<.*)?$")


def implementations(src, edges, layers):
    """The unit graph with an edge from each unit that includes the header of
    a class with virtual functions to each unit of a later layer that
    derives from it: a call through the interface reaches its
    implementation above. A class named in two units is left out."""
    defined, derived = {}, {}
    for path in source_files(src):
        with open(os.path.join(src, path), encoding="utf-8", errors="replace") as text:
            code = check_layers.COMMENT.sub("", text.read())
        own = check_layers.unit(path)
        for match in CLASS.finditer(code):
            name, bases = match.groups()
            body = code[match.end():match.end() + 4000].split("\n};", 1)[0]
            # A class template is a base its users each instantiate (a
            # widget that translates itself), not an interface handed down.
            template = TEMPLATE.search(code[max(0, match.start() - 200):match.start()])
            defined.setdefault(name, set()).add((own, "virtual" in body and not template))
            for base in (bases or "").split(","):
                words = re.sub(r"\b(?:public|protected|private|virtual)\b", " ", base).strip()
                found = BASE_NAME.search(words)
                if found:
                    derived.setdefault(found.group(1).split("::")[-1], set()).add(own)
    implemented = {}
    for base, units in derived.items():
        places = defined.get(base, set())
        homes = {place for place, _ in places}
        if len(homes) == 1 and any(virtual for _, virtual in places):
            implemented.setdefault(homes.pop(), set()).update(units)
    rank = {}

    def layer(unit_name):
        if unit_name not in rank:
            place = layers.place(unit_name + ".h") or layers.place(unit_name + ".cpp")
            rank[unit_name] = place[1] if place else -1
        return rank[unit_name]

    added = {unit_name: set(targets) for unit_name, targets in edges.items()}
    for unit_name, targets in edges.items():
        for interface in targets:
            for implementation in implemented.get(interface, ()):
                if implementation != unit_name and layer(implementation) > layer(unit_name):
                    added[unit_name].add(implementation)
    return added


def library_of(layers, unit_name):
    """The library a unit is built into, or None outside the map."""
    place = layers.place(unit_name + ".h") or layers.place(unit_name + ".cpp")
    return place[0] if place else None


def library_graph(edges, layers, archives, nm):
    """The libraries' edges: from their units' includes and, for each built
    library given, from the symbols it uses that only other libraries define."""
    graph = {}
    for source, targets in edges.items():
        own = library_of(layers, source)
        if own is None:
            continue
        graph.setdefault(own, set())
        for target in targets:
            other = library_of(layers, target)
            if other is not None and other != own:
                graph[own].add(other)
    tables = {library: check_layer_calls.symbols(nm, archive) for library, archive in archives.items()}
    definers = {}
    for library, (defined, _) in tables.items():
        for name in defined:
            definers.setdefault(name, set()).add(library)
    for library, (_, used) in tables.items():
        for name in used:
            # A symbol several libraries define is an inline function or a
            # template each instantiates, not a call into one of them.
            where = definers.get(name, set()) - {library}
            if len(where) == 1:
                graph.setdefault(library, set()).update(where)
    return graph


def joined(edges, layers, library_circles):
    """The unit graph with the units of each library circle joined into one
    circle: each unit of the circle reaches a shared node and back."""
    if not library_circles:
        return edges
    together = {library: index for index, circle in enumerate(library_circles) for library in circle}
    result = {unit_name: set(targets) for unit_name, targets in edges.items()}
    for unit_name in edges:
        index = together.get(library_of(layers, unit_name))
        if index is None:
            continue
        hub = f"<libraries {index}>"
        result[unit_name].add(hub)
        result.setdefault(hub, set()).add(unit_name)
    return result


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--nm", default="nm")
    parser.add_argument("--library", action="append", default=[], metavar="NAME=ARCHIVE")
    parser.add_argument("--through-interfaces", action="store_true")
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--check", action="store_true")
    parser.add_argument("--accept", action="append", metavar="UNITS")
    parser.add_argument("root")
    args = parser.parse_args(argv)

    src = os.path.join(os.path.abspath(args.root), "src")
    layers = check_layers.Layers(check_layers.read_map())
    edges, members = unit_graph(src)
    if args.through_interfaces:
        edges = implementations(src, edges, layers)
    archives = dict(entry.partition("=")[::2] for entry in args.library)
    for library, archive in archives.items():
        if not os.path.isfile(archive):
            print(f"measure_circles: {library} is not built ({archive})")
            return 1

    library_circles = []
    if archives:
        graph = library_graph(edges, layers, archives, args.nm)
        library_circles = check_layers.cycles(graph)
        print(f"library circles (includes and calls): {len(library_circles)}"
              + "".join(f"\n  {len(circle)} libraries: {' '.join(circle)}" for circle in library_circles))

    circles = [[u for u in circle if not u.startswith("<")]
               for circle in check_layers.cycles(joined(edges, layers, library_circles))]
    sizes = sorted(((len(circle), sum(len(members.get(u, ())) for u in circle), circle) for circle in circles),
                   reverse=True)
    units = sum(size for size, _, _ in sizes)
    files = sum(count for _, count, _ in sizes)
    largest = sizes[0] if sizes else (0, 0, [])
    print(f"unit circles: {len(sizes)}; largest {largest[0]} units ({largest[1]} files); "
          f"in circles {units} of {len(edges)} units ({files} files)")
    if args.list:
        for size, count, circle in sizes:
            print(f"  {size} units ({count} files): {' '.join(circle)}")
    if not args.check:
        return 0
    accepted = ([set(units.split()) for units in args.accept] if args.accept is not None
                else [set(units.split()) for _, units in ACCEPTED_CIRCLES])
    refused, unused = unaccepted([circle for _, _, circle in sizes], accepted)
    for units in unused:
        print(f"measure_circles: accepted circle no longer present, delete it from the list: {' '.join(sorted(units))}")
    for circle in refused:
        print(f"measure_circles: circle of {len(circle)} units not accepted: {' '.join(circle)}")
    if refused:
        print(f"measure_circles: {len(refused)} circle(s) not accepted; break each (ARCHITECTURE.md says where "
              "its closing piece goes, or pass a narrow interface in)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
