#pragma once

// The path of an item in the browser's tree of fixtures and groups: a compact
// list of 8-byte fixture-or-group keys in their native layout, in path order.

#include "archive/record_code.h"
#include "model/core/fix_or_group_key.h"

#include <QByteArray>

class GroupContext;

class BrowserModelPath
{
public:
    ARCHIVE_RECORD_CODE(BrowserModelPath, 269)

    void append(const FixOrGroupKey& key);
    // Drops the last n keys (all of them when n is larger than the length).
    void dropLast(std::uint32_t n);

    std::uint32_t getLength() const { return static_cast<std::uint32_t>(m_bytes.size() / 8); }
    // The key at position i; the all-zero key when i is not below the length.
    FixOrGroupKey at(std::uint32_t i) const;
    // The last key; the all-zero key for an empty path.
    FixOrGroupKey back() const;

    // The first group key naming a user group; the all-zero key when there is none.
    FixOrGroupKey getFirstUserGroupInPath(const GroupContext& context) const;
    // The first key of a pixture group; the all-zero key when there is none.
    FixOrGroupKey getFirstPixtureGroupInPath() const;
    bool contains(const FixOrGroupKey& key) const;

    const QByteArray& bytes() const { return m_bytes; }

    // Stream form: the path's bytes as one byte array.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const BrowserModelPath& other) const { return m_bytes == other.m_bytes; }
    bool operator!=(const BrowserModelPath& other) const { return !(*this == other); }

private:
    QByteArray m_bytes;
};
