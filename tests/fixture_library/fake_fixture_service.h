#pragma once

// The online fixture library service on 127.0.0.1: answers HTTP/1.1 GET
// requests from canned answers per path (status, headers, body, an optional
// delay), keeps connections alive as a browser-facing server would, and
// records every request with its headers and the time it was read.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QTcpServer>

#include <vector>

class QTcpSocket;

class FakeFixtureService : public QObject
{

public:
    struct Answer
    {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        int delayMs = 0;
    };
    struct Request
    {
        QByteArray path; // as sent
        QMap<QByteArray, QByteArray> headers; // lower-case names
        // When it was read, in milliseconds of the monotonic clock (the
        // clock the program's start-up trace prints).
        double receivedAtMs = 0;
    };

    FakeFixtureService();

    quint16 port() const { return m_server.serverPort(); }
    QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port()); }

    void answer(const QByteArray& path, Answer answer) { m_answers[path] = std::move(answer); }
    void answer(const QByteArray& path, int status, const QByteArray& body,
                QList<QPair<QByteArray, QByteArray>> headers = {})
    {
        answer(path, Answer{status, body, std::move(headers), 0});
    }

    const std::vector<Request>& requests() const { return m_requests; }
    std::vector<Request> requestsTo(const QByteArray& path) const;
    // Waits (running the event loop) until this many requests came in.
    bool waitForRequests(std::size_t count, int timeoutMs = 5000) const;

private:
    void serve(QTcpSocket* socket);
    void reply(QTcpSocket* socket, const Request& request);

    QTcpServer m_server;
    QMap<QByteArray, Answer> m_answers;
    std::vector<Request> m_requests;
};
