/*
 * Builds the sentences a device list shows while the addresses the user typed have led to no
 * device. The first function only joins a device name and the addresses into one sentence. The
 * second asks the node table for one kind of failure after another and words the first kind that
 * has addresses, so its order of questions is the order of precedence.
 */
#include "helpers/sought_addresses_text.h"

#include "node_network/node_controller.h"

#include <QCoreApplication>

namespace {

// Free functions have no class to take a translation context from, so every text here is looked up
// under this fixed one.
QString tr(const char* text)
{
    return QCoreApplication::translate("SoughtAddressesText", text);
}

QString joined(const QStringList& addresses)
{
    return addresses.join(QStringLiteral(", "));
}

} // namespace

QString soughtAddressesText(const QString& deviceTypeName, const QStringList& addresses)
{
    return tr("Looking for %1 at %2...").arg(deviceTypeName, joined(addresses));
}

QString unreachedAddressesText(const NodeController& nodes, const QString& type, const QString& onceNamed)
{
    // The same default-constructed key goes into each of the queries that take a key.
    const NodeKey any;
    if (const QStringList others = nodes.otherProtocolAddresses(any); !others.isEmpty())
        return tr("What answers at %1 is not a %2: check the address and its port.").arg(joined(others), type);
    if (const QStringList others = nodes.nonControllerAddresses(any); !others.isEmpty())
        return tr("%1 takes the connection but opens no session as a %2 does: check the address and its port.")
            .arg(joined(others), type);
    // The three texts go into one arg call, so a percent sign followed by a digit inside one of
    // them is not taken for a placeholder.
    if (const QStringList unnamed = nodes.unnamedAnswerAddresses(); !unnamed.isEmpty())
        return tr("A unit at %1 has not said which %2 it is yet: %3").arg(joined(unnamed), type, onceNamed);
    if (const QStringList refused = nodes.refusedAddresses(any); !refused.isEmpty())
        return tr("Nothing takes connections at %1: check the address and its port (%2 unless set otherwise).")
            .arg(joined(refused))
            .arg(NodeController::DefaultDirectPort);
    // A port that drops what reaches it (the controller's discovery port
    // typed for its session's, a firewall) looks like this from here.
    if (const QStringList unanswered = nodes.unansweredAddresses(any); !unanswered.isEmpty())
        return tr("Nothing answered at %1: check the address and that the port is the session port (%2 unless set "
                  "otherwise), not the discovery port.")
            .arg(joined(unanswered))
            .arg(NodeController::DefaultDirectPort);
    // Every list was empty, which callers read as nothing known against the addresses yet.
    return {};
}
