/*
 * Runs a small HTTP server inside the test's own event loop. Each connection collects bytes until
 * a header block is complete, then passes the body piece by piece to a multipart reader that fills
 * the request's parts. When the announced length has been read, the request is stored and
 * answered, and the same connection may carry the next one. Nothing moves unless the event loop
 * runs, which is what waitUntil is for.
 */
#include "fake_mail_service.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <gtest/gtest.h>

namespace TestSupport {

namespace FakeMailServiceFile {

constexpr qsizetype MaxHeaderBytes = 64 * 1024;
constexpr qsizetype KeptBodyBytes = 64 * 1024;
constexpr qsizetype SampleBytes = 64;

// Gives the boundary without its quotes: multipart/form-data; boundary="ab"; x=y yields ab.
// Without a boundary the result is empty.
QByteArray boundaryOf(const QByteArray& contentType)
{
    const qsizetype at = contentType.indexOf("boundary=");
    if (at < 0)
        return {};
    QByteArray boundary = contentType.mid(at + 9);
    const qsizetype end = boundary.indexOf(';');
    if (end >= 0)
        boundary.truncate(end);
    boundary = boundary.trimmed();
    if (boundary.size() >= 2 && boundary.startsWith('"') && boundary.endsWith('"'))
        boundary = boundary.mid(1, boundary.size() - 2);
    return boundary;
}

// Reads a multipart body as it arrives. The stream is read as if it began with
// CR LF, so every delimiter, the first included, is CR LF "--" boundary.
class MultipartReader
{
public:
    // The part list and the flag are references into the request, which has to outlive the reader
    // and stay in place.
    MultipartReader(const QByteArray& boundary, QList<ReceivedPart>& parts, bool& complete)
        : m_delimiter("\r\n--" + boundary), m_buffer("\r\n"), m_parts(parts), m_complete(complete)
    {
    }

    // Takes pieces cut at any point: each state consumes what it can, and returns when it needs
    // more bytes than the buffer holds.
    void feed(const QByteArray& data)
    {
        m_buffer += data;
        for (;;) {
            switch (m_state) {
            case State::Preamble:
            case State::Content: {
                const qsizetype at = m_buffer.indexOf(m_delimiter);
                if (at < 0) {
                    // The end of the buffer may be the start of a delimiter, so one byte less than
                    // its length is held back. With an 8-byte delimiter and 20 bytes buffered, 13
                    // go out and 7 stay.
                    const qsizetype safe = m_buffer.size() - (m_delimiter.size() - 1);
                    if (safe > 0) {
                        takeContent(m_buffer.left(safe));
                        m_buffer.remove(0, safe);
                    }
                    return;
                }
                // takeContent drops the bytes while the state is still Preamble, so this must come
                // before the state changes.
                takeContent(m_buffer.left(at));
                m_buffer.remove(0, at + m_delimiter.size());
                m_state = State::AfterDelimiter;
                break;
            }
            case State::AfterDelimiter:
                // Two bytes decide between the closing delimiter and another part.
                if (m_buffer.size() < 2)
                    return;
                if (m_buffer.startsWith("--")) {
                    m_complete = true;
                    m_state = State::Epilogue;
                } else if (m_buffer.startsWith("\r\n")) {
                    m_buffer.remove(0, 2);
                    m_parts.append(ReceivedPart());
                    m_state = State::Headers;
                } else {
                    ADD_FAILURE() << "malformed multipart delimiter";
                    m_state = State::Epilogue;
                }
                break;
            case State::Headers: {
                const qsizetype end = m_buffer.indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                ReceivedPart& part = m_parts.last();
                // Splitting at LF leaves the CR at the end of each line, which is cut off next.
                for (const QByteArray& line : m_buffer.left(end).split('\n')) {
                    const QByteArray trimmed = line.endsWith('\r') ? line.chopped(1) : line;
                    part.headerLines.append(trimmed);
                    const qsizetype colon = trimmed.indexOf(':');
                    const QByteArray name = trimmed.left(colon).trimmed().toLower();
                    const QByteArray value = trimmed.mid(colon + 1).trimmed();
                    if (name == "content-disposition")
                        part.disposition = value;
                    else if (name == "content-type")
                        part.contentType = value;
                }
                m_buffer.remove(0, end + 4);
                m_state = State::Content;
                break;
            }
            // Whatever follows the closing or a malformed delimiter is thrown away.
            case State::Epilogue:
                m_buffer.clear();
                return;
            }
        }
    }

private:
    enum class State { Preamble, AfterDelimiter, Headers, Content, Epilogue };

    void takeContent(const QByteArray& data)
    {
        if (m_state != State::Content || data.isEmpty())
            return;
        ReceivedPart& part = m_parts.last();
        part.size += data.size();
        if (part.head.size() < SampleBytes)
            part.head += data.left(SampleBytes - part.head.size());
        // Joining the old tail with the new bytes before cutting keeps the last 64 right even when
        // pieces are shorter than that.
        part.tail = (part.tail + data.right(SampleBytes)).right(SampleBytes);
        // The size only grows, so a body that was once cleared is not filled again: 60,000 bytes
        // are kept, but 10,000 more pass 65,536 and empty it.
        if (part.size <= KeptBodyBytes)
            part.body += data;
        else
            part.body.clear();
    }

    QByteArray m_delimiter;
    QByteArray m_buffer;
    QList<ReceivedPart>& m_parts;
    bool& m_complete;
    State m_state = State::Preamble;
};

} // namespace FakeMailServiceFile

// The state of one socket between two readyRead signals. The signal's lambda shares ownership, so
// it lives as long as that connection does.
class FakeMailService::Connection
{
public:
    QTcpSocket* socket = nullptr;
    QByteArray buffer;
    bool inBody = false;
    // Body bytes still to come; the request is complete at zero.
    qint64 remaining = 0;
    ReceivedRequest request;
    // Points into request. It is declared after it, and so destroyed before it.
    std::unique_ptr<FakeMailServiceFile::MultipartReader> reader;
};

FakeMailService::FakeMailService() : m_server(std::make_unique<QTcpServer>())
{
    m_unauthorized.status = 401;
    m_unauthorized.reason = "Unauthorized";
    m_unauthorized.contentType = "text/plain";
    m_unauthorized.body = "Forbidden";
    m_unauthorized.extraHeaders = {{"WWW-Authenticate", "Basic realm=\"MG API\""}};

    // Port 0 lets the system choose a free port, so test runs side by side do not collide.
    EXPECT_TRUE(m_server->listen(QHostAddress::LocalHost, 0)) << "cannot listen on 127.0.0.1";
    QObject::connect(m_server.get(), &QTcpServer::newConnection, m_server.get(), [this] {
        // One signal may stand for several waiting connections.
        while (QTcpSocket* socket = m_server->nextPendingConnection()) {
            ++m_openConnections;
            auto connection = std::make_shared<Connection>();
            connection->socket = socket;
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                --m_openConnections;
                socket->deleteLater();
            });
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, connection] {
                Connection& c = *connection;
                c.buffer += c.socket->readAll();
                // One read may hold part of a request or more than one, so the loop runs until the
                // buffer has no complete step left.
                for (;;) {
                    if (!c.inBody) {
                        const qsizetype end = c.buffer.indexOf("\r\n\r\n");
                        if (end < 0) {
                            if (c.buffer.size() > FakeMailServiceFile::MaxHeaderBytes) {
                                ADD_FAILURE() << "request header too long";
                                c.socket->abort();
                            }
                            return;
                        }
                        // The request is replaced before the reader takes references to its
                        // members.
                        c.request = ReceivedRequest();
                        const QList<QByteArray> lines = c.buffer.left(end).split('\n');
                        // value() gives an empty array for a missing field, so a broken request
                        // line does not stop the server.
                        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
                        c.request.method = requestLine.value(0);
                        c.request.target = requestLine.value(1);
                        for (qsizetype i = 1; i < lines.size(); ++i) {
                            const qsizetype colon = lines[i].indexOf(':');
                            if (colon > 0)
                                c.request.headers.insert(lines[i].left(colon).trimmed().toLower(),
                                                         lines[i].mid(colon + 1).trimmed());
                        }
                        const QByteArray authorization = c.request.headers.value("authorization");
                        if (authorization.startsWith("Basic ")) {
                            const QByteArray pair = QByteArray::fromBase64(authorization.mid(6));
                            // The split is at the first colon, so a password may itself contain
                            // colons.
                            const qsizetype colon = pair.indexOf(':');
                            // Only says that credentials came; they are recorded for the test and
                            // not compared with anything.
                            c.request.authorized = true;
                            c.request.user = pair.left(colon);
                            c.request.password = pair.mid(colon + 1);
                        }
                        c.request.chunked = c.request.headers.contains("transfer-encoding");
                        // A missing length reads as 0, so such a request ends at its header.
                        c.remaining = c.request.headers.value("content-length").toLongLong();
                        c.reader = std::make_unique<FakeMailServiceFile::MultipartReader>(
                            FakeMailServiceFile::boundaryOf(c.request.headers.value("content-type")), c.request.parts,
                            c.request.multipartComplete);
                        c.buffer.remove(0, end + 4);
                        c.inBody = true;
                    }
                    const qint64 take = std::min<qint64>(c.remaining, c.buffer.size());
                    if (take > 0) {
                        c.reader->feed(c.buffer.left(take));
                        c.buffer.remove(0, take);
                        c.remaining -= take;
                    }
                    if (c.remaining > 0)
                        return;
                    c.inBody = false;
                    // The reader goes first, since it refers to the request that is copied next.
                    c.reader.reset();
                    m_requests.append(c.request);
                    answer(c, c.request);
                    // Bytes left over belong to the next request on this connection, so the loop
                    // starts again with its header.
                    if (c.buffer.isEmpty())
                        return;
                }
            });
        }
    });
}

FakeMailService::~FakeMailService()
{
    // The sockets are children of the server. Their signals are cut before the abort, because the
    // abort would emit disconnected and run a lambda that changes this object's counter.
    for (QTcpSocket* socket : m_server->findChildren<QTcpSocket*>()) {
        socket->disconnect();
        socket->abort();
    }
}

quint16 FakeMailService::getPort() const
{
    return m_server->serverPort();
}

QString FakeMailService::getBaseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(getPort());
}

// Writes the challenge or the configured reply. In Once mode a request with credentials gets the
// reply, whatever the credentials are.
void FakeMailService::answer(Connection& connection, const ReceivedRequest& request)
{
    if (!m_answering)
        return;
    const bool challenge = m_challenge == Challenge::Always
        || (m_challenge == Challenge::Once && !request.authorized);
    if (challenge)
        ++m_challenges;
    const ServiceReply& reply = challenge ? m_unauthorized : m_reply;
    QByteArray text = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reply.reason + "\r\n";
    if (!reply.contentType.isEmpty())
        text += "Content-Type: " + reply.contentType + "\r\n";
    for (const auto& [name, value] : reply.extraHeaders)
        text += name + ": " + value + "\r\n";
    if (reply.announceLength)
        text += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n\r\n";
    else
        text += "Connection: close\r\n\r\n";
    text += reply.body;
    connection.socket->write(text);
    // The closed connection marks the end of the body here; disconnectFromHost first sends what is
    // still waiting to be written.
    if (!reply.announceLength)
        connection.socket->disconnectFromHost();
}

bool waitUntil(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the clock, so one that already holds succeeds without running
    // any events.
    while (!done()) {
        if (clock.hasExpired(timeoutMs))
            return false;
        // The short inner loop handles events for about 2 ms and then lets the condition be tested
        // again.
        QEventLoop loop;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

} // namespace TestSupport
