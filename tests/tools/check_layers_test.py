#!/usr/bin/env python3
"""The layer check fails on each kind of wrong include and passes the right ones."""

import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check_layers.py")


def run(files):
    """Runs the check over a tree of the given files (path under src/ -> text)."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, "src", path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as out:
                out.write(text)
        done = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
        return done.returncode, done.stdout


class CheckLayers(unittest.TestCase):
    def test_cases(self):
        headers = {
            "pellin_core/a.h": "",
            "archive/b.h": "",
            "model/core/c.h": "",
            "model/programming/p.h": "",
            "model/output/o.h": "",
            "playback/e.h": "",
            "pellin_widgets/w.h": "",
        }
        cases = [
            ("earlier layers and own folder", "model/programming/x.cpp",
             '#include "model/core/c.h"\n#include "archive/b.h"\n#include "model/programming/p.h"\n', True),
            ("later model folder", "model/core/x.cpp", '#include "model/programming/p.h"\n', False),
            ("model folder order", "model/programming/x.h", '#include "model/output/o.h"\n', False),
            ("later library", "archive/x.cpp", '#include "model/core/c.h"\n', False),
            ("engine above the model", "playback/x.cpp", '#include "model/output/o.h"\n', True),
            ("engine below the widgets", "playback/x.cpp", '#include "pellin_widgets/w.h"\n', False),
            ("Qt Widgets in engine code", "playback/x.cpp", "#include <QWidget>\n", False),
            ("Qt Widgets module in the model", "model/core/x.cpp", "#include <QtWidgets/QLabel>\n", False),
            ("Qt Gui in the model", "model/core/x.cpp", "#include <QColor>\n", True),
            ("Qt Widgets in the framework", "pellin_widgets/x.cpp", "#include <QWidget>\n", True),
            ("a local include of the same folder", "pellin_core/x.cpp", '#include "a.h"\n', True),
        ]
        for name, path, text, passes in cases:
            with self.subTest(name):
                code, output = run(dict(headers, **{path: text}))
                self.assertEqual(code == 0, passes, output)


if __name__ == "__main__":
    unittest.main()
