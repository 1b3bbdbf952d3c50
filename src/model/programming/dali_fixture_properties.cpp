/*
 * Reads and writes a fixture's DALI settings as a plain run of values. The fields carry no tags of
 * their own, so load and save must list them in the same order.
 */
#include "model/programming/dali_fixture_properties.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/programming/legacy_programming_data.h"

namespace {

// One retired pair is a uint32 and a uint8, five bytes.
constexpr quint64 MinRetiredPairSize = 5;

} // namespace

// ---- DALI properties ----

void DaliFixtureProperties::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    // Retired data comes first in these archives and has to be consumed before the levels. At
    // version 200 with a count of 2, that is 4 + 1 + 2 x 5 = 15 bytes.
    if (v <= 363) {
        quint32 retired = 0;
        in >> retired;
        if (v >= 166) {
            quint8 count = 0;
            in >> count;
            in.checkCount(count, MinRetiredPairSize);
            for (quint8 i = 0; i < count; ++i) {
                quint32 first = 0;
                quint8 second = 0;
                in >> first >> second;
            }
        } else {
            quint8 retiredByte = 0;
            in >> retiredByte;
        }
    }
    in >> minimumLevel >> maximumLevel >> powerOnLevel >> failureLevel >> fadeTime >> fadeRate >> prolongTime
        >> prolongTimeSet;
    // Older archives lack these two values, so reading them regardless would consume the data that
    // follows.
    if (v >= 681)
        in >> minimumColourTemperature >> maximumColourTemperature;
}

void DaliFixtureProperties::save(Archive::OutStream& out) const
{
    out << minimumLevel << maximumLevel << powerOnLevel << failureLevel << fadeTime << fadeRate << prolongTime
        << prolongTimeSet << minimumColourTemperature << maximumColourTemperature;
}
