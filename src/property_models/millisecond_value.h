#pragma once

// Durations in the property models' values: a QVariant holding
// std::chrono::milliseconds is taken as it is; any other value that Qt can
// convert to a whole number counts as milliseconds. Texts and other types
// that are no number give nothing, so a setter refuses them.

#include <QVariant>

#include <chrono>
#include <optional>

namespace PropertyValues {

inline std::optional<std::chrono::milliseconds> toMilliseconds(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<std::chrono::milliseconds>())
        return value.value<std::chrono::milliseconds>();
    bool number = false;
    const qlonglong count = value.toLongLong(&number);
    if (!number)
        return std::nullopt;
    return std::chrono::milliseconds(count);
}

} // namespace PropertyValues
