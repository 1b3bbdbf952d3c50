#pragma once

// A stand-in for the remote-site service on 127.0.0.1: answers HTTP/1.1
// requests from canned JSON per method and path, records every request, and
// can stall, close without answering or send a body without a length.

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTcpServer>

#include <functional>
#include <utility>
#include <vector>

class QTcpSocket;

class FakeCloudService : public QObject
{
    Q_OBJECT

public:
    enum class Mode { Answer, Stall, NoLength };

    struct Request
    {
        QByteArray method;
        // As sent: percent-encoded, without the query.
        QByteArray rawPath;
        // Decoded query items in order.
        QList<QPair<QString, QString>> query;
        // Lower-case names.
        QMap<QByteArray, QByteArray> headers;
        QByteArray body;

        QJsonObject json() const;
        QStringList queryValues(const QString& key) const;
        bool hasHeader(const QByteArray& name) const { return headers.contains(name); }
    };

    FakeCloudService();

    quint16 port() const { return m_server.serverPort(); }

    // `path` as sent (percent-encoded), without the query.
    void answer(const QByteArray& method, const QByteArray& path, int status, const QByteArray& body,
                Mode mode = Mode::Answer);
    // Answers only requests whose query holds `key` = `value`; before the
    // answer for the path alone.
    void answerWhere(const QByteArray& method, const QByteArray& path, const QString& key, const QString& value,
                     int status, const QByteArray& body);
    void stall(const QByteArray& method, const QByteArray& path) { answer(method, path, 200, {}, Mode::Stall); }
    // Answers requests to one method and path by computing the status and body.
    using Handler = std::function<std::pair<int, QByteArray>(const Request&)>;
    void handle(const QByteArray& method, const QByteArray& path, Handler handler);

    // Answers every stalled request now.
    void finishStalled(int status, const QByteArray& body);

    const std::vector<Request>& requests() const { return m_requests; }
    const Request& last() const { return m_requests.back(); }
    // Requests to one method and path, in order.
    std::vector<Request> requestsTo(const QByteArray& method, const QByteArray& path) const;
    int abortedConnections() const { return m_aborted; }

private:
    struct Route
    {
        int status = 200;
        QByteArray body;
        Mode mode = Mode::Answer;
        Handler handler;
    };

    void serve(QTcpSocket* socket);
    static void reply(QTcpSocket* socket, int status, const QByteArray& body, Mode mode);

    QTcpServer m_server;
    QMap<QByteArray, Route> m_routes;
    std::vector<Request> m_requests;
    int m_aborted = 0;
    QList<QPointer<QTcpSocket>> m_stalled;
};
