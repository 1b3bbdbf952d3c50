#include "pellin_core/network_error_texts.h"

#include "fake_mail_service.h"

#include <QHostAddress>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>

#include <memory>

#include <gtest/gtest.h>

namespace NetworkErrorTextsTestFile {

using TestSupport::waitUntil;

// Values the enumerations do not hold, inside the range their types can
// carry: they get the general text.
constexpr int NotAReplyCode = 450;
constexpr int NotASocketCode = 30;

// What every failure's text must be: words that name the cause, never the
// code's number nor the text of a failure without a cause.
void expectWords(const QString& text, int code, const QString& general)
{
    EXPECT_FALSE(text.isEmpty());
    // The pattern spans the whole text, so "(404)" fails while a sentence that merely contains
    // digits or punctuation passes.
    EXPECT_FALSE(QRegularExpression(QStringLiteral("^[\\s\\d.,:()-]*$")).match(text).hasMatch()) << "only a number";
    // Searches for the code anywhere in the text. For a small code such as socket error 0, a
    // single 0 in the sentence is enough to fail.
    EXPECT_FALSE(text.contains(QString::number(code))) << "the bare code";
    EXPECT_TRUE(text.endsWith(QLatin1Char('.'))) << "a sentence";
    EXPECT_NE(text, general) << "the general text for a known cause";
}

// Every code Qt's network replies can end with, read from the enumeration
// itself: a code added to Qt without a text here fails.
TEST(NetworkErrorTexts, EveryReplyErrorHasItsCauseInWords)
{
    // A value with no enumerator yields the fallback text, which the loop below then uses as the
    // text that no known code may have.
    const QString general = Pellin::networkReplyErrorText(static_cast<QNetworkReply::NetworkError>(NotAReplyCode));
    EXPECT_FALSE(general.isEmpty());
    EXPECT_TRUE(Pellin::networkReplyErrorText(QNetworkReply::NoError).isEmpty());
    const QMetaEnum codes = QMetaEnum::fromType<QNetworkReply::NetworkError>();
    // Guards the loop: were the enumeration read as empty, no code would be checked and the test
    // would still pass.
    ASSERT_GT(codes.keyCount(), 30);
    for (int i = 0; i < codes.keyCount(); ++i) {
        const auto code = static_cast<QNetworkReply::NetworkError>(codes.value(i));
        if (code == QNetworkReply::NoError)
            continue;
        // Adds the enumerator's name to failure messages, since expectWords itself reports only
        // the text.
        SCOPED_TRACE(codes.key(i));
        expectWords(Pellin::networkReplyErrorText(code), code, general);
    }
}

TEST(NetworkErrorTexts, EverySocketErrorHasItsCauseInWords)
{
    const QString general = Pellin::socketErrorText(static_cast<QAbstractSocket::SocketError>(NotASocketCode));
    EXPECT_FALSE(general.isEmpty());
    // The one code without a cause reads as the general text.
    EXPECT_EQ(Pellin::socketErrorText(QAbstractSocket::UnknownSocketError), general);
    const QMetaEnum codes = QMetaEnum::fromType<QAbstractSocket::SocketError>();
    ASSERT_GT(codes.keyCount(), 20);
    for (int i = 0; i < codes.keyCount(); ++i) {
        const auto code = static_cast<QAbstractSocket::SocketError>(codes.value(i));
        if (code == QAbstractSocket::UnknownSocketError)
            continue;
        SCOPED_TRACE(codes.key(i));
        expectWords(Pellin::socketErrorText(code), code, general);
    }
}

TEST(NetworkErrorTexts, TheCommonFailuresSayWhatToCheck)
{
    // These are compared word for word, so a change of wording in the library has to be made here
    // too.
    const struct
    {
        QNetworkReply::NetworkError code;
        const char* text;
    } replies[] = {
        {QNetworkReply::ConnectionRefusedError,
         "The server refused the connection. Check the address, and that the service is running."},
        {QNetworkReply::HostNotFoundError, "The server's name was not found. Check that this computer is connected to "
                                           "the internet and that its name server settings are right."},
        {QNetworkReply::AuthenticationRequiredError,
         "The server refused the log-in. Check the user name and password, then log in again."},
        {QNetworkReply::ServiceUnavailableError, "The service is busy or down for maintenance. Try again later."},
    };
    for (const auto& c : replies)
        EXPECT_EQ(Pellin::networkReplyErrorText(c.code), QString::fromUtf8(c.text)) << c.code;
    const struct
    {
        QAbstractSocket::SocketError code;
        const char* text;
    } sockets[] = {
        {QAbstractSocket::ConnectionRefusedError,
         "The connection was refused: nothing at that address takes connections on that port. Check the address, and "
         "that the device is switched on and has finished starting."},
        {QAbstractSocket::SocketTimeoutError, "The connection timed out: nothing answered in time. Check the network "
                                              "cable, the address, and that the device is switched on."},
        {QAbstractSocket::HostNotFoundError, "The host was not found. Check the address for typing errors, and this "
                                             "computer's network and name server settings."},
    };
    for (const auto& c : sockets)
        EXPECT_EQ(Pellin::socketErrorText(c.code), QString::fromUtf8(c.text)) << c.code;
}

// A port on 127.0.0.1 that nothing listens on: taken, then given back.
quint16 closedPort()
{
    QTcpServer server;
    // Port 0 has the system choose a free port. A return of 0 means that listening failed, which
    // cannot be mistaken for a port that was handed out.
    if (!server.listen(QHostAddress::LocalHost, 0))
        return 0;
    const quint16 port = server.serverPort();
    server.close();
    return port;
}

TEST(NetworkErrorTexts, ASocketToAClosedPortReadsAsRefused)
{
    const quint16 port = closedPort();
    ASSERT_NE(port, 0);
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    // A socket reports UnknownSocketError until something fails, so a change of that value marks
    // the end of the connection attempt.
    ASSERT_TRUE(waitUntil([&] { return socket.error() != QAbstractSocket::UnknownSocketError; }, 30000));
    EXPECT_EQ(socket.error(), QAbstractSocket::ConnectionRefusedError);
    EXPECT_TRUE(Pellin::socketErrorText(socket.error()).startsWith(QStringLiteral("The connection was refused")));
}

// An HTTP server on 127.0.0.1 that answers every request with one fixed
// response, or closes the connection when it has none (the e-mail service
// fake reads whole requests, more than these cases need).
class FixedAnswerServer
{
public:
    explicit FixedAnswerServer(QByteArray answer)
        : m_answer(std::move(answer))
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        // The server is also the context object, so the handler is dropped together with it. The
        // loop drains the queue because one signal may stand for several waiting connections.
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* peer = m_server.nextPendingConnection()) {
                QObject::connect(peer, &QTcpSocket::readyRead, peer, [this, peer] {
                    if (!peer->readAll().contains("\r\n\r\n"))
                        return;
                    // With no answer set, the connection closes without a byte sent, which the
                    // client reports as RemoteHostClosedError.
                    if (!m_answer.isEmpty())
                        peer->write(m_answer);
                    // Closes only after the pending bytes are written, so the answer still reaches
                    // the client.
                    peer->disconnectFromHost();
                });
                // Deletion waits for the event loop, because the socket is still emitting its
                // signal when this runs.
                QObject::connect(peer, &QTcpSocket::disconnected, peer, &QObject::deleteLater);
            }
        });
    }
    // Reads the port the system chose, so it is usable only once the constructor has started
    // listening. The path is arbitrary: the handler never looks at it.
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/feed").arg(m_server.serverPort())); }

private:
    QTcpServer m_server;
    QByteArray m_answer;
};

QNetworkReply::NetworkError fetch(const QUrl& url)
{
    QNetworkAccessManager access;
    // Declared after the manager and so destroyed before it. The manager is the reply's parent,
    // and would otherwise delete the reply first and leave this pointer to delete it again.
    std::unique_ptr<QNetworkReply> reply(access.get(QNetworkRequest(url)));
    // An EXPECT, since the fatal ASSERT macros return without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(waitUntil([&] { return reply->isFinished(); }, 30000));
    return reply->error();
}

TEST(NetworkErrorTexts, RealWebRequestsReachTheirText)
{
    // A zero length and "Connection: close" tell the client that no body follows, so the reply
    // finishes right after the headers.
    FixedAnswerServer busy("HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    FixedAnswerServer missing("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    // The braces matter: with round brackets this line would declare a function taking a function,
    // not an object.
    FixedAnswerServer silent{QByteArray()};
    const struct
    {
        const char* what;
        QUrl url;
        QNetworkReply::NetworkError code;
        const char* textStart;
    } cases[] = {
        {"closed port", QUrl(QStringLiteral("http://127.0.0.1:%1/feed").arg(closedPort())),
         QNetworkReply::ConnectionRefusedError, "The server refused the connection."},
        {"status 503", busy.url(), QNetworkReply::ServiceUnavailableError, "The service is busy"},
        {"status 404", missing.url(), QNetworkReply::ContentNotFoundError, "The server does not have"},
        {"closed without an answer", silent.url(), QNetworkReply::RemoteHostClosedError,
         "The server closed the connection"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QNetworkReply::NetworkError code = fetch(c.url);
        EXPECT_EQ(code, c.code);
        // Only the start of the text is compared, which leaves the advice after it free to change.
        EXPECT_TRUE(Pellin::networkReplyErrorText(code).startsWith(QString::fromUtf8(c.textStart)))
            << Pellin::networkReplyErrorText(code).toStdString();
    }
}

} // namespace NetworkErrorTextsTestFile
