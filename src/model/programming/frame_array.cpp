#include "model/programming/frame_array.h"

#include "archive/stream.h"
#include "model/core/legacy_core_data.h"
#include "pellin_core/diagnostics.h"

namespace {

// The map of very old archives: pairs of uint32, read and dropped.
void skipOldMap(Archive::InStream& in)
{
    in.beginTag(Archive::TagMap);
    const quint32 count = in.readCount(8);
    for (quint32 i = 0; i < count; ++i) {
        quint32 key = 0, value = 0;
        in >> key >> value;
    }
    in.endTag(Archive::TagMap);
}

} // namespace

FrameArray::FrameArray() { m_uuids[0] = QUuid::createUuid(); }

FrameArray::FrameArray(std::uint64_t source)
    : FrameArray()
{
    m_sourceArray = static_cast<std::uint32_t>(source);
    m_sourceId = static_cast<std::uint32_t>(source >> 32);
}

const QUuid& FrameArray::getFrameUuid(std::uint32_t subArray) const
{
    PELLIN_ASSERT(subArray < SubArrayCount);
    return m_uuids[subArray + 1];
}

void FrameArray::renewFrameUuid(std::uint32_t subArray)
{
    // Sub-array -1 is the array's own name, entry 0: renewing it makes the
    // builder write the whole array anew.
    PELLIN_ASSERT(subArray + 1 < UuidCount);
    m_uuids[subArray + 1] = QUuid::createUuid();
}

void FrameArray::clearFrameUuid(std::uint32_t subArray)
{
    PELLIN_ASSERT(subArray < SubArrayCount);
    m_uuids[subArray + 1] = QUuid();
}

void FrameArray::save(Archive::OutStream& out) const
{
    out.beginTag(Archive::TagArray, true);
    out << quint32(UuidCount);
    for (const QUuid& uuid : m_uuids)
        out << uuid;
    out.endTag(Archive::TagArray);
    out << quint32(m_sourceArray) << quint32(m_sourceId);
}

void FrameArray::load(Archive::InStream& in)
{
    const quint16 v = in.version;
    // Every form starts from a fresh array: a new name, no frame files, no source.
    m_uuids = {};
    m_uuids[0] = QUuid::createUuid();
    m_sourceArray = 0xFFFFFFFFu;
    m_sourceId = 0xFFFFFFFFu;

    if (v < 33) {
        skipOldMap(in);
        return;
    }
    if (v <= 149) {
        quint32 dropped = 0;
        in >> dropped;
        if (v <= 111 || (v >= 120 && v <= 124)) {
            skipOldMap(in);
            return;
        }
        quint32 sourceId = 0;
        in >> m_uuids[0] >> sourceId;
        m_sourceArray = PixelMatrixArray;
        m_sourceId = sourceId;
        return;
    }

    in.beginTag(Archive::TagArray);
    quint32 count = 0;
    in >> count;
    // The object has room for 41 names; more is not data this program wrote.
    if (count > UuidCount)
        throw Archive::archive_exception(Archive::ArrayLoadError, LegacyCoreData::loadingObjectId(in), _getArrayId());
    for (quint32 i = 0; i < count; ++i)
        in >> m_uuids[i];
    in.endTag(Archive::TagArray);
    quint32 sourceArray = PixelMatrixArray, sourceId = 0;
    if (v >= 524)
        in >> sourceArray;
    in >> sourceId;
    m_sourceArray = sourceArray;
    m_sourceId = sourceId;
}
