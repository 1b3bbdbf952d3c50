#pragma once

// Small value records embedded in many archived objects: what the user sees of
// an object (a number and a name), where an object is placed, and the stored
// form of a pool of free user numbers.

#include "archive/record_code.h"

#include <QPointF>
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

// The space an object is placed in and its position there. Stream form:
// uint32 space id, QPointF position; the owner frames it with tag 445.
class SpaceLocation
{
public:
    ARCHIVE_RECORD_CODE(SpaceLocation, 445)

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const SpaceLocation&) const = default;

    std::uint32_t spaceId = 0xFFFFFFFFu;
    QPointF position;
};

// The stored form of a pool of user numbers of one object array.
class FreeUserNumbers
{
public:
    ARCHIVE_RECORD_CODE(FreeUserNumbers, 254)

    void load(Archive::InStream&) {}
    void save(Archive::OutStream&) const {}
};
