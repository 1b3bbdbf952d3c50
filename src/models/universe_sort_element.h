#pragma once

// The key by which universe lists sort by owning device: a device name and a
// number. Elements without a name come first, by number; named ones by name
// (case-sensitive).

#include <QMetaType>
#include <QString>

#include <cstdint>

struct UniverseSortElement
{
    QString text;
    std::int32_t number = 0;

    bool operator==(const UniverseSortElement&) const = default;
    bool operator<(const UniverseSortElement& other) const
    {
        if (text.isEmpty() != other.text.isEmpty())
            return text.isEmpty();
        if (!text.isEmpty())
            return text < other.text;
        return number < other.number;
    }
};

Q_DECLARE_METATYPE(UniverseSortElement)
