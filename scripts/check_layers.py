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
  library than the map's (or into none, or into two);
- a file includes a header of another library that its own library does not
  link (its DEPS in src/CMakeLists.txt, and theirs): every library has all of
  src/ on its include path, so only this check keeps the declared dependencies
  true;
- units of one library (a header with its source) include each other, directly
  or through other units, in a cycle not in ACCEPTED_CYCLES or CYCLE_BASELINE;
- code outside src/model/ declares a constant of its own for an array id as a
  number, other than those of ARRAY_ID_BASELINE;
- code outside the composition root (appengine/engine, appengine/gui,
  appengine/app) calls an accessor of a process-wide instance
  (INSTANCE_ACCESSORS), other than the calls of INSTANCE_BASELINE;
- a file other than the plan scene's own and the application's includes the
  plan scene's header (PLAN_SCENE_HEADER): the rest know it as its
  interfaces.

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

# The application's plan scene: painters, tools, items and views reach it
# through its interfaces (plan/plan_canvas.h, plan/plan_tool.h, the
# framework's plan scene); only its own files (PLAN_SCENE_FILES, a path
# prefix) and the application's folders include its header.
PLAN_SCENE_HEADER = "plan/vesko_plan_scene.h"
PLAN_SCENE_FILES = "plan/vesko_plan_scene"

# Includes allowed although they point to a later layer, each as (including
# file, included header) under src/, with the reason and the change that
# removes it. Keep this list short; an entry that no longer matches anything is
# reported so it can be deleted.
ALLOWED = set()

# Include cycles inside a library that are accepted for now: units (a header
# and its source, named by their path without the ending) that include each
# other, directly or through other units of the library. A cycle found is
# accepted when all its units are in one entry, so a cycle may shrink but not
# grow or join another. Each entry: the reason, then its units. Keep this list
# short; an entry no cycle matches any more is reported so it can be deleted.
ACCEPTED_CYCLES = [
]
# The cycles that were there when the libraries' cycles began to be checked,
# each after "- ", accepted as ACCEPTED_CYCLES are: a baseline that only shrinks
# (break a cycle, delete its line; a new cycle is refused). Why each is left,
# in the order below:
# - the engine and its trigger manager call each other (the triggers fire on
#   the engine's events, the engine hears the triggers' actions), and the
#   trigger manager makes the script services, which drive the engine.
# - the play elements and their play parameters own and ask each other, and
#   the playbacks' base makes the elements it plays on.
CYCLE_BASELINE = """
- io/engine_script_services io/space_engine io/trigger_manager io/user_api playback/playback_api
  playback/playback_engine
- playback/colour_mix playback/dali_play_el playback/dali_play_fix_element playback/dali_play_param
  playback/fade_fractions playback/hue_table_play_param playback/intensity_play_param playback/ltp_play_el
  playback/other_colour_play_param playback/play_el playback/play_el_kdr playback/play_fix_element
  playback/play_param playback/play_param_base playback/playback_base
"""

# The array ids are the model's: outside src/model/ a constant of its own for
# an array id (`constexpr std::uint32_t FixtureArray = 2;`) is a second copy
# of a number the model owns (ProjectArrays, model/core/project_arrays.h). The
# ones written before the rule came in, as "file: names", a baseline that only
# shrinks.
ARRAY_ID_FOLDER = "model"
ARRAY_ID_BASELINE = """
"""

# The accessors of the process-wide instances. Only the composition root reads
# them and hands each service down through a constructor or a services record;
# below it a class takes what it uses. The calls written before the rule came
# in, as "file: accessors", a baseline that only shrinks.
INSTANCE_ACCESSORS = [
    "ColourPaletteModel::instance", "ColourPickerWidget::instance", "DrawnIcons::instance", "Editor::instance",
    "EventCache::instance", "FrameArrayRegistry::process", "IoM::getRuntimeManager", "LuaController::get",
    "OutputLiveMask::instance", "PatchCache::instance", "PlaybackEngine::get", "TextGenerator::get",
    "TimelineElSupport::get", "TriggerManager::get", "UndoController::instance", "VersionedSettings::instance",
]
INSTANCE_BASELINE = """
"""

SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc")
ARRAY_ID = re.compile(r"\b(?:constexpr|const)\s+(?:[\w:]+\s+)+?(\w*Array)\s*(?:=|\{)\s*(?:0[xX][0-9a-fA-F]+|\d+)"
                      r"[uUlL]*\s*\}?\s*;")
COMMENT = re.compile(r"//[^\n]*|/\*.*?\*/", re.DOTALL)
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
# A call, not the accessor's own definition (which a body follows).
INSTANCE_CALL = re.compile(r"(?<![\w:])(?:\w+::)*?(%s)\s*\(\s*\)(?!\s*(?:const\s*)?\{)"
                           % "|".join(re.escape(name) for name in INSTANCE_ACCESSORS))
CMAKE_NOISE = re.compile(r'"(?:\\.|[^"\\])*"|#[^\n]*')
CMAKE_LIBRARY = re.compile(r"\bpellin_add_library\s*\(([^)]*)\)")


def files_under(src):
    """Every file under src/, folders and names in sorted order, as a path
    relative to it."""
    for folder, dirs, files in os.walk(src):
        dirs.sort()
        relative = os.path.relpath(folder, src).replace(os.sep, "/")
        relative = "" if relative == "." else relative
        for name in sorted(files):
            yield f"{relative}/{name}" if relative else name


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


def undeclared(library, other_library, header, linked):
    """The message for an include of a header of other_library that library
    does not link, or None. A library every file sees on the include path is
    not thereby a dependency: only its DEPS in src/CMakeLists.txt are. Nothing
    is said of a library CMake does not build (the folder check reports it)."""
    if other_library == library or library not in linked or other_library not in linked:
        return None
    if other_library in linked[library]:
        return None
    return (f'undeclared dependency: "{header}" is in {other_library}, which {library} does not link '
            f"(add it to the DEPS of {library} in src/CMakeLists.txt, or drop the include)")


def unit(path):
    """The unit of a file: its path without the ending (a header and its source are one)."""
    return path.rpartition(".")[0]


def cycles(edges):
    """The include cycles of a graph of units (unit -> units it includes): each
    set of two or more units that reach each other, as a sorted list."""
    order, low, stack, on_stack, found = {}, {}, [], set(), []
    for start in sorted(edges):
        if start in order:
            continue
        work = [(start, iter(sorted(edges.get(start, ()))))]
        order[start] = low[start] = len(order)
        stack.append(start)
        on_stack.add(start)
        while work:
            node, targets = work[-1]
            target = next(targets, None)
            if target is not None:
                if target not in order:
                    order[target] = low[target] = len(order)
                    stack.append(target)
                    on_stack.add(target)
                    work.append((target, iter(sorted(edges.get(target, ())))))
                elif target in on_stack:
                    low[node] = min(low[node], order[target])
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[node])
            if low[node] == order[node]:
                members = []
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    members.append(member)
                    if member == node:
                        break
                if len(members) > 1:
                    found.append(sorted(members))
    return sorted(found)


def accepted_cycles():
    """The accepted cycles as (reason, set of units): the short list, then the baseline."""
    entries = [(reason, set(units.split())) for reason, units in ACCEPTED_CYCLES]
    entries += [("there before cycles were checked", set(units.split()))
                for units in CYCLE_BASELINE.split("\n- ")[1:]]
    return entries


def file_names_baseline(text):
    """A baseline of "file: name name" lines (a name line may go on indented), as a set of (file, name)."""
    found = set()
    for line in re.split(r"\n(?! )", text):
        path, _, names = line.partition(":")
        found.update((path.strip(), name) for name in names.split())
    return found


def array_id_baseline():
    """The baseline of array-id constants outside the model, as a set of (file, name)."""
    return file_names_baseline(ARRAY_ID_BASELINE)


def array_ids(text):
    """(line, name) of each constant of the text that copies an array id as a number."""
    code = COMMENT.sub(lambda m: "\n" * m.group().count("\n"), text)
    return [(code.count("\n", 0, m.start()) + 1, m.group(1)) for m in ARRAY_ID.finditer(code)]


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


def code_only(text):
    """The text with its comments and literals blanked, its lines kept."""
    def blank(match):
        if match.group("word"):
            return match.group("word")
        return " " + "\n" * match.group().count("\n")
    return NOISE.sub(blank, text)


def application_names(text):
    """(line, name) of each application name in code, outside comments and literals."""
    code = code_only(text)
    found = []
    for match in NAME.finditer(code):
        place = (code.count("\n", 0, match.start()) + 1, match.group())
        if place not in found:
            found.append(place)
    return found


def instance_baseline():
    """The baseline of instance reads below the composition root, as a set of (file, accessor)."""
    return file_names_baseline(INSTANCE_BASELINE)


def instance_calls(text):
    """(line, accessor) of each call of a process-wide instance's accessor in code."""
    code = code_only(text)
    return [(code.count("\n", 0, m.start()) + 1, m.group(1)) for m in INSTANCE_CALL.finditer(code)]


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
        libraries.append((words[0], lists["DIRS"], lists["EXCLUDE"], code.count("\n", 0, match.start()) + 1,
                          lists["DEPS"]))
    return libraries


def read_libraries(src):
    """The pellin_add_library calls of src/CMakeLists.txt, or None when it is missing."""
    cmake = os.path.join(src, "CMakeLists.txt")
    if not os.path.isfile(cmake):
        return None
    with open(cmake, encoding="utf-8", errors="replace") as text:
        return cmake_libraries(text.read())


def reachable(libraries):
    """For each library, the libraries it links directly or through them (its
    DEPS are linked PUBLIC, so a dependency's dependencies are its own too)."""
    direct = {name: deps for name, _, _, _, deps in libraries}
    found = {}
    for name in direct:
        seen = set()
        todo = [name]
        while todo:
            for dep in direct.get(todo.pop(), ()):
                if dep in direct and dep not in seen:
                    seen.add(dep)
                    todo.append(dep)
        found[name] = seen
    return found


def under(folder, prefix):
    return folder == prefix or folder.startswith(prefix + "/")


def builders(folder, libraries):
    """The libraries that build a folder, longest DIRS prefix first, as (name, line)."""
    found = []
    for name, dirs, excludes, line, _ in libraries:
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
    libraries = read_libraries(src)
    if libraries is None:
        offences.append(("folder map", "src/CMakeLists.txt: missing, so the map cannot be compared with the libraries"))
        return offences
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
    edges = {}
    array_baseline = array_id_baseline()
    array_used = set()
    instances = instance_baseline()
    instances_used = set()

    every_file = set()
    sources = []
    for path in files_under(src):
        every_file.add(path)
        if path.endswith(SOURCE_ENDINGS):
            sources.append(path)
    source_folders = {path.rpartition("/")[0] for path in sources}
    libraries = read_libraries(src)
    linked = reachable(libraries) if libraries is not None else {}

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
                if target == PLAN_SCENE_HEADER and not path.startswith(PLAN_SCENE_FILES) \
                        and not any(under(folder, f) for f in layers.application_folders):
                    offences.append(("plan scene outside its files",
                                     f"{path}:{number}: includes {header}, which only the plan scene's own files "
                                     "and the application include; use plan/plan_canvas.h"))
                other = layers.place(target)
                if other is None:
                    continue
                if other[0] == place[0] and target in every_file and unit(target) != unit(path):
                    edges.setdefault((place[0], unit(path)), set()).add((place[0], unit(target)))
                message = include_offence(place, other, header)
                if message is None:
                    message = undeclared(place[0], other[0], header, linked)
                    if message is not None:
                        offences.append(("undeclared dependency", f"{path}:{number}: {message}"))
                    continue
                if (path, target) in ALLOWED:
                    used.add((path, target))
                    continue
                rule = "helper includes another helper" if message.startswith("a helper") else "upward include"
                offences.append((rule, f"{path}:{number}: {message}"))
        if not under(folder, ARRAY_ID_FOLDER) and "Array" in content:
            for number, name in array_ids(content):
                if (path, name) in array_baseline:
                    array_used.add((path, name))
                    continue
                offences.append(("array id as a number", f"{path}:{number}: {name} copies an array id as a number; "
                                 f"use the model's named constant (src/{ARRAY_ID_FOLDER}/)"))
        below_root = not any(under(folder, f) for f in layers.application_folders)
        if below_root and "::" in content:
            for number, name in instance_calls(content):
                if (path, name) in instances:
                    instances_used.add((path, name))
                    continue
                offences.append(("process-wide instance below the composition root",
                                 f"{path}:{number}: calls {name}(), which only appengine/engine, appengine/gui "
                                 "and appengine/app may read; take the service from the constructor"))
        if NAME.search(content) and below_root:
            for number, name in application_names(content):
                offences.append(("application name outside the application",
                                 f"{path}:{number}: names {name}, which only appengine/engine, appengine/gui "
                                 "and appengine/app may use"))

    offences += check_folders(src, layers, source_folders, script)

    accepted = accepted_cycles()
    accepted_used = set()
    for cycle in cycles(edges):
        library = cycle[0][0]
        members = [u for _, u in cycle]
        match = next((i for i, (_, units) in enumerate(accepted) if set(members) <= units), None)
        if match is not None:
            accepted_used.add(match)
            continue
        offences.append(("include cycle", f"{members[0]}: include cycle of {len(members)} units in {library}: "
                         + " ".join(members)))
    for index, (reason, units) in enumerate(accepted):
        if index not in accepted_used:
            print(f"check_layers: accepted cycle no longer present, delete it from the list: {' '.join(sorted(units))}")
    for path, name in sorted(array_baseline - array_used):
        print(f"check_layers: array id constant no longer present, delete it from the baseline: {path}: {name}")
    for path, name in sorted(instances - instances_used):
        print(f"check_layers: instance call no longer present, delete it from the baseline: {path}: {name}")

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
