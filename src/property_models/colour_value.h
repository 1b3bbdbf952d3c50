#pragma once

// A colour written to a property model: a QColor, or anything Qt converts to
// one (a name such as "#ff8000"); nothing for text that names no colour.

#include <QColor>
#include <QVariant>

#include <optional>

inline std::optional<QColor> colourValue(const QVariant& value)
{
    QVariant converted = value;
    if (value.metaType() != QMetaType::fromType<QColor>() && !converted.convert(QMetaType::fromType<QColor>()))
        return std::nullopt;
    const QColor colour = converted.value<QColor>();
    if (!colour.isValid())
        return std::nullopt;
    return colour;
}
