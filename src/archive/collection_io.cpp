/*
 * Stores and loads three plain collections in one pattern: begin tag, 32-bit count, elements, end
 * tag. Each reader empties its target first and takes the count through readCount, passing the
 * smallest size one element can have in the stream. A reader and its writer must change together.
 */
#include "archive/collection_io.h"

#include "archive/stream.h"

namespace Archive {

namespace {

// A uint32 value, and a uint32 key with the length word of its string.
constexpr quint64 MinValueSize = 4;
constexpr quint64 MinStringPairSize = 8;

} // namespace

void readVector(InStream& in, std::vector<std::uint32_t>& list)
{
    list.clear();
    in.beginTag(TagVector);
    // With 40 bytes left, at most 10 values of four bytes can follow; the count is held to that
    // bound before reserve allocates for it.
    const quint32 count = in.readCount(MinValueSize);
    list.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        quint32 value = 0;
        in >> value;
        list.push_back(value);
    }
    in.endTag(TagVector);
}

void writeVector(OutStream& out, const std::vector<std::uint32_t>& list)
{
    out.beginTag(TagVector, true);
    out << static_cast<quint32>(list.size());
    for (std::uint32_t value : list)
        out << static_cast<quint32>(value);
    out.endTag(TagVector);
}

void readStringMap(InStream& in, std::map<std::uint32_t, QString>& map)
{
    map.clear();
    in.beginTag(TagMap);
    // An empty string still takes its four-byte length word, so 40 bytes left can hold at most 5
    // pairs.
    const quint32 count = in.readCount(MinStringPairSize);
    for (quint32 i = 0; i < count; ++i) {
        quint32 key = 0;
        in >> key;
        in >> map[key];
    }
    in.endTag(TagMap);
}

void writeStringMap(OutStream& out, const std::map<std::uint32_t, QString>& map)
{
    out.beginTag(TagMap, true);
    out << static_cast<quint32>(map.size());
    for (const auto& [key, text] : map)
        out << static_cast<quint32>(key) << text;
    out.endTag(TagMap);
}

void readSet(InStream& in, std::set<std::uint32_t>& set)
{
    set.clear();
    in.beginTag(TagSet);
    const quint32 count = in.readCount(MinValueSize);
    for (quint32 i = 0; i < count; ++i) {
        quint32 value = 0;
        in >> value;
        set.insert(value);
    }
    in.endTag(TagSet);
}

void writeSet(OutStream& out, const std::set<std::uint32_t>& set)
{
    out.beginTag(TagSet, true);
    out << static_cast<quint32>(set.size());
    for (std::uint32_t value : set)
        out << static_cast<quint32>(value);
    out.endTag(TagSet);
}

} // namespace Archive
