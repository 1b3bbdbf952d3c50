#include "pellin_widgets/input/host_validators.h"

namespace Validators {

namespace {

const QString ipv4 = QStringLiteral(
    "((25[0-5]|2[0-4][0-9]|[0-1]?[0-9][0-9]?)\\.){3}(25[0-5]|2[0-4][0-9]|[0-1]?[0-9][0-9]?)");

// The ends are \z rather than $, which also matches before a last line
// break: "broker.local\n" pasted from a list was taken as a host.
// Only the first label is checked for hyphens at its ends; a text of digits
// and dots alone is left to the address pattern; a name is at most 253
// characters long, as the name system allows.
const QString hostName = QStringLiteral("(?![0-9]+(\\.[0-9]+)+(:|\\z))(?=[A-Za-z0-9.-]{1,253}(:|\\z))(?!-)[A-Za-z0-9-]{"
                                        "1,63}(?<!-)(\\.[A-Za-z0-9-]{1,63})+");

// A name on the local network may be a single label ("mybroker", resolved
// through the hosts file or multicast DNS); digits alone are still no name,
// as a resolver would read "1234" as an address.
const QString localHostName =
    QStringLiteral("(?![0-9]+(\\.[0-9]+)*(:|\\z))(?=[A-Za-z0-9.-]{1,253}(:|\\z))(?!-)[A-Za-z0-9-]{"
                   "1,63}(?<!-)(\\.[A-Za-z0-9-]{1,63})*");

const QString port = QStringLiteral(
    "(:(6553[0-5]|655[0-2][0-9]|65[0-4][0-9]{2}|6[0-4][0-9]{3}|[1-5][0-9]{4}|[1-9][0-9]{0,3}))?");

} // namespace

QRegularExpression hostRegularExpression()
{
    return QRegularExpression(QStringLiteral("^(%1|%2)\\z").arg(ipv4, hostName));
}

QRegularExpression localHostRegularExpression()
{
    return QRegularExpression(QStringLiteral("^(%1|%2)\\z").arg(ipv4, localHostName));
}

QRegularExpression hostWithPortRegularExpression()
{
    return QRegularExpression(QStringLiteral("^(%1|%2)%3\\z").arg(ipv4, hostName, port));
}

} // namespace Validators
