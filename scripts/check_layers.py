#!/usr/bin/env python3
"""Fails when the sources under src/ break the library layers.

Every folder of src/ belongs to one library (the map below, longest folder
prefix first) and the libraries form layers, lowest first. The check fails when

- a file includes a header of a later layer (within the model: of a later model
  folder; within the helpers: the helper framework includes a helper);
- a helper includes another helper's folder;
- engine code (layers 0 to LAST_ENGINE_LAYER) includes Qt Widgets;
- code outside the application's own folders names VeskoAppEngine, VeskoGui or
  VeskoApp (comments and string literals do not count);
- a folder that holds sources has no library in the map, the map names a folder
  that does not exist, or src/CMakeLists.txt builds a folder into another
  library than the map's (or into none, or into two).

Usage: check_layers.py [repository root]; prints one line per offence and a
summary line, and exits 1 when there is any offence.
"""

import os
import re
import sys

# The folder map. ARCHITECTURE.md describes the same layers. Each row: layer,
# library, the folders under src/ it is built from. A path belongs to the row
# of its longest matching folder (pellin_core/media/ is pellin_media, the rest
# of pellin_core/ is pellin_core). A library may include headers of its own
# layer and of lower ones, never of a higher one.
MAP = """
 0  pellin_core          pellin_core os
 0  pellin_media         pellin_core/media
 1  archive              archive
 2  scheduling           scheduling
 3  model                model
 4  usage_tracker        appengine/usage_tracker
 5  project_file         project_file
 5  text_utils           text_utils
 5  fixture_library      fixture_library media
 5  playback             playback output io interactions io_modules
 5  io_module_packages   io_modules/packages
 5  io_module_objects    io_modules/objects io_modules/lua_utils
 5  programming          programming
 5  dali                 dali
 5  controller_messages  controller_messages
 5  node_network         node_network
 5  rdm                  rdm
 5  kinet                kinet
 5  pellin_aws           pellin_aws
 5  cloud                cloud
 5  script               script
 5  touch                touch
 5  partner_integration  partner_integration
 6  operations           operations
 7  upgrade              upgrade
 7  editor               editor
 8  pellin_widgets       pellin_widgets
 8  schedule_views       schedule_views
 9  app_base             style commands
10  app_services         appengine/services appengine/flavours common/appengine
11  app_models           models property_models plan/geometry plan/fixture_templates
12  app_views            plan widgets editors
13  app_features         appengine/simulation appengine/cloud appengine/guidance appengine/walkthrough
14  app_helpers          helpers
15  application          appengine/engine appengine/gui appengine/app
"""
# Layers 0 to this one are engine code: they never include Qt Widgets.
LAST_ENGINE_LAYER = 7
# The model's folders, earliest first; a folder not named here comes after
# them, and files directly in src/model/ (the type registration and the whole
# legacy load record) come last.
MODEL = "model"
MODEL_FOLDERS = [
    "core",
    "third_party_devices",
    "programming",
    "interfaces",
    "output",
    "stations",
    "media_playback",
]
# The helpers: files directly in src/helpers/ are the helper framework; each
# folder below it is one helper, which may include the framework and itself.
HELPERS = "app_helpers"
# The application's names, used in code only by the library that defines them.
APPLICATION = "application"
APPLICATION_NAMES = ["VeskoAppEngine", "VeskoGui", "VeskoApp"]

# Includes allowed although they point to a later layer, each as (including
# file, included header) under src/, with the reason and the change that
# removes it. Keep this list short; an entry that no longer matches anything is
# reported so it can be deleted.
ALLOWED = set()

SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
NAME = re.compile(r"\b(?:%s)\b" % "|".join(APPLICATION_NAMES))
# What does not count as code when looking for names: comments, string and
# character literals and an include's <header>; numbers are matched whole so
# that a digit separator (1'000) does not open a character literal.
NOISE = re.compile(r"""
    //[^\n]*
  | /\*.*?\*/
  | ^[ \t]*\#[ \t]*include[ \t]*<[^>\n]*>
  | (?:u8|[uUL])?R"([^()\\\s]{0,16})\(.*?\)\1"
  | (?:u8|[uUL])?"(?:\\.|[^"\\\n])*"
  | (?:u8|[uUL])?'(?:\\.|[^'\\\n])*'
  | \.?\d(?:'?[\w.]|[eEpP][+-])*
  | (?P<word>[A-Za-z_]\w*)
""", re.VERBOSE | re.DOTALL | re.MULTILINE)
CMAKE_NOISE = re.compile(r'"(?:\\.|[^"\\])*"|#[^\n]*')
CMAKE_LIBRARY = re.compile(r"\bpellin_add_library\s*\(([^)]*)\)")


def read_map():
    """The map as a list of (layer, library, folders, line in this script)."""
    with open(__file__, encoding="utf-8") as text:
        first = next(number for number, line in enumerate(text, 1) if line.startswith('MAP = """'))
    rows = []
    for offset, line in enumerate(MAP.split("\n")):
        fields = line.split()
        if fields:
            rows.append((int(fields[0]), fields[1], fields[2:], first + offset))
    return rows


class Layers:
    """The folder map, answering which library and rank a path has."""

    def __init__(self, rows):
        self.rows = rows
        self.folders = {}
        self.cache = {}
        for layer, library, folders, _ in rows:
            for folder in folders:
                self.folders.setdefault(folder, (library, layer))
        self.application_folders = [f for _, library, folders, _ in rows if library == APPLICATION
                                    for f in folders]

    def entry(self, folder):
        """(library, layer) of a folder under src/, or None when no row names it."""
        if folder not in self.cache:
            found = None
            probe = folder
            while probe:
                if probe in self.folders:
                    found = self.folders[probe]
                    break
                probe = probe.rpartition("/")[0]
            self.cache[folder] = found
        return self.cache[folder]

    def place(self, path):
        """(library, layer, part) of a file under src/; None for no library.

        part orders within a library: the model's folder index, or for the
        helpers "" for the framework and the helper's name for a helper."""
        folder = path.rpartition("/")[0]
        entry = self.entry(folder)
        if entry is None:
            return None
        library, layer = entry
        parts = folder.split("/")
        part = None
        if library == MODEL:
            if len(parts) == 1:
                part = len(MODEL_FOLDERS) + 1
            elif parts[1] in MODEL_FOLDERS:
                part = MODEL_FOLDERS.index(parts[1])
            else:
                part = len(MODEL_FOLDERS)
        elif library == HELPERS:
            part = parts[1] if len(parts) > 1 else ""
        return library, layer, part


def include_offence(own, other, header):
    """The message for an include from place own of a header at place other, or None."""
    library, layer, part = own
    other_library, other_layer, other_part = other
    if other_layer > layer:
        return (f'upward include: "{header}" is in {other_library} (layer {other_layer}), '
                f"above {library} (layer {layer})")
    if other_library != library:
        return None
    if library == MODEL and other_part > part:
        return f'upward include: "{header}" is in a later model folder than this file'
    if library == HELPERS and other_part != part and other_part:
        if not part:
            return f'upward include: the helper framework includes "{header}" of the helper {other_part}'
        return f'a helper includes another helper: "{header}" belongs to {other_part}, this file to {part}'
    return None


def widget_headers(root):
    """Names of the Qt Widgets headers, from the installed module."""
    names = {"QtWidgets"}
    for base in ("/usr/include/x86_64-linux-gnu/qt6", "/usr/include/qt6"):
        widgets = os.path.join(base, "QtWidgets")
        if not os.path.isdir(widgets):
            continue
        others = set()
        for module in os.listdir(base):
            if module != "QtWidgets" and os.path.isdir(os.path.join(base, module)):
                others.update(os.listdir(os.path.join(base, module)))
        names.update(n for n in os.listdir(widgets) if n not in others)
        break
    return names


def application_names(text):
    """(line, name) of each application name in code, outside comments and literals."""
    def blank(match):
        if match.group("word"):
            return match.group("word")
        return " " + "\n" * match.group().count("\n")
    code = NOISE.sub(blank, text)
    found = []
    for match in NAME.finditer(code):
        place = (code.count("\n", 0, match.start()) + 1, match.group())
        if place not in found:
            found.append(place)
    return found


def cmake_libraries(text):
    """(name, DIRS, EXCLUDE, line) of each pellin_add_library call of a CMakeLists text."""
    code = CMAKE_NOISE.sub(lambda m: m.group() if m.group().startswith('"') else "", text)
    libraries = []
    for match in CMAKE_LIBRARY.finditer(code):
        words = [w.strip('"') for w in match.group(1).split()]
        if not words:
            continue
        lists = {"DIRS": [], "EXCLUDE": [], "DEPS": []}
        current = None
        for word in words[1:]:
            if word in lists:
                current = lists[word]
            elif word == "UNITY":
                current = None
            elif current is not None:
                current.append(word.strip("/"))
        libraries.append((words[0], lists["DIRS"], lists["EXCLUDE"], code.count("\n", 0, match.start()) + 1))
    return libraries


def under(folder, prefix):
    return folder == prefix or folder.startswith(prefix + "/")


def builders(folder, libraries):
    """The libraries that build a folder, longest DIRS prefix first, as (name, line)."""
    found = []
    for name, dirs, excludes, line in libraries:
        matches = [d for d in dirs if under(folder, d)]
        if matches and not any(under(folder, e) for e in excludes):
            found.append((max(len(d) for d in matches), name, line))
    return [(name, line) for _, name, line in sorted(found, reverse=True)]


def check_folders(src, layers, source_folders, script):
    """Offences of the map against the folders of src/ and src/CMakeLists.txt."""
    offences = []
    seen = set()
    for _, _, folders, line in layers.rows:
        for folder in folders:
            if folder in seen:
                offences.append(("folder map", f"{script}:{line}: map names folder {folder} twice"))
            seen.add(folder)
            if not os.path.isdir(os.path.join(src, folder)):
                offences.append(("folder map", f"{script}:{line}: map names folder {folder} which does not exist"))
    for folder in sorted(source_folders):
        if layers.entry(folder) is None:
            offences.append(("folder map", f"src/{folder + '/' if folder else ''}: folder {folder or '.'} has no layer "
                             "(no row of the map names it)"))
    cmake = os.path.join(src, "CMakeLists.txt")
    if not os.path.isfile(cmake):
        offences.append(("folder map", "src/CMakeLists.txt: missing, so the map cannot be compared with the libraries"))
        return offences
    with open(cmake, encoding="utf-8", errors="replace") as text:
        libraries = cmake_libraries(text.read())
    for folder in sorted(source_folders):
        built = builders(folder, libraries)
        if not built:
            offences.append(("folder map", f"src/CMakeLists.txt: no library builds folder {folder or '.'}, which holds sources"))
            continue
        name, line = built[0]
        if len(built) > 1:
            others = ", ".join(n for n, _ in built[1:])
            offences.append(("folder map", f"src/CMakeLists.txt:{line}: folder {folder} is built by {name} and "
                             f"also by {others} (exclude it there)"))
        entry = layers.entry(folder)
        if entry is not None and entry[0] != name:
            offences.append(("folder map", f"src/CMakeLists.txt:{line}: folder {folder} is in {entry[0]} by the map "
                             f"but CMake builds it into {name}"))
    return offences


def main(argv=None):
    argv = sys.argv[1:] if argv is None else argv
    root = os.path.abspath(argv[0] if argv else os.path.join(os.path.dirname(__file__), ".."))
    src = os.path.join(root, "src")
    script = os.path.relpath(os.path.abspath(__file__), root).replace(os.sep, "/")
    if script.startswith(".."):
        script = os.path.basename(__file__)
    layers = Layers(read_map())
    widgets = widget_headers(root)
    offences = []
    used = set()

    every_file = set()
    sources = []
    for folder, dirs, files in os.walk(src):
        dirs.sort()
        relative = os.path.relpath(folder, src).replace(os.sep, "/")
        relative = "" if relative == "." else relative
        for name in sorted(files):
            path = f"{relative}/{name}" if relative else name
            every_file.add(path)
            if name.endswith(SOURCE_ENDINGS):
                sources.append(path)
    source_folders = {path.rpartition("/")[0] for path in sources}

    for path in sources:
        place = layers.place(path)
        folder = path.rpartition("/")[0]
        with open(os.path.join(src, path), encoding="utf-8", errors="replace") as text:
            content = text.read()
        if place is not None:
            engine = place[1] <= LAST_ENGINE_LAYER
            for number, line in enumerate(content.split("\n"), 1):
                if "include" not in line:
                    continue
                match = INCLUDE.match(line)
                if not match:
                    continue
                kind, header = match.groups()
                if kind == "<":
                    if engine and (header.split("/")[0] == "QtWidgets" or header in widgets):
                        offences.append(("Qt Widgets in engine code",
                                         f"{path}:{number}: engine code includes Qt Widgets <{header}>"))
                    continue
                target = header
                if header not in every_file:
                    local = os.path.normpath(os.path.join(folder, header)).replace(os.sep, "/")
                    if local in every_file:
                        target = local
                other = layers.place(target)
                if other is None:
                    continue
                message = include_offence(place, other, header)
                if message is None:
                    continue
                if (path, target) in ALLOWED:
                    used.add((path, target))
                    continue
                rule = "helper includes another helper" if message.startswith("a helper") else "upward include"
                offences.append((rule, f"{path}:{number}: {message}"))
        if NAME.search(content) and not any(under(folder, f) for f in layers.application_folders):
            for number, name in application_names(content):
                offences.append(("application name outside the application",
                                 f"{path}:{number}: names {name}, which only appengine/engine, appengine/gui "
                                 "and appengine/app may use"))

    offences += check_folders(src, layers, source_folders, script)

    for path, target in sorted(ALLOWED - used):
        print(f"check_layers: allowed include no longer present, delete it from the list: {path} -> {target}")
    for _, line in offences:
        print(line)
    if offences:
        counts = {}
        for rule, _ in offences:
            counts[rule] = counts.get(rule, 0) + 1
        kinds = ", ".join(f"{rule}: {count}" for rule, count in counts.items())
        print(f"check_layers: {len(offences)} offence(s) against the layers ({kinds}; see ARCHITECTURE.md)")
        return 1
    print(f"check_layers: {len(sources)} source files, no offences")
    return 0


if __name__ == "__main__":
    sys.exit(main())
