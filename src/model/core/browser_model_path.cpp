/*
 * Keeps a path as one flat byte array in which each key takes 8 bytes. Lookups go through at(),
 * which turns a position into a byte offset, and the searches walk from the front, so the earliest
 * match wins.
 */
#include "model/core/browser_model_path.h"

#include "archive/stream.h"
#include "model/core/group_context.h"
#include "model/core/group.h"

#include <cstring>

void BrowserModelPath::append(const FixOrGroupKey& key)
{
    m_bytes.append(reinterpret_cast<const char*>(key.bytes().data()), 8);
}

void BrowserModelPath::dropLast(std::uint32_t n)
{
    // The comparison comes first because the subtraction is unsigned: dropping 5 keys from 2 gives
    // 0 instead of wrapping.
    const std::uint32_t keep = n >= getLength() ? 0 : getLength() - n;
    m_bytes.truncate(static_cast<qsizetype>(keep) * 8);
}

FixOrGroupKey BrowserModelPath::at(std::uint32_t i) const
{
    FixOrGroupKey::Bytes bytes{};
    if (i < getLength())
        std::memcpy(bytes.data(), m_bytes.constData() + static_cast<qsizetype>(i) * 8, 8);
    return FixOrGroupKey(bytes);
}

FixOrGroupKey BrowserModelPath::back() const
{
    const std::uint32_t length = getLength();
    return length == 0 ? FixOrGroupKey() : at(length - 1);
}

FixOrGroupKey BrowserModelPath::getFirstUserGroupInPath(const GroupContext& context) const
{
    for (std::uint32_t i = 0; i < getLength(); ++i) {
        const FixOrGroupKey key = at(i);
        // The kind is tested first, so an object id is looked up as a group only when the key
        // names one.
        if (key.getKind() == FixOrGroupKey::Group && Group::isUserGroup(key.getObjectId(), context))
            return key;
    }
    return FixOrGroupKey();
}

FixOrGroupKey BrowserModelPath::getFirstPixtureGroupInPath() const
{
    for (std::uint32_t i = 0; i < getLength(); ++i) {
        const FixOrGroupKey key = at(i);
        if (key.getKind() == FixOrGroupKey::PixtureGroup)
            return key;
    }
    return FixOrGroupKey();
}

bool BrowserModelPath::contains(const FixOrGroupKey& key) const
{
    // Compares whole keys; a plain byte search could match across the border of two neighbours.
    for (std::uint32_t i = 0; i < getLength(); ++i) {
        if (at(i) == key)
            return true;
    }
    return false;
}

// Stored data of 20 bytes is cut to 16, two keys, keeping the size a multiple of 8.
void BrowserModelPath::load(Archive::InStream& in)
{
    in >> m_bytes;
    // A path holds whole keys only; a partial key at the end of stored data is dropped.
    m_bytes.truncate(m_bytes.size() - m_bytes.size() % 8);
}

void BrowserModelPath::save(Archive::OutStream& out) const
{
    out << m_bytes;
}
