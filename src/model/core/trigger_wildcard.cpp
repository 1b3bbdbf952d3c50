/*
 * Streams a wildcard field by field and builds its text form. load and save must keep the same
 * field order. toText wraps appendText, which adds to whatever the string already holds.
 */
#include "model/core/trigger_wildcard.h"

#include "archive/member_io.h"
#include "archive/stream.h"

#include <charconv>
#include <iterator>

namespace {

// Archive versions before this one stored no limit.
constexpr quint16 LimitVersion = 87;

// The letter of the text form; an unknown kind has none.
char kindLetter(std::uint8_t kind)
{
    // Indexed by the Kind values 0 to 4, so the order must follow that enum.
    static constexpr char letters[] = {'c', 'd', 'x', 's', 'X'};
    return kind < std::size(letters) ? letters[kind] : '\0';
}

void appendNumber(std::string& text, std::uint64_t value)
{
    // A 64-bit value has at most 20 decimal digits, so 24 characters suffice.
    char digits[24];
    const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits), value);
    text.append(digits, end - digits);
}

} // namespace

void TriggerWildcard::load(Archive::InStream& in)
{
    in >> kind >> position >> length;
    // For an older archive, limit keeps the value it had before the call.
    if (in.version >= LimitVersion)
        in >> limit;
    in >> variable;
}

void TriggerWildcard::save(Archive::OutStream& out) const
{
    out << static_cast<quint8>(kind) << static_cast<quint16>(position) << static_cast<quint16>(length)
        << static_cast<quint32>(limit) << static_cast<quint16>(variable);
}

QString TriggerWildcard::toText() const
{
    std::string text;
    appendText(text);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

void TriggerWildcard::appendText(std::string& text) const
{
    text += '<';
    if (variable != NoVariable) {
        appendNumber(text, variable + 1u);
        text += ',';
    }
    // A String of length 1 shows its 1, a Character of length 1 shows no length.
    const bool showLength = kind == String ? length != VariableLength : length != 1;
    if (showLength)
        appendNumber(text, length);
    if (const char letter = kindLetter(kind))
        text += letter;
    if (limit != 0) {
        text += ':';
        appendNumber(text, limit);
    }
    text += '>';
}
