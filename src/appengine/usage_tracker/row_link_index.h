#pragma once

// The timeline elements that play each row key: row key -> timeline ->
// element indexes. The timeline record is copied whole by every edit that
// touches it, and a site's tens of thousands of row links with it; here each
// key's entry is shared between the copies until one of them changes that
// key, so a copy costs one node per key and an edit one entry per key it
// changes. Copies compare by content.

#include "appengine/usage_tracker/usage_record.h"

#include <cstdint>
#include <map>
#include <memory>

namespace UsageRecords {

class RowLinkIndex
{
public:
    // Timeline -> element indexes.
    using Elements = std::map<std::uint32_t, IdSet>;

    // The key's elements; null when no element plays it.
    const Elements* find(std::uint64_t rowKey) const;
    void insert(std::uint64_t rowKey, std::uint32_t timeline, std::uint32_t index);
    // Removing a link that is not there changes nothing.
    void erase(std::uint64_t rowKey, std::uint32_t timeline, std::uint32_t index);

    bool operator==(const RowLinkIndex& other) const;

private:
    // The key's entry, copied first when another index shares it.
    Elements& editable(std::shared_ptr<Elements>& entry);

    // Never an empty entry: a key without elements has none.
    std::map<std::uint64_t, std::shared_ptr<Elements>> m_keys;
};

} // namespace UsageRecords
