// The texts of engine values that are no object names: log categories and
// levels.

#include "text_utils/text_utils.h"


#include <QCoreApplication>

#include <array>

namespace TextUtils {

// The value is the index into the table, so the order of the entries is the mapping: 2 gives
// "Time", and 8, one past the end, the empty text.
QString logCategoryName(std::uint32_t category)
{
    static constexpr std::array<const char*, 8> names = {
        QT_TRANSLATE_NOOP("QObject", "System"),  QT_TRANSLATE_NOOP("QObject", "Project"),
        QT_TRANSLATE_NOOP("QObject", "Time"),    QT_TRANSLATE_NOOP("QObject", "Output"),
        QT_TRANSLATE_NOOP("QObject", "IO"),      QT_TRANSLATE_NOOP("QObject", "Trigger"),
        QT_TRANSLATE_NOOP("QObject", "Controller API"), QT_TRANSLATE_NOOP("QObject", "DALI")};
    if (category >= names.size())
        return {};
    return QCoreApplication::translate("QObject", names[category]);
}

QString logLevelName(std::uint32_t level)
{
    // The order has to match the numeric levels, from 0 to 5; inserting an entry in the middle
    // would rename every level after it.
    static constexpr std::array<const char*, 6> names = {
        QT_TRANSLATE_NOOP("QObject", "Critical"), QT_TRANSLATE_NOOP("QObject", "Terse"),
        QT_TRANSLATE_NOOP("QObject", "Normal"),   QT_TRANSLATE_NOOP("QObject", "Extended"),
        QT_TRANSLATE_NOOP("QObject", "Verbose"),  QT_TRANSLATE_NOOP("QObject", "Debug")};
    if (level >= names.size())
        return {};
    // The table holds the untranslated words, so a change of language shows at the next call.
    return QCoreApplication::translate("QObject", names[level]);
}

} // namespace TextUtils
