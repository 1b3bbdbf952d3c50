#include "helpers/sought_addresses_text.h"

#include <QCoreApplication>

QString soughtAddressesText(const QString& deviceTypeName, const QStringList& addresses)
{
    return QCoreApplication::translate("SoughtAddressesText", "Looking for %1 at %2...")
        .arg(deviceTypeName, addresses.join(QStringLiteral(", ")));
}
