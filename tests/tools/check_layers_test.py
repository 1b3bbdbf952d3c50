#!/usr/bin/env python3
"""The layer check fails on each kind of offence and passes the right code."""

import contextlib
import importlib.util
import io
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check_layers.py")

_spec = importlib.util.spec_from_file_location("check_layers", SCRIPT)
check_layers = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(check_layers)

# Every folder the map names; Tree creates them (empty) so that a case only
# writes the files it is about.
MAP_FOLDERS = [folder for _, _, folders, _ in check_layers.read_map() for folder in folders]

# A src/CMakeLists.txt that builds every folder into the map's library.
CMAKE = """\
# The engine side.
pellin_add_library(pellin_core DIRS pellin_core os EXCLUDE pellin_core/media UNITY
  DEPS Qt6::Core Qt6::Gui)  # the runtime
pellin_add_library(pellin_media DIRS pellin_core/media DEPS pellin_core)
pellin_add_library(archive DIRS archive DEPS pellin_core UNITY)
set_target_properties(archive PROPERTIES OUTPUT_NAME kivorra_archive)
pellin_add_library(scheduling DIRS scheduling DEPS archive UNITY)
pellin_add_library(model DIRS model DEPS archive scheduling UNITY)
pellin_add_library(usage_tracker DIRS appengine/usage_tracker DEPS model UNITY)
pellin_add_library(project_file DIRS project_file DEPS model UNITY)
set_source_files_properties(project_file/build_stamp.cpp
  PROPERTIES COMPILE_DEFINITIONS "KIVORRA_SOURCE_REVISION=\\"${kivorra_revision}\\"")
pellin_add_library(text_utils DIRS text_utils DEPS model)
pellin_add_library(fixture_library DIRS fixture_library media DEPS model usage_tracker pellin_media UNITY)
pellin_add_library(playback DIRS playback output io interactions io_modules
  EXCLUDE io_modules/packages io_modules/objects io_modules/lua_utils
  DEPS model usage_tracker dali project_file io_module_packages UNITY)
pellin_add_library(io_module_packages DIRS io_modules/packages DEPS script UNITY)
pellin_add_library(io_module_objects DIRS io_modules/objects io_modules/lua_utils DEPS io_module_packages
  UNITY)
pellin_add_library(programming DIRS programming DEPS playback UNITY)
pellin_add_library(dali DIRS dali DEPS model)
pellin_add_library(controller_messages DIRS controller_messages DEPS playback dali UNITY)

# Networks.
pellin_add_library(node_network DIRS node_network DEPS controller_messages UNITY)
pellin_add_library(rdm DIRS rdm DEPS node_network)
pellin_add_library(kinet DIRS kinet DEPS usage_tracker)
pellin_add_library(pellin_aws DIRS pellin_aws DEPS pellin_core UNITY)
pellin_add_library(cloud DIRS cloud DEPS node_network pellin_aws UNITY)
pellin_add_library(script DIRS script DEPS model UNITY)
pellin_add_library(touch DIRS touch DEPS playback UNITY)
pellin_add_library(editor DIRS editor DEPS model)
pellin_add_library(partner_integration DIRS partner_integration DEPS model)
pellin_add_library(operations DIRS operations DEPS usage_tracker project_file UNITY)
pellin_add_library(upgrade DIRS upgrade DEPS operations UNITY)
pellin_add_library(pellin_widgets DIRS pellin_widgets DEPS pellin_core Qt6::Widgets UNITY)
pellin_add_library(schedule_views DIRS schedule_views DEPS scheduling pellin_widgets UNITY)
# The application.
pellin_add_library(app_base DIRS style commands DEPS pellin_widgets UNITY)
pellin_add_library(app_services DIRS appengine/services appengine/flavours common/appengine DEPS app_base)
pellin_add_library(app_models DIRS models property_models plan/geometry plan/fixture_templates DEPS app_services)
pellin_add_library(app_views DIRS plan widgets editors EXCLUDE plan/geometry plan/fixture_templates
  DEPS app_models)
pellin_add_library(app_features DIRS appengine/simulation appengine/cloud appengine/guidance
  appengine/walkthrough DEPS app_views)
pellin_add_library(app_helpers DIRS helpers DEPS app_features UNITY)
pellin_add_library(application DIRS appengine/engine appengine/gui appengine/app DEPS app_helpers UNITY)
"""


class Tree:
    """A tree holding every folder the map names, shared by the cases: a case
    adds its files (path under src/ -> text) and src/CMakeLists.txt, runs the
    check and takes them away again (removing folders one by one is slow on
    some file systems, so the tree is made once)."""

    def __init__(self):
        self.root = tempfile.mkdtemp()
        for folder in MAP_FOLDERS:
            os.makedirs(os.path.join(self.root, "src", folder), exist_ok=True)

    def remove(self):
        shutil.rmtree(self.root)

    @contextlib.contextmanager
    def holding(self, files, cmake=CMAKE, leave_out=()):
        """The tree with the files, the CMakeLists text (None: no file) and
        without the map folders named in leave_out."""
        made = []
        if cmake is not None:
            files = dict(files, **{"CMakeLists.txt": cmake})
        try:
            for folder in leave_out:
                os.rmdir(os.path.join(self.root, "src", folder))
            for path, text in files.items():
                full = os.path.normpath(os.path.join(self.root, "src", path))
                missing = []
                parent = os.path.dirname(full)
                while not os.path.isdir(parent):
                    missing.append(parent)
                    parent = os.path.dirname(parent)
                for folder in reversed(missing):
                    os.mkdir(folder)
                    made.append(folder)
                with open(full, "w", encoding="utf-8") as out:
                    out.write(text)
                made.append(full)
            yield self.root
        finally:
            for made_path in reversed(made):
                (os.rmdir if os.path.isdir(made_path) else os.remove)(made_path)
            for folder in leave_out:
                os.makedirs(os.path.join(self.root, "src", folder), exist_ok=True)

    def run(self, files, cmake=CMAKE, leave_out=()):
        """Runs the check over the tree with the files; returns (exit code, output)."""
        with self.holding(files, cmake, leave_out) as root:
            done = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
            return done.returncode, done.stdout


HEADERS = {
    "pellin_core/a.h": "",
    "pellin_core/media/m.h": "",
    "archive/b.h": "",
    "model/core/c.h": "",
    "model/programming/p.h": "",
    "model/output/o.h": "",
    "model/media_playback/mp.h": "",
    "model/unlisted/u.h": "",
    "model/registry.h": "",
    "appengine/usage_tracker/t.h": "",
    "project_file/f.h": "",
    "playback/e.h": "",
    "dali/d.h": "",
    "io_modules/packages/k.h": "",
    "operations/op.h": "",
    "upgrade/up.h": "",
    "pellin_widgets/w.h": "",
    "style/s.h": "",
    "appengine/services/sv.h": "",
    "models/md.h": "",
    "plan/pl.h": "",
    "plan/geometry/g.h": "",
    "appengine/simulation/sim.h": "",
    "helpers/framework.h": "",
    "helpers/about/about.h": "",
    "helpers/landing/landing.h": "",
    "appengine/engine/vesko_app_engine.h": "",
    "cloud/cl.h": "",
    "editor/ed.h": "",
    "kinet/kn.h": "",
}

UP = "upward include"
HELPER = "a helper includes another helper"
WIDGETS = "engine code includes Qt Widgets"
DEPENDENCY = "undeclared dependency"
NAMES = "which only appengine/engine"

# (name, file under src/, its text, None when the check passes or a piece of
# the offence line it must print)
INCLUDE_CASES = [
    # The layers, and the model's folders.
    ("earlier layers and own folder", "model/programming/x.cpp",
     '#include "model/core/c.h"\n#include "archive/b.h"\n#include "model/programming/p.h"\n', None),
    ("later model folder", "model/core/x.cpp", '#include "model/programming/p.h"\n',
     'model/core/x.cpp:1: upward include: "model/programming/p.h"'),
    ("model folder order", "model/programming/x.h", '#include "model/output/o.h"\n', UP),
    ("an unlisted model folder after the listed ones", "model/media_playback/x.cpp",
     '#include "model/unlisted/u.h"\n', UP),
    ("an unlisted model folder uses the listed ones", "model/unlisted/x.cpp",
     '#include "model/media_playback/mp.h"\n', None),
    ("files directly in model/ come last", "model/unlisted/x.cpp", '#include "model/registry.h"\n', UP),
    ("files directly in model/ use every model folder", "model/x.cpp",
     '#include "model/unlisted/u.h"\n#include "model/core/c.h"\n', None),
    ("later library", "archive/x.cpp", '#include "model/core/c.h"\n', UP),
    ("one layer, but pellin_core does not link pellin_media", "pellin_core/x.cpp",
     '#include "pellin_core/media/m.h"\n',
     'pellin_core/x.cpp:1: undeclared dependency: "pellin_core/media/m.h" is in pellin_media, which pellin_core '
     "does not link"),
    ("pellin_media uses pellin_core", "pellin_core/media/x.cpp", '#include "pellin_core/a.h"\n', None),
    ("the usage tracker uses the model", "appengine/usage_tracker/x.cpp", '#include "model/registry.h"\n', None),
    ("the usage tracker is below the engine side", "appengine/usage_tracker/x.cpp",
     '#include "project_file/f.h"\n', "is in project_file (layer 5), above usage_tracker (layer 4)"),
    ("engine above the model", "playback/x.cpp", '#include "model/output/o.h"\n', None),
    ("engine side is one layer", "playback/x.cpp", '#include "dali/d.h"\n#include "project_file/f.h"\n', None),
    ("engine side is one layer, but dali does not link playback", "dali/x.cpp", '#include "playback/e.h"\n',
     DEPENDENCY),
    ("a nested library of the engine side", "playback/x.cpp", '#include "io_modules/packages/k.h"\n', None),
    ("engine side below the operations", "project_file/x.cpp", '#include "operations/op.h"\n', UP),
    ("upgrade uses the operations", "upgrade/x.cpp", '#include "operations/op.h"\n', None),
    ("operations below upgrade", "operations/x.cpp", '#include "upgrade/up.h"\n', UP),
    ("engine below the widgets", "playback/x.cpp", '#include "pellin_widgets/w.h"\n', UP),
    ("upgrade below the widgets", "upgrade/x.cpp", '#include "pellin_widgets/w.h"\n', UP),
    # The application's layers.
    ("app_base uses the framework", "style/x.cpp", '#include "pellin_widgets/w.h"\n', None),
    ("app_base below the models", "style/x.cpp", '#include "models/md.h"\n', UP),
    ("services below the models", "common/appengine/x.cpp", '#include "models/md.h"\n', UP),
    ("models use the services", "models/x.cpp", '#include "appengine/services/sv.h"\n#include "style/s.h"\n', None),
    ("models below the views", "models/x.cpp", '#include "plan/pl.h"\n', UP),
    ("plan/geometry is a model, below plan/", "plan/geometry/x.cpp", '#include "plan/pl.h"\n',
     "is in app_views (layer 12), above app_models (layer 11)"),
    ("plan/ uses plan/geometry", "plan/x.cpp", '#include "plan/geometry/g.h"\n', None),
    ("views below the features", "widgets/x.cpp", '#include "appengine/simulation/sim.h"\n', UP),
    ("features below the helpers", "appengine/simulation/x.cpp", '#include "helpers/framework.h"\n', UP),
    ("helpers use the features", "helpers/about/x.cpp", '#include "appengine/simulation/sim.h"\n', None),
    ("helpers below the application", "helpers/about/x.cpp",
     '#include "appengine/engine/vesko_app_engine.h"\n', UP),
    ("the application uses the helpers", "appengine/gui/x.cpp",
     '#include "helpers/about/about.h"\n#include "helpers/framework.h"\n', None),
    # The helpers.
    ("a helper uses the framework", "helpers/about/x.cpp", '#include "helpers/framework.h"\n', None),
    ("a helper uses itself", "helpers/about/x.cpp", '#include "helpers/about/about.h"\n', None),
    ("the framework below the helpers", "helpers/x.cpp", '#include "helpers/about/about.h"\n',
     'upward include: the helper framework includes "helpers/about/about.h" of the helper about'),
    ("a helper includes another helper", "helpers/about/x.cpp", '#include "helpers/landing/landing.h"\n',
     'helpers/about/x.cpp:1: a helper includes another helper: "helpers/landing/landing.h" belongs to landing'),
    ("a helper's sub-folder is the helper", "helpers/about/page/x.cpp", '#include "helpers/about/about.h"\n',
     None),
    # Local includes.
    ("a local include of the same folder", "pellin_core/x.cpp", '#include "a.h"\n', None),
    ("a local include into a sub-folder", "plan/x.cpp", '#include "geometry/g.h"\n', None),
    ("a local include up a folder", "plan/geometry/x.cpp", '\n#include "../pl.h"\n',
     'plan/geometry/x.cpp:2: upward include: "../pl.h" is in app_views'),
    ("a local include of a model folder", "model/core/x.cpp", '#include "../programming/p.h"\n', UP),
    ("an unknown header", "archive/x.cpp", '#include "lua.h"\n#include "nowhere/n.h"\n', None),
    # Qt Widgets.
    ("Qt Widgets in engine code", "playback/x.cpp", "#include <QWidget>\n",
     "playback/x.cpp:1: engine code includes Qt Widgets <QWidget>"),
    ("Qt Widgets module in the model", "model/core/x.cpp", "#include <QtWidgets/QLabel>\n", WIDGETS),
    ("Qt Gui in the model", "model/core/x.cpp", "#include <QColor>\n", None),
    ("Qt Widgets in the operations", "operations/x.cpp", "#include <QMessageBox>\n", WIDGETS),
    ("Qt Widgets in upgrade", "upgrade/x.cpp", "#include <QApplication>\n", WIDGETS),
    ("Qt Widgets in the usage tracker", "appengine/usage_tracker/x.cpp", "#include <QtWidgets>\n", WIDGETS),
    ("Qt Widgets in the framework", "pellin_widgets/x.cpp", "#include <QWidget>\n", None),
    ("Qt Widgets in the application", "style/x.cpp", "#include <QWidget>\n", None),
]

NAME_CASES = [
    ("a forward declaration", "plan/x.h", "#pragma once\nclass VeskoAppEngine;\n",
     "plan/x.h:2: names VeskoAppEngine"),
    ("a use", "helpers/x.cpp", "void f() { VeskoApp::instance(); }\n", "helpers/x.cpp:1: names VeskoApp,"),
    ("in the engine side", "playback/x.cpp", "struct VeskoGui;\n", "playback/x.cpp:1: names VeskoGui,"),
    ("in a member", "models/x.h", "class M {\n  VeskoGui *gui_;\n};\n", "models/x.h:2: names VeskoGui"),
    ("in the application engine", "appengine/engine/x.cpp", "VeskoAppEngine *e; VeskoGui *g; VeskoApp *a;\n", None),
    ("in the application gui", "appengine/gui/x.cpp", "VeskoAppEngine *e;\n", None),
    ("in the application start", "appengine/app/x.cpp", "VeskoApp *a;\n", None),
    ("longer names", "plan/x.cpp",
     "VeskoAppTheme t; VeskoApplicationX x; MyVeskoApp m; VeskoApp_ u; VeskoGuiState s;\n", None),
    ("comments", "plan/x.cpp",
     "// VeskoApp\nint a; /* VeskoGui\n VeskoAppEngine */ int b; // VeskoAppEngine */\n", None),
    ("a name after a block comment", "plan/x.cpp", "/* one\n two */\nVeskoApp *a;\n", "plan/x.cpp:3: names VeskoApp"),
    ("string literals", "plan/x.cpp",
     'auto a = "VeskoApp"; auto b = "say \\"VeskoGui\\""; auto c = R"x(say "VeskoAppEngine")x";\n'
     'auto d = u8"VeskoApp"; auto e = L"VeskoGui";\n', None),
    ("a raw string over lines", "plan/x.cpp", 'auto a = R"(\nVeskoApp\n)";\nVeskoGui *g;\n',
     "plan/x.cpp:4: names VeskoGui"),
    ("a comment opener in a string", "plan/x.cpp", 'auto s = "// here"; VeskoGui *g;\n', "names VeskoGui"),
    ("a quote in a character", "plan/x.cpp", "char q = '\"'; VeskoApp *a; char r = '\"';\n", "names VeskoApp"),
    ("a digit separator", "plan/x.cpp", "int n = 1'000; VeskoApp *a; int m = 2'000;\n", "names VeskoApp"),
    ("an include", "plan/x.cpp", '#include "widgets/VeskoApp.h"\n#include <VeskoGui>\n', None),
    ("outside src/: tests", "../tests/x.cpp", "VeskoAppEngine *e;\n", None),
    ("outside src/: the program", "../app/main.cpp", "VeskoApp app;\n", None),
]

# (name, files, CMakeLists text, None or the offence): an include reaches only
# the libraries its own library links, directly or through its DEPS' DEPS.
DEPENDENCY_CASES = [
    ("a lower library it does not link", {"models/x.cpp": '#include "cloud/cl.h"\n'}, CMAKE,
     'models/x.cpp:1: undeclared dependency: "cloud/cl.h" is in cloud, which app_models does not link '
     "(add it to the DEPS of app_models in src/CMakeLists.txt, or drop the include)"),
    ("the same library declared", {"models/x.cpp": '#include "cloud/cl.h"\n'},
     CMAKE.replace("DEPS app_services)", "DEPS app_services cloud)"), None),
    ("linked through a dependency's dependencies", {"helpers/about/x.cpp": '#include "style/s.h"\n'}, CMAKE, None),
    ("declared below, seen above", {"widgets/x.cpp": '#include "cloud/cl.h"\n'},
     CMAKE.replace("DEPS app_services)", "DEPS app_services cloud)"), None),
    ("the base and the live editor", {"style/x.cpp": '#include "editor/ed.h"\n'}, CMAKE,
     "which app_base does not link"),
    ("the helpers and kinet", {"helpers/about/x.cpp": '#include "kinet/kn.h"\n'}, CMAKE,
     "which app_helpers does not link"),
    ("a library CMake does not build is left to the folder check",
     {"models/x.cpp": '#include "cloud/cl.h"\n', "cloud/cl.h": ""},
     CMAKE.replace("pellin_add_library(cloud DIRS cloud DEPS node_network pellin_aws UNITY)\n", ""),
     "no library builds folder cloud"),
]

# (name, files, None or the offence): a header and its source are one unit;
# units of one library that include each other are a cycle.
CYCLE_CASES = [
    ("a header and its own source", {"widgets/a.h": "", "widgets/a.cpp": '#include "widgets/a.h"\n'}, None),
    ("a chain", {"widgets/a.cpp": '#include "widgets/b.h"\n', "widgets/b.h": "",
                 "widgets/b.cpp": '#include "widgets/c.h"\n', "widgets/c.h": ""}, None),
    ("two sources include each other's header",
     {"widgets/a.h": "", "widgets/a.cpp": '#include "widgets/b.h"\n', "widgets/b.h": "",
      "widgets/b.cpp": '#include "widgets/a.h"\n'},
     "widgets/a: include cycle of 2 units in app_views: widgets/a widgets/b"),
    ("through a third unit, by a local include",
     {"widgets/a.h": '#include "b.h"\n', "widgets/b.h": "", "widgets/b.cpp": '#include "widgets/c.h"\n',
      "widgets/c.h": "", "widgets/c.cpp": '#include "widgets/a.h"\n', "widgets/d.cpp": '#include "widgets/a.h"\n'},
     "include cycle of 3 units in app_views: widgets/a widgets/b widgets/c"),
    ("across folders of one library",
     {"plan/p.h": "", "plan/p.cpp": '#include "editors/e.h"\n', "editors/e.h": '#include "plan/p.h"\n'},
     "include cycle of 2 units in app_views: editors/e plan/p"),
    ("the accepted play element cycle, part of it",
     {"playback/play_el.h": "", "playback/play_el.cpp": '#include "playback/play_param.h"\n',
      "playback/play_param.h": "", "playback/play_param.cpp": '#include "playback/play_el.h"\n'}, None),
    ("the accepted cycle grown by a unit",
     {"playback/play_el.h": "", "playback/play_el.cpp": '#include "playback/play_param.h"\n',
      "playback/play_param.h": "", "playback/play_param.cpp": '#include "playback/new_element.h"\n',
      "playback/new_element.h": "", "playback/new_element.cpp": '#include "playback/play_el.h"\n'},
     "include cycle of 3 units in playback: playback/new_element playback/play_el playback/play_param"),
]

# (name, file under src/, its text, None or the offence): outside src/model/ a
# constant of its own for an array id is refused, but for the baseline's.
# The baseline the array-id cases run against (the project's own is empty).
ARRAY_CASES_BASELINE = """
scheduling/scheduling_event.cpp: TagsArray
"""
ARRAY_CASES = [
    ("a new copy of the fixture array", "plan/x.cpp", "namespace {\nconstexpr std::uint32_t FixtureArray = 2;\n}\n",
     "plan/x.cpp:2: FixtureArray copies an array id as a number; use the model's named constant (src/model/)"),
    ("a member, braces", "widgets/x.h", "struct W {\n    static constexpr Archive::ArrayId SceneArray{48};\n};\n",
     "widgets/x.h:2: SceneArray copies"),
    ("a const, hexadecimal", "helpers/about/x.cpp", "const int spaceArray = 0x2du;\n", "spaceArray copies"),
    ("in the engine side too", "playback/x.cpp", "inline constexpr std::uint32_t ClipArray = 7;\n", "ClipArray copies"),
    ("the model owns them", "model/core/x.h", "inline constexpr std::uint32_t FixtureArray = 2;\n", None),
    ("a baseline copy", "scheduling/scheduling_event.cpp", "constexpr std::uint32_t TagsArray = 47;\n", None),
    ("another name in a baseline file", "scheduling/scheduling_event.cpp",
     "constexpr int SpaceArray = 45;\n", "scheduling/scheduling_event.cpp:1: SpaceArray copies"),
    ("not array ids", "models/x.h",
     "constexpr int ArrayRole = 266;\nconstexpr int ArrayCapacity = 8;\nstd::uint32_t m_sourceArray = 2;\n"
     "constexpr std::uint32_t FixtureArray = Model::FixtureArray;\n", None),
    ("a comment", "models/x.cpp", "// constexpr std::uint32_t FixtureArray = 2;\n/* const int TagArray = 47; */\n",
     None),
]

ROOT_ONLY = "which only appengine/engine, appengine/gui and appengine/app may read"

# (name, file under src/, its text, None or a piece of the offence line)
INSTANCE_CASES = [
    ("a new read below the composition root", "programming/x.cpp", "void f() { PatchCache::instance().rebuild(); }\n",
     "programming/x.cpp:1: calls PatchCache::instance(), " + ROOT_ONLY),
    ("through a namespace", "playback/x.cpp", "auto& lunar = Lunar::EventCache::instance();\n",
     "playback/x.cpp:1: calls EventCache::instance()"),
    ("a pointer accessor", "widgets/x.cpp", "int n = ColourPaletteModel::instance()->rowCount();\n",
     "calls ColourPaletteModel::instance()"),
    ("the usage tracker is below the root", "appengine/usage_tracker/x.cpp",
     "int n = count(\n    PatchCache::instance());\n", "appengine/usage_tracker/x.cpp:2: calls PatchCache::instance()"),
    ("the framework is below the root", "pellin_widgets/app/x.cpp", "VersionedSettings::instance().setValue(k, v);\n",
     "calls VersionedSettings::instance()"),
    ("the composition root reads them", "appengine/engine/x.cpp",
     "PatchCache::instance().clear();\nPlaybackEngine::get().stop();\n", None),
    ("the accessor's own definition", "appengine/usage_tracker/x.cpp",
     "PatchCache& PatchCache::instance()\n{\n    static PatchCache cache;\n    return cache;\n}\n", None),
    ("comments and texts", "widgets/x.cpp",
     '// PatchCache::instance()\nconst char* text = "VersionedSettings::instance()";\n', None),
    ("other names", "widgets/x.cpp", "m_engine.get();\nMyPatchCache::instance();\nPlaybackEngine::getTime();\n", None),
    ("a baseline call", "widgets/legacy_reader.cpp", "ColourPaletteModel::instance()->rowCount();\n", None),
    ("another accessor in a baseline file", "widgets/legacy_reader.cpp", "PatchCache::instance();\n",
     "widgets/legacy_reader.cpp:1: calls PatchCache::instance()"),
    ("the baseline's accessor in another file", "widgets/other_reader.cpp",
     "ColourPaletteModel::instance()->rowCount();\n", "widgets/other_reader.cpp:1: calls ColourPaletteModel::instance()"),
]

# The instance cases' own baseline, so that they do not depend on which real
# files still have one.
INSTANCE_CASES_BASELINE = """
widgets/legacy_reader.cpp: ColourPaletteModel::instance
"""

ENGINE_ONLY = """\
pellin_add_library(pellin_core DIRS pellin_core os EXCLUDE pellin_core/media)
pellin_add_library(pellin_media DIRS pellin_core/media)
pellin_add_library(model DIRS model)
"""

# (name, files, CMakeLists text, map folders not created, None or the offence)
FOLDER_CASES = [
    ("every folder in place", {"pellin_core/x.cpp": "", "model/core/c.h": ""}, CMAKE, (), None),
    ("a folder without sources needs no layer",
     {"style/themes/dark/icon.svg": "", "appengine/translations/lang.ts": "", "common/readme.txt": ""},
     CMAKE, (), None),
    ("a source folder without a layer", {"appengine/x.cpp": ""}, CMAKE, (),
     "src/appengine/: folder appengine has no layer"),
    ("a new top folder without a layer", {"newthing/x.h": ""}, CMAKE, (), "folder newthing has no layer"),
    ("a file directly in src/", {"x.cpp": ""}, CMAKE, (), "folder . has no layer"),
    ("a map folder that does not exist", {}, CMAKE, ("kinet",),
     "map names folder kinet which does not exist"),
    ("a nested map folder that does not exist", {"plan/x.h": ""}, CMAKE, ("plan/geometry",),
     "map names folder plan/geometry which does not exist"),
    ("CMake builds a folder into another library", {"plan/geometry/g.h": ""},
     CMAKE.replace("models property_models plan/geometry plan/fixture_templates",
                   "models property_models plan/fixture_templates")
     .replace("EXCLUDE plan/geometry plan/fixture_templates", "EXCLUDE plan/fixture_templates"), (),
     "folder plan/geometry is in app_models by the map but CMake builds it into app_views"),
    ("CMake builds a folder twice", {"plan/geometry/g.h": ""},
     CMAKE.replace("EXCLUDE plan/geometry plan/fixture_templates", "EXCLUDE plan/fixture_templates"), (),
     "folder plan/geometry is built by app_models and also by app_views"),
    ("CMake builds no library of a folder", {"rdm/r.h": ""},
     CMAKE.replace("pellin_add_library(rdm DIRS rdm DEPS node_network)\n", ""), (),
     "no library builds folder rdm, which holds sources"),
    ("a commented-out call builds nothing", {"rdm/r.h": ""},
     CMAKE.replace("pellin_add_library(rdm", "# pellin_add_library(rdm"), (), "no library builds folder rdm"),
    ("EXCLUDE over lines", {"io_modules/x.cpp": "", "io_modules/lua_utils/l.h": "", "io_modules/objects/o.h": ""},
     CMAKE, (), None),
    ("a library's EXCLUDE left out", {"io_modules/x.cpp": "", "io_modules/lua_utils/l.h": ""},
     CMAKE.replace("EXCLUDE io_modules/packages io_modules/objects io_modules/lua_utils",
                   "EXCLUDE io_modules/packages io_modules/objects"), (),
     "folder io_modules/lua_utils is built by io_module_objects and also by playback"),
    ("CMake groups folders otherwise", {"pellin_core/x.cpp": "", "pellin_core/media/m.h": "", "os/o.h": "",
                                        "model/core/c.h": ""},
     ENGINE_ONLY.replace("pellin_core os EXCLUDE", "pellin_core EXCLUDE") + "pellin_add_library(os DIRS os)\n", (),
     "folder os is in pellin_core by the map but CMake builds it into os"),
    ("a small CMakeLists over the engine", {"pellin_core/x.cpp": "", "pellin_core/media/m.h": "",
                                            "model/core/c.h": ""}, ENGINE_ONLY, (), None),
    ("no CMakeLists", {"pellin_core/x.cpp": ""}, None, (), "src/CMakeLists.txt: missing"),
]


# Who may include the application's plan scene: its own files and the
# application; the painters, tools and views know it as its interfaces.
PLAN_SCENE_CASES = [
    ("a view", "widgets/v.cpp", '#include "plan/vesko_plan_scene.h"\n',
     "widgets/v.cpp:1: includes plan/vesko_plan_scene.h, which only"),
    ("a painter beside it", "plan/p.cpp", '#include "plan/vesko_plan_scene.h"\n',
     "plan/p.cpp:1: includes plan/vesko_plan_scene.h"),
    ("one of its own sources", "plan/vesko_plan_scene_input.cpp", '#include "plan/vesko_plan_scene.h"\n', None),
    ("the engine that builds it", "appengine/engine/e.cpp", '#include "plan/vesko_plan_scene.h"\n', None),
    ("the window", "appengine/gui/g.cpp", '#include "plan/vesko_plan_scene.h"\n', None),
    ("its interface", "widgets/v.cpp", '#include "plan/plan_canvas.h"\n', None),
]

class CheckLayers(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tree = Tree()

    @classmethod
    def tearDownClass(cls):
        cls.tree.remove()

    def check(self, code, output, expected):
        if expected is None:
            self.assertEqual(code, 0, output)
            self.assertIn("no offences", output)
        else:
            self.assertEqual(code, 1, output)
            self.assertIn(expected, output)
            self.assertIn("offence(s) against the layers", output.splitlines()[-1])

    def test_includes(self):
        for name, path, text, expected in INCLUDE_CASES:
            with self.subTest(name):
                code, output = self.tree.run(dict(HEADERS, **{path: text}))
                self.check(code, output, expected)

    def test_application_names(self):
        for name, path, text, expected in NAME_CASES:
            with self.subTest(name):
                code, output = self.tree.run({path: text})
                self.check(code, output, expected)
                if expected is not None:
                    self.assertTrue(output.splitlines()[-1].startswith("check_layers: 1 offence(s)"), output)

    def test_plan_scene_header(self):
        for name, path, text, expected in PLAN_SCENE_CASES:
            with self.subTest(name):
                code, output = self.tree.run({path: text})
                self.check(code, output, expected)

    def test_folders(self):
        for name, files, cmake, leave_out, expected in FOLDER_CASES:
            with self.subTest(name):
                code, output = self.tree.run(files, cmake, leave_out)
                self.check(code, output, expected)

    def test_dependencies(self):
        for name, files, cmake, expected in DEPENDENCY_CASES:
            with self.subTest(name):
                code, output = self.tree.run(files, cmake)
                self.check(code, output, expected)

    def test_cycles(self):
        for name, files, expected in CYCLE_CASES:
            with self.subTest(name):
                code, output = self.tree.run(files)
                self.check(code, output, expected)

    def check_against_baseline(self, baseline_name, baseline, cases):
        """Runs each case in this process with the script's baseline of that name set to the given one."""
        original = getattr(check_layers, baseline_name)
        try:
            setattr(check_layers, baseline_name, baseline)
            for name, path, text, expected in cases:
                with self.subTest(name):
                    with self.tree.holding({path: text}) as root:
                        printed = io.StringIO()
                        with contextlib.redirect_stdout(printed):
                            code = check_layers.main([root])
                    self.check(code, printed.getvalue(), expected)
        finally:
            setattr(check_layers, baseline_name, original)

    def test_array_ids(self):
        self.check_against_baseline("ARRAY_ID_BASELINE", ARRAY_CASES_BASELINE, ARRAY_CASES)

    def test_instance_reads(self):
        self.check_against_baseline("INSTANCE_BASELINE", INSTANCE_CASES_BASELINE, INSTANCE_CASES)

    def test_accepted_cycles(self):
        self.assertLessEqual(len(check_layers.ACCEPTED_CYCLES), 3, "the accepted cycles are kept few")
        self.assertTrue(all(reason for reason, _ in check_layers.ACCEPTED_CYCLES), "each has a reason")
        original = check_layers.ACCEPTED_CYCLES, check_layers.CYCLE_BASELINE
        try:
            check_layers.ACCEPTED_CYCLES = [("a reason", "widgets/a widgets/b widgets/c"),
                                            ("gone", "widgets/y widgets/z")]
            check_layers.CYCLE_BASELINE = "\n- widgets/x\n  widgets/w\n"
            files = {"widgets/a.cpp": '#include "widgets/b.h"\n', "widgets/b.h": "",
                     "widgets/b.cpp": '#include "widgets/a.h"\n', "widgets/a.h": "",
                     "widgets/w.cpp": '#include "widgets/x.h"\n', "widgets/w.h": "",
                     "widgets/x.cpp": '#include "widgets/w.h"\n', "widgets/x.h": ""}
            with self.tree.holding(files) as root:
                printed = io.StringIO()
                with contextlib.redirect_stdout(printed):
                    code = check_layers.main([root])
        finally:
            check_layers.ACCEPTED_CYCLES, check_layers.CYCLE_BASELINE = original
        self.assertEqual(code, 0, printed.getvalue())
        self.assertIn("no offences", printed.getvalue())
        self.assertEqual([line for line in printed.getvalue().splitlines() if "cycle" in line], [
            "check_layers: accepted cycle no longer present, delete it from the list: widgets/y widgets/z"])

    def test_map_offences_name_the_row(self):
        code, output = self.tree.run({}, CMAKE, ("plan/geometry",))
        self.assertEqual(code, 1, output)
        with open(SCRIPT, encoding="utf-8") as text:
            rows = [n for n, line in enumerate(text, 1) if line.split()[1:2] == ["app_models"]]
        self.assertEqual(len(rows), 1)
        self.assertIn(f"check_layers.py:{rows[0]}: map names folder plan/geometry which does not exist", output)

    def test_one_line_per_offence(self):
        code, output = self.tree.run(dict(HEADERS, **{
            "archive/x.cpp": '#include "model/core/c.h"\n#include <QWidget>\nclass VeskoGui;\n',
        }))
        self.assertEqual(code, 1)
        self.assertEqual([line for line in output.splitlines() if "no longer present" not in line], [
            'archive/x.cpp:1: upward include: "model/core/c.h" is in model (layer 3), above archive (layer 1)',
            "archive/x.cpp:2: engine code includes Qt Widgets <QWidget>",
            "archive/x.cpp:3: names VeskoGui, which only appengine/engine, appengine/gui and appengine/app may use",
            "check_layers: 3 offence(s) against the layers (upward include: 1, Qt Widgets in engine code: 1, "
            "application name outside the application: 1; see ARCHITECTURE.md)",
        ])

    def test_allowed_includes(self):
        original = check_layers.ALLOWED
        self.assertEqual(original, set(), "the exception list is kept empty")
        try:
            check_layers.ALLOWED = {("archive/x.cpp", "model/core/c.h"), ("archive/y.cpp", "model/core/c.h")}
            with self.tree.holding(dict(HEADERS, **{"archive/x.cpp": '#include "model/core/c.h"\n'})) as root:
                printed = io.StringIO()
                with contextlib.redirect_stdout(printed):
                    code = check_layers.main([root])
        finally:
            check_layers.ALLOWED = original
        self.assertEqual(code, 0, printed.getvalue())
        self.assertIn("allowed include no longer present, delete it from the list: archive/y.cpp -> model/core/c.h",
                      printed.getvalue())
        self.assertNotIn("archive/x.cpp", printed.getvalue())


if __name__ == "__main__":
    unittest.main()
