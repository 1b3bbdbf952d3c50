#pragma once

// The words a device list shows while it has found nothing yet at the
// addresses the user typed: "Looking for Kivorra Control at 10.0.0.5...".
// One text for every page that finds a device by its address, so the user
// reads the same thing wherever they typed one.

#include <QString>
#include <QStringList>

QString soughtAddressesText(const QString& deviceTypeName, const QStringList& addresses);
