#pragma once

// A flat index of the partner processor's configuration: every entry filed
// under its reference (unique: a second entry with the same reference is not
// taken) and ordered by its path of display names (entries with equal paths
// keep the order they came in).

#include "partner_integration/korv_integration_entry.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace KorvIntegration {

class Configuration
{
public:
    Configuration() = default;
    // In order: the first of several entries with one reference wins.
    explicit Configuration(const std::vector<Entry>& entries);

    // False when an entry with that reference is already held.
    bool insert(const Entry& entry);
    bool isEmpty() const { return m_byPath.empty(); }
    std::size_t size() const { return m_byPath.size(); }

    // Null when no entry has that reference.
    const Entry* find(const HRef& href) const;
    // Every entry whose path equals this one.
    std::vector<std::reference_wrapper<const Entry>> entriesAt(const HPath& path) const;
    // Every entry, in path order.
    std::vector<std::reference_wrapper<const Entry>> entries() const;

    // The same number of entries, pairwise equal in path order.
    bool operator==(const Configuration& other) const;

private:
    std::multimap<HPath, Entry> m_byPath;
    // The path of each reference (no iterators: the index copies safely).
    std::map<HRef, HPath> m_byHref;
};

} // namespace KorvIntegration
