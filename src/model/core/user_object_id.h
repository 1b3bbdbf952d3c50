#pragma once

// Small value records embedded in many archived objects: what the user sees of
// an object (a number and a name), where an object is placed, and a pool of
// free user numbers with its stored form.

#include "archive/record_code.h"
#include "pellin_core/id_set.h"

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

// The accessors of an archived object the user knows by a number and a name;
// the object's own load and save stream `userId` where its form puts it.
class UserIdentified
{
public:
    const UserObjectId& getUserId() const { return userId; }
    const QString& getUserName() const { return userId.userName; }
    void setUserName(const QString& name) { userId.setUserName(name); }
    std::uint32_t getUserNumber() const { return userId.userNumber; }
    void setUserNumber(std::uint32_t number) { userId.userNumber = number; }

protected:
    UserObjectId userId;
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

// A pool of the user numbers of one object array (or one scope): bit n set
// means number n is free. Number 0 is never handed out. Stream form: the bit
// vector, uint32 search hint, uint32 used count, uint32 capacity; the owner
// frames it with tag 254. Every operation stays within the bit vector, also
// when stored fields disagree with it.
class FreeUserNumbers
{
public:
    ARCHIVE_RECORD_CODE(FreeUserNumbers, 254)

    // An empty pool with no numbers.
    FreeUserNumbers() = default;
    // Numbers 1 to capacity - 1 free; 0 counts as used.
    explicit FreeUserNumbers(std::uint32_t capacity);

    bool isFree(std::uint32_t number) const;
    // The next free number after the search hint, wrapping past the top; 0 when the pool is full.
    std::uint32_t allocate();
    // The number allocate() would hand out now; changes nothing.
    std::uint32_t peekNext() const;
    // The nearest free number after (forward) or before the start, wrapping; 0 when the pool is full.
    std::uint32_t findNext(std::uint32_t start, bool forward) const;
    // Marks the number used (a used number is counted once); with moveHint the
    // search continues after it. Number 0 and numbers beyond the pool change nothing.
    void claim(std::uint32_t number, bool moveHint);
    // Frees the number when it is in use.
    void release(std::uint32_t number);
    // Every number free again but 0; the search hint stays where it was.
    void reset();

    // Read field for field, as stored.
    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const FreeUserNumbers&) const = default;

    Pellin::Bitvector freeBits;
    std::uint32_t searchHint = 0;
    std::uint32_t usedCount = 0;
    std::uint32_t capacity = 0;
};
