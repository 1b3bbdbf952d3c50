#pragma once

// The data patterns of serial and Ethernet inputs and outputs as users type
// them: text, UTF-8 text, hexadecimal or dotted decimal bytes, with wildcards
// in angle brackets ("Volume <3d>\r", "A0 <x> FF"). The readers turn such a
// text into a `SerialString` and collect every error they meet (translated in
// the context "QObject", the wildcard errors in "parseWildcard"); the
// formatter writes a pattern back in the same grammar.

#include "model/core/serial_string.h"

#include <QString>
#include <QStringList>

#include <optional>

class TriggerWildcard;

// The pattern is cleared, then filled from the text; it is complete only when
// the returned list is empty. Format 0 text (one Latin-1 byte a character),
// 1 hexadecimal, 2 decimal, 3 UTF-8 text; any other format gives "Invalid
// serial format". With `allowVariables` wildcards may name a trigger variable
// ("<2,d>"), "X" is a wildcard kind of its own, and wildcards that follow an
// open-ended one are kept.
QStringList textToSerialString(const QString& text, int format, SerialString& pattern, bool allowVariables);

// The reader of the two text formats (format 0, or 3 with `utf8`): "\n",
// "\t", "\r" and a backslash before any other character escape it, "<" opens
// a wildcard. Appends to the pattern and to the errors.
void parseSerialText(const QString& text, SerialString& pattern, QStringList& errors, bool allowVariables,
                     bool utf8);

// One wildcard text, brackets included. Fills everything but the position,
// or returns the error text.
std::optional<QString> parseWildcard(const QString& wildcardText, TriggerWildcard& wildcard, bool allowVariables);

namespace TextUtils {

// The pattern in the grammar above (`SerialString::toText`). Descriptions ask
// with `separateBytes` and `escapeSpecials` off; a text that must read back
// as the same pattern asks with `escapeSpecials` on.
QString serialDataText(const SerialString& pattern, int format, bool separateBytes, bool escapeSpecials);

} // namespace TextUtils
