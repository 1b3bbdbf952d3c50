#include "pellin_widgets/models/archive_object_event.h"

#include <utility>

ArchiveObjectEvent::ArchiveObjectEvent(QEvent::Type type, std::uint32_t arrayId, std::uint32_t objectId)
    : QEvent(type), m_arrayId(arrayId), m_objectIds(Pellin::makeBitvector(std::uint64_t(objectId) + 1, objectId))
{
}

ArchiveObjectEvent::ArchiveObjectEvent(QEvent::Type type, std::uint32_t arrayId, Pellin::Bitvector objectIds)
    : QEvent(type), m_arrayId(arrayId), m_objectIds(std::move(objectIds))
{
}

ArchiveObjectEvent::~ArchiveObjectEvent() = default;

std::int64_t ArchiveObjectEvent::singleObjectId(const Pellin::Bitvector& objectIds)
{
    if (objectIds.count() != 1)
        return -1;
    return static_cast<std::int64_t>(objectIds.find_first());
}
