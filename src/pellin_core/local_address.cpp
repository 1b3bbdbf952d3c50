/*
 * Judges a host by its text alone, with no name lookup: an address literal must be in the loopback
 * range, and anything else must be "localhost" in any letter case.
 */
#include "pellin_core/local_address.h"

#include <QHostAddress>
#include <QString>
#include <QUrl>

namespace Pellin {

bool isLoopbackHost(const QString& host)
{
    QHostAddress address;
    if (address.setAddress(host))
        return address.isLoopback();
    return host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
}

bool isHttpsOrLocalHttp(const QUrl& url)
{
    const QString scheme = url.scheme();
    return scheme == QLatin1String("https") || (scheme == QLatin1String("http") && isLoopbackHost(url.host()));
}

} // namespace Pellin
