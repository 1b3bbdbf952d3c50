// The time zones of the ground at many places, for scripts/make_citylist.py.
// Reads {"points": [[latitude, longitude], ...]} on standard input and
// writes {"package", "version", "release", "known", "zones"} on standard
// output: the boundary data's package, its installed version, the zone
// release its polygons were made from (recorded in package.json beside this
// file for the pinned version only), every zone the data holds, and for each
// point the zones whose polygons hold it (Etc/GMT... at sea).
'use strict';

const fs = require('fs');
const path = require('path');

function fail(text) {
  process.stderr.write(text + '\n');
  process.exit(2);
}

let lookup;
try {
  lookup = require('geo-tz/all');
} catch (e) {
  fail('the boundary data (geo-tz) is not installed: ' + e.message.split('\n')[0]);
}
const packageDir = path.join(path.dirname(require.resolve('geo-tz/all')), '..');
const installed = JSON.parse(fs.readFileSync(path.join(packageDir, 'package.json'), 'utf8')).version;
const recorded = JSON.parse(fs.readFileSync(path.join(__dirname, 'package.json'), 'utf8')).boundaryData;
const index = JSON.parse(fs.readFileSync(path.join(packageDir, 'data', 'timezones.geojson.index.json'), 'utf8'));

let request;
try {
  request = JSON.parse(fs.readFileSync(0, 'utf8'));
} catch (e) {
  fail('the request is no JSON: ' + e.message);
}
const points = request && request.points;
if (!Array.isArray(points))
  fail('the request holds no list of points');
const zones = points.map((p, i) => {
  if (!Array.isArray(p) || p.length !== 2 || !p.every(Number.isFinite) || Math.abs(p[0]) > 90 || Math.abs(p[1]) > 180)
    fail('point ' + i + ' is no latitude and longitude: ' + JSON.stringify(p));
  return lookup.find(p[0], p[1]);
});
process.stdout.write(JSON.stringify({
  package: 'geo-tz',
  version: installed,
  release: installed === recorded.version ? recorded.release : 'unknown',
  known: index.timezones,
  zones,
}));
