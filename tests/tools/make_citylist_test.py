#!/usr/bin/env python3
"""The city list's maker and its refresh at build time, on a zone database of
the test's own (compiled with zic from the rules below) and a boundary lookup
of the test's own (rectangles of ground, answered by a small script over the
maker's JSON protocol), so that nothing depends on the zone data release of
the machine or needs the boundary data's package installed."""

import json
import os
import shutil
import subprocess
import sys
import re
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "make_citylist.py")
RULES = os.path.join(os.path.dirname(SCRIPT), "..", "src", "scheduling", "geo", "data", "dstrules.txt")

# The US rule's dates; an island that stays on summer time through the
# winter of 2026/27; a country that moved its clocks for good in 2026.
ZONES = """\
Rule Test 2007 max - Mar Sun>=8 2:00 1:00 D
Rule Test 2007 max - Nov Sun>=1 2:00 0 S
Zone Test/East -5:00 Test E%sT
Zone Test/West -6:00 Test C%sT
Zone Test/Abidjan 0:00 - GMT
Zone Test/Summer -5:00 Test E%sT 2026 Mar 8 2:00
                 -4:00 - EDT
Zone Test/Island -5:00 Test E%sT 2026 Mar 8 2:00
                 -4:00 - EDT 2027 Nov 7 1:00
                 -5:00 Test E%sT
"""
ISO3166 = "XA\tEastwestland\nXB\tSummerland\nXC\tIsland Republic\nCI\tC\u00f4te d\u2019Ivoire\n"
ZONE_TAB = (
    "XA\t+4000-07500\tTest/East\n"
    "XA\t+4000-09500\tTest/West\n"
    "XB\t+1000-06000\tTest/Summer\n"
    "XC\t+2000-07000\tTest/Island\n"
    "CI\t+0519-00402\tTest/Abidjan\n"
)
# The zone tables' release, and a former name of West's zone.
TZDATA_ZI = "# version 2099z\nL Test/West Test/Formerton\n"

# The ground: Eastwestland's East east of 90 degrees west and its West west
# of it; Summerland south of 30 degrees north; the island's zone around it;
# Abidjan's around Abidjan. Eastwestland's "Disputed" strip is claimed by both
# of its zones. Elsewhere is sea.
GROUND = [
    (30, -90, 50, -60, "Test/East"),
    (30, -120, 50, -90, "Test/West"),
    (0, -90, 30, -50, "Test/Summer"),
    (19, -71, 21, -69, "Test/Island"),
    (4, -5, 7, -3, "Test/Abidjan"),
    (45, -100, 46, -80, "Test/East"),
]
KNOWN = ["Test/East", "Test/West", "Test/Summer", "Test/Island", "Test/Abidjan"]
FAKE_BOUNDARY = """\
import json, sys
config = json.load(open(sys.argv[1]))
if config.get("fail"):
    sys.exit(config["fail"])
points = json.load(sys.stdin)["points"]
zones = [[z for s, w, n, e, z in config["ground"] if s <= p[0] <= n and w <= p[1] <= e] or ["Etc/GMT"]
         for p in points]
if config.get("short"):
    zones = zones[1:]
json.dump({"package": "fake", "version": "1", "release": config["release"], "known": config["known"],
           "zones": zones}, sys.stdout)
"""


def city(name, lat, lon, hint=""):
    tz = "<tz-hint>%s</tz-hint>" % hint if hint else ""
    return "<city><_name>%s</_name><coordinates>%s %s</coordinates>%s</city>" % (name, lat, lon, tz)


# Borderville lies in Eastland, whose hint is East's zone, on West's ground;
# Farpoint names East's zone at 100 degrees east, at sea. Porto stands at
# the island zone's own coordinates, Sumer a letter from Summer 11 km away,
# Formerton (West's former name) 1 km from West's place, Twinton and Twinville
# at one place in two countries; Lakeby and Lakeba, two towns of the source,
# 10 km apart. Riverside's coordinates fall just across the border in
# Summerland, 2 km from its own East; Offshore's in Summerland, far from any
# zone of its own; Harbour's at sea; Midstrip's in the disputed strip.
CITIES_XA = [
    city("Borderville", 40.2, -94.2), city("Eastville", 40.1, -76.0), city("Farpoint", 40.0, 100.0, "Test/East"),
    city("Formerton", 40.009, -95.0), city("Twinton", 35.5, -80.5), city("Lakeby", 42.0, -70.0),
    city("Lakeba", 42.09, -70.0), city("Riverside", 29.99, -75.0), city("Offshore", 20.0, -60.0, "Test/East"),
    city("Harbour", 40.0, -50.0, "Test/East"), city("Midstrip", 45.5, -95.0, "Test/East"),
]
CITIES_XB = [city("Sumer", 10.1, -60.0), city("Twinville", 35.5, -80.5)]
CITIES_XC = [city("Porto", 20.0, -70.0)]


def locations(extra_xa=()):
    return """\
<gweather format="1.0">
  <region><_name>Nowhere</_name>
    <country><_name>Eastwestland</_name><iso-code>XA</iso-code><tz-hint>Test/East</tz-hint>
      <timezones><timezone id="Test/East"/><timezone id="Test/West"/></timezones>
      <state><_name>Eastland</_name><tz-hint>Test/East</tz-hint>%s</state>
    </country>
    <country><_name>Summerland</_name><iso-code>XB</iso-code>%s</country>
    <country><_name>Island Republic</_name><iso-code>XC</iso-code>%s</country>
    <country><_name>Ivory Coast</_name><iso-code>CI</iso-code>
      <city><_name>Abidjan</_name><coordinates>5.35444 -4.00167</coordinates></city>
    </country>
  </region>
</gweather>
""" % ("".join(CITIES_XA + list(extra_xa)), "".join(CITIES_XB), "".join(CITIES_XC))


def rows_of(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    return lines[0], {tuple(l.split("\t")[:2]): l.split("\t") for l in lines[1:]}


class CityList(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.zoneinfo = os.path.join(self.dir, "zoneinfo")
        source = os.path.join(self.dir, "zones")
        with open(source, "w") as f:
            f.write(ZONES)
        zic = shutil.which("zic") or "/usr/sbin/zic"
        subprocess.run([zic, "-d", self.zoneinfo, source], check=True)
        for name, text in (("iso3166.tab", ISO3166), ("zone.tab", ZONE_TAB), ("zone1970.tab", ""),
                           ("tzdata.zi", TZDATA_ZI)):
            with open(os.path.join(self.zoneinfo, name), "w", encoding="utf-8") as f:
                f.write(text)
        self.locations = os.path.join(self.dir, "Locations.xml")
        self.write_locations(locations())
        self.output = os.path.join(self.dir, "citylist.txt")
        self.fake = os.path.join(self.dir, "fake_boundary.py")
        with open(self.fake, "w", encoding="utf-8") as f:
            f.write(FAKE_BOUNDARY)
        self.boundary = os.path.join(self.dir, "boundary.json")
        self.write_boundary()

    def write_locations(self, text):
        with open(self.locations, "w", encoding="utf-8") as f:
            f.write(text)

    def write_boundary(self, **config):
        config = dict({"release": "2099z", "known": KNOWN, "ground": GROUND}, **config)
        with open(self.boundary, "w", encoding="utf-8") as f:
            json.dump(config, f)

    def tearDown(self):
        shutil.rmtree(self.dir)

    def run_script(self, *args, check=True):
        boundary = "%s %s %s" % (sys.executable, self.fake, self.boundary)
        return subprocess.run([sys.executable, SCRIPT, "--rules", RULES, "--zoneinfo", self.zoneinfo,
                               "--year", "2027", "--output", self.output, "--boundary-command", boundary]
                              + list(args), check=check, capture_output=True, text=True)

    def made(self):
        result = self.run_script("--locations", self.locations)
        return result, rows_of(self.output)[1]

    def test_a_city_takes_the_zone_of_the_ground_it_stands_on(self):
        result, rows = self.made()
        header, _ = rows_of(self.output)
        self.assertEqual(header, "# clocks of tzdata 2099z for 2027 and 2028")
        cases = [
            # (city, country, zone): the ground's, not its state's hint
            ("Borderville", "Eastwestland", "Test/West"),
            ("Eastville", "Eastwestland", "Test/East"),
            ("West", "Eastwestland", "Test/West"),
            # just across the border in another country: its own country's zone near it
            ("Riverside", "Eastwestland", "Test/East"),
            # in another country's zone far from its own, at sea, claimed twice: its source's
            ("Offshore", "Eastwestland", "Test/East"),
            ("Harbour", "Eastwestland", "Test/East"),
            ("Midstrip", "Eastwestland", "Test/East"),
            ("Abidjan", "Ivory Coast", "Test/Abidjan"),
        ]
        for name, country, zone in cases:
            with self.subTest(name=name):
                self.assertEqual(rows[(name, country)][6], zone)
        # At sea, with a zone five time zones from its sun: the source's mistake.
        self.assertNotIn(("Farpoint", "Eastwestland"), rows)
        report = result.stdout
        for name, reason in (("Riverside", "another country's, within 3 km of its own"),
                             ("Offshore", "another country's zone"), ("Harbour", "no zone at its coordinates"),
                             ("Midstrip", "claimed by Test/West and Test/East")):
            with self.subTest(reported=name):
                self.assertRegex(report, r"\n  %s, Eastwestland: Test/\w+, .*%s\)\n" % (name, re.escape(reason)))
        self.assertIn("zones that differ from the boundary data: 4\n", report)
        self.assertNotIn("Borderville", report)

    def test_one_place_stands_once_and_keeps_its_other_names(self):
        result, rows = self.made()
        cases = [
            # (name shown, country, other names): the zone's name beside its city at one place
            ("Porto", "Island Republic", "Island"),
            # a letter apart within 25 km of a zone's place
            ("Sumer", "Summerland", "Summer"),
            # a former name of the zone: the zone's name stands
            ("West", "Eastwestland", "Formerton"),
            # one place under two countries
            ("Twinton", "Eastwestland", "Twinville"),
            # two towns of the source, spelled alike: two places
            ("Lakeby", "Eastwestland", ""),
            ("Lakeba", "Eastwestland", ""),
        ]
        for name, country, others in cases:
            with self.subTest(name=name):
                self.assertEqual(rows[(name, country)][8:], [others] if others else [])
        for gone in (("Island", "Island Republic"), ("Summer", "Summerland"), ("Formerton", "Eastwestland"),
                     ("Twinville", "Summerland")):
            self.assertNotIn(gone, rows)
        # The zone's own coordinates and zone stand for the place.
        self.assertEqual(rows[("West", "Eastwestland")][2:4], ["40", "-95"])
        self.assertEqual(rows[("Porto", "Island Republic")][6], "Test/Island")
        self.assertIn("merged: 5 rows into 5 places; 4 of them keep other names for the search", result.stdout)
        self.assertIn("dropped: 1 cities\n", result.stdout)

    def test_the_check_lists_each_city_off_its_ground_and_fails_on_one_without_a_reason(self):
        self.made()
        result = self.run_script("--check", self.output)
        self.assertIn("zones that differ from the boundary data: 4\n", result.stdout)
        with open(self.output, encoding="utf-8") as f:
            text = f.read()
        wrong = os.path.join(self.dir, "wrong.txt")
        with open(wrong, "w", encoding="utf-8") as f:
            f.write(text.replace("Eastville\tEastwestland\t40.1\t-76\t-5\tUS\tTest/East",
                                 "Eastville\tEastwestland\t40.1\t-76\t-6\tUS\tTest/West"))
        result = self.run_script("--check", wrong, check=False)
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertIn("Eastville, Eastwestland: Test/West, the boundary data Test/East (the boundary data gives "
                      "Test/East)", result.stdout)
        self.assertIn("1 cities name another zone", result.stderr)

    def test_bad_input_stops_the_maker_and_leaves_the_list_as_it_was(self):
        cases = [
            ("no boundary data", {"fail": 3}, None, "the boundary data gave no answer"),
            ("older boundary data", {"release": "2001a"}, None, "is older than the zone release 2099z"),
            ("boundary data without a release", {"release": "unknown"}, None, "data is not known"),
            ("boundary data lacking a zone", {"known": KNOWN[1:]}, None, "lacks zones of the zone tables: Test/East"),
            ("a zone the system lacks", {"ground": GROUND + [(-10, 10, -9, 11, "Nowhere/Zone")]},
             [city("Lost", -9.5, 10.5)], "names zone Nowhere/Zone"),
            ("a source's zone the system lacks", {}, [city("Sunk", 0.0, 150.0, "Nowhere/Zone")],
             "names zone Nowhere/Zone"),
            ("an answer of another length", {"short": True}, None, "does not read"),
            ("a latitude beyond the pole", {}, [city("Pole", 95.0, 0.0)], "outside -90..90 and -180..180"),
            ("a longitude beyond the date line", {}, [city("Dateline", 10.0, -181.0)], "outside -90..90"),
        ]
        for what, boundary, extra, reason in cases:
            with self.subTest(what):
                self.write_boundary(**boundary)
                self.write_locations(locations(extra or ()))
                with open(self.output, "w", encoding="utf-8") as f:
                    f.write("the committed list\n")
                result = self.run_script("--locations", self.locations, check=False)
                self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
                self.assertIn(reason, result.stderr)
                self.assertIn("is left as it was", result.stderr)
                with open(self.output, encoding="utf-8") as f:
                    self.assertEqual(f.read(), "the committed list\n")
                self.assertEqual(sorted(os.listdir(self.dir)),
                                 ["Locations.xml", "boundary.json", "citylist.txt", "fake_boundary.py", "zoneinfo",
                                  "zones"])

    def test_a_boundary_command_that_cannot_run_says_how_to_install_the_data(self):
        result = subprocess.run([sys.executable, SCRIPT, "--rules", RULES, "--zoneinfo", self.zoneinfo,
                                 "--year", "2027", "--output", self.output, "--locations", self.locations,
                                 "--boundary-command", os.path.join(self.dir, "no-such-command")],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 1)
        self.assertIn("npm install --prefix tools/city_zones", result.stderr)
        self.assertFalse(os.path.exists(self.output))

    def test_clocks_no_rule_keeps_take_the_nearest_and_say_so(self):
        _, rows = self.made()
        # On summer time until November 2027, then the US dates again.
        self.assertEqual(rows[("Porto", "Island Republic")][4:], ["-5", "US", "Test/Island", "nearest", "Island"])
        # Moved for good: the new offset, no rule, nothing to say.
        self.assertEqual(rows[("Sumer", "Summerland")][4:], ["-4", "", "Test/Summer", "", "Summer"])

    def test_a_city_stands_once_under_one_country_name(self):
        _, rows = self.made()
        self.assertEqual([k for k in rows if k[0] == "Abidjan"], [("Abidjan", "Ivory Coast")])

    def test_the_refresh_gives_each_row_its_zones_clocks_and_leaves_out_what_does_not_read(self):
        listed = os.path.join(self.dir, "listed.txt")
        with open(listed, "w", encoding="utf-8") as f:
            f.write("# clocks of tzdata 2001a for 2001 and 2002\n"
                    "Calgary\tXA\t40\t-95\t-7\tUS\tTest/West\t\n"
                    "Havana\tXC\t20\t-70\t-5\tCuba\tTest/Island\t\n"
                    "Lost\tXA\t40\t-95\t3\tEU\tNowhere/Zone\t\n"
                    "Old\tXA\t40\t-95\t1\tEU\n"
                    "Dot\tXA\t48x85341\t2\t1\t\tTest/East\t\n"
                    "Word\tXA\t1\t2\tthree\t\tTest/East\t\n"
                    "Yangon\tXC\t20\t-70\t0\t\tTest/Island\t\tRangoon;Yangoon\n"
                    "Ten\tXA\t40\t-95\t1\t\tTest/East\t\tone\ttwo\n")
        # The refresh is the build's: it never asks the boundary data.
        self.write_boundary(fail=3)
        result = self.run_script("--refresh", listed)
        header, rows = rows_of(self.output)
        self.assertEqual(header, "# clocks of tzdata 2099z for 2027 and 2028")
        self.assertEqual(rows[("Calgary", "XA")][4:], ["-6", "US", "Test/West", ""])
        self.assertEqual(rows[("Havana", "XC")][4:], ["-5", "US", "Test/Island", "nearest"])
        # A zone the system lacks, or none named: the listed clocks stay.
        self.assertEqual(rows[("Lost", "XA")][4:], ["3", "EU", "Nowhere/Zone", ""])
        self.assertEqual(rows[("Old", "XA")][4:6], ["1", "EU"])
        self.assertNotIn(("Dot", "XA"), rows)
        self.assertNotIn(("Word", "XA"), rows)
        # Other names are carried as they are.
        self.assertEqual(rows[("Yangon", "XC")][4:], ["-5", "US", "Test/Island", "nearest", "Rangoon;Yangoon"])
        self.assertNotIn(("Ten", "XA"), rows)
        self.assertEqual(result.stderr.count("left out"), 3, result.stderr)

    def test_without_readable_zone_data_the_listed_clocks_are_built_in_and_said_once(self):
        listed = os.path.join(self.dir, "listed.txt")
        text = "# clocks of tzdata 2001a for 2001 and 2002\nCalgary\tXA\t40\t-95\t-7\tUS\tTest/West\t\n"
        with open(listed, "w", encoding="utf-8") as f:
            f.write(text)
        shutil.rmtree(self.zoneinfo)
        os.mkdir(self.zoneinfo)
        result = self.run_script("--refresh", listed)
        with open(self.output, encoding="utf-8") as f:
            self.assertEqual(f.read(), text)
        self.assertEqual(result.stdout.count("committed list"), 1, result.stdout)


if __name__ == "__main__":
    unittest.main()
