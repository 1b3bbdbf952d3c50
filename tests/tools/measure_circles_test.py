#!/usr/bin/env python3
"""The circle measure counts the units that include each other across the
whole tree, and joins the units of libraries that call each other, on
sources written here and libraries compiled by the build's own tools."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "measure_circles.py")
CXX = os.environ.get("CXX", "c++")
AR = os.environ.get("AR", "ar")
NM = os.environ.get("NM", "nm")
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
# The project's built libraries, "NAME=ARCHIVE" apart by commas (CTest
# passes them); without them the project's circles are those of includes.
LIBRARIES = [entry for entry in os.environ.get("PELLIN_LIBRARY_FILES", "").split(",") if entry]

# Two commands that include each other's headers, a third apart, and a plan
# view that includes a command (down the layers, no circle).
SOURCES = {
    "commands/first_command.h": "#pragma once\nint first();\n",
    "commands/first_command.cpp": '#include "commands/second_command.h"\nint first() { return second(); }\n',
    "commands/second_command.h": "#pragma once\nint second();\n",
    "commands/second_command.cpp": '#include "commands/first_command.h"\nint second() { return 2; }\n',
    "commands/lone_command.h": "#pragma once\nint lone();\n",
    "commands/lone_command.cpp": '#include "lone_command.h"\nint lone() { return 3; }\n',
    "plan/plan_view.h": "#pragma once\nint planView();\n",
    "plan/plan_view.cpp": '#include "commands/lone_command.h"\n#include "plan/plan_view.h"\n'
                          "int planView() { return lone(); }\n",
}
# An interface of the commands that the plan implements: the command that
# calls it is reached by the plan, which includes it.
INTERFACE = {
    "commands/command_host.h": "#pragma once\nstruct CommandHost { virtual ~CommandHost() = default; "
                               "virtual void lock() = 0; };\n",
    "commands/run_command.h": "#pragma once\nstruct CommandHost;\nvoid run(CommandHost& host);\n",
    "commands/run_command.cpp": '#include "commands/command_host.h"\n#include "commands/run_command.h"\n'
                                "void run(CommandHost& host) { host.lock(); }\n",
    "plan/plan_host.h": '#pragma once\n#include "commands/command_host.h"\n'
                        "struct PlanHost : public CommandHost { void lock() override; };\n",
    "plan/plan_host.cpp": '#include "commands/run_command.h"\n#include "plan/plan_host.h"\n'
                          "void PlanHost::lock() {}\nvoid planRun() { PlanHost host; run(host); }\n",
}
COMMANDS = "int lone() { return 3; }\n"
VIEWS = "int lone();\nint planView() { return lone(); }\n"
# The commands reaching the plan by a declaration of their own, no include.
COMMANDS_CALLING_UP = COMMANDS + "int planView();\nint planCommand() { return planView(); }\n"


class Tree:
    """A repository root with the sources and, on demand, built libraries."""

    def __init__(self, sources=SOURCES):
        self.root = tempfile.mkdtemp()
        for path, text in sources.items():
            os.makedirs(os.path.dirname(os.path.join(self.root, "src", path)), exist_ok=True)
            with open(os.path.join(self.root, "src", path), "w", encoding="utf-8") as out:
                out.write(text)

    def remove(self):
        shutil.rmtree(self.root)

    def library(self, name, code):
        """Compiles the code into lib<name>.a; returns the measure's argument."""
        source = os.path.join(self.root, f"{name}.cpp")
        with open(source, "w", encoding="utf-8") as out:
            out.write(code)
        objects = os.path.join(self.root, f"{name}.o")
        archive = os.path.join(self.root, f"lib{name}.a")
        subprocess.run([CXX, "-std=c++20", "-c", source, "-o", objects], check=True)
        if os.path.exists(archive):
            os.remove(archive)
        subprocess.run([AR, "qc", archive, objects], check=True)
        return ["--library", f"{name}={archive}"]

    def run(self, libraries=None, options=()):
        """The measure's run over the tree and the libraries (name to code)."""
        arguments = list(options)
        arguments += [part for name, code in (libraries or {}).items() for part in self.library(name, code)]
        return subprocess.run([sys.executable, SCRIPT, "--nm", NM, "--list"] + arguments + [self.root],
                              capture_output=True, text=True)

    def measure(self, libraries=None, options=()):
        """The measure's output over the tree and the libraries (name to code)."""
        done = self.run(libraries, options)
        self.assertOk(done)
        return done.stdout

    @staticmethod
    def assertOk(done):
        if done.returncode != 0:
            raise AssertionError(done.stdout + done.stderr)


class MeasureCirclesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tree = Tree()

    @classmethod
    def tearDownClass(cls):
        cls.tree.remove()

    def test_units_that_include_each_other_are_one_circle(self):
        output = self.tree.measure()
        self.assertIn("unit circles: 1; largest 2 units (4 files); in circles 2 of 4 units (4 files)", output)
        self.assertIn("2 units (4 files): commands/first_command commands/second_command", output)

    def test_calls_down_the_layers_join_nothing(self):
        output = self.tree.measure({"app_base": COMMANDS, "app_views": VIEWS})
        self.assertIn("library circles (includes and calls): 0", output)
        self.assertIn("unit circles: 1; largest 2 units", output)

    def test_a_call_up_joins_the_libraries_units_into_one_circle(self):
        output = self.tree.measure({"app_base": COMMANDS_CALLING_UP, "app_views": VIEWS})
        self.assertIn("library circles (includes and calls): 1\n  2 libraries: app_base app_views", output)
        self.assertIn("unit circles: 1; largest 4 units (8 files); in circles 4 of 4 units (8 files)", output)


class CheckTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tree = Tree()

    @classmethod
    def tearDownClass(cls):
        cls.tree.remove()

    def test_a_circle_not_accepted_fails(self):
        done = self.tree.run(options=["--check", "--accept", "commands/lone_command"])
        self.assertEqual(done.returncode, 1, done.stdout)
        self.assertIn("circle of 2 units not accepted: commands/first_command commands/second_command", done.stdout)

    def test_an_accepted_circle_passes(self):
        done = self.tree.run(options=["--check", "--accept", "commands/second_command commands/first_command"])
        self.assertEqual(done.returncode, 0, done.stdout)

    def test_a_circle_grown_past_its_entry_fails(self):
        done = self.tree.run(options=["--check", "--accept", "commands/first_command"])
        self.assertEqual(done.returncode, 1, done.stdout)

    def test_a_circle_a_call_up_closes_fails(self):
        libraries = {"app_base": COMMANDS_CALLING_UP, "app_views": VIEWS}
        accepted = "commands/first_command commands/second_command"
        done = self.tree.run(libraries, options=["--check", "--accept", accepted])
        self.assertEqual(done.returncode, 1, done.stdout)
        self.assertIn("circle of 4 units not accepted", done.stdout)


class ProjectTest(unittest.TestCase):
    def test_the_project_has_no_circle_but_the_accepted_ones(self):
        libraries = [part for entry in LIBRARIES for part in ("--library", entry)]
        done = subprocess.run([sys.executable, SCRIPT, "--nm", NM, "--list", "--check"] + libraries + [ROOT],
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 0, done.stdout + done.stderr)
        self.assertNotIn("no longer present", done.stdout)


class ThroughInterfacesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tree = Tree({**SOURCES, **INTERFACE})

    @classmethod
    def tearDownClass(cls):
        cls.tree.remove()

    def test_a_call_through_an_interface_is_the_interface_s_by_default(self):
        output = self.tree.measure()
        self.assertIn("unit circles: 1; largest 2 units (4 files)", output)
        self.assertNotIn("plan/plan_host", output)

    def test_through_interfaces_a_call_up_reaches_its_implementation(self):
        output = self.tree.measure(options=["--through-interfaces"])
        self.assertIn("unit circles: 2;", output)
        self.assertIn("2 units (4 files): commands/run_command plan/plan_host", output)


if __name__ == "__main__":
    unittest.main()
