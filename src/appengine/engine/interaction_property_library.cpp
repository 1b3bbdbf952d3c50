/*
 * Keeps nested lists, from property to objects to numbers, and fills them one triple at a time:
 * add searches in line for the property and its object and appends what is new.
 */
#include "appengine/engine/interaction_property_library.h"

#include <algorithm>

std::unique_ptr<Archive::ObjectBase> InteractionPropertyLibrary::clone() const
{
    return std::make_unique<InteractionPropertyLibrary>(*this);
}

void InteractionPropertyLibrary::add(List& list, const QUuid& property, std::uint32_t arrayId,
                                     std::uint32_t objectId, std::uint32_t number)
{
    auto entry = std::find_if(list.begin(), list.end(), [&](const Entry& e) { return e.property == property; });
    if (entry == list.end())
        entry = list.insert(list.end(), Entry{property, {}});
    auto record = std::find_if(entry->objects.begin(), entry->objects.end(), [&](const ObjectRecord& r) {
        return r.arrayId == arrayId && r.objectId == objectId;
    });
    if (record == entry->objects.end())
        record = entry->objects.insert(entry->objects.end(), ObjectRecord{arrayId, objectId, {}});
    // With 3 and 8 held, adding 5 stops at 8 and inserts before it; adding 8 finds it equal and
    // changes nothing.
    const auto at = std::lower_bound(record->numbers.begin(), record->numbers.end(), number);
    if (at == record->numbers.end() || *at != number)
        record->numbers.insert(at, number);
}

void InteractionPropertyLibrary::clear()
{
    m_first.clear();
    m_second.clear();
}
