/*
 * Reads two retired record types and files DALI patch records by interface in the part of the
 * legacy record that belongs to the current load.
 */
#include "model/interfaces/legacy_interfaces_data.h"

#include "archive/stream.h"

void LegacyInterfacesData::DaliPatchRecord::load(Archive::InStream& in)
{
    quint32 first = 0;
    quint32 second = 0;
    in >> first >> second;
    // The stream value is unsigned, so 0xFFFFFFFF becomes -1, the member's default.
    a = static_cast<std::int32_t>(first);
    b = second;
}

void LegacyInterfacesData::Skin::load(Archive::InStream& in)
{
    in >> name >> flag;
}

std::shared_ptr<LegacyInterfacesData> LegacyInterfacesData::fromStream(const Archive::InStream& in)
{
    return std::dynamic_pointer_cast<LegacyInterfacesData>(LegacyCoreData::fromStream(in));
}

void LegacyInterfacesData::addDaliPatchRecord(Archive::ObjectId interfaceId, const DaliPatchRecord& record)
{
    m_daliPatchRecords[interfaceId].push_back(record);
}
