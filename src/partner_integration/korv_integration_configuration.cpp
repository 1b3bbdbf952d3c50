#include "partner_integration/korv_integration_configuration.h"

namespace KorvIntegration {

Configuration::Configuration(const std::vector<Entry>& entries)
{
    for (const Entry& entry : entries)
        insert(entry);
}

bool Configuration::insert(const Entry& entry)
{
    if (m_byHref.count(entry.href))
        return false;
    // A multimap keeps equal keys in insertion order when inserted at the end.
    m_byPath.emplace(entry.path, entry);
    m_byHref.emplace(entry.href, entry.path);
    return true;
}

const Entry* Configuration::find(const HRef& href) const
{
    const auto found = m_byHref.find(href);
    if (found == m_byHref.end())
        return nullptr;
    const auto [first, last] = m_byPath.equal_range(found->second);
    for (auto it = first; it != last; ++it) {
        if (it->second.href == href)
            return &it->second;
    }
    return nullptr;
}

std::vector<std::reference_wrapper<const Entry>> Configuration::entriesAt(const HPath& path) const
{
    std::vector<std::reference_wrapper<const Entry>> found;
    const auto [first, last] = m_byPath.equal_range(path);
    for (auto it = first; it != last; ++it)
        found.emplace_back(it->second);
    return found;
}

std::vector<std::reference_wrapper<const Entry>> Configuration::entries() const
{
    std::vector<std::reference_wrapper<const Entry>> all;
    all.reserve(m_byPath.size());
    for (const auto& [path, entry] : m_byPath)
        all.emplace_back(entry);
    return all;
}

bool Configuration::operator==(const Configuration& other) const
{
    if (m_byPath.size() != other.m_byPath.size())
        return false;
    auto mine = m_byPath.begin();
    for (auto theirs = other.m_byPath.begin(); theirs != other.m_byPath.end(); ++theirs, ++mine) {
        if (!(mine->second == theirs->second))
            return false;
    }
    return true;
}

} // namespace KorvIntegration
