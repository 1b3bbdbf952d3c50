#pragma once

// Directories number objects of one array with decimal numbers (for example
// triggers and DALI scenes), keeping both directions of the mapping.

#include "archive/object_base.h"

#include <map>
#include <optional>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class DirectoryBase
{
public:
    using ArchiveRoot = DirectoryBase;
    using decimal = double;

    DirectoryBase() = default;
    virtual ~DirectoryBase() = default;

    static constexpr std::uint32_t _getClassTag() { return 53; }
    std::uint32_t getInstanceTag() const { return 53; }

    // Two "map" sections: number -> id in number order, then id -> number in id order.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    // The id stored under exactly this number, or INVALID_OBJECT.
    Archive::ObjectId getId(decimal number) const;
    // The number of the object, or nothing.
    std::optional<decimal> getNumber(Archive::ObjectId id) const;

    // Numbers the object; a taken number is DirectoryNumberAlreadyUsed, and an
    // object keeps one number only (its old one goes).
    void assignNumber(decimal number, Archive::ObjectId id);
    // Gives the object of one number another; DirectoryNumberNotUsed for an
    // unknown number, DirectoryNumberAlreadyUsed2 for a taken one.
    void moveNumber(decimal from, decimal to);
    // DirectoryNumberNotUsed for an unknown number.
    void removeNumber(decimal number);

    const std::map<decimal, Archive::ObjectId>& getNumbers() const { return numbers; }
    const std::map<Archive::ObjectId, decimal>& getIds() const { return ids; }

protected:
    std::map<decimal, Archive::ObjectId> numbers;
    std::map<Archive::ObjectId, decimal> ids;
};

template <class T, unsigned N>
class Directory : public DirectoryBase
{
public:
    static constexpr Archive::ArrayId arrayId = N;
};

// A directory kept as one object of an array. `Code` is the type code it is
// registered under.
template <class T, unsigned N, std::uint32_t Code>
class ArchiveDirectory : public Archive::ObjectBase, public Directory<T, N>
{
public:
    using ArchiveRoot = Archive::ObjectBase;
    ARCHIVE_TYPE_CODE(Code)

    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;
    std::unique_ptr<Archive::ObjectBase> clone() const override
    {
        return std::make_unique<ArchiveDirectory>(*this);
    }
};

#include "archive/stream.h"

template <class T, unsigned N, std::uint32_t Code>
void ArchiveDirectory<T, N, Code>::save(Archive::OutStream& out) const
{
    out.beginTag(Archive::ObjectBase::_getClassTag(), true);
    Archive::ObjectBase::save(out);
    out.endTag(Archive::ObjectBase::_getClassTag());
    out.beginTag(DirectoryBase::_getClassTag(), true);
    DirectoryBase::save(out);
    out.endTag(DirectoryBase::_getClassTag());
}

template <class T, unsigned N, std::uint32_t Code>
void ArchiveDirectory<T, N, Code>::load(Archive::InStream& in)
{
    in.beginTag(Archive::ObjectBase::_getClassTag());
    Archive::ObjectBase::load(in);
    in.endTag(Archive::ObjectBase::_getClassTag());
    in.beginTag(DirectoryBase::_getClassTag());
    DirectoryBase::load(in);
    in.endTag(DirectoryBase::_getClassTag());
}
