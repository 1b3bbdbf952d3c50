#include "model/programming/dmx_recording.h"

#include "archive/access.h"
#include "archive/member_io.h"
#include "archive/stream.h"

#include <QFileInfo>

namespace {

constexpr quint16 FirstPairMapVersion = 684;
constexpr quint16 FirstAddressMapVersion = 690;
constexpr quint16 FirstUniverseMapVersion = 702;

// A stored entry of each map form: a uint16 key and the smallest value.
constexpr quint64 MinPairEntrySize = 2 + 2 + 2 + 2;
constexpr quint64 MinAddressEntrySize = 2 + 2 + 4 + 2;
constexpr quint64 MinEntrySize = 2 + 4;

// A universe address record of those maps, read past: uint32 protocol (its
// low 16 bits count), then uint32 number and uint16 port for the ported
// protocols (KiNET 8, 128, 256), uint32 number for 64 and 512 (remote-device
// DMX, DALI), else a uint16 number. The universe objects own this form; the
// retired maps only need to be read past.
void skipOldAddress(Archive::InStream& in)
{
    constexpr std::uint32_t AddressTag = 190;
    in.beginTag(AddressTag);
    quint32 protocol = 0;
    in >> protocol;
    quint32 number = 0;
    quint16 port = 0;
    switch (protocol & 0xFFFF) {
    case 8:
    case 128:
    case 256:
        in >> number >> port;
        break;
    case 64:
    case 512:
        in >> number;
        break;
    default:
        in >> port;
        break;
    }
    in.endTag(AddressTag);
}

// The mappings of archive versions 684 to 701 named universes in forms that
// no longer exist; they are read past.
void skipOldMap(Archive::InStream& in)
{
    const bool addresses = in.version >= FirstAddressMapVersion;
    in.beginTag(Archive::TagMap);
    const quint32 count = in.readCount(addresses ? MinAddressEntrySize : MinPairEntrySize);
    for (quint32 i = 0; i < count; ++i) {
        quint16 key = 0;
        in >> key;
        if (addresses) {
            skipOldAddress(in);
        } else {
            quint16 first = 0;
            quint16 second = 0;
            in.beginTag(Archive::TagPair);
            in >> first >> second;
            in.endTag(Archive::TagPair);
        }
    }
    in.endTag(Archive::TagMap);
}

} // namespace

void DmxRecording::load(Archive::InStream& in)
{
    in >> name >> secondText >> uuidA >> value64 >> value16 >> recordedUniverses >> valueReal >> uuidB >> filePath;
    universeMap.clear();
    if (in.version < FirstPairMapVersion)
        return;
    if (in.version < FirstUniverseMapVersion) {
        skipOldMap(in);
        return;
    }
    in.beginTag(Archive::TagMap);
    const quint32 count = in.readCount(MinEntrySize);
    for (quint32 i = 0; i < count; ++i) {
        quint16 universe = 0;
        quint32 universeId = 0;
        in >> universe >> universeId;
        universeMap[universe] = universeId;
    }
    in.endTag(Archive::TagMap);
}

void DmxRecording::save(Archive::OutStream& out) const
{
    out << name << secondText << uuidA << static_cast<quint64>(value64) << static_cast<quint16>(value16)
        << recordedUniverses << valueReal << uuidB << filePath;
    out.beginTag(Archive::TagMap, true);
    out << static_cast<quint32>(universeMap.size());
    for (const auto& [universe, universeId] : universeMap)
        out << static_cast<quint16>(universe) << static_cast<quint32>(universeId);
    out.endTag(Archive::TagMap);
}

QString DmxRecording::displayName(Archive::ObjectId recordingId, bool baseName, bool* usedFileName)
{
    if (recordingId == Archive::INVALID_OBJECT || Archive::getCurrentDatabase() == Archive::NO_ID)
        return QString();
    Archive::ConstObjectPtr<DmxRecording> recording;
    try {
        recording = Archive::get(_getArrayId(), recordingId);
    } catch (const Archive::archive_exception&) {
        return QString(); // the database has no recording array
    }
    if (!recording)
        return QString();
    const bool fromFile = recording->name.isEmpty();
    if (usedFileName)
        *usedFileName = fromFile;
    if (!fromFile)
        return recording->name;
    const QFileInfo file(recording->filePath);
    return baseName ? file.completeBaseName() : file.fileName();
}

bool DmxRecording::isRecorded(std::uint16_t universe) const
{
    return universe < recordedUniverses.size() && recordedUniverses.test(universe);
}

void DmxRecording::setUniverseTarget(std::uint16_t universe, std::uint32_t universeId)
{
    if (isRecorded(universe))
        universeMap[universe] = universeId;
}

void DmxRecording::removeUniverseTarget(std::uint16_t universe)
{
    universeMap.erase(universe);
}

std::uint32_t DmxRecording::universeTarget(std::uint16_t universe) const
{
    const auto entry = universeMap.find(universe);
    return entry == universeMap.end() ? NoUniverseTarget : entry->second;
}

std::uint16_t DmxRecording::findUniverseForTarget(std::uint32_t universeId) const
{
    // The map is ordered by universe, so the first match is the lowest.
    for (const auto& [universe, target] : universeMap) {
        if (target == universeId && isRecorded(universe))
            return universe;
    }
    return NoRecordedUniverse;
}

bool DmxRecording::usesTarget(std::uint32_t universeId) const
{
    for (const auto& entry : universeMap) {
        if (entry.second == universeId)
            return true;
    }
    return false;
}

void DmxRecording::removeTarget(std::uint32_t universeId)
{
    // Entries of universes the recording lacks are left as they are.
    std::erase_if(universeMap, [this, universeId](const auto& entry) {
        return entry.second == universeId && isRecorded(entry.first);
    });
}
