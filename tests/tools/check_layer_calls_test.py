#!/usr/bin/env python3
"""The call check fails a lower library that calls code above it, on
libraries compiled and archived here by the build's own tools, and passes
calls down the layers and calls through an interface."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check_layer_calls.py")
CXX = os.environ.get("CXX", "c++")
AR = os.environ.get("AR", "ar")
NM = os.environ.get("NM", "nm")

# The commands (app_base) below the views (app_views), which link them; the
# model (model) beside neither.
CMAKE = """\
pellin_add_library(model DIRS model)
pellin_add_library(app_base DIRS style commands)
pellin_add_library(app_views DIRS plan widgets editors DEPS app_base)
"""

# What each case's libraries hold. The interface lives with the commands;
# the views implement it and call the commands down the layers.
COMMAND_INTERFACE = """
struct CommandHost { virtual ~CommandHost() = default; virtual void lockSelection() = 0; };
int commandCount();
"""
COMMANDS = COMMAND_INTERFACE + """
int commandCount() { return 3; }
void runCommand(CommandHost& host) { host.lockSelection(); }
"""
VIEWS = COMMAND_INTERFACE + """
void lockPlanSelection() {}
struct PlanHost : CommandHost { void lockSelection() override { lockPlanSelection(); } };
int planCommands() { PlanHost host; return commandCount(); }
"""
# A command reaching the plan by a declaration of its own, no include.
COMMANDS_CALLING_UP = COMMANDS + """
void lockPlanSelection();
void runPlanCommand() { lockPlanSelection(); }
"""
MODEL = "int modelVersion() { return 1; }\n"
# The commands using a library they do not link.
COMMANDS_CALLING_ACROSS = COMMANDS + """
int modelVersion();
int versionedCommand() { return modelVersion(); }
"""


class Libraries:
    """A repository root with the CMake text and the built libraries."""

    def __init__(self):
        self.root = tempfile.mkdtemp()
        os.makedirs(os.path.join(self.root, "src"))
        with open(os.path.join(self.root, "src", "CMakeLists.txt"), "w", encoding="utf-8") as out:
            out.write(CMAKE)

    def remove(self):
        shutil.rmtree(self.root)

    def library(self, name, code):
        """Compiles the code into lib<name>.a; returns the check's argument."""
        source = os.path.join(self.root, f"{name}.cpp")
        with open(source, "w", encoding="utf-8") as out:
            out.write(code)
        objects = os.path.join(self.root, f"{name}.o")
        archive = os.path.join(self.root, f"lib{name}.a")
        subprocess.run([CXX, "-std=c++20", "-c", source, "-o", objects], check=True)
        if os.path.exists(archive):
            os.remove(archive)
        subprocess.run([AR, "qc", archive, objects], check=True)
        return f"{name}={archive}"

    def check(self, libraries):
        """Runs the check over the libraries (name to code); (exit code, output)."""
        arguments = [self.library(name, code) for name, code in libraries.items()]
        done = subprocess.run([sys.executable, SCRIPT, "--nm", NM, self.root] + arguments,
                              capture_output=True, text=True)
        return done.returncode, done.stdout


class CallCheckTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.libraries = Libraries()

    @classmethod
    def tearDownClass(cls):
        cls.libraries.remove()

    def test_calls_down_and_through_an_interface_pass(self):
        code, output = self.libraries.check({"app_base": COMMANDS, "app_views": VIEWS, "model": MODEL})
        self.assertEqual(code, 0, output)
        self.assertIn("3 libraries, no call into a library not linked", output)

    def test_a_call_up_into_the_views_fails(self):
        code, output = self.libraries.check({"app_base": COMMANDS_CALLING_UP, "app_views": VIEWS})
        self.assertEqual(code, 1, output)
        self.assertIn("app_base calls up into app_views: lockPlanSelection()", output)
        self.assertIn("1 call(s) into libraries not linked", output)

    def test_a_call_into_a_library_not_linked_fails(self):
        code, output = self.libraries.check({"app_base": COMMANDS_CALLING_ACROSS, "app_views": VIEWS,
                                             "model": MODEL})
        self.assertEqual(code, 1, output)
        self.assertIn("app_base calls, without linking it, model: modelVersion()", output)

    def test_a_library_not_built_is_said(self):
        done = subprocess.run([sys.executable, SCRIPT, "--nm", NM, self.libraries.root,
                               "app_base=" + os.path.join(self.libraries.root, "missing.a")],
                              capture_output=True, text=True)
        self.assertEqual(done.returncode, 1)
        self.assertIn("app_base is not built", done.stdout)


if __name__ == "__main__":
    unittest.main()
