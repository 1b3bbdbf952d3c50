/*
 * Keeps the callbacks in a vector whose index is the id, so removing empties a slot instead of
 * erasing it and the other ids stay valid. An entry with an empty callback is a free slot, which
 * adding reuses and calling and counting pass over.
 */
#include "scheduling/util/listener_registry.h"

#include <algorithm>

ListenerRegistry::ListenerRegistry(std::uint32_t maximum) : m_maximum(std::min<std::uint32_t>(maximum, NoId)) {}

std::uint16_t ListenerRegistry::add(Callback callback, std::uint32_t value)
{
    if (!callback)
        return NoId;
    auto free = std::find_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.callback; });
    if (free == m_entries.end()) {
        if (m_entries.size() >= m_maximum)
            return NoId;
        // With a maximum of 40 the size goes 0, 32, 40, and the first new slot is the lowest free
        // id.
        const std::size_t grown = std::min<std::size_t>(m_entries.size() + 32, m_maximum);
        const std::size_t first = m_entries.size();
        m_entries.resize(grown);
        free = m_entries.begin() + static_cast<std::ptrdiff_t>(first);
    }
    free->callback = std::move(callback);
    free->value = value;
    return static_cast<std::uint16_t>(free - m_entries.begin());
}

void ListenerRegistry::remove(std::uint16_t id)
{
    if (id < m_entries.size())
        m_entries[id] = Entry();
}

void ListenerRegistry::callAll() const
{
    // A copy: a listener may add or remove listeners.
    const std::vector<Entry> entries = m_entries;
    for (const Entry& entry : entries)
        if (entry.callback)
            entry.callback(entry.value);
}

std::size_t ListenerRegistry::size() const
{
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return bool(e.callback); }));
}
