#include "archive/object_base.h"

#include "archive/stream.h"

namespace Archive {

void ObjectBase::load(InStream&) {}

void ObjectBase::save(OutStream&) const {}

void ObjectTag::load(InStream& in)
{
    in >> arrayId >> objectId >> databaseId;
}

void ObjectTag::save(OutStream& out) const
{
    out << arrayId << objectId << databaseId;
}

PointerBase PointerBase::marker(std::uintptr_t value, std::uint32_t sequenceNumber, std::uint32_t timeStamp)
{
    PointerBase result;
    result.m_object = std::shared_ptr<ObjectBase>(reinterpret_cast<ObjectBase*>(value), CustomDeleter());
    result.m_sequenceNumber = sequenceNumber;
    result.m_timeStamp = timeStamp;
    return result;
}

std::mutex& FileObjectPtrBase::fileObjectLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace Archive
