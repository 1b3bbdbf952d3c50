#include "helpers/no_discovery_text.h"

#include <QCoreApplication>

QString noDiscoveryTitle()
{
    return QCoreApplication::translate("NoDiscoveryText", "Nothing can be discovered on this computer");
}

QString noDiscoveryExplanation(const QString& deviceTypeName, bool offersFind)
{
    const QString why = QCoreApplication::translate(
                            "NoDiscoveryText",
                            "This computer has no network interface but loopback, so no %1 can be discovered from it.")
                            .arg(deviceTypeName);
    if (!offersFind)
        return why;
    return why + QLatin1Char(' ')
           + QCoreApplication::translate("NoDiscoveryText", "Find yours by its IP address or hostname below.");
}
