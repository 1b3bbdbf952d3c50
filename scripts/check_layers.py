#!/usr/bin/env python3
"""Fails when a source file includes a header of a later layer.

The layers and the order of the model's folders are the ones ARCHITECTURE.md
writes down: a file may include headers of its own layer and of earlier ones,
never of a later one. Engine code (every library below src/pellin_widgets,
the model operations and the conversions of older projects included) never
includes Qt Widgets.

Usage: check_layers.py [repository root]; prints one line per offence and
exits 1 when there is any.
"""

import os
import re
import sys

# Folders under src/, earliest first. Folders on one line form one layer.
# Anything not named here is engine code, which sits between the model and the
# in-house widget framework (playback, output, project_file, script, ...).
EARLY_LAYERS = [
    ["pellin_core", "os"],
    ["archive"],
    ["scheduling"],
]
# The model's folders, earliest first; files directly in src/model/ (the type
# registration and the whole legacy load record) come after all of them.
MODEL_FOLDERS = [
    "core",
    "third_party_devices",
    "programming",
    "interfaces",
    "output",
    "stations",
    "media_playback",
]
# The usage tracker sits between the model and the rest of the engine side:
# the engine (model operations included) may use it, it uses only the model.
USAGE_TRACKER = "appengine/usage_tracker"
# Engine-side folders, one layer between the usage tracker and the framework.
# Every folder not named elsewhere is engine code too; naming them documents them.
ENGINE_FOLDERS = [
    "project_file",
    "playback",
    "output",
    "programming",
    "script",
    "controller_messages",
    "text_utils",
    "node_network",
    "kinet",
    "dali",
    "pellin_aws",
    "cloud",
    "touch",
]
# The editor's model operations: above the engine side (they use the usage
# tracker, project files and display texts) and below the framework. What they
# tell the user goes through the messages their caller passes, so they are
# engine code without Qt Widgets.
OPERATIONS = "operations"
# The conversions of older projects, above the model operations they call.
UPGRADE = "upgrade"
WIDGETS_LAYER = ["pellin_widgets", "schedule_views"]
# The application's folders (its layout names); they come after the framework.
APPLICATION_FOLDERS = [
    "app",
    "appengine",
    "commands",
    "editors",
    "common",
    "helpers",
    "models",
    "plan",
    "property_models",
    "style",
    "util",
    "widgets",
]

# Includes allowed although they point to a later folder, each with the reason
# and the change that removes it. Keep this list short; an entry that no longer
# matches anything is reported so it can be deleted.
ALLOWED = set()

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def rank_of(path):
    """The layer rank of a path relative to src/, as a tuple; None for no folder."""
    parts = path.split("/")
    top = parts[0]
    for index, layer in enumerate(EARLY_LAYERS):
        if top in layer:
            return (index, 0)
    model = len(EARLY_LAYERS)
    if top == "model":
        if len(parts) > 2 and parts[1] in MODEL_FOLDERS:
            return (model, MODEL_FOLDERS.index(parts[1]))
        if len(parts) > 2:
            return (model, len(MODEL_FOLDERS))  # an unlisted folder: after the listed ones
        return (model, len(MODEL_FOLDERS) + 1)
    if path == USAGE_TRACKER or path.startswith(USAGE_TRACKER + "/"):
        return (model + 1, 0)
    if top in ENGINE_FOLDERS:
        return (model + 1, 1)
    if top == OPERATIONS:
        return (model + 2, -2)
    if top == UPGRADE:
        return (model + 2, -1)
    if top in WIDGETS_LAYER:
        return (model + 2, 0)
    if top in APPLICATION_FOLDERS:
        return (model + 3, 0)
    if len(parts) == 1:
        return None
    return (model + 1, 1)  # engine


def is_engine(rank):
    """Everything below the widget framework: the engine side, the model
    operations and the conversions of older projects."""
    return rank is not None and rank < rank_of(WIDGETS_LAYER[0] + "/x")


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


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    src = os.path.join(root, "src")
    widgets = widget_headers(root)
    offences = []
    used = set()
    for folder, _, files in os.walk(src):
        for name in sorted(files):
            if not name.endswith((".h", ".hpp", ".cpp", ".cc")):
                continue
            full = os.path.join(folder, name)
            path = os.path.relpath(full, src).replace(os.sep, "/")
            rank = rank_of(path)
            with open(full, encoding="utf-8", errors="replace") as text:
                for number, line in enumerate(text, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    kind, header = match.groups()
                    if kind == "<":
                        module = header.split("/")[0]
                        if is_engine(rank) and (module == "QtWidgets" or header in widgets):
                            offences.append(f"{path}:{number}: engine code includes Qt Widgets <{header}>")
                        continue
                    target = header
                    if not os.path.exists(os.path.join(src, header)):
                        local = os.path.join(os.path.dirname(path), header)
                        if os.path.exists(os.path.join(src, local)):
                            target = os.path.normpath(local).replace(os.sep, "/")
                    target_rank = rank_of(target)
                    if rank is None or target_rank is None or target_rank <= rank:
                        continue
                    if (path, target) in ALLOWED:
                        used.add((path, target))
                        continue
                    offences.append(f"{path}:{number}: includes \"{header}\" of a later layer or folder")
    for path, target in sorted(ALLOWED - used):
        print(f"check_layers: allowed include no longer present, delete it from the list: {path} -> {target}")
    for offence in offences:
        print(offence)
    if offences:
        print(f"check_layers: {len(offences)} include(s) against the layer order (see ARCHITECTURE.md)")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
