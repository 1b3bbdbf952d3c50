#!/usr/bin/env python3
"""The plural forms check fails on each kind of missing or broken forms and
passes texts that have their English forms."""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check_plural_forms.py")
CATALOGUE = os.path.join("src", "appengine", "translations", "lang.en_GB.ts")

# A class whose tr() lupdate reads, a count it cannot read (static_cast<int>)
# and a text handed to a helper, split over two literals and a comment.
HEADER = """#pragma once
#include <QObject>
class LampPage : public QObject
{
    Q_OBJECT
public:
    QString lamps(int n) const;
};
"""
SOURCE = """#include "lamps/lamp_page.h"
#include <QCoreApplication>
namespace {
// Not a text: "%n comment(s)"
QString cableText(const char* text, int n) { return QCoreApplication::translate("Cables", text, nullptr, n); }
}
QString LampPage::lamps(int n) const
{
    return tr("%n lamp(s)", nullptr, n) + QCoreApplication::translate("Fuses", "%n fuse(s)", nullptr,
                                                                      static_cast<int>(n))
           + cableText("%n cable(s) " /* joined */ "plugged", n);
}
"""

LAMPS = ("LampPage", "%n lamp(s)", ["%n lamp", "%n lamps"])
FUSES = ("Fuses", "%n fuse(s)", ["%n fuse", "%n fuses"])
CABLES = ("Cables", "%n cable(s) plugged", ["%n cable plugged", "%n cables plugged"])


def catalogue(*messages):
    """A catalogue of (context, source, forms[, translation type]) messages."""
    text = '<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n<TS version="2.1" language="en_GB">\n'
    for context, source, forms, *kind in messages:
        forms_text = "".join(f"<numerusform>{form}</numerusform>" for form in forms)
        type_text = f' type="{kind[0]}"' if kind else ""
        text += (f'<context><name>{context}</name><message numerus="yes"><source>{source}</source>'
                 f"<translation{type_text}>{forms_text}</translation></message></context>\n")
    return text + "</TS>\n"


class CheckPluralForms(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.root = tempfile.mkdtemp()
        for path, text in (("src/lamps/lamp_page.h", HEADER), ("src/lamps/lamp_page.cpp", SOURCE),
                           ("app/main.cpp", "int main() { return 0; }\n")):
            os.makedirs(os.path.dirname(os.path.join(cls.root, path)), exist_ok=True)
            with open(os.path.join(cls.root, path), "w", encoding="utf-8") as out:
                out.write(text)
        os.makedirs(os.path.dirname(os.path.join(cls.root, CATALOGUE)))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.root)

    def run_check(self, text):
        with open(os.path.join(self.root, CATALOGUE), "w", encoding="utf-8") as out:
            out.write(text)
        done = subprocess.run([sys.executable, SCRIPT, self.root], capture_output=True, text=True)
        return done.returncode, done.stdout

    def test_every_text_with_forms_passes(self):
        code, output = self.run_check(catalogue(LAMPS, FUSES, CABLES))
        self.assertEqual(code, 0, output)
        self.assertIn("1 texts with %n read by lupdate, 3 literals with %n scanned, 0 without", output)

    def test_each_fault_is_named(self):
        cases = [
            ("lupdate's text missing", catalogue(FUSES, CABLES),
             'src/lamps/lamp_page.cpp:9: LampPage: "%n lamp(s)": missing'),
            ("lupdate's text under another context", catalogue(("QObject",) + LAMPS[1:], FUSES, CABLES),
             'LampPage: "%n lamp(s)": missing'),
            ('a form keeps "(s)"', catalogue(("LampPage", "%n lamp(s)", ["%n lamp", "%n lamp(s)"]), FUSES, CABLES),
             'LampPage: "%n lamp(s)": a form still has "(s)"'),
            ("one form", catalogue(("LampPage", "%n lamp(s)", ["%n lamps"]), FUSES, CABLES),
             'LampPage: "%n lamp(s)": needs two non-empty forms'),
            ("unfinished", catalogue(LAMPS + ("unfinished",), FUSES, CABLES), 'LampPage: "%n lamp(s)": unfinished'),
            ("a count lupdate cannot read", catalogue(LAMPS, CABLES),
             'src/lamps/lamp_page.cpp:9: "%n fuse(s)": missing (lupdate cannot read this call'),
            ("a text handed to a helper", catalogue(LAMPS, FUSES),
             'src/lamps/lamp_page.cpp:11: "%n cable(s) plugged": missing'),
            ("a helper's text with broken forms", catalogue(LAMPS, FUSES, ("Cables", CABLES[1], ["", "x"])),
             '"%n cable(s) plugged": needs two non-empty forms (lupdate'),
        ]
        for name, text, expected in cases:
            with self.subTest(name):
                code, output = self.run_check(text)
                self.assertEqual(code, 1, output)
                self.assertIn(expected, output)
                self.assertIn("1 without English forms", output)
                self.assertNotIn("comment(s)", output)


if __name__ == "__main__":
    unittest.main()
