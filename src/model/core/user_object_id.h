#pragma once

// Small value records embedded in many archived objects: what the user sees of
// an object (a number and a name), where an object is placed, and a pool of
// free user numbers with its stored form.

#include "archive/record_code.h"

#include <QString>

#include <cstdint>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

namespace Tarnel {

// A copy of the text with every line feed replaced by a space, so names the
// user sees stay on one line. Nothing else changes (carriage returns stay).
QString sanitisedUserString(const QString& text);

} // namespace Tarnel

// The number and the name the user sees. Stream form: uint32 number, string
// name; the owner frames it with tag 441.
class UserObjectId
{
public:
    ARCHIVE_RECORD_CODE(UserObjectId, 441)

    UserObjectId() = default;
    UserObjectId(std::uint32_t number, const QString& name);

    // Stores the single-line copy of the name.
    void setUserName(const QString& name);

    // A name read from a stream is kept as read.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const UserObjectId&) const = default;

    std::uint32_t userNumber = 0;
    QString userName;
};
