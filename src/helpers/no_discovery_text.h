#pragma once

// The words a controller list shows on a computer that has no network
// interface but loopback: discovery queries nothing there, so "none online"
// would mislead; the list says why nothing can be found and points to the
// find by address below it. One text for every such list.

#include <QString>

QString noDiscoveryTitle();
// offersFind: the list has the find by address below it.
QString noDiscoveryExplanation(const QString& deviceTypeName, bool offersFind);
