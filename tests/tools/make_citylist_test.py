#!/usr/bin/env python3
"""The city list's maker and its refresh at build time, on a zone database of
the test's own (compiled with zic from the rules below), so that nothing
depends on the zone data release of the machine."""

import os
import shutil
import subprocess
import sys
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
# Borderville lies in Eastland, whose hint is East's zone, 80 km from West's
# city and 1,700 km from East's; Farpoint names East's zone at 100 degrees
# east.
LOCATIONS = """\
<gweather format="1.0">
  <region><_name>Nowhere</_name>
    <country><_name>Eastwestland</_name><iso-code>XA</iso-code><tz-hint>Test/East</tz-hint>
      <timezones><timezone id="Test/East"/><timezone id="Test/West"/></timezones>
      <state><_name>Eastland</_name><tz-hint>Test/East</tz-hint>
        <city><_name>Borderville</_name><coordinates>40.2 -94.2</coordinates></city>
        <city><_name>Eastville</_name><coordinates>40.1 -76.0</coordinates></city>
        <city><_name>Farpoint</_name><coordinates>40.0 100.0</coordinates><tz-hint>Test/East</tz-hint></city>
      </state>
    </country>
    <country><_name>Ivory Coast</_name><iso-code>CI</iso-code>
      <city><_name>Abidjan</_name><coordinates>5.35444 -4.00167</coordinates></city>
    </country>
  </region>
</gweather>
"""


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
                           ("tzdata.zi", "# version 2099z\n")):
            with open(os.path.join(self.zoneinfo, name), "w", encoding="utf-8") as f:
                f.write(text)
        self.locations = os.path.join(self.dir, "Locations.xml")
        with open(self.locations, "w", encoding="utf-8") as f:
            f.write(LOCATIONS)
        self.output = os.path.join(self.dir, "citylist.txt")

    def tearDown(self):
        shutil.rmtree(self.dir)

    def run_script(self, *args):
        return subprocess.run([sys.executable, SCRIPT, "--rules", RULES, "--zoneinfo", self.zoneinfo,
                               "--year", "2027", "--output", self.output] + list(args),
                              check=True, capture_output=True, text=True)

    def test_a_city_takes_the_zone_where_it_is_never_its_states_alone(self):
        self.run_script("--locations", self.locations)
        header, rows = rows_of(self.output)
        self.assertEqual(header, "# clocks of tzdata 2099z for 2027 and 2028")
        # Near West's clocks: not given its state's East, so left out.
        self.assertNotIn(("Borderville", "Eastwestland"), rows)
        self.assertEqual(rows[("Eastville", "Eastwestland")][4:], ["-5", "US", "Test/East", ""])
        # A hint five time zones from its sun is the source's mistake.
        self.assertNotIn(("Farpoint", "Eastwestland"), rows)
        self.assertEqual(rows[("West", "Eastwestland")][4:], ["-6", "US", "Test/West", ""])

    def test_clocks_no_rule_keeps_take_the_nearest_and_say_so(self):
        self.run_script("--locations", self.locations)
        _, rows = rows_of(self.output)
        # On summer time until November 2027, then the US dates again.
        self.assertEqual(rows[("Island", "Island Republic")][4:], ["-5", "US", "Test/Island", "nearest"])
        # Moved for good: the new offset, no rule, nothing to say.
        self.assertEqual(rows[("Summer", "Summerland")][4:], ["-4", "", "Test/Summer", ""])

    def test_a_city_stands_once_under_one_country_name(self):
        self.run_script("--locations", self.locations)
        _, rows = rows_of(self.output)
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
                    "Word\tXA\t1\t2\tthree\t\tTest/East\t\n")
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
        self.assertEqual(result.stderr.count("left out"), 2, result.stderr)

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
