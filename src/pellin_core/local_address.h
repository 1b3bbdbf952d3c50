#pragma once

// The one rule for where a request may go in the clear: an address on this
// computer. Everything else the program asks of a web service goes over
// https, so neither a key nor an answer crosses a network unencrypted.

class QString;
class QUrl;

namespace Pellin {

// Whether the host names this computer: a loopback address or "localhost".
bool isLoopbackHost(const QString& host);
// Whether a request may be made to the address: https, or plain http to
// this computer.
bool isHttpsOrLocalHttp(const QUrl& url);

} // namespace Pellin
