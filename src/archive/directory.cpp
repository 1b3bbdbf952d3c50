#include "archive/directory.h"

#include "archive/stream.h"

#include <cmath>
#include <stdexcept>

namespace {

// A NaN cannot be ordered: a map keyed by it would be corrupt.
double checkedNumber(double number)
{
    if (std::isnan(number))
        throw std::runtime_error("Error reading from file");
    return number;
}

} // namespace

void DirectoryBase::save(Archive::OutStream& out) const
{
    out.beginTag(Archive::TagMap, true);
    out << static_cast<quint32>(numbers.size());
    for (const auto& [number, id] : numbers)
        out << number << id;
    out.endTag(Archive::TagMap);

    out.beginTag(Archive::TagMap, true);
    out << static_cast<quint32>(ids.size());
    for (const auto& [id, number] : ids)
        out << id << number;
    out.endTag(Archive::TagMap);
}

void DirectoryBase::load(Archive::InStream& in)
{
    numbers.clear();
    ids.clear();

    in.beginTag(Archive::TagMap);
    quint32 count = in.readCount(12);
    for (quint32 i = 0; i < count; ++i) {
        double number = 0;
        quint32 id = 0;
        in >> number >> id;
        numbers[checkedNumber(number)] = id;
    }
    in.endTag(Archive::TagMap);

    in.beginTag(Archive::TagMap);
    count = in.readCount(12);
    for (quint32 i = 0; i < count; ++i) {
        quint32 id = 0;
        double number = 0;
        in >> id >> number;
        ids[id] = checkedNumber(number);
    }
    in.endTag(Archive::TagMap);
}

Archive::ObjectId DirectoryBase::getId(decimal number) const
{
    auto it = numbers.find(number);
    return it == numbers.end() ? Archive::INVALID_OBJECT : it->second;
}
