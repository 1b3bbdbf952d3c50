#pragma once

// What a failed connection or web request tells a site technician: the cause
// in words and what to try, for each code Qt's sockets and network replies
// report. Every caller that shows such a failure asks here, so no code number
// reaches a message.

#include <QAbstractSocket>
#include <QNetworkReply>
#include <QString>

namespace Pellin {

// Empty for NoError; a value outside the enumeration gets the general text.
QString networkReplyErrorText(QNetworkReply::NetworkError error);
// A value outside the enumeration (and UnknownSocketError) gets the general text.
QString socketErrorText(QAbstractSocket::SocketError error);

} // namespace Pellin
