#!/usr/bin/env python3
"""The city list of the location pages (src/scheduling/geo/data/citylist.txt):
made by a developer from the system's tzdata and libgweather's Locations.xml,
and at every build given the clocks of the zone database the build machine has.

One row a city, eight tab-separated fields: name, country, latitude and
longitude in decimal degrees, standard offset from UTC in hours, the name of
its daylight-saving rule in dstrules.txt (empty for none), the tz zone whose
clocks it keeps, and "nearest" where no rule of dstrules.txt keeps that zone's
clocks in the years the list was made for (then the offset and rule are the
ones that agree with the zone for the longest time, and the location page says
that the site's clocks change on other dates). A first line "# clocks of tzdata
RELEASE for YEAR and YEAR" names the zone data and the years.

Making the list (a developer, after a new tzdata or Locations.xml):
    scripts/make_citylist.py [--zoneinfo DIR] [--locations Locations.xml] [--year Y]
Each zone of zone1970.tab and zone.tab becomes one city: the last part of its
name, the country of its (first) country code, the zone's coordinates. Each
<city> of Locations.xml is added with the zone of its own tz-hint, or of its
country when the country has one zone, or else the zone nearest its
coordinates among its country's zones, and then only when its state's (or
country's) hint keeps the same clocks: a state's hint alone is never taken,
since states span zones (Kenora is in Ontario but keeps Winnipeg's clocks) and
the source files some cities under the wrong state. Names shared within a
country are told apart as distinct_names() says; no city stands twice.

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
import math
import os
import re
import sys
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


def city_place(city):
    """A <city>'s (latitude, longitude), None without readable ones."""
    coords = (city.findtext("coordinates") or "").split()
    try:
        lat, lon = float(coords[0]), float(coords[1])
    except (IndexError, ValueError):
        return None
    return (lat, lon) if abs(lat) <= 90 and abs(lon) <= 180 else None


def row_of(name, country, lat, lon, zone, columns):
    return (name, country, lat, lon) + columns[:2] + (zone, columns[2])


def tzdata_cities(zones, countries, database):
    cities = {}
    for name, (code, coords) in zones.items():
        city = name.split("/")[-1].replace("_", " ")
        country = countries.get(code, code)
        columns = database.columns(name, country)
        if columns is None:
            continue
        lat, lon = split_coordinates(coords)
        cities[city] = row_of(city, country, degrees_text(lat), degrees_text(lon), name, columns)
    for city, (name, country, lat, lon, zone) in FIXED_ROWS.items():
        columns = database.columns(zone, country)
        if columns is not None:
            cities[city] = row_of(name, country, lat, lon, zone, columns)
    return list(cities.values())


NEIGHBOUR_RADIANS = 500 / 6371  # 500 km


def city_zone(city, place, state_hint, country_hint, own_zones, references, country, database):
    """The zone of a <city>: its own hint; its country's only zone; else its
    state's (or country's) hint, but only where no place of the country with
    other clocks lies within 500 km and nearer than any place with the hint's
    clocks (the places: the zones' own and the cities that name their zone).
    None when unsure."""
    own = (city.findtext("tz-hint") or "").strip()
    if own:
        return own
    if len(own_zones) == 1:
        return own_zones[0]
    hint = state_hint or country_hint
    columns = database.columns(hint, country) if hint else None
    if columns is None:
        return None
    placed = sorted((distance(place, p), z) for p, z in references)
    for d, zone in placed:
        if database.columns(zone, country) == columns:
            return hint
        if d < NEIGHBOUR_RADIANS:
            return None
    return hint


FARTHEST_FROM_SUN_HOURS = 3.5


def far_from_its_sun(place, columns):
    """Whether a zone's standard time lies further from the sun's time at a
    place than any zone's does (the source names Moscow's zone for Udachnyy,
    at 112 degrees east)."""
    difference = abs(float(columns[0]) - place[1] / 15) % 24
    return min(difference, 24 - difference) > FARTHEST_FROM_SUN_HOURS


def locations_cities(path, zones, countries, database):
    """Every <city> of Locations.xml with coordinates and a sure zone."""
    rows = []
    skipped = 0
    for country_element in ET.parse(path).getroot().iter("country"):
        code = (country_element.findtext("iso-code") or "").strip()
        country = countries.get(code, element_name(country_element))
        listed = [t.get("id") for t in country_element.findall("timezones/timezone")]
        own_zones = listed or [z for z, (c, _) in zones.items() if c == code]
        country_hint = (country_element.findtext("tz-hint") or "").strip()
        holders = [(country_element, "", "")]
        for state in country_element.findall("state"):
            holders.append((state, element_name(state), (state.findtext("tz-hint") or "").strip()))
        references = [(split_coordinates(c), z) for z, (k, c) in zones.items() if k == code]
        for holder, _, _ in holders:
            for city in holder.findall("city"):
                hinted, place = (city.findtext("tz-hint") or "").strip(), city_place(city)
                if hinted and place is not None:
                    references.append((place, hinted))
        for holder, state_name, state_hint in holders:
            for city in holder.findall("city"):
                name = element_name(city)
                place = city_place(city)
                if not name or place is None:
                    continue
                zone = city_zone(city, place, state_hint, country_hint, own_zones, references, country, database)
                columns = database.columns(zone, country) if zone else None
                if columns is None or far_from_its_sun(place, columns):
                    skipped += 1
                    continue
                row = row_of(name, country, degrees_text(place[0]), degrees_text(place[1]), zone, columns)
                rows.append((row, state_name, place))
    print(skipped, "cities of", path, "left out: no sure zone, or a zone this system lacks")
    return rows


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


def write_rows(path, first_line, rows):
    temporary = path + ".new"
    with open(temporary, "w", encoding="utf-8") as f:
        f.write(first_line + "\n")
        for r in rows:
            f.write("\t".join(r) + "\n")
    os.replace(temporary, path)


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
            fields += [""] * (8 - len(fields))
            if len(fields) > 8 or not fields[0] or not fields[1] \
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
            out.append(r[:4] + columns[:2] + (r[6], columns[2]))
    if kept:
        print("city list:", kept, "cities keep their listed clocks: their zones are not in", args.zoneinfo)
    write_rows(args.output, header(database), out)


def make(args, database):
    root = args.zoneinfo
    countries = {row[0]: row[1] for row in read_tab(os.path.join(root, "iso3166.tab"))}
    countries.update(COUNTRY_NAMES)
    zones = {}  # zone name -> (country code, coordinates)
    for row in read_tab(os.path.join(root, "zone.tab")):
        zones[row[2]] = (row[0], row[1])
    for row in read_tab(os.path.join(root, "zone1970.tab")):
        code = zones[row[2]][0] if row[2] in zones else row[0].split(",")[0]
        zones[row[2]] = (code, row[1])
    rows = tzdata_cities(zones, countries, database)
    added = []
    if os.path.exists(args.locations):
        added = locations_cities(args.locations, zones, countries, database)
    else:
        print("no", args.locations, "(package libgweather-4-common): tzdata cities only")
    rows = merge(rows, added)
    write_rows(args.output, header(database), rows)
    print(len(rows), "cities")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--zoneinfo", default=ZONEINFO, help="the zone database's folder")
    parser.add_argument("--locations", default=LOCATIONS, help="libgweather's Locations.xml")
    parser.add_argument("--rules", default=os.path.join(DATA, "dstrules.txt"))
    parser.add_argument("--year", type=int, default=dt.date.today().year)
    parser.add_argument("--refresh", metavar="LIST", help="give the rows of LIST the zone database's clocks")
    parser.add_argument("--output", default=os.path.join(DATA, "citylist.txt"))
    args = parser.parse_args()
    rules = list(read_tab(args.rules))
    database = ZoneDatabase(args.zoneinfo, rules, (args.year, args.year + 1))
    if args.refresh:
        refresh(args, database)
    else:
        make(args, database)


if __name__ == "__main__":
    main()
