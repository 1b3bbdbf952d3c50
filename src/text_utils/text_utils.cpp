#include "text_utils/text_utils.h"

#include <QCoreApplication>

#include <array>

namespace TextUtils {

QString logCategoryName(std::uint32_t category)
{
    static constexpr std::array<const char*, 8> names = {"System", "Project", "Time",           "Output",
                                                         "IO",     "Trigger", "Controller API", "DALI"};
    if (category >= names.size())
        return {};
    return QCoreApplication::translate("TextUtils", names[category]);
}

QString logLevelName(std::uint32_t level)
{
    static constexpr std::array<const char*, 6> names = {"Critical", "Terse",   "Normal",
                                                         "Extended", "Verbose", "Debug"};
    if (level >= names.size())
        return {};
    return QCoreApplication::translate("TextUtils", names[level]);
}

} // namespace TextUtils
