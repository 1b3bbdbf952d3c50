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

    // The two maps are one assignment seen from both sides: a file in which
    // they differ would number triggers one way and find them another.
    bool consistent = numbers.size() == ids.size();
    for (auto it = numbers.begin(); consistent && it != numbers.end(); ++it) {
        const auto back = ids.find(it->second);
        consistent = back != ids.end() && back->second == it->first;
    }
    if (!consistent) {
        numbers.clear();
        ids.clear();
        throw std::runtime_error("Error reading from file");
    }
}

std::optional<DirectoryBase::decimal> DirectoryBase::getNumber(Archive::ObjectId id) const
{
    const auto it = ids.find(id);
    if (it == ids.end())
        return std::nullopt;
    return it->second;
}

void DirectoryBase::assignNumber(decimal number, Archive::ObjectId id)
{
    if (numbers.count(checkedNumber(number)))
        throw Archive::archive_exception(Archive::DirectoryNumberAlreadyUsed, id);
    if (const auto old = ids.find(id); old != ids.end())
        numbers.erase(old->second);
    numbers[number] = id;
    ids[id] = number;
}

void DirectoryBase::moveNumber(decimal from, decimal to)
{
    const auto it = numbers.find(from);
    if (it == numbers.end())
        throw Archive::archive_exception(Archive::DirectoryNumberNotUsed);
    if (numbers.count(checkedNumber(to)))
        throw Archive::archive_exception(Archive::DirectoryNumberAlreadyUsed2, it->second);
    const Archive::ObjectId id = it->second;
    numbers.erase(it);
    numbers[to] = id;
    ids[id] = to;
}

void DirectoryBase::removeNumber(decimal number)
{
    const auto it = numbers.find(number);
    if (it == numbers.end())
        throw Archive::archive_exception(Archive::DirectoryNumberNotUsed);
    ids.erase(it->second);
    numbers.erase(it);
}

Archive::ObjectId DirectoryBase::getId(decimal number) const
{
    auto it = numbers.find(number);
    return it == numbers.end() ? Archive::INVALID_OBJECT : it->second;
}
