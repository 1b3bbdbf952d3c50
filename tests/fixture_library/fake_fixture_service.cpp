/*
 * Runs a small HTTP server on a socket inside the test's own event loop, so nothing is accepted,
 * read or answered unless that loop turns. Bytes from a connection are cut into requests, and each
 * request is stored in m_requests before it is answered from m_answers. A request therefore counts
 * as received even while its delayed answer still waits.
 */
#include "fake_fixture_service.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <ctime>

FakeFixtureService::FakeFixtureService()
{
    // Port 0 lets the system pick a free port, which port() and baseUrl() then report.
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

std::vector<FakeFixtureService::Request> FakeFixtureService::requestsTo(const QByteArray& path) const
{
    std::vector<Request> found;
    for (const Request& request : m_requests) {
        if (request.path == path)
            found.push_back(request);
    }
    return found;
}

bool FakeFixtureService::waitForRequests(std::size_t count, int timeoutMs) const
{
    const QDeadlineTimer deadline(timeoutMs);
    // The server shares this thread, so requests can only come in while events are processed here.
    while (m_requests.size() < count && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return m_requests.size() >= count;
}

void FakeFixtureService::serve(QTcpSocket* socket)
{
    // Requests are GETs without a body; several may come on one connection.
    QByteArray buffer = socket->property("pending").toByteArray() + socket->readAll();
    // One read may hold several requests or end inside one. Complete ones are served here, and a
    // rest without its blank line goes back into "pending" for the next readyRead.
    for (qsizetype end = buffer.indexOf("\r\n\r\n"); end >= 0; end = buffer.indexOf("\r\n\r\n")) {
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        buffer.remove(0, end + 4);
        const QList<QByteArray> first = lines.front().trimmed().split(' ');
        Request request;
        request.path = first.size() > 1 ? first[1] : QByteArray();
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const qsizetype colon = lines[i].indexOf(':');
            if (colon > 0)
                request.headers[lines[i].left(colon).trimmed().toLower()] = lines[i].mid(colon + 1).trimmed();
        }
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        request.receivedAtMs = double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
        m_requests.push_back(request);
        reply(socket, request);
    }
    socket->setProperty("pending", buffer);
}

void FakeFixtureService::reply(QTcpSocket* socket, const Request& request)
{
    const Answer answer = m_answers.value(request.path, Answer{404, "not here", {}, 0});
    QByteArray response = "HTTP/1.1 " + QByteArray::number(answer.status) + " Status\r\n";
    for (const auto& [name, value] : answer.headers)
        response += name + ": " + value + "\r\n";
    response += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n\r\n" + answer.body;
    // The client may hang up during the delay. The guarded pointer then turns null and nothing is
    // written.
    QPointer<QTcpSocket> target(socket);
    const auto send = [target, response] {
        if (target)
            target->write(response);
    };
    if (answer.delayMs > 0)
        QTimer::singleShot(answer.delayMs, socket, send);
    else
        send();
}
