#pragma once

// The header of a fixture model: its key, the RDM identities devices of the
// model report, its UUID and name, class and shape, the size of one element,
// where the visible elements stand, and where the definition came from.

#include "archive/record_code.h"
#include "model/core/fixture_model_key.h"
#include "model/programming/rdm_key.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class FixtureModelSpec
{
public:
    ARCHIVE_RECORD_CODE(FixtureModelSpec, 121)

    // Model classes of the definition text.
    enum ModelClass : std::int32_t {
        ClassUnknown = 0,
        ClassConventional = 1,
        ClassAccessory = 2,
        ClassController = 3,
        ClassLed = 4,
        ClassSpot = 5,
        ClassWash = 6,
        ClassMirror = 7,
        ClassMedia = 8,
        ClassDali = 9,
        ClassFountain = 10,
        ClassCorvane = 11,
        ClassInvalid = 12,
    };

    static constexpr std::uint16_t DimensionNotSet = 0xFFFF;
    static constexpr std::uint16_t MinElementDimension = 40;
    static constexpr std::uint16_t MaxElementDimension = 10240;

    // One visible element's position in element units, 16.16 fixed point.
    struct Point
    {
        std::int32_t x = 0;
        std::int32_t y = 0;
        bool operator==(const Point&) const = default;
    };

    void reset() { *this = FixtureModelSpec(); }

    // The name as users see it: with the suffix " (Legacy)" for a legacy model.
    QString displayName() const;

    // Each limited to 40 to 10240 tenths.
    void setElementDimensions(std::uint16_t width, std::uint16_t height);
    // The geometry's size in element units: (largest - smallest + 1 unit) on each axis.
    std::pair<double, double> geometryExtent() const;

    // The owner writes the surrounding tags 121.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const FixtureModelSpec&) const = default;

    FixtureModelKey key;
    std::set<RdmKey> rdmKeys;
    QUuid uuid;
    // The stored name carries the suffix " (Legacy)".
    bool legacy = false;
    QString name;
    std::int32_t modelClass = ClassUnknown;
    // 0 square, 1 circular.
    std::int32_t shape = 1;
    // Tenths; 0xFFFF until set.
    std::uint16_t elementWidth = DimensionNotSet;
    std::uint16_t elementHeight = DimensionNotSet;
    std::uint16_t personality = 0xFFFF;
    // Major times 256 plus minor.
    std::uint16_t generatorVersion = 0xFFFF;
    std::vector<Point> geometry{Point{}};
    // Seconds since 1970-01-01 UTC of the definition file.
    quint64 fileTime = 0;
    std::uint8_t defaultDimmerCurve = 0;
};
