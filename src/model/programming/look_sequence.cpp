/*
 * Keeps the value lists in a map, so save writes them in ascending key order. append builds a list
 * in playing order; closeLoops belongs after the last append, and a second run would add the first
 * value again.
 */
#include "model/programming/look_sequence.h"

#include "archive/collection_io.h"
#include "archive/stream.h"

// The pointer refers into the map, so it dangles once load has cleared the entries.
const LookSequence::Values* LookSequence::find(std::uint32_t key) const
{
    const auto it = m_entries.find(key);
    return it == m_entries.end() ? nullptr : &it->second;
}

void LookSequence::append(std::uint32_t key, std::uint32_t value) { m_entries[key].push_back(value); }

void LookSequence::closeLoops()
{
    for (auto& [key, values] : m_entries) {
        // The list 5, 9 becomes 5, 9, 5.
        if (!values.empty())
            values.push_back(values.front());
    }
}

void LookSequence::load(Archive::InStream& in)
{
    m_entries.clear();
    in.beginTag(Archive::TagMap);
    // A key and at least an empty vector (tag and count).
    const quint32 count = in.readCount(4 + 6);
    for (quint32 i = 0; i < count; ++i) {
        quint32 key = 0;
        in >> key;
        Archive::readVector(in, m_entries[key]);
    }
    in.endTag(Archive::TagMap);
}

void LookSequence::save(Archive::OutStream& out) const
{
    out.beginTag(Archive::TagMap, true);
    out << quint32(m_entries.size());
    for (const auto& [key, values] : m_entries) {
        out << quint32(key);
        Archive::writeVector(out, values);
    }
    out.endTag(Archive::TagMap);
}
