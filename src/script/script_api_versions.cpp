/*
 * Supplies the current version number and builds, on first request, a single list of display names
 * indexed by version.
 */
#include "script/script_api_versions.h"

#include <QCoreApplication>

#include <vector>

namespace ScriptApi {

unsigned short currentApiVersion()
{
    return currentVersion;
}

QString apiVersionName(unsigned short version)
{
    static const std::vector<QString> names = [] {
        std::vector<QString> list;
        list.push_back(QCoreApplication::translate("QObject", "Legacy"));
        for (unsigned v = 1; v < currentVersion; ++v)
            list.push_back(QString::number(v) + QStringLiteral(".0"));
        list.push_back(QCoreApplication::translate("QObject", "%1.0 (latest)").arg(currentVersion));
        return list;
    }();
    // Index 0 is "Legacy", so with a currentVersion of 12 the list has 13 entries and 13 gives
    // empty text.
    return version < names.size() ? names[version] : QString();
}

} // namespace ScriptApi
