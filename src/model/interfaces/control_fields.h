#pragma once

// The stored fields several control kinds share (the word-wrap flag, the text
// alignments) and how a kind takes a new theme's values, so that each kind's
// own file reads and themes its fields as the others do.

#include "model/interfaces/interface_theme.h"

#include <QString>
#include <QVariant>

struct CaptionAlignment;

namespace Archive {
class InStream;
class OutStream;
} // namespace Archive

namespace ControlFields {

// Before archive version 51 the flag was a byte: 1 wraps, 0 and 2 do not,
// anything else leaves the field as it was.
void readWordWrap(Archive::InStream& in, bool& wordWrap);
// Stored from archive version 79 on; older forms keep the alignment as it is.
void readAlignment(Archive::InStream& in, CaptionAlignment& alignment);
void writeAlignment(Archive::OutStream& out, const CaptionAlignment& alignment);

// Takes the new theme's value of the key unless the field no longer holds
// the old theme's value (the user changed it) or the new theme has none.
template <class Store>
void takeThemeValue(const InterfaceTheme& newTheme, const InterfaceTheme* oldTheme, int itemType, const char* key,
                    const QVariant& current, Store&& store)
{
    const QString name = QString::fromLatin1(key);
    const QVariant& value = newTheme.value(itemType, name);
    if (!value.isValid())
        return;
    if (oldTheme) {
        const QVariant& old = oldTheme->value(itemType, name);
        if (!old.isValid() || old != current)
            return;
    }
    store(value);
}

} // namespace ControlFields

// A kind's applyTheme(newTheme, oldTheme) with its skin item type in `type`
// takes the theme's value of `key` into `field` with these.
#define THEME_UNSIGNED(key, field)                                                                                     \
    ControlFields::takeThemeValue(newTheme, oldTheme, type, key, QVariant(field),                                      \
                                  [&](const QVariant& v) { field = v.toUInt(); })
#define THEME_SIGNED(key, field)                                                                                       \
    ControlFields::takeThemeValue(newTheme, oldTheme, type, key, QVariant(field),                                      \
                                  [&](const QVariant& v) { field = v.toInt(); })
#define THEME_BOOL(key, field)                                                                                         \
    ControlFields::takeThemeValue(newTheme, oldTheme, type, key, QVariant(field),                                      \
                                  [&](const QVariant& v) { field = v.toBool(); })
#define THEME_DOUBLE(key, field)                                                                                       \
    ControlFields::takeThemeValue(newTheme, oldTheme, type, key, QVariant(field),                                      \
                                  [&](const QVariant& v) { field = v.toDouble(); })
