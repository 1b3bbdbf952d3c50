#pragma once

// What the played controller learns of a project file the desktop uploaded:
// the project's identity, which its status then reports as the running
// project (the desktop sends live output only to a controller that runs the
// open project). A file from a Remote Site carries the project file header;
// one sent over the network is the bare container, whose database marker
// (".tarnel_project", the first member by name) holds the identity. The file
// comes from outside: only its first MaxScannedBytes are read, the marker
// within a fixed size, and any failure gives the null identity. The frame
// arrays it carries are listed by member name, at most MaxListedMembers.
// The touch stations it carries and the site's location (with the time zone
// the controller's clock then keeps) are read from its database, opened as
// the desktop opens a downloaded override database (unpacking bounded,
// nothing outside a private folder), at most MaxStations stations, with
// the revision stamps of its fixtures (as many as the fixture array holds).

#include "scheduling/astro/location_data.h"

#include <QByteArray>
#include <QStringList>
#include <QUuid>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class FileArchive;
class OverrideDatabaseStorage;

class ReceivedProject
{
public:
    // Compressed bytes read in search of the marker: it comes first, and the
    // bound keeps a file that inflates without end from holding the
    // controller up.
    static constexpr qsizetype MaxScannedBytes = 256 * 1024;
    // The largest marker read: a header blob and an identity.
    static constexpr std::uint64_t MaxMarkerBytes = 64 * 1024;

    // Members named at most, so that a file of endless empty members cannot
    // grow the list without bound.
    static constexpr qsizetype MaxListedMembers = 4096;

    static QUuid projectUuidOf(const QByteArray& file);
    // The names of the rendered frame arrays the file carries (the braced
    // name of each "framearrays/{name}.fa" member), in member order; empty
    // when the container cannot be read.
    static QStringList frameArraysOf(const QByteArray& file);

    // A touch station's panel as the controller knows it: the hardware type
    // and number of the station's remote device.
    struct Station
    {
        std::uint8_t hardwareType = 0;
        std::uint8_t number = 0;
        bool operator==(const Station&) const = default;
    };
    // As many as a status reports attached devices.
    static constexpr std::size_t MaxStations = 100;
    struct Database
    {
        // The touch stations, in the order of their devices.
        std::vector<Station> stations;
        // The project's location; none when the file holds no properties.
        std::optional<LocationData> location;
        // Each fixture's archive revision stamp by fixture id, as overrides
        // recorded for it carry them.
        std::map<std::uint32_t, std::uint32_t> fixtureRevisions;
        // Whether the controller's KiNET output is synchronised; none when
        // the file holds no controller.
        std::optional<bool> kinetSync;
    };
    // What the file's database holds; empty when it cannot be read.
    static Database databaseOf(const QByteArray& file);

    // Opens the container's database with the reader, whose apply reads it;
    // false when it cannot be opened.
    static bool readDatabase(OverrideDatabaseStorage& reader, const QByteArray& container);

    // What the desktop uploads of a project file it saved: the container
    // without the file's header (the whole file when it has none), whose
    // identity is the open project's.
    static QByteArray uploadedPartOf(const QByteArray& file);

private:
    static QUuid containerProjectUuid(const QByteArray& file);
    // Opens the archive on the container's bytes, special entries refused.
    static bool openContainer(FileArchive& archive, const QByteArray& bytes);
    // Where the container starts: after the project file header, when it has one.
    static qsizetype containerStart(const QByteArray& file);
};
