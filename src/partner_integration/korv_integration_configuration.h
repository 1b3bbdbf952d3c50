#pragma once

// A flat index of the partner processor's configuration: every entry filed
// under its reference (unique: a second entry with the same reference is not
// taken) and ordered by its path of display names (entries with equal paths
// keep the order they came in). It is built from a list of entries (an
// integration report) or from the objects of a processor import, which are
// linked into a tree through their references and walked from the top.

#include "partner_integration/korv_integration_entry.h"
#include "partner_integration/korv_object.h"

#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index/tag.hpp>
#include <boost/multi_index_container.hpp>

#include <cstddef>
#include <functional>
#include <vector>

namespace KorvIntegration {

class Configuration
{
public:
    // Deeper paths are not entered from an import: a chain of thousands of
    // nested areas would otherwise copy its path into every entry below.
    static constexpr std::size_t maximumPathDepth = 64;

    using EntryRefs = std::vector<std::reference_wrapper<const Entry>>;

    Configuration() = default;
    // In order: the first of several entries with one reference wins.
    explicit Configuration(const std::vector<Entry>& entries);
    explicit Configuration(const Korv::ObjectPtrVec& objects);

    // False when an entry with that reference is already held.
    bool insert(const Entry& entry);
    // Adds the areas, zones, devices, buttons and area scenes that the
    // objects' references link to the top; the objects need live only for
    // the call.
    void addKorvObjects(const Korv::ObjectPtrVec& objects);

    bool isEmpty() const { return m_entries.empty(); }
    std::size_t size() const { return m_entries.size(); }

    // Null when no entry has that reference.
    const Entry* find(const HRef& href) const;
    // Every entry whose path equals this one.
    EntryRefs entriesAt(const HPath& path) const;
    // Every entry, in path order.
    EntryRefs entries() const;
    // The buttons directly below a device entry; empty for anything else.
    EntryRefs buttonsOfDevice(const HRef& device) const;
    // The device entry above a button entry; null for anything else.
    const Entry* deviceOfButton(const HRef& button) const;
    // The entries whose reference the other lacks, in reference order.
    EntryRefs missingFrom(const Configuration& other) const;

    // The same number of entries, pairwise equal in path order.
    bool operator==(const Configuration& other) const;

    void swap(Configuration& other) noexcept { m_entries.swap(other.m_entries); }

private:
    struct ByPath
    {
    };
    struct ByHref
    {
    };
    // Non-unique by path (equal paths after the earlier ones), unique by
    // reference; the container copies both orders safely.
    using Container = boost::multi_index_container<
        Entry, boost::multi_index::indexed_by<
                   boost::multi_index::ordered_non_unique<boost::multi_index::tag<ByPath>,
                                                          boost::multi_index::member<Entry, HPath, &Entry::path>>,
                   boost::multi_index::ordered_unique<boost::multi_index::tag<ByHref>,
                                                      boost::multi_index::member<Entry, HRef, &Entry::href>>>>;

    Container m_entries;
};

inline void swap(Configuration& a, Configuration& b) noexcept
{
    a.swap(b);
}

} // namespace KorvIntegration
