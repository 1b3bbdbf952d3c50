#include "text_utils/text_utils.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/trigger_script.h"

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

QString triggerScriptName(const TriggerScript& script)
{
    const UserObjectId& id = script.getUserObjectId();
    if (!id.userName.isEmpty())
        return id.userName;
    return QCoreApplication::translate("TextUtils", "Trigger Script %1").arg(id.userNumber);
}

QString triggerScriptName(std::uint32_t scriptId, Archive::DatabaseId databaseId)
{
    if (scriptId == 0xFFFFFFFFu || !Archive::isDatabaseOpen(databaseId))
        return {};
    const auto script = Archive::findObject<TriggerScript>(scriptId, databaseId);
    return script ? triggerScriptName(*script) : QString();
}

} // namespace TextUtils
