/*
 * Collects the bytes of each connection until a whole HTTP request is there, records it and
 * answers it from a table of routes. A route for one query item goes before the route for the
 * path, and a request without a route gets a 404. Each answer closes its connection, so a
 * connection serves one request. Stalled sockets are parked until finishStalled() answers them.
 */
#include "fake_cloud_service.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QTcpSocket>
#include <QUrl>

#include <utility>

namespace FakeCloudServiceFile {

// Registration and lookup both build their keys here, for example "GET /users/current". Routes
// tied to a query item append "?key=value" to it.
QByteArray routeKey(const QByteArray& method, const QByteArray& path)
{
    return method + ' ' + path;
}

// Other codes, such as the 500 some tests use, get a neutral word; the number carries the meaning.
QByteArray reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 201: return "Created";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    default: return "Status";
    }
}

} // namespace FakeCloudServiceFile

// A body that is not a JSON object gives an empty object.
QJsonObject FakeCloudService::Request::json() const
{
    return QJsonDocument::fromJson(body).object();
}

// A repeated key gives its values in the order sent, and an absent key gives an empty list.
QStringList FakeCloudService::Request::queryValues(const QString& key) const
{
    QStringList values;
    for (const auto& [k, v] : query) {
        if (k == key)
            values.append(v);
    }
    return values;
}

FakeCloudService::FakeCloudService()
{
    // Port 0 lets the system pick a free port, which port() then reports.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // One signal can stand for several waiting connections, so the queue is emptied.
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                // The flag is still set only if the client hung up while its request was parked;
                // finishStalled() clears it before answering.
                if (socket->property("stalled").toBool())
                    ++m_aborted;
                socket->deleteLater();
            });
        }
    });
}

// A second call for the same method and path replaces the first, including a handler.
void FakeCloudService::answer(const QByteArray& method, const QByteArray& path, int status, const QByteArray& body,
                              Mode mode)
{
    m_routes.insert(FakeCloudServiceFile::routeKey(method, path), Route{status, body, mode, {}});
}

void FakeCloudService::answerWhere(const QByteArray& method, const QByteArray& path, const QString& key,
                                   const QString& value, int status, const QByteArray& body)
{
    // Key and value are stored decoded, because serve() looks them up with the decoded query
    // items.
    m_routes.insert(FakeCloudServiceFile::routeKey(method, path) + '?' + key.toUtf8() + '=' + value.toUtf8(),
                    Route{status, body, Mode::Answer, {}});
}

void FakeCloudService::handle(const QByteArray& method, const QByteArray& path, Handler handler)
{
    m_routes.insert(FakeCloudServiceFile::routeKey(method, path), Route{200, {}, Mode::Answer, std::move(handler)});
}

std::vector<FakeCloudService::Request> FakeCloudService::requestsTo(const QByteArray& method,
                                                                    const QByteArray& path) const
{
    std::vector<Request> found;
    for (const Request& request : m_requests) {
        if (request.method == method && request.rawPath == path)
            found.push_back(request);
    }
    return found;
}

// Runs on each arrival of data and parses from the start of the buffer kept in a socket property.
// Until header and body are complete it returns without recording anything.
void FakeCloudService::serve(QTcpSocket* socket)
{
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    socket->setProperty("buffer", buffer);
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    Request request;
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    const QByteArray target = requestLine.value(1);
    const qsizetype question = target.indexOf('?');
    request.rawPath = question < 0 ? target : target.left(question);
    if (question >= 0) {
        // Items stay in order and duplicates are kept. A plus sign stays a plus sign, since just
        // percent-encoding is undone.
        for (const QByteArray& item : target.mid(question + 1).split('&')) {
            const qsizetype equals = item.indexOf('=');
            const QByteArray key = equals < 0 ? item : item.left(equals);
            const QByteArray value = equals < 0 ? QByteArray() : item.mid(equals + 1);
            request.query.append({QUrl::fromPercentEncoding(key), QUrl::fromPercentEncoding(value)});
        }
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    const qsizetype length = request.headers.value("content-length", "0").toLongLong();
    // The 4 is the blank line's "\r\n\r\n" after the header. With the header ending at 100 and a
    // length of 10, the request is complete at 114 bytes.
    if (buffer.size() < headerEnd + 4 + length)
        return;
    request.body = buffer.mid(headerEnd + 4, length);
    socket->setProperty("buffer", buffer.mid(headerEnd + 4 + length));
    m_requests.push_back(request);

    // The first query item that has a route of its own wins; otherwise the path's route is used.
    auto found = m_routes.constEnd();
    for (const auto& [key, value] : request.query) {
        found = m_routes.constFind(FakeCloudServiceFile::routeKey(request.method, request.rawPath) + '?' + key.toUtf8()
                                   + '=' + value.toUtf8());
        if (found != m_routes.constEnd())
            break;
    }
    if (found == m_routes.constEnd())
        found = m_routes.constFind(FakeCloudServiceFile::routeKey(request.method, request.rawPath));
    // The route is copied, so a handler may register other routes while it runs.
    const Route route = found != m_routes.constEnd()
                            ? *found
                            : Route{404, R"({"errors":[{"detail":"Not found"}]})", Mode::Answer, {}};
    // A handler takes precedence over the mode, so its answer is sent at once and with a length.
    if (route.handler) {
        const auto [status, body] = route.handler(request);
        reply(socket, status, body, Mode::Answer);
        return;
    }
    if (route.mode == Mode::Stall) {
        socket->setProperty("stalled", true);
        m_stalled.append(socket);
        return;
    }
    reply(socket, route.status, route.body, route.mode);
}

void FakeCloudService::finishStalled(int status, const QByteArray& body)
{
    // The list is emptied first, so each parked request is answered at most once. Clients that
    // have gone are skipped, either as null pointers or by their state.
    for (const QPointer<QTcpSocket>& socket : std::exchange(m_stalled, {})) {
        if (socket && socket->state() == QAbstractSocket::ConnectedState) {
            socket->setProperty("stalled", false);
            reply(socket, status, body, Mode::Answer);
        }
    }
}

void FakeCloudService::reply(QTcpSocket* socket, int status, const QByteArray& body, Mode mode)
{
    QByteArray text = "HTTP/1.1 " + QByteArray::number(status) + ' ' + FakeCloudServiceFile::reasonOf(status) + "\r\n"
                      + "Content-Type: application/vnd.api+json\r\nConnection: close\r\n";
    // In NoLength mode the closing of the connection is the sole sign that the body has ended.
    if (mode == Mode::Answer)
        text += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    text += "\r\n" + body;
    socket->write(text);
    // Closes after the pending bytes are written, so the answer is not cut off.
    socket->disconnectFromHost();
}
