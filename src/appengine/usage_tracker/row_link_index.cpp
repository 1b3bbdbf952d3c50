#include "appengine/usage_tracker/row_link_index.h"

#include <algorithm>

namespace UsageRecords {

const RowLinkIndex::Elements* RowLinkIndex::find(std::uint64_t rowKey) const
{
    const auto it = m_keys.find(rowKey);
    return it == m_keys.end() ? nullptr : it->second.get();
}

RowLinkIndex::Elements& RowLinkIndex::editable(std::shared_ptr<Elements>& entry)
{
    // An entry only this index holds is changed in place. One held by another
    // copy too (the committed record, which other threads may read) is never
    // written: this index takes a copy of its own.
    if (!entry)
        entry = std::make_shared<Elements>();
    else if (entry.use_count() > 1)
        entry = std::make_shared<Elements>(*entry);
    return *entry;
}

void RowLinkIndex::insert(std::uint64_t rowKey, std::uint32_t timeline, std::uint32_t index)
{
    editable(m_keys[rowKey])[timeline].insert(index);
}

void RowLinkIndex::erase(std::uint64_t rowKey, std::uint32_t timeline, std::uint32_t index)
{
    const auto keyIt = m_keys.find(rowKey);
    if (keyIt == m_keys.end())
        return;
    const auto timelineIt = keyIt->second->find(timeline);
    if (timelineIt == keyIt->second->end() || !timelineIt->second.contains(index))
        return;
    Elements& elements = editable(keyIt->second);
    const auto own = elements.find(timeline);
    own->second.erase(index);
    if (own->second.empty())
        elements.erase(own);
    if (elements.empty())
        m_keys.erase(keyIt);
}

bool RowLinkIndex::operator==(const RowLinkIndex& other) const
{
    return std::equal(m_keys.begin(), m_keys.end(), other.m_keys.begin(), other.m_keys.end(),
                      [](const auto& a, const auto& b) {
                          return a.first == b.first && (a.second == b.second || *a.second == *b.second);
                      });
}

} // namespace UsageRecords
