#include "appengine/usage_tracker/user_number_index.h"

namespace UsageRecords {

namespace {
constexpr std::uint32_t None = 0xFFFFFFFFu;
}

void UserNumberIndex::insert(std::uint32_t objectId, std::uint32_t number)
{
    m_entries.insert(Entry{objectId, number});
}

std::uint32_t UserNumberIndex::erase(std::uint32_t objectId)
{
    auto& byObject = m_entries.get<ByObject>();
    const auto it = byObject.find(objectId);
    if (it == byObject.end())
        return None;
    const std::uint32_t number = it->number;
    byObject.erase(it);
    return number;
}

std::uint32_t UserNumberIndex::numberOf(std::uint32_t objectId) const
{
    if (m_entries.empty())
        return None;
    const auto& byObject = m_entries.get<ByObject>();
    const auto it = byObject.find(objectId);
    return it == byObject.end() ? None : it->number;
}

std::uint32_t UserNumberIndex::objectOf(std::uint32_t number) const
{
    if (m_entries.empty())
        return None;
    const auto& byNumber = m_entries.get<ByNumber>();
    const auto it = byNumber.find(number);
    return it == byNumber.end() ? None : it->objectId;
}

std::uint32_t UserNumberIndex::step(std::uint32_t objectId, bool forward) const
{
    const auto& byNumber = m_entries.get<ByNumber>();
    if (byNumber.empty())
        return None;
    if (objectId == None)
        return forward ? byNumber.begin()->objectId : std::prev(byNumber.end())->objectId;
    const auto& byObject = m_entries.get<ByObject>();
    const auto found = byObject.find(objectId);
    if (found == byObject.end())
        return None;
    auto it = m_entries.project<ByNumber>(found);
    if (forward) {
        ++it;
        if (it == byNumber.end())
            it = byNumber.begin();
    } else {
        if (it == byNumber.begin())
            it = byNumber.end();
        --it;
    }
    return it->objectId;
}

std::uint32_t UserNumberIndex::next(std::uint32_t objectId) const
{
    return step(objectId, true);
}

std::uint32_t UserNumberIndex::previous(std::uint32_t objectId) const
{
    return step(objectId, false);
}

} // namespace UsageRecords
