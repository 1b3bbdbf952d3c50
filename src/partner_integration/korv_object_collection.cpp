#include "partner_integration/korv_object_collection.h"

void KorvObjectCollection::add(const Korv::ObjectPtrVec& batch)
{
    std::map<Key, Korv::ObjectPtr> incoming;
    for (const Korv::ObjectPtr& object : batch) {
        if (object)
            incoming.emplace(Key{static_cast<std::int32_t>(object->kind()), object->reference}, object);
    }
    for (auto& [key, object] : incoming)
        m_objects.insert_or_assign(key, std::move(object));
}

Korv::ObjectPtrVec KorvObjectCollection::objects() const
{
    Korv::ObjectPtrVec objects;
    objects.reserve(m_objects.size());
    for (const auto& [key, object] : m_objects)
        objects.push_back(object);
    return objects;
}
