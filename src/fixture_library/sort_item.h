#pragma once

// The sort key of a fixture library row: a group (manufacturer kinds first,
// then by their fixed order) and the text sorted within the group.

#include <QMetaType>
#include <QString>

#include <cstdint>
#include <limits>

struct SortItem
{
    QString text;
    std::int32_t group = std::numeric_limits<std::int32_t>::max();
};

Q_DECLARE_METATYPE(SortItem)
