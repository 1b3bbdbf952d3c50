#!/usr/bin/env python3
"""The city list of the location pages (src/scheduling/geo/data/citylist.txt):
made by a developer from the system's tzdata and libgweather's Locations.xml,
and at every build given the clocks of the zone database the build machine has.

One row a place, eight or nine tab-separated fields: name, country, latitude
and longitude in decimal degrees, standard offset from UTC in hours, the name
of its daylight-saving rule in dstrules.txt (empty for none), the tz zone
whose clocks it keeps, "nearest" where no rule of dstrules.txt keeps that
zone's clocks in the years the list was made for (then the offset and rule are
the ones that agree with the zone for the longest time, and the location page
says that the site's clocks change on other dates), and, where the place has
other names, those names separated by ";" (the city search finds a place by
them too: "Rangoon" finds Yangon). A first line "# clocks of tzdata RELEASE
for YEAR and YEAR" names the zone data and the years.

Making the list (a developer, after a new tzdata or Locations.xml):
    npm install --prefix tools/city_zones --no-package-lock --no-audit --no-fund
    scripts/make_citylist.py [--zoneinfo DIR] [--locations Locations.xml] [--year Y]
The first command installs the time-zone boundary data (geo-tz, pinned with
the zone release of its polygons in tools/city_zones/package.json; its
node_modules are not committed); only this command needs it, never the build.
Each zone of zone1970.tab and zone.tab becomes one city: the last part of its
name, the country of its (first) country code, the zone's coordinates, and
that zone. Each <city> of Locations.xml takes the zone of the ground at its
coordinates in the boundary data; where its coordinates lie just across a
border in another country's zone, its own country's zone within 3 km; where
the ground leaves it open (at sea, claimed by two zones with other clocks) the
zone its source names (its own tz-hint, its country's only zone, its state's
or country's hint). One place stands once: rows at the same coordinates, a
zone's own place and a city of the source within 3 km of it ("Costa Rica" and
San José), or a zone's place and a city spelled alike within 25 km (Samarkand
and Samarqand) become one row named as the source's city (unless that is a
former name of the zone: Rangoon is now Yangon), the other names kept. Names
shared within a country are told apart as distinct_names() says. The maker
says what it merged and dropped and lists each city whose zone differs from
the boundary data, with the reason. It stops, leaving the list as it was, on
boundary data missing or older than the zone release, coordinates outside
-90..90 and -180..180, or a zone the zone database lacks.

Checking a list against the boundary data:
    scripts/make_citylist.py --check [LIST]
lists every city of LIST (default: the committed list) whose zone is not the
zone of the ground at its coordinates, with the reason, and fails where one
differs for no reason the maker knows.

Refreshing the clocks (the build, src/CMakeLists.txt):
    scripts/make_citylist.py --refresh LIST --output FILE [--zoneinfo DIR] [--year Y]
Every row of LIST keeps its place and names and takes the offset, rule and note
of its zone in DIR; a row whose zone DIR lacks keeps its listed clocks; a line
with a field that is no number is left out and reported. A DIR that holds no
readable zone data gives LIST unchanged, said once.

The years are the given one (default: this year) and the next.
"""

import argparse
import datetime as dt
import json
import math
import os
import re
import shlex
import subprocess
import sys
import tempfile
import unicodedata
import xml.etree.ElementTree as ET
import zoneinfo

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "src", "scheduling", "geo", "data")
LOCATIONS = "/usr/share/libgweather-4/Locations.xml"
ZONEINFO = "/usr/share/zoneinfo"

# Rows whose text is fixed: name, country, latitude, longitude, zone.
FIXED_ROWS = {
    "A Coruña": ("A Coruña", "Spain", "43.37135", "-8.396", "Europe/Madrid"),
    "Abidjan": ("Abidjan", "Ivory Coast", "5.35444", "-4.00167", "Africa/Abidjan"),
    "Adelaide": ("Adelaide", "Australia", "-34.92866", "138.59863", "Australia/Adelaide"),
}
# Countries the list names otherwise than iso3166.tab, so that a city of the
# zone table and the same city of Locations.xml fall under one country.
COUNTRY_NAMES = {"CI": "Ivory Coast"}

NEAREST = "nearest"
MONTHS = ["Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"]
DAYS = ["Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"]  # Python's weekday() order
NUMBER = re.compile(r"-?\d+(?:\.\d+)?")
ZONE_NAME = re.compile(r"[A-Za-z0-9_+\-]+(?:/[A-Za-z0-9_+\-]+)*")


def read_tab(path):
    with open(path, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            yield line.rstrip("\n").split("\t")


def coordinate(text, degree_digits):
    sign = -1 if text[0] == "-" else 1
    digits = text[1:]
    d = int(digits[:degree_digits])
    m = int(digits[degree_digits:degree_digits + 2])
    s = int(digits[degree_digits + 2:] or 0)
    return sign * (d + m / 60 + s / 3600)


def split_coordinates(text):
    i = max(text.rfind("+"), text.rfind("-"))
    lat, lon = text[:i], text[i:]
    return coordinate(lat, 2), coordinate(lon, 3)


def rule_date(year, month, day):
    if day.startswith("last"):
        wd = DAYS.index(day[-3:])
        d = dt.date(year + (month == 12), month % 12 + 1, 1) - dt.timedelta(days=1)
        while d.weekday() != wd:
            d -= dt.timedelta(days=1)
        return d
    wd = DAYS.index(day[:3])
    d = dt.date(year, month, int(day[5:]))
    while d.weekday() != wd:
        d += dt.timedelta(days=1)
    return d


def minutes_of(moment):
    return int(moment.timestamp() // 60)


def year_start(year):
    return minutes_of(dt.datetime(year, 1, 1, tzinfo=dt.timezone.utc))


def rule_instant(year, month, day, time, std_minutes, is_end):
    """The UTC instant of one change of a rule, in minutes since the epoch."""
    kind = time[-1] if time[-1] in "us" else ""
    h, m = time.rstrip("us").split(":")
    minutes = int(h) * 60 + int(m)
    date = rule_date(year, MONTHS.index(month) + 1, day)
    local = (date - dt.date(1970, 1, 1)).days * 1440 + minutes
    if kind == "u":
        return local
    if kind == "s" or not is_end:
        return local - std_minutes
    return local - std_minutes - 60  # a wall-clock end reads daylight time


def rule_steps(rule, std, years):
    """The offsets a rule gives, as (instant, offset) in time order, from a
    year before the first of the years (so the first year starts in a known
    state) to the end of the last."""
    _, m1, d1, t1, m2, d2, t2 = rule
    steps = []
    for y in range(years[0] - 1, years[-1] + 1):
        steps.append((rule_instant(y, m1, d1, t1, std, False), std + 60))
        steps.append((rule_instant(y, m2, d2, t2, std, True), std))
    return sorted(steps)


class ZoneClocks:
    """A zone's offsets from UTC over the years: the offset at the first
    instant and each change after it, to the minute."""

    def __init__(self, zone, years):
        self.begin = year_start(years[0])
        self.end = year_start(years[-1] + 1)
        self.first = self.offset(zone, self.begin)
        self.changes = []
        # Daily samples, each change found to the minute by halving: zones
        # change their clocks at most once a day.
        previous, before = self.begin, self.first
        for t in range(self.begin + 1440, self.end + 1440, 1440):
            t = min(t, self.end)
            now = self.offset(zone, t)
            if now != before:
                low, high = previous, t
                while high - low > 1:
                    mid = (low + high) // 2
                    if self.offset(zone, mid) == before:
                        low = mid
                    else:
                        high = mid
                self.changes.append((high, now))
            previous, before = t, now

    @staticmethod
    def offset(zone, minutes):
        moment = dt.datetime.fromtimestamp(minutes * 60, dt.timezone.utc)
        return int(moment.astimezone(zone).utcoffset().total_seconds() // 60)

    def offsets(self):
        return {self.first} | {o for _, o in self.changes}

    def change_instants(self, from_minute=None):
        return {t for t, _ in self.changes if from_minute is None or t >= from_minute}


def differing_minutes(clocks, steps, std):
    """How long within the years the zone's offset and the rule's differ."""
    rule_value = std
    for t, o in steps:
        if t <= clocks.begin:
            rule_value = o
    events = sorted([(t, 0, o) for t, o in clocks.changes]
                    + [(t, 1, o) for t, o in steps if clocks.begin < t < clocks.end])
    zone_value, total, since = clocks.first, 0, clocks.begin
    for t, which, o in events:
        if zone_value != rule_value:
            total += t - since
        since = t
        if which == 0:
            zone_value = o
        else:
            rule_value = o
    if zone_value != rule_value:
        total += clocks.end - since
    return total


def pick_rule(matching, country):
    """Rules with the same changes (US and Haiti): the country's own rule,
    else the widely used one, else the first."""
    for name in matching:
        if name in country:
            return name
    for name in ("US", "EU"):
        if name in matching:
            return name
    return matching[0] if matching else ""


def rule_preference(name, country):
    """Of rules that keep a zone's clocks as well: as pick_rule() chooses."""
    if name and name in country:
        return 0
    return 1 if name in ("US", "EU") else 2


def clock_columns(clocks, rules, country, years):
    """(standard offset in minutes, rule name, nearest) for a zone's clocks."""
    if not clocks.changes:
        return clocks.first, "", False
    coming = year_start(years[-1])
    if not clocks.change_instants(coming):
        # The zone changed its offset for good: the new offset, no rule; the
        # current year's earlier clocks differ.
        return clocks.changes[-1][1], "", True
    std = min(clocks.offsets())
    # The same instants are not enough: Troll moves its clocks two hours on
    # the EU's dates.
    exact = [r[0] for r in rules if differing_minutes(clocks, rule_steps(r, std, years), std) == 0]
    if exact:
        return std, pick_rule(exact, country), False
    # No rule keeps these clocks: of every standard offset the zone shows,
    # with each rule or none, the one that differs for the shortest time.
    best = None
    for candidate_std in sorted(clocks.offsets()):
        candidates = [("", [])] + [(r[0], rule_steps(r, candidate_std, years)) for r in rules]
        for name, steps in candidates:
            key = (differing_minutes(clocks, steps, candidate_std), rule_preference(name, country))
            if best is None or key < best[0]:
                best = (key, candidate_std, name)
    return best[1], best[2], True


class ZoneDatabase:
    """Zones read from one folder only (never a copy Python ships), each once."""

    def __init__(self, root, rules, years):
        self.root, self.rules, self.years = root, rules, years
        self.cache = {}

    def release(self):
        try:
            with open(os.path.join(self.root, "tzdata.zi"), encoding="utf-8") as f:
                first = f.readline().split()
            return first[2] if first[:2] == ["#", "version"] and len(first) > 2 else "unknown"
        except OSError:
            return "unknown"

    def clocks(self, name):
        """ZoneClocks of a zone, None for a name the folder lacks or cannot give."""
        if name not in self.cache:
            self.cache[name] = None
            if ZONE_NAME.fullmatch(name or "") and ".." not in name:
                try:
                    with open(os.path.join(self.root, name), "rb") as f:
                        zone = zoneinfo.ZoneInfo.from_file(f, key=name)
                    self.cache[name] = ZoneClocks(zone, self.years)
                except (OSError, ValueError):
                    pass
        return self.cache[name]

    def columns(self, name, country):
        """Offset and rule texts and the note of a zone; None if it lacks."""
        clocks = self.clocks(name)
        if clocks is None:
            return None
        std, rule, nearest = clock_columns(clocks, self.rules, country, self.years)
        return hours_text(std), rule, NEAREST if nearest else ""


def hours_text(minutes):
    h = minutes / 60
    return str(int(h)) if h == int(h) else ("%g" % h)


def degrees_text(value):
    return ("%.5f" % value).rstrip("0").rstrip(".")


def plain_text(name):
    return "".join(c for c in unicodedata.normalize("NFKD", name) if not unicodedata.combining(c)).casefold()


def sort_key(name):
    # A leading apostrophe ("'Adan") sorts by the letters after it.
    plain = plain_text(name)
    return plain[len(plain) - len(plain.lstrip("'`-. ")):]


def letters(name):
    """A name's letters and digits only: "Port-of-Spain" and "Anadyr'" are
    "Port of Spain" and "Anadyr" spelled otherwise."""
    return "".join(c for c in plain_text(name) if c.isalnum())


def element_name(element):
    """The English name of a Locations.xml element."""
    for child in element:
        if child.tag == "_name" or (child.tag == "name" and not child.attrib):
            return (child.text or "").strip()
    return ""


def distance(a, b):
    """Great-circle distance in radians between two (latitude, longitude)."""
    la1, lo1, la2, lo2 = map(math.radians, (a[0], a[1], b[0], b[1]))
    h = math.sin((la2 - la1) / 2) ** 2 + math.cos(la1) * math.cos(la2) * math.sin((lo2 - lo1) / 2) ** 2
    return 2 * math.asin(min(1.0, math.sqrt(h)))


class MakerError(Exception):
    """Input the maker cannot make a sound list of: it stops and says why,
    and the list it would have replaced stays as it was."""


def checked_point(lat, lon, what):
    if not (-90 <= lat <= 90) or not (-180 <= lon <= 180):
        raise MakerError("%s: coordinates %s %s lie outside -90..90 and -180..180" % (what, lat, lon))
    return lat, lon


def row_of(name, country, lat, lon, zone, columns, others=""):
    return (name, country, lat, lon) + columns[:2] + (zone, columns[2], others)


class Place:
    """A city on its way into the list: where it is, the zone its source
    names (None where it names none), and the names of the same place."""

    def __init__(self, name, country, point, texts, source_zone, state="", own=False, code=""):
        self.name, self.country, self.point, self.code = name, country, point, code
        self.lat_text, self.lon_text = texts
        self.source_zone, self.state, self.own = source_zone, state, own
        self.zone = None
        self.others = []


# Cities of the source whose coordinates are known to be wrong: left out by
# name and coordinate text, and counted; any other such city stops the maker.
KNOWN_SOURCE_FAULTS = {
    ("São Bernardo do Campo", "-23.693889 -565.460000"): "a longitude of -565.46 degrees",
}


def tzdata_cities(zones, countries, database):
    """The zones' own places; a zone (or fixed row) whose zone file the
    database lacks gives none, as the zone tables of another release may
    name it."""
    cities = {}
    for name, (code, coords) in zones.items():
        if database.clocks(name) is None:
            continue
        city = name.split("/")[-1].replace("_", " ")
        lat, lon = checked_point(*split_coordinates(coords), what="zone.tab's " + name)
        cities[city] = Place(city, countries.get(code, code), (lat, lon), (degrees_text(lat), degrees_text(lon)),
                             name, own=True, code=code)
    for city, (name, country, lat, lon, zone) in FIXED_ROWS.items():
        if database.clocks(zone) is None:
            continue
        code = zones[zone][0] if zone in zones else ""
        cities[city] = Place(name, country, (float(lat), float(lon)), (lat, lon), zone, own=True, code=code)
    return list(cities.values())


def locations_cities(path, zones, countries, dropped):
    """Every <city> of Locations.xml, with the zone its source names: its own
    hint, its country's only zone, or its state's or country's hint."""
    places = []
    for country_element in ET.parse(path).getroot().iter("country"):
        code = (country_element.findtext("iso-code") or "").strip()
        country = countries.get(code, element_name(country_element))
        listed = [t.get("id") for t in country_element.findall("timezones/timezone")]
        own_zones = listed or [z for z, (c, _) in zones.items() if c == code]
        country_hint = (country_element.findtext("tz-hint") or "").strip()
        holders = [(country_element, "", "")]
        for state in country_element.findall("state"):
            holders.append((state, element_name(state), (state.findtext("tz-hint") or "").strip()))
        for holder, state_name, state_hint in holders:
            for city in holder.findall("city"):
                name = element_name(city)
                text = " ".join((city.findtext("coordinates") or "").split())
                try:
                    lat, lon = (float(v) for v in text.split())
                except ValueError:
                    dropped.append((name, country, "no readable coordinates"))
                    continue
                if not name:
                    continue
                if (name, text) in KNOWN_SOURCE_FAULTS:
                    dropped.append((name, country, KNOWN_SOURCE_FAULTS[(name, text)]))
                    continue
                checked_point(lat, lon, "%s: %s, %s" % (path, name, country))
                own = (city.findtext("tz-hint") or "").strip()
                source = own or (own_zones[0] if len(own_zones) == 1 else "") or state_hint or country_hint
                places.append(Place(name, country, (lat, lon), (degrees_text(lat), degrees_text(lon)),
                                    source or None, state_name, code=code))
    return places


FARTHEST_FROM_SUN_HOURS = 3.5


def far_from_its_sun(place, columns):
    """Whether a zone's standard time lies further from the sun's time at a
    place than any zone's does (the source names Moscow's zone for Udachnyy,
    at 112 degrees east)."""
    difference = abs(float(columns[0]) - place[1] / 15) % 24
    return min(difference, 24 - difference) > FARTHEST_FROM_SUN_HOURS


# The boundary data: a tool of the maker only, never of the build's refresh.
BOUNDARY_TOOL = os.path.join(HERE, "..", "tools", "city_zones")
BOUNDARY_COMMAND = "node " + shlex.quote(os.path.join(BOUNDARY_TOOL, "zones_at.js"))
BOUNDARY_INSTALL = "npm install --prefix tools/city_zones --no-package-lock --no-audit --no-fund"
BORDER_KM = 3
KM_PER_DEGREE = 6371 * math.pi / 180
RELEASE = re.compile(r"(\d{4})([a-z]+)")


def release_key(text):
    m = RELEASE.fullmatch(text or "")
    return (int(m.group(1)), len(m.group(2)), m.group(2)) if m else None


def around(point):
    """Eight points BORDER_KM from a place, north, north-east and so on."""
    lat, lon = point
    out = []
    for k in range(8):
        bearing = math.radians(45 * k)
        dlat = BORDER_KM * math.cos(bearing) / KM_PER_DEGREE
        dlon = BORDER_KM * math.sin(bearing) / (KM_PER_DEGREE * max(0.01, math.cos(math.radians(lat))))
        out.append((max(-90.0, min(90.0, lat + dlat)), (lon + dlon + 180) % 360 - 180))
    return out


def land_zones(zones):
    """The zones of one answer that are land: Etc/GMT... is the sea's."""
    return list(dict.fromkeys(z for z in zones if not z.startswith("Etc/")))


class Boundary:
    """The zones of the ground at places, asked of a command (the boundary
    data's, or a test's) in one batch: JSON {"points": [[lat, lon], ...]} in,
    {"package", "version", "release", "known", "zones"} out."""

    def __init__(self, command):
        self.command = shlex.split(command)

    def ask(self, points):
        request = json.dumps({"points": [list(p) for p in points]})
        try:
            done = subprocess.run(self.command, input=request, capture_output=True, text=True, timeout=1800)
        except (OSError, subprocess.TimeoutExpired) as error:
            raise MakerError("the boundary data cannot be asked (%s); install it with: %s" % (error, BOUNDARY_INSTALL))
        if done.returncode != 0:
            said = " ".join(done.stderr.strip().splitlines()[-2:])
            raise MakerError("the boundary data gave no answer (%s); install it with: %s" % (said, BOUNDARY_INSTALL))
        try:
            answer = json.loads(done.stdout)
            zones, known = answer["zones"], answer["known"]
            ok = (len(zones) == len(points) and all(isinstance(z, list) and all(isinstance(n, str) for n in z)
                                                  for z in zones) and all(isinstance(n, str) for n in known))
        except (ValueError, KeyError, TypeError):
            ok = False
        if not ok:
            raise MakerError("the boundary data's answer does not read: one list of zones a place is needed")
        return answer


def checked_answer(answer, database, zones):
    """Stops on boundary data older than the zone release, or lacking a zone
    of the zone tables."""
    ours, theirs = database.release(), str(answer.get("release", ""))
    label = "%s %s" % (answer.get("package", "boundary data"), answer.get("version", ""))
    if release_key(ours) is None:
        raise MakerError("%s holds no zone release (tzdata.zi) to hold the boundary data to" % database.root)
    if release_key(theirs) is None:
        raise MakerError("the release of %s's data is not known (%s); install the version "
                         "tools/city_zones/package.json records: %s" % (label, theirs or "none", BOUNDARY_INSTALL))
    if release_key(theirs) < release_key(ours):
        raise MakerError("the boundary data (%s, zones of %s) is older than the zone release %s"
                         % (label, theirs, ours))
    missing = sorted(set(zones) - set(answer["known"]))
    if missing:
        raise MakerError("the boundary data (%s) lacks zones of the zone tables: %s" % (label, ", ".join(missing[:5])))


class Ground:
    """What the boundary data says of one place of a country: `at`, the zone
    of its ground (of the country's own zones where two claim it; None at
    sea), and `zone`, the one it takes: `at`, or where its coordinates fall
    just across the border into another country's zone, its own country's
    zone within BORDER_KM; None where the ground leaves it open (at sea,
    claimed by two zones with other clocks, no zone of its country near).
    `note` says why `zone` is not `at`; `border` that another zone's clocks
    lie within BORDER_KM."""

    def __init__(self, at, near, database, code, countries):
        ours = [z for z in at if code in countries.get(z, ())]
        ours_near = [z for z in near if code in countries.get(z, ())]
        if not any(code in c for c in countries.values()):
            ours, ours_near = at, near  # a country the zone tables give no zone
        self.at = (ours or at or [None])[0]
        self.zone, self.note, self.border = None, "", ""
        if not at:
            self.note = "no zone at its coordinates"
        elif ours and all_alike(database, ours):
            self.zone = ours[0]
            other = next((z for z in near if not same_clocks(database, self.zone, z)), None)
            if other:
                self.border = "within %d km of %s" % (BORDER_KM, other)
        elif ours:
            self.note = "claimed by %s" % " and ".join(ours)
        elif ours_near and all_alike(database, ours_near):
            self.zone = ours_near[0]
            self.note = "its coordinates lie in %s, another country's, within %d km of its own" % (at[0], BORDER_KM)
        else:
            self.note = "its coordinates lie in %s, another country's zone" % at[0]


def all_alike(database, names):
    return all(same_clocks(database, names[0], z) for z in names[1:])


def same_clocks(database, a, b):
    ca, cb = database.clocks(a), database.clocks(b)
    return a == b or (ca is not None and cb is not None and ca.first == cb.first and ca.changes == cb.changes)


def zone_countries(zones, root):
    """Zone name -> the country codes it keeps the clocks of."""
    out = {name: {code} for name, (code, _) in zones.items()}
    try:
        for row in read_tab(os.path.join(root, "zone1970.tab")):
            out.setdefault(row[2], set()).update(row[0].split(","))
    except (OSError, IndexError):
        pass
    return out


def grounds_of(places, boundary, database, zones, root):
    """The Ground of every place, asked in one batch."""
    points = []
    for p in places:
        points.append(p.point)
        points.extend(around(p.point))
    answer = boundary.ask(points)
    checked_answer(answer, database, zones)
    for name in {z for block in answer["zones"] for z in land_zones(block)}:
        if database.clocks(name) is None:
            raise MakerError("the boundary data names zone %s, which %s lacks" % (name, database.root))
    countries = zone_countries(zones, root)
    out = []
    for i, p in enumerate(places):
        block = answer["zones"][9 * i:9 * i + 9]
        near = land_zones([z for b in block[1:] for z in b])
        out.append(Ground(land_zones(block[0]), near, database, p.code, countries))
    return out


def choose_zones(places, grounds, database, dropped):
    """Each place takes the zone its ground gives. The zone table's own
    place of a zone keeps it; a place the ground leaves open keeps the zone
    its source names, or takes the zone at its coordinates where the source
    names none. A place without a sure zone is dropped."""
    out = []
    for p, g in zip(places, grounds):
        if p.own:
            p.zone = p.source_zone
        else:
            p.zone = g.zone or p.source_zone or g.at
        if p.zone is None:
            dropped.append((p.name, p.country, g.note))
            continue
        columns = database.columns(p.zone, p.country)
        if columns is None:
            raise MakerError("%s, %s names zone %s, which %s lacks" % (p.name, p.country, p.zone, database.root))
        if not p.own and not g.zone and far_from_its_sun(p.point, columns):
            dropped.append((p.name, p.country, "its source's zone lies far from its sun (%s)" % g.note))
            continue
        out.append(p)
    return out


SAME_POINT_KM = 0.1
ZONE_PLACE_KM = 3
SPELLING_KM = 25
CELL_DEGREES = 0.5  # SPELLING_KM fits within one cell either side up to 60 degrees; beyond, pairs are compared by name


def spelled(name):
    """A name's letters with "St" read as "Saint"."""
    return letters(re.sub(r"^(St|Ste)\.?\s", "Saint ", name))


def edits(a, b, limit):
    """The edit distance of two texts, or limit + 1 when larger."""
    if abs(len(a) - len(b)) > limit:
        return limit + 1
    previous = list(range(len(b) + 1))
    for i, ca in enumerate(a, 1):
        current = [i]
        for j, cb in enumerate(b, 1):
            current.append(min(previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (ca != cb)))
        previous = current
    return previous[-1]


def spelled_alike(a, b):
    """"Samarkand" and "Samarqand", "St Johns" and "Saint John's": one letter
    apart at most ("Newark" is not "New York")."""
    la, lb = spelled(a), spelled(b)
    return la == lb or (min(len(la), len(lb)) >= 5 and edits(la, lb, 1) <= 1)


def one_place(a, b):
    """Whether two places are one: the same coordinates; or, in one country,
    a zone's own place and a city of the source within ZONE_PLACE_KM of it
    ("Costa Rica" and San José, Tirane and Tirana), or a zone's own place and
    a city of the source spelled alike within SPELLING_KM. Two cities of the
    source are two places unless their coordinates are the same: towns of
    one name or of like names lie close together (Naxos and Paros)."""
    if a.own and b.own:
        return False
    d = distance(a.point, b.point) * 6371
    if d < SAME_POINT_KM:
        return True
    if a.country != b.country:
        return False
    if a.own != b.own and d < ZONE_PLACE_KM:
        return True
    return d < SPELLING_KM and a.own != b.own and spelled_alike(a.name, b.name)


def old_names(links):
    """Each zone's former names' last parts (Asia/Rangoon for Asia/Yangon),
    as letters: a city the source calls so is the zone's city renamed."""
    out = {}
    for target, link in links:
        out.setdefault(target, set()).add(letters(link.split("/")[-1].replace("_", " ")))
    return out


def read_links(root):
    try:
        with open(os.path.join(root, "tzdata.zi"), encoding="utf-8") as f:
            return [tuple(line.split()[1:3]) for line in f if line.startswith("L ") and len(line.split()) >= 3]
    except OSError:
        return []


def groups_of(places):
    """The places grouped where one_place() joins them, each group with at
    most one zone's own place."""
    parent = list(range(len(places)))
    owns = [p.own for p in places]

    def root(i):
        while parent[i] != i:
            parent[i] = parent[parent[i]]
            i = parent[i]
        return i

    cells = {}
    for i, p in enumerate(places):
        cells.setdefault((int(p.point[0] // CELL_DEGREES), int(p.point[1] // CELL_DEGREES)), []).append(i)
    for (cy, cx), members in cells.items():
        near = [j for dy in (-1, 0, 1) for dx in (-1, 0, 1) for j in cells.get((cy + dy, cx + dx), [])]
        for i in members:
            for j in near:
                if j <= i or not one_place(places[i], places[j]):
                    continue
                ri, rj = root(i), root(j)
                if ri != rj and not (owns[ri] and owns[rj]):
                    parent[rj] = ri
                    owns[ri] = owns[ri] or owns[rj]
    groups = {}
    for i in range(len(places)):
        groups.setdefault(root(i), []).append(places[i])
    return list(groups.values())


def merged_place(group, former):
    """One place of a group: named as the source's city (San José, not the
    zone's "Costa Rica"), unless the source's name is a former name of the
    zone (Rangoon, now Yangon); at the zone's own place, with its zone and
    coordinates; the other names kept for the search. A row of fixed text
    stays as it is."""
    own = next((p for p in group if p.own), None)
    old = former.get(own.zone, set()) - {letters(own.name)} if own else set()
    cities = sorted((p for p in group if not p.own and letters(p.name) not in old),
                    key=lambda p: (distance(p.point, own.point) if own else 0, sort_key(p.name)))
    fixed = own is not None and own.name in FIXED_ROWS
    first = cities[0] if cities and not fixed else own
    if own is not None:
        # The zone's coordinates are its city's, as the zone tables give them.
        first.zone, first.own = own.zone, True
        first.point, first.lat_text, first.lon_text = own.point, own.lat_text, own.lon_text
    # A name the search finds already, as a part of the name shown, is not
    # kept ("Ho Chi Minh" of "Ho Chi Minh City"); "Belem" is kept beside
    # "Belém", since the search does not read accents away.
    names = []
    for p in sorted(group, key=lambda p: sort_key(p.name)):
        if p.name.casefold() not in first.name.casefold() and p.name not in names:
            names.append(p.name)
    first.others = names
    return first


def merge_places(places, former, merged):
    out = []
    for group in groups_of(places):
        place = merged_place(group, former)
        if len(group) > 1:
            merged.append((place.name, place.country, len(group) - 1, list(place.others)))
        out.append(place)
    return out


SAME_CITY_RADIANS = 50 / 6371  # 50 km
SAME_PLACE_RADIANS = 5 / 6371  # 5 km


def longer_name_of_a_held_city(entry, existing):
    """"Ho Chi Minh City" at the place of the existing "Ho Chi Minh"."""
    row, _, place = entry
    name = letters(row[0])
    return any(
        r[1] == row[1]
        and name.startswith(letters(r[0]))
        and distance(place, (float(r[2]), float(r[3]))) < SAME_PLACE_RADIANS
        for r in existing
    )


def distinct_names(existing, added):
    """The added cities, each name (by its letters: accents, case and
    punctuation ignored) once in its country. A city the existing rows hold
    (same name, within 50 km) is left out; other cities sharing a name with
    an existing row or with each other take their state's name after theirs
    ("Portland (Oregon)"); of two in one state, or of two without a state,
    the first stays."""
    held = {}
    for r in existing:
        held.setdefault((letters(r[0]), r[1]), []).append((float(r[2]), float(r[3])))
    groups = {}
    for entry in added:
        if not longer_name_of_a_held_city(entry, existing):
            groups.setdefault((letters(entry[0][0]), entry[0][1]), []).append(entry)
    out = []
    for key, group in groups.items():
        places = held.get(key, [])
        group = [e for e in group if all(distance(e[2], p) > SAME_CITY_RADIANS for p in places)]
        if not places and len(group) == 1:
            out.append(group[0][0])
            continue
        for row, state, _ in group:
            if state:
                out.append(("%s (%s)" % (row[0], state),) + row[1:])
            elif not places:
                out.append(row)  # a second of the country's own cities is left out by merge()
    return out


def merge(existing, added):
    """The existing rows and the added cities, no name twice in one country
    and no city twice under two countries' names."""
    seen = {(letters(r[0]), r[1]) for r in existing}
    places = {}
    for r in existing:
        places.setdefault(letters(r[0]), []).append((float(r[2]), float(r[3])))
    rows = [(r, 0) for r in existing]
    for r in distinct_names(existing, added):
        key = (letters(r[0]), r[1])
        place = (float(r[2]), float(r[3]))
        if key in seen or any(distance(place, p) < SAME_PLACE_RADIANS for p in places.get(letters(r[0]), [])):
            continue
        seen.add(key)
        places.setdefault(letters(r[0]), []).append(place)
        rows.append((r, 1))
    # Among equal names the tzdata city comes first, as it did alone.
    rows.sort(key=lambda e: (sort_key(e[0][0]), e[1], sort_key(e[0][1])))
    return [r for r, _ in rows]


def header(database):
    y = database.years
    return "# clocks of tzdata %s for %d and %d" % (database.release(), y[0], y[-1])


ROW_FIELDS = 9
OTHER_NAMES = ";"  # between the other names of a place in the last field


def line_of(row):
    # A row without other names keeps the eight fields of older lists.
    return "\t".join(row if row[8:] and row[8] else row[:8])


def write_rows(path, first_line, rows):
    """Writes the list beside its place and puts it there whole: a failure
    on the way leaves the old list as it was."""
    folder = os.path.dirname(os.path.abspath(path))
    handle, temporary = tempfile.mkstemp(prefix=".citylist-", suffix=".new", dir=folder)
    try:
        with os.fdopen(handle, "w", encoding="utf-8") as f:
            f.write(first_line + "\n")
            for r in rows:
                f.write(line_of(r) + "\n")
        os.chmod(temporary, 0o644)
        os.replace(temporary, path)
    except BaseException:
        os.unlink(temporary)
        raise


def listed_rows(path, report):
    """The rows of a city list; a line whose numbers do not read, or with too
    few fields, is reported and left out."""
    rows = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            fields += [""] * (ROW_FIELDS - len(fields))
            if len(fields) > ROW_FIELDS or not fields[0] or not fields[1] \
                    or not all(NUMBER.fullmatch(v) for v in fields[2:5]):
                report("%s:%d: left out, a field is missing or is no number: %r" % (path, number, line[:80]))
                continue
            rows.append(tuple(fields))
    return rows


def refresh(args, database):
    rows = listed_rows(args.refresh, lambda text: print(text, file=sys.stderr))
    if database.release() == "unknown" and not any(database.clocks(r[6]) for r in rows[:50] if r[6]):
        print("city list: no zone data can be read in", args.zoneinfo, "- the committed list's clocks are kept")
        with open(args.refresh, encoding="utf-8") as f:
            committed = f.read()
        with open(args.output, "w", encoding="utf-8") as f:
            f.write(committed)
        return
    out, kept = [], 0
    for r in rows:
        columns = database.columns(r[6], r[1]) if r[6] else None
        if columns is None:
            kept += 1
            out.append(r)
        else:
            out.append(r[:4] + columns[:2] + (r[6], columns[2], r[8]))
    if kept:
        print("city list:", kept, "cities keep their listed clocks: their zones are not in", args.zoneinfo)
    write_rows(args.output, header(database), out)


def zone_tables(root):
    """Zone name -> (country code, coordinates) of zone.tab and zone1970.tab."""
    zones = {}
    try:
        for row in read_tab(os.path.join(root, "zone.tab")):
            zones[row[2]] = (row[0], row[1])
        for row in read_tab(os.path.join(root, "zone1970.tab")):
            code = zones[row[2]][0] if row[2] in zones else row[0].split(",")[0]
            zones[row[2]] = (code, row[1])
    except (OSError, IndexError) as error:
        raise MakerError("the zone tables of %s do not read: %s" % (root, error))
    if not zones:
        raise MakerError("%s holds no zone table (zone.tab, zone1970.tab)" % root)
    return zones


def row_of_place(p, database):
    others = [n for n in p.others if OTHER_NAMES not in n and "\t" not in n]
    return row_of(p.name, p.country, p.lat_text, p.lon_text, p.zone, database.columns(p.zone, p.country),
                  OTHER_NAMES.join(others))


def report_made(rows, sources, merged, dropped, kept, borders):
    print("%d cities made of %d places of the zone tables and %d cities of Locations.xml" % ((len(rows),) + sources))
    print("merged: %d rows into %d places; %d of them keep other names for the search:"
          % (sum(m[2] for m in merged), len(merged), sum(1 for m in merged if m[3])))
    for name, country, _, names in sorted(merged, key=lambda m: sort_key(m[0])):
        if names:
            print("  %s, %s: also %s" % (name, country, ", ".join(names)))
    print("dropped: %d cities" % len(dropped))
    reasons = {}
    for _, _, reason in dropped:
        reasons[reason] = reasons.get(reason, 0) + 1
    for reason, count in sorted(reasons.items(), key=lambda r: (-r[1], r[0])):
        print("  %d: %s" % (count, reason))
    print("%d cities within %d km of another zone's clocks take the zone at their coordinates" % (borders, BORDER_KM))
    report_kept(kept)


def report_kept(kept):
    print("zones that differ from the boundary data: %d" % len(kept))
    for name, country, zone, ground, reason in sorted(kept, key=lambda k: sort_key(k[0])):
        print("  %s, %s: %s, the boundary data %s (%s)" % (name, country, zone, ground or "none", reason))


def make(args, database):
    root = args.zoneinfo
    countries = {row[0]: row[1] for row in read_tab(os.path.join(root, "iso3166.tab"))}
    countries.update(COUNTRY_NAMES)
    zones = zone_tables(root)
    dropped, merged = [], []
    places = tzdata_cities(zones, countries, database)
    own_count = len(places)
    if os.path.exists(args.locations):
        places += locations_cities(args.locations, zones, countries, dropped)
    else:
        print("no", args.locations, "(package libgweather-4-common): tzdata cities only")
    sources = (own_count, len(places) - own_count + len(dropped))
    grounds = grounds_of(places, Boundary(args.boundary_command), database, zones, root)
    borders = sum(1 for g in grounds if g.border)
    places = choose_zones(places, grounds, database, dropped)
    places = merge_places(places, old_names(read_links(root)), merged)
    existing = [row_of_place(p, database) for p in places if p.own]
    added = [(row_of_place(p, database), p.state, p.point) for p in places if not p.own]
    rows = merge(existing, added)
    names_held = len(existing) + len(added) - len(rows)
    dropped += [("", "", "a name the list holds within 50 km, or a second of one name")] * names_held
    found, unexplained = differences(rows, args.output, args, database)
    if unexplained:
        raise MakerError("%d made rows name another zone than their ground gives" % unexplained)
    write_rows(args.output, header(database), rows)
    report_made(rows, sources, merged, dropped, found, borders)


def differences(rows, what, args, database):
    """The rows whose zone is not the zone of the ground at their
    coordinates, each (name, country, zone, ground's zone, reason), and how
    many of them differ for no reason the maker knows."""
    zones = zone_tables(args.zoneinfo)
    codes = {name: code for code, name in read_tab(os.path.join(args.zoneinfo, "iso3166.tab"))}
    codes.update({name: code for code, name in COUNTRY_NAMES.items()})
    places = []
    for r in rows:
        point = checked_point(float(r[2]), float(r[3]), "%s: %s, %s" % (what, r[0], r[1]))
        place = Place(r[0], r[1], point, (r[2], r[3]), r[6], code=codes.get(r[1], ""))
        listed = zones.get(r[6])
        place.own = bool(listed) and distance(point, split_coordinates(listed[1])) * 6371 < ZONE_PLACE_KM
        places.append(place)
    grounds = grounds_of(places, Boundary(args.boundary_command), database, zones, args.zoneinfo)
    out, unexplained = [], 0
    for p, g in zip(places, grounds):
        if p.source_zone == g.at:
            continue
        if p.own and g.zone:
            reason = "the zone's own place"
        elif p.source_zone == g.zone or not g.zone:
            reason = g.note
        else:
            reason, unexplained = "the boundary data gives %s" % g.zone, unexplained + 1
        out.append((p.name, p.country, p.source_zone or "no zone", g.at, reason))
    return out, unexplained


def check(args, database):
    """Every row of a list whose zone differs from the boundary data's, with
    the reason; fails where one differs for no reason the maker knows."""
    rows = listed_rows(args.check, lambda text: print(text, file=sys.stderr))
    found, unexplained = differences(rows, args.check, args, database)
    print("%s: %d cities" % (args.check, len(rows)))
    report_kept(found)
    if unexplained:
        raise MakerError("%d cities name another zone than the ground they stand on gives" % unexplained)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--zoneinfo", default=ZONEINFO, help="the zone database's folder")
    parser.add_argument("--locations", default=LOCATIONS, help="libgweather's Locations.xml")
    parser.add_argument("--rules", default=os.path.join(DATA, "dstrules.txt"))
    parser.add_argument("--year", type=int, default=dt.date.today().year)
    parser.add_argument("--refresh", metavar="LIST", help="give the rows of LIST the zone database's clocks")
    parser.add_argument("--check", metavar="LIST", nargs="?", const=os.path.join(DATA, "citylist.txt"),
                        help="report every city of LIST whose zone differs from the boundary data")
    parser.add_argument("--boundary-command", default=BOUNDARY_COMMAND,
                        help="the command that answers the boundary data's zones (JSON on stdin and stdout)")
    parser.add_argument("--output", default=os.path.join(DATA, "citylist.txt"))
    args = parser.parse_args()
    rules = list(read_tab(args.rules))
    database = ZoneDatabase(args.zoneinfo, rules, (args.year, args.year + 1))
    try:
        if args.refresh:
            refresh(args, database)
        elif args.check:
            check(args, database)
        else:
            make(args, database)
    except MakerError as error:
        kept = "" if args.refresh or args.check else "; %s is left as it was" % args.output
        print("city list: %s%s" % (error, kept), file=sys.stderr)
        sys.exit(1)


if __name__ == "__main__":
    main()
