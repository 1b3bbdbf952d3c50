#pragma once

// Unique user names: a name already used by an object of the class gets the
// suffix " (n)" with n one above the highest suffix in use for that base.

#include "archive/typed_access.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <functional>

namespace Pellin {

// Strips a trailing " (n)" (any white space before the bracket) from a name.
QString stripNameSuffix(const QString& name);
// The number of a " (n)" suffix that fits 32 bits, else 0.
std::uint32_t nameSuffixNumber(const QString& digits);

// Walks the objects of T as the calling thread sees them (pending edits
// included); an empty name comes back unchanged.
template <Archive::ArrayClass T>
QString makeUniqueObjectName(const QString& name, const std::function<QString(const T&)>& getName)
{
    if (name.isEmpty())
        return name;
    const QString base = stripNameSuffix(name);
    // Not anchored at the start: any name ending in the base and a suffix counts.
    const QRegularExpression numbered(QRegularExpression::escape(base) + QStringLiteral(" \\((\\d+)\\)$"));
    std::uint32_t highest = 1;
    bool taken = false;
    auto objects = Archive::ObjectIterator<T>::begin(0, true);
    while (objects.next()) {
        const QString own = getName(*objects.get());
        if (own.isEmpty())
            continue;
        if (own == name)
            taken = true;
        const QRegularExpressionMatch match = numbered.match(own);
        if (match.hasMatch())
            highest = std::max(highest, nameSuffixNumber(match.captured(1)));
    }
    if (!taken)
        return name;
    return base + QStringLiteral(" (") + QString::number(std::uint64_t(highest) + 1) + QLatin1Char(')');
}

} // namespace Pellin
