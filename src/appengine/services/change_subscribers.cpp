#include "appengine/services/change_subscribers.h"

#include <algorithm>
#include <utility>

void ChangeSubscribers::subscribe(Archive::ArrayId arrayId, int rank, const char* name, Handler handler)
{
    std::vector<Subscription>& list = m_subscriptions[arrayId];
    // After every subscription of the same rank: the earlier one stays first.
    const auto at = std::upper_bound(list.begin(), list.end(), rank,
                                     [](int value, const Subscription& entry) { return value < entry.rank; });
    list.insert(at, Subscription{rank, name, std::move(handler)});
}

const std::vector<ChangeSubscribers::Subscription>& ChangeSubscribers::subscribers(Archive::ArrayId arrayId) const
{
    static const std::vector<Subscription> none;
    const auto found = m_subscriptions.find(arrayId);
    return found == m_subscriptions.end() ? none : found->second;
}

std::vector<const char*> ChangeSubscribers::names(Archive::ArrayId arrayId) const
{
    std::vector<const char*> result;
    for (const Subscription& entry : subscribers(arrayId))
        result.push_back(entry.name);
    return result;
}
