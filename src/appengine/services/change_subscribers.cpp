/*
 * Keeps one list of subscriptions per array and one per object row, each in ascending rank. Order
 * is settled when a subscription is inserted, so lookups hand out the stored list by reference
 * without sorting.
 */
#include "appengine/services/change_subscribers.h"

#include <algorithm>
#include <utility>

namespace {

// After every subscription of the same rank: the earlier one stays first.
template <class Entry>
void insertByRank(std::vector<Entry>& list, Entry entry)
{
    // Finds the first entry with a greater rank: adding 20 to ranks 10, 20, 30 places it just
    // before 30.
    const auto at = std::upper_bound(list.begin(), list.end(), entry.rank,
                                     [](int value, const Entry& other) { return value < other.rank; });
    list.insert(at, std::move(entry));
}

template <class Key, class Entry>
const std::vector<Entry>& entriesOf(const std::map<Key, std::vector<Entry>>& subscriptions, const Key& key)
{
    // One shared empty list lets an unknown key return a reference that stays valid; using find()
    // also keeps the lookup from adding a key.
    static const std::vector<Entry> none;
    const auto found = subscriptions.find(key);
    return found == subscriptions.end() ? none : found->second;
}

// Copies the pointers, not the text, so the names must outlive the returned list.
template <class Entry>
std::vector<const char*> namesOf(const std::vector<Entry>& list)
{
    std::vector<const char*> result;
    result.reserve(list.size());
    for (const Entry& entry : list)
        result.push_back(entry.name);
    return result;
}

} // namespace

void ChangeSubscribers::subscribe(Archive::ArrayId arrayId, int rank, const char* name, Handler handler)
{
    insertByRank(m_subscriptions[arrayId], Subscription{rank, name, std::move(handler)});
}

void ChangeSubscribers::subscribeObject(ObjectRow row, int rank, const char* name, ObjectHandler handler,
                                        ObjectFilter accepts)
{
    // The filter is only stored here; objectSubscribers() returns the row's entries whether or not
    // their filters would accept an object.
    insertByRank(m_objectSubscriptions[row], ObjectSubscription{rank, name, std::move(handler), accepts});
}

const std::vector<ChangeSubscribers::Subscription>& ChangeSubscribers::subscribers(Archive::ArrayId arrayId) const
{
    return entriesOf(m_subscriptions, arrayId);
}

const std::vector<ChangeSubscribers::ObjectSubscription>& ChangeSubscribers::objectSubscribers(ObjectRow row) const
{
    return entriesOf(m_objectSubscriptions, row);
}

std::vector<const char*> ChangeSubscribers::names(Archive::ArrayId arrayId) const
{
    return namesOf(subscribers(arrayId));
}

std::vector<const char*> ChangeSubscribers::objectNames(ObjectRow row) const
{
    return namesOf(objectSubscribers(row));
}
