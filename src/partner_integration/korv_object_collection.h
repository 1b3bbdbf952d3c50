#pragma once

// The objects an import has collected so far, one per kind and reference,
// ordered by kind number and then reference. Within one batch the first
// object of a key wins; a later batch replaces an earlier object. Each batch
// costs its own size times a logarithm, whatever was collected before.

#include "partner_integration/korv_object.h"

#include <QString>

#include <cstdint>
#include <map>
#include <utility>

class KorvObjectCollection
{
public:
    void add(const Korv::ObjectPtrVec& batch);
    void clear() { m_objects.clear(); }
    std::size_t size() const { return m_objects.size(); }
    // In key order.
    Korv::ObjectPtrVec objects() const;

private:
    using Key = std::pair<std::int32_t, QString>;
    std::map<Key, Korv::ObjectPtr> m_objects;
};
