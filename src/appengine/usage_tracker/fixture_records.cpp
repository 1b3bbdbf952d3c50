/*
 * Finds fixtures by RDM UID and fixture models by key, answering NoId when nothing matches.
 */
#include "appengine/usage_tracker/fixture_records.h"

namespace UsageRecords {

void FixtureUsage::eraseRdmUid(std::uint64_t uid, std::uint32_t fixtureId)
{
    // If fixture 5 has taken over a UID from fixture 3, a later erase for 3 finds 5 here and
    // leaves the entry alone.
    const auto it = fixturesByRdmUid.find(uid);
    if (it != fixturesByRdmUid.end() && it->second == fixtureId)
        fixturesByRdmUid.erase(it);
}

std::uint32_t FixtureUsage::fixtureOfRdmUid(std::uint64_t uid) const
{
    const auto it = fixturesByRdmUid.find(uid);
    return it == fixturesByRdmUid.end() ? NoId : it->second;
}

std::uint32_t FixtureModelUsage::modelIdOfKey(std::uint32_t key) const
{
    const auto& byKey = models.get<ByKey>();
    const auto it = byKey.find(key);
    return it == byKey.end() ? NoId : it->modelId;
}

} // namespace UsageRecords
