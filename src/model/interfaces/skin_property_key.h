#pragma once

// An item type and a property key, ordered by item type, then key. Stream
// form: uint32 item type, string key.

#include "archive/record_code.h"

#include <QString>

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

class SkinPropertyKey
{
public:
    ARCHIVE_RECORD_CODE(SkinPropertyKey, 150)

    SkinPropertyKey() = default;
    SkinPropertyKey(int itemType, const QString& key) : itemType(itemType), key(key) {}

    void load(Archive::InStream& in);
    void save(Archive::OutStream& out) const;

    bool operator==(const SkinPropertyKey& other) const { return itemType == other.itemType && key == other.key; }
    bool operator<(const SkinPropertyKey& other) const
    {
        return itemType != other.itemType ? itemType < other.itemType : key < other.key;
    }

    int itemType = 0;
    QString key;
};
