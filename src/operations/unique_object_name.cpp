/*
 * Takes numbered names apart, into the base before a trailing suffix and the number in it.
 */
#include "operations/unique_object_name.h"

namespace Pellin {

QString stripNameSuffix(const QString& name)
{
    // Only the last suffix goes: "Spot (2) (3)" becomes "Spot (2)".
    static const QRegularExpression suffix(QStringLiteral("\\s+\\((\\d+)\\)$"));
    const QRegularExpressionMatch match = suffix.match(name);
    return match.hasMatch() ? name.left(match.capturedStart()) : name;
}

std::uint32_t nameSuffixNumber(const QString& digits)
{
    bool ok = false;
    const std::uint32_t number = digits.toUInt(&ok);
    return ok ? number : 0;
}

} // namespace Pellin
