#pragma once

// The open project's table of interaction properties: for each property (a
// UUID), the objects that offer it and, per object, the ascending numbers
// under which they offer it. The engine runtime fills it at each activation
// and the interaction editors read it. A run-time object of array 37
// (object 33): it is never stored and lives only while the project is open.

#include "archive/object_base.h"

#include <QUuid>

#include <cstdint>
#include <memory>
#include <vector>

class InteractionPropertyLibrary : public Archive::ObjectBase
{
public:
    static constexpr Archive::ArrayId _getArrayId() { return 37; }
    static constexpr Archive::ObjectId SingletonId = 33;

    struct ObjectRecord
    {
        std::uint32_t arrayId = 0;
        std::uint32_t objectId = 0;
        // Ascending, no duplicates.
        std::vector<std::uint32_t> numbers;
        bool operator==(const ObjectRecord&) const = default;
    };
    struct Entry
    {
        QUuid property;
        std::vector<ObjectRecord> objects;
        bool operator==(const Entry&) const = default;
    };
    using List = std::vector<Entry>;

    std::unique_ptr<Archive::ObjectBase> clone() const override;

    // Finds or appends the property's entry, then the object's record, and
    // inserts the number in order (nothing when it is there already).
    static void add(List& list, const QUuid& property, std::uint32_t arrayId, std::uint32_t objectId,
                    std::uint32_t number);
    void clear();

    List& first() { return m_first; }
    const List& first() const { return m_first; }
    List& second() { return m_second; }
    const List& second() const { return m_second; }

private:
    List m_first;
    List m_second;
};
