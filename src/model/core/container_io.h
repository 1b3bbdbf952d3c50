#pragma once

// Stream forms of the plain containers that project objects embed, beyond
// the uint32 collections of archive/collection_io.h:
//   growable array: tag 6, uint32 count, the elements, end tag 6;
//   ordered set:    tag 9, uint32 count, the elements in order, end tag 9;
//   map:            tag 8, uint32 count, per entry the key then the value, end tag 8.
// Every reader empties its container first and checks the stored count
// against what the stream can still hold before reading any element.

#include "archive/collection_io.h"
#include "archive/member_io.h"
#include "archive/stream.h"

#include <QString>

#include <cstdint>
#include <map>
#include <set>
#include <type_traits>
#include <vector>

namespace Archive {

template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, std::uint32_t>)
void readVector(InStream& in, std::vector<T>& values)
{
    values.clear();
    in.beginTag(TagVector);
    const quint32 count = in.readCount(sizeof(T));
    values.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        T value{};
        in >> value;
        values.push_back(value);
    }
    in.endTag(TagVector);
}

template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, std::uint32_t>)
void writeVector(OutStream& out, const std::vector<T>& values)
{
    out.beginTag(TagVector, true);
    out << static_cast<quint32>(values.size());
    for (const T value : values)
        out << value;
    out.endTag(TagVector);
}

template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, std::uint32_t>)
void readSet(InStream& in, std::set<T>& values)
{
    values.clear();
    in.beginTag(TagSet);
    const quint32 count = in.readCount(sizeof(T));
    for (quint32 i = 0; i < count; ++i) {
        T value{};
        in >> value;
        values.insert(value);
    }
    in.endTag(TagSet);
}

template <class T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, std::uint32_t>)
void writeSet(OutStream& out, const std::set<T>& values)
{
    out.beginTag(TagSet, true);
    out << static_cast<quint32>(values.size());
    for (const T value : values)
        out << value;
    out.endTag(TagSet);
}

// A stored string is at least its 4-byte length.
constexpr quint64 MinStoredStringSize = 4;

inline void readStringSet(InStream& in, std::set<QString>& values)
{
    values.clear();
    in.beginTag(TagSet);
    const quint32 count = in.readCount(MinStoredStringSize);
    for (quint32 i = 0; i < count; ++i) {
        QString value;
        in >> value;
        values.insert(value);
    }
    in.endTag(TagSet);
}

inline void writeStringSet(OutStream& out, const std::set<QString>& values)
{
    out.beginTag(TagSet, true);
    out << static_cast<quint32>(values.size());
    for (const QString& value : values)
        out << value;
    out.endTag(TagSet);
}

// A map of uint32 key to a record framed by its own tag. Entries read start
// from the record's defaults; a repeated key keeps the last record.
template <class R>
void readRecordMap(InStream& in, std::map<std::uint32_t, R>& map)
{
    map.clear();
    in.beginTag(TagMap);
    // An entry is at least its key and the record's begin tag.
    const quint32 count = in.readCount(4 + 2);
    for (quint32 i = 0; i < count; ++i) {
        quint32 key = 0;
        in >> key;
        R record;
        readRecord(in, record);
        map[key] = std::move(record);
    }
    in.endTag(TagMap);
}

template <class R>
void writeRecordMap(OutStream& out, const std::map<std::uint32_t, R>& map)
{
    out.beginTag(TagMap, true);
    out << static_cast<quint32>(map.size());
    for (const auto& [key, record] : map) {
        out << static_cast<quint32>(key);
        writeRecord(out, record);
    }
    out.endTag(TagMap);
}

} // namespace Archive
