/*
 * Files triggers in position-ordered lists and keeps a separate index between trigger ids, numbers
 * and names. An edit enters through add or remove, which pick the lists and leave the ordered
 * insertion and the search by id to insert and erase. index and unindex keep three maps in step:
 * the one by id remembers what a trigger was indexed under, so that its entries in the other two
 * can be found again.
 */
#include "io/trigger_tables.h"

#include "model/core/trigger_type.h"

#include <algorithm>

namespace {

template <class Map>
void eraseValue(Map& map, const typename Map::key_type& key, std::int32_t triggerId)
{
    // Triggers may share a number or a name, so the key alone is not enough: the pair must also
    // carry this trigger's id. Returning right after the erase keeps the loop from stepping an
    // invalid iterator.
    auto [first, last] = map.equal_range(key);
    for (auto it = first; it != last; ++it) {
        if (it->second == triggerId) {
            map.erase(it);
            return;
        }
    }
}

} // namespace

std::int32_t TriggerTables::listTypeOf(std::int32_t triggerType)
{
    if (triggerType == TRIGGER_ASTRONOMICAL || triggerType == TRIGGER_LUNAR)
        return TRIGGER_REAL_TIME;
    return triggerType;
}

void TriggerTables::insert(List& list, const Entry& entry)
{
    // Finds the first entry that is not before the new one. With positions 1, 2 and 4 in the list,
    // an entry at 3 goes in before the 4, and a second one at 2 is dropped.
    auto at = std::lower_bound(list.begin(), list.end(), entry.position,
                               [](const Entry& e, double position) { return e.position < position; });
    if (at != list.end() && at->position == entry.position)
        return;
    list.insert(at, entry);
}

bool TriggerTables::erase(List& list, std::int32_t triggerId, double& position)
{
    auto found = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.triggerId == triggerId; });
    if (found == list.end())
        return false;
    position = found->position;
    list.erase(found);
    return true;
}

void TriggerTables::add(std::int32_t triggerId, std::int32_t triggerType, std::uint16_t ioModuleKey, double position)
{
    const std::int32_t listType = listTypeOf(triggerType);
    if (listType < 0 || listType >= static_cast<std::int32_t>(TypeCount))
        return;
    const Entry entry{triggerId, position, triggerType};
    if (triggerType == TRIGGER_IO_MODULE)
        insert(m_ioModules[ioModuleKey], entry);
    insert(m_types[static_cast<std::size_t>(listType)], entry);
}

double TriggerTables::remove(std::int32_t triggerId, std::int32_t triggerType, std::uint16_t ioModuleKey)
{
    double position = 0;
    if (triggerType == TRIGGER_IO_MODULE) {
        // Uses find because operator[] would create a list for an unknown key. A list emptied here
        // stays in the map, so ioModuleList then returns an empty list, not null.
        if (auto found = m_ioModules.find(ioModuleKey); found != m_ioModules.end()) {
            double ignored = 0;
            erase(found->second, triggerId, ignored);
        }
    }
    const std::int32_t listType = listTypeOf(triggerType);
    if (listType < 0 || listType >= static_cast<std::int32_t>(TypeCount))
        return 0;
    if (!erase(m_types[static_cast<std::size_t>(listType)], triggerId, position))
        return 0;
    return position;
}

const TriggerTables::List& TriggerTables::typeList(std::int32_t type) const
{
    static const List none;
    if (type < 0 || type >= static_cast<std::int32_t>(TypeCount))
        return none;
    return m_types[static_cast<std::size_t>(type)];
}

const TriggerTables::List* TriggerTables::ioModuleList(std::uint16_t key) const
{
    auto found = m_ioModules.find(key);
    return found == m_ioModules.end() ? nullptr : &found->second;
}

void TriggerTables::index(std::int32_t triggerId, std::uint32_t number, const QString& name)
{
    // Clears the entries under the old number and name, so a renamed trigger can be indexed again
    // directly.
    unindex(triggerId);
    m_byId[triggerId] = {number, name};
    m_byNumber.emplace(number, triggerId);
    m_byName.emplace(name, triggerId);
}

void TriggerTables::unindex(std::int32_t triggerId)
{
    auto found = m_byId.find(triggerId);
    if (found == m_byId.end())
        return;
    eraseValue(m_byNumber, found->second.number, triggerId);
    eraseValue(m_byName, found->second.name, triggerId);
    // Goes last, because found supplies the number and name for both erasures.
    m_byId.erase(found);
}

std::int32_t TriggerTables::idFromNumber(std::uint32_t number) const
{
    auto found = m_byNumber.find(number);
    return found == m_byNumber.end() ? -1 : found->second;
}

std::int32_t TriggerTables::idFromName(const QString& name) const
{
    auto found = m_byName.find(name);
    return found == m_byName.end() ? -1 : found->second;
}

void TriggerTables::clear()
{
    for (List& list : m_types)
        list.clear();
    m_ioModules.clear();
    m_byId.clear();
    m_byNumber.clear();
    m_byName.clear();
}
