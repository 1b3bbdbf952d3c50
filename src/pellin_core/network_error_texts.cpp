#include "pellin_core/network_error_texts.h"

#include <QCoreApplication>

namespace Pellin {

namespace {

constexpr const char* Context = "NetworkErrors";

// Proxy failures read the same whether a socket or a web request met them.
const char* const proxyRefused = QT_TRANSLATE_NOOP(
    "NetworkErrors", "The proxy server refused the connection. Check this computer's proxy settings.");
const char* const proxyClosed = QT_TRANSLATE_NOOP(
    "NetworkErrors", "The proxy server closed the connection. Check this computer's proxy settings, then try again.");
const char* const proxyNotFound =
    QT_TRANSLATE_NOOP("NetworkErrors", "The proxy server was not found. Check this computer's proxy settings.");
const char* const proxyTimeout = QT_TRANSLATE_NOOP(
    "NetworkErrors", "The proxy server did not answer in time. Check this computer's proxy settings and its network.");
const char* const proxyLogin = QT_TRANSLATE_NOOP(
    "NetworkErrors", "The proxy server asks for a log-in. Enter the proxy's user name and password in "
                     "this computer's network settings.");
const char* const certificate = QT_TRANSLATE_NOOP(
    "NetworkErrors", "The secure connection could not be set up: the other end's certificate was not accepted, or this "
                     "computer's date and time are wrong. Check the date and time, then try again.");

template <typename Code>
struct Text
{
    Code code;
    const char* text;
};

template <typename Code, std::size_t N>
QString lookUp(const Text<Code> (&texts)[N], Code code, const char* general)
{
    for (const Text<Code>& text : texts) {
        if (text.code == code)
            return QCoreApplication::translate(Context, text.text);
    }
    return QCoreApplication::translate(Context, general);
}

using Reply = QNetworkReply;

const Text<Reply::NetworkError> replyTexts[] = {
    {Reply::ConnectionRefusedError,
     QT_TRANSLATE_NOOP("NetworkErrors",
                       "The server refused the connection. Check the address, and that the service is running.")},
    {Reply::RemoteHostClosedError,
     QT_TRANSLATE_NOOP("NetworkErrors", "The server closed the connection before it answered. Try again later.")},
    {Reply::HostNotFoundError,
     QT_TRANSLATE_NOOP("NetworkErrors", "The server's name was not found. Check that this computer is connected to the "
                                        "internet and that its name server settings are right.")},
    {Reply::TimeoutError, QT_TRANSLATE_NOOP("NetworkErrors", "The server did not answer in time. Check this "
                                                             "computer's internet connection, then try again.")},
    // Qt ends a request that passed its transfer time-out this way too.
    {Reply::OperationCanceledError,
     QT_TRANSLATE_NOOP("NetworkErrors", "The request was stopped before it finished: it was cancelled, or the server "
                                        "took too long to answer. Try again.")},
    {Reply::SslHandshakeFailedError, certificate},
    {Reply::TemporaryNetworkFailureError,
     QT_TRANSLATE_NOOP("NetworkErrors", "This computer's network was lost for a moment. Try again.")},
    {Reply::NetworkSessionFailedError,
     QT_TRANSLATE_NOOP("NetworkErrors",
                       "This computer's network connection failed. Check that it is connected, then try again.")},
    {Reply::BackgroundRequestNotAllowedError,
     QT_TRANSLATE_NOOP("NetworkErrors",
                       "This computer does not allow the program to use the network now. Check its network settings.")},
    {Reply::TooManyRedirectsError,
     QT_TRANSLATE_NOOP("NetworkErrors", "The server passed the request on too many times. Try again later.")},
    {Reply::InsecureRedirectError,
     QT_TRANSLATE_NOOP("NetworkErrors", "The server passed the request on to an address that is not secure, so it was "
                                        "not followed.")},
    {Reply::UnknownNetworkError,
     QT_TRANSLATE_NOOP("NetworkErrors",
                       "The network failed. Check this computer's network connection, then try again.")},
    {Reply::ProxyConnectionRefusedError, proxyRefused},
    {Reply::ProxyConnectionClosedError, proxyClosed},
    {Reply::ProxyNotFoundError, proxyNotFound},
    {Reply::ProxyTimeoutError, proxyTimeout},
    {Reply::ProxyAuthenticationRequiredError, proxyLogin},
    {Reply::UnknownProxyError,
     QT_TRANSLATE_NOOP("NetworkErrors", "The proxy server failed. Check this computer's proxy settings.")},
    {Reply::ContentAccessDenied,
     QT_TRANSLATE_NOOP("NetworkErrors", "The server refused access. Check that your account may use this.")},
    {Reply::ContentOperationNotPermittedError,
     QT_TRANSLATE_NOOP("NetworkErrors", "The server does not allow this request.")},
    {Reply::ContentNotFoundError,
     QT_TRANSLATE_NOOP("NetworkErrors",
                       "The server does not have what was asked for: it may have been moved or removed.")},
    {Reply::AuthenticationRequiredError,
     QT_TRANSLATE_NOOP("NetworkErrors",
                       "The server refused the log-in. Check the user name and password, then log in again.")},
    {Reply::ContentReSendError,
     QT_TRANSLATE_NOOP("NetworkErrors", "The request had to be sent again and could not be. Try again.")},
    {Reply::ContentConflictError,
     QT_TRANSLATE_NOOP("NetworkErrors",
                       "The request conflicts with what the server holds now. Refresh, then try again.")},
    {Reply::ContentGoneError, QT_TRANSLATE_NOOP("NetworkErrors", "What was asked for is no longer on the server.")},
    {Reply::UnknownContentError,
     QT_TRANSLATE_NOOP("NetworkErrors", "The server refused the request. Check what was entered, then try again.")},
    {Reply::ProtocolUnknownError,
     QT_TRANSLATE_NOOP("NetworkErrors",
                       "The address names a protocol this program does not speak. Check the address.")},
    {Reply::ProtocolInvalidOperationError,
     // Qt's code for HTTP 400.
     QT_TRANSLATE_NOOP("NetworkErrors", "The server did not accept the request as it was sent. Check what was entered, "
                                        "then try again.")},
    {Reply::ProtocolFailure,
     QT_TRANSLATE_NOOP("NetworkErrors", "The server's answer was damaged or could not be understood: the address may "
                                        "lead to another service. Check the address, then try again.")},
    {Reply::InternalServerError,
     QT_TRANSLATE_NOOP("NetworkErrors", "The server failed while answering. Try again later.")},
    {Reply::OperationNotImplementedError,
     QT_TRANSLATE_NOOP("NetworkErrors", "The server does not support this request.")},
    {Reply::ServiceUnavailableError,
     QT_TRANSLATE_NOOP("NetworkErrors", "The service is busy or down for maintenance. Try again later.")},
    {Reply::UnknownServerError,
     QT_TRANSLATE_NOOP("NetworkErrors", "The server reported a failure of its own. Try again later.")},
};

using Socket = QAbstractSocket;

const Text<Socket::SocketError> socketTexts[] = {
    {Socket::ConnectionRefusedError,
     QT_TRANSLATE_NOOP("NetworkErrors", "The connection was refused: nothing at that address takes connections on that "
                                        "port. Check the address, and that the device is switched on and has "
                                        "finished starting.")},
    {Socket::RemoteHostClosedError,
     QT_TRANSLATE_NOOP("NetworkErrors", "The other end closed the connection. Check "
                                        "that it is still switched on, then try again.")},
    {Socket::HostNotFoundError,
     QT_TRANSLATE_NOOP("NetworkErrors", "The host was not found. Check the address for typing errors, and this "
                                        "computer's network and name server settings.")},
    {Socket::SocketAccessError,
     QT_TRANSLATE_NOOP("NetworkErrors", "This computer did not allow the connection: a firewall or the account's "
                                        "permissions stopped it. Check the firewall settings.")},
    {Socket::SocketResourceError,
     QT_TRANSLATE_NOOP("NetworkErrors",
                       "This computer ran out of network connections. Close some programs, then try again.")},
    {Socket::SocketTimeoutError,
     QT_TRANSLATE_NOOP("NetworkErrors", "The connection timed out: nothing answered in time. Check the network cable, "
                                        "the address, and that the device is switched on.")},
    {Socket::DatagramTooLargeError,
     QT_TRANSLATE_NOOP("NetworkErrors", "A message was larger than the network carries. Check the network settings of "
                                        "this computer.")},
    {Socket::NetworkError, QT_TRANSLATE_NOOP("NetworkErrors", "The network failed. Check that the network cable is "
                                                              "plugged in and the network is up.")},
    {Socket::AddressInUseError,
     QT_TRANSLATE_NOOP("NetworkErrors", "Another program already uses that address and port. Close the other program, "
                                        "or choose another port.")},
    {Socket::SocketAddressNotAvailableError,
     QT_TRANSLATE_NOOP("NetworkErrors",
                       "That address does not belong to this computer. Check this computer's network settings.")},
    {Socket::UnsupportedSocketOperationError,
     QT_TRANSLATE_NOOP("NetworkErrors",
                       "This computer's network does not support that kind of address. Use an IPv4 address.")},
    {Socket::UnfinishedSocketOperationError,
     QT_TRANSLATE_NOOP("NetworkErrors",
                       "An earlier network operation had not finished. Wait a moment, then try again.")},
    {Socket::ProxyAuthenticationRequiredError, proxyLogin},
    {Socket::SslHandshakeFailedError, certificate},
    {Socket::ProxyConnectionRefusedError, proxyRefused},
    {Socket::ProxyConnectionClosedError, proxyClosed},
    {Socket::ProxyConnectionTimeoutError, proxyTimeout},
    {Socket::ProxyNotFoundError, proxyNotFound},
    {Socket::ProxyProtocolError,
     QT_TRANSLATE_NOOP("NetworkErrors",
                       "The proxy server's answer could not be understood. Check this computer's proxy settings.")},
    {Socket::OperationError,
     QT_TRANSLATE_NOOP("NetworkErrors", "The connection was used before it was ready (an internal error). Try again.")},
    {Socket::SslInternalError,
     QT_TRANSLATE_NOOP("NetworkErrors", "This computer's security library failed while setting up the secure "
                                        "connection. Restart the program, then try again.")},
    {Socket::SslInvalidUserDataError,
     QT_TRANSLATE_NOOP("NetworkErrors",
                       "The secure connection was handed data it cannot take (an internal error). Try again.")},
    {Socket::TemporaryError, QT_TRANSLATE_NOOP("NetworkErrors", "The network was busy for a moment. Try again.")},
};

} // namespace

QString networkReplyErrorText(QNetworkReply::NetworkError error)
{
    if (error == QNetworkReply::NoError)
        return {};
    return lookUp(replyTexts, error,
                  QT_TRANSLATE_NOOP("NetworkErrors", "The request failed for a reason the network did not name. Check "
                                                     "this computer's connection, then try again."));
}

QString socketErrorText(QAbstractSocket::SocketError error)
{
    return lookUp(socketTexts, error,
                  QT_TRANSLATE_NOOP("NetworkErrors", "The connection failed for a reason the network did not name. "
                                                     "Check the network, then try again."));
}

} // namespace Pellin
