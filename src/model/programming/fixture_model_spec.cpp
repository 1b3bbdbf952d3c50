#include "model/programming/fixture_model_spec.h"

#include "archive/member_io.h"
#include "archive/stream.h"
#include "model/programming/rdm_key.h"

#include <algorithm>
#include <limits>

namespace {

const QString LegacySuffix = QStringLiteral(" (Legacy)");

// Smallest stored forms: a tagged RDM key, a tagged point and an old point of two uint16.
constexpr quint64 MinRdmKeySize = 2 + 5;
constexpr quint64 MinPointSize = 2 + 8;
constexpr quint64 MinOldPointSize = 2 + 4;

// Dimensions of archive version 299 and older were whole units; an unset value stays unset.
std::uint16_t tenthsFromUnits(quint16 units)
{
    if (units == FixtureModelSpec::DimensionNotSet)
        return units;
    return static_cast<std::uint16_t>(std::min<quint32>(quint32(units) * 10u, FixtureModelSpec::DimensionNotSet - 1));
}

} // namespace

void RdmKey::load(Archive::InStream& in)
{
    in >> manufacturerId >> modelId >> personality;
}

void RdmKey::save(Archive::OutStream& out) const
{
    out << manufacturerId << modelId << personality;
}

QString FixtureModelSpec::displayName() const
{
    return legacy ? name + LegacySuffix : name;
}

void FixtureModelSpec::setElementDimensions(std::uint16_t width, std::uint16_t height)
{
    elementWidth = std::clamp(width, MinElementDimension, MaxElementDimension);
    elementHeight = std::clamp(height, MinElementDimension, MaxElementDimension);
}

std::pair<double, double> FixtureModelSpec::geometryExtent() const
{
    // The running extremes start at the opposite ends, so an empty geometry
    // measures one step more than one unit; differences wrap in 32 bits.
    std::int32_t minX = std::numeric_limits<std::int32_t>::max();
    std::int32_t maxX = std::numeric_limits<std::int32_t>::min();
    std::int32_t minY = minX;
    std::int32_t maxY = maxX;
    for (const Point& point : geometry) {
        minX = std::min(minX, point.x);
        maxX = std::max(maxX, point.x);
        minY = std::min(minY, point.y);
        maxY = std::max(maxY, point.y);
    }
    auto extent = [](std::int32_t low, std::int32_t high) {
        const auto span = static_cast<std::int32_t>(std::uint32_t(high) - std::uint32_t(low) + 65536u);
        return double(span) / 65536.0;
    };
    return {extent(minX, maxX), extent(minY, maxY)};
}

void FixtureModelSpec::load(Archive::InStream& in)
{
    const quint16 v = in.version;

    if (v >= 264)
        Archive::readRecord(in, key);
    else
        key.readLegacy(in);

    rdmKeys.clear();
    if (v <= 109) {
        RdmKey rdmKey;
        rdmKey.load(in);
        rdmKeys.insert(rdmKey);
    } else {
        in.beginTag(Archive::TagSet);
        const quint32 count = in.readCount(MinRdmKeySize);
        for (quint32 i = 0; i < count; ++i) {
            RdmKey rdmKey;
            Archive::readRecord(in, rdmKey);
            rdmKeys.insert(rdmKey);
        }
        in.endTag(Archive::TagSet);
    }

    uuid = QUuid();
    if (v >= 7)
        in >> uuid;

    QString storedName;
    in >> storedName;
    legacy = storedName.endsWith(LegacySuffix);
    name = legacy ? storedName.chopped(LegacySuffix.size()) : storedName;

    quint8 storedClass = 0;
    quint8 storedShape = 0;
    in >> storedClass >> storedShape;
    modelClass = storedClass;
    shape = storedShape;

    in >> elementWidth >> elementHeight;
    if (v <= 299) {
        elementWidth = tenthsFromUnits(elementWidth);
        elementHeight = tenthsFromUnits(elementHeight);
    }

    geometry.clear();
    const bool oldPoints = v <= 54 || v == 62;
    in.beginTag(Archive::TagVector);
    const quint32 count = in.readCount(oldPoints ? MinOldPointSize : MinPointSize);
    geometry.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        Point point;
        in.beginTag(Archive::TagPair);
        if (oldPoints) {
            quint16 x = 0;
            quint16 y = 0;
            in >> x >> y;
            point.x = static_cast<std::int32_t>(quint32(x) << 16);
            point.y = static_cast<std::int32_t>(quint32(y) << 16);
        } else {
            in >> point.x >> point.y;
        }
        in.endTag(Archive::TagPair);
        geometry.push_back(point);
    }
    in.endTag(Archive::TagVector);

    in >> fileTime >> defaultDimmerCurve >> personality >> generatorVersion;
}

void FixtureModelSpec::save(Archive::OutStream& out) const
{
    Archive::writeRecord(out, key);

    out.beginTag(Archive::TagSet, true);
    out << static_cast<quint32>(rdmKeys.size());
    for (const RdmKey& rdmKey : rdmKeys)
        Archive::writeRecord(out, rdmKey);
    out.endTag(Archive::TagSet);

    out << uuid;
    out << displayName();
    out << static_cast<quint8>(modelClass) << static_cast<quint8>(shape);
    out << elementWidth << elementHeight;

    out.beginTag(Archive::TagVector, true);
    out << static_cast<quint32>(geometry.size());
    for (const Point& point : geometry) {
        out.beginTag(Archive::TagPair, false);
        out << point.x << point.y;
        out.endTag(Archive::TagPair);
    }
    out.endTag(Archive::TagVector);

    out << fileTime << defaultDimmerCurve << personality << generatorVersion;
}
