/*
 * Adjusts one feature's use count in the map the caller passes, where a missing entry stands for
 * zero.
 */
#include "appengine/usage_tracker/interface_records.h"

namespace UsageRecords {

void GuiFeatureUsage::count(std::map<std::uint32_t, std::uint32_t>& counts, std::uint32_t feature, bool add)
{
    const auto it = counts.find(feature);
    if (add) {
        if (it == counts.end())
            counts.emplace(feature, 1u);
        else
            ++it->second;
    } else if (it != counts.end()) {
        // Removing the last use erases the entry instead of storing 0, and removing an uncounted
        // feature does nothing, so the unsigned count cannot wrap.
        if (it->second < 2)
            counts.erase(it);
        else
            --it->second;
    }
}

} // namespace UsageRecords
