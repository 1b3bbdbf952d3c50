#pragma once

// The row entry of an object cache: the name a row shows and the committed
// object it shows. The entry's object id is the object's own.

#include "archive/object_base.h"
#include "models/object_cache_entry_base.h"

#include <QString>

namespace Archive {

template <class T>
class ObjectCacheEntry : public ObjectCacheEntryBase
{
public:
    ObjectCacheEntry() = default;
    ObjectCacheEntry(QString name, ConstObjectPtr<T> object)
        : displayName(std::move(name))
        , object(std::move(object))
    {
        if (this->object)
            m_objectId = this->object->getObjectId();
    }
    ~ObjectCacheEntry() override = default;

    ObjectId objectId() const { return m_objectId; }

    QString displayName;
    // Replaced only by an object of the same id.
    ConstObjectPtr<T> object;

private:
    ObjectId m_objectId = 0;
};

} // namespace Archive
