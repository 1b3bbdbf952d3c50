#pragma once

// How owners write and read their nested objects and records.
//
// A polymorphic member (possibly null, possibly of a subclass) stands between
// a begin and an end tag of its own class's code; null is the "NULL" tag 18.
// Reading peeks the code and creates the object for it, accepting only codes
// of classes derived from the member's declared class.
//
// A record of a fixed class stands between begin and end tags of that class's
// code; a different tag is the stream's tag error.

#include "archive/stream.h"
#include "archive/type_registry.h"

#include <memory>

namespace Archive {

template <class T>
void writeMember(OutStream& out, const T* member)
{
    if (!member) {
        out.beginTag(TagNull, false);
        out.endTag(TagNull);
        return;
    }
    const std::uint32_t code = member->getInstanceTag();
    out.beginTag(code, true);
    member->save(out);
    out.endTag(code);
}

template <class T>
std::unique_ptr<T> readMember(InStream& in)
{
    const std::uint32_t code = in.peekTag();
    if (code == TagNull) {
        in.beginTag(TagNull);
        in.endTag(TagNull);
        return nullptr;
    }
    std::unique_ptr<T> member = createObjectAs<T>(code);
    in.beginTag(code);
    member->load(in);
    in.endTag(code);
    return member;
}

template <class R>
void writeRecord(OutStream& out, const R& record)
{
    out.beginTag(R::_getClassTag(), true);
    record.save(out);
    out.endTag(R::_getClassTag());
}

template <class R>
void readRecord(InStream& in, R& record)
{
    in.beginTag(R::_getClassTag());
    record.load(in);
    in.endTag(R::_getClassTag());
}

} // namespace Archive
