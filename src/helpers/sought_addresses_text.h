#pragma once

// The words a device list shows while it has found nothing yet at the
// addresses the user typed: "Looking for Kivorra Control at 10.0.0.5...".
// One text for every page that finds a device by its address, so the user
// reads the same thing wherever they typed one.
//
// Past the first attempt at an address the table knows why nothing was
// found there (refused, unanswered, taken by something else): that is said
// in words with what to check, rather than "Looking for ..." for as long as
// the page is open.

#include <QString>
#include <QStringList>

class NodeController;

QString soughtAddressesText(const QString& deviceTypeName, const QStringList& addresses);

// Why no controller is found at the addresses sought now, with what to
// check; empty while nothing is known against them yet (still looked for).
// onceNamed ends the sentence about a unit that answered there and has not
// named itself yet (what happens once it does, on that page).
QString unreachedAddressesText(const NodeController& nodes, const QString& deviceTypeName, const QString& onceNamed);
