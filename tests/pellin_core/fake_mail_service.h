#pragma once

// A stand-in for the e-mail web service on 127.0.0.1: an HTTP/1.1 server that
// reads each request, parses its multipart/form-data body as it streams in
// (attachment bodies are counted and sampled, never held whole), answers
// requests without credentials with one Basic challenge and the rest with a
// configured reply.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

class QTcpServer;

namespace TestSupport {

struct ReceivedPart
{
    QList<QByteArray> headerLines;   // as sent, without line ends
    QByteArray disposition;          // the Content-Disposition value
    QByteArray contentType;          // empty when the part has none
    qint64 size = 0;
    QByteArray body;                 // the whole body while it is at most 64 KiB
    QByteArray head;                 // the first 64 bytes
    QByteArray tail;                 // the last 64 bytes
};

struct ReceivedRequest
{
    QByteArray method;
    QByteArray target;
    QMap<QByteArray, QByteArray> headers; // names in lower case
    bool authorized = false;
    QByteArray user;
    QByteArray password;
    bool chunked = false;           // a transfer encoding this server does not read
    bool multipartComplete = false; // the closing delimiter arrived
    QList<ReceivedPart> parts;
};

struct ServiceReply
{
    int status = 200;
    QByteArray reason = "OK";
    QByteArray contentType = "application/json";
    QByteArray body = R"({"id":"<20260101.1@example.org>","message":"Queued. Thank you."})";
    QList<std::pair<QByteArray, QByteArray>> extraHeaders;
    bool announceLength = true; // else the body ends when the connection closes
};

class FakeMailService
{
public:
    enum class Challenge {
        Once,   // a request without credentials gets 401, one with them the reply
        Always, // every request gets 401
        Never,  // every request gets the reply
    };

    FakeMailService();
    ~FakeMailService();

    quint16 getPort() const;
    QString getBaseUrl() const; // "http://127.0.0.1:<port>/"

    void setChallenge(Challenge challenge) { m_challenge = challenge; }
    void setReply(const ServiceReply& reply) { m_reply = reply; }
    void setUnauthorizedReply(const ServiceReply& reply) { m_unauthorized = reply; }
    // When false, requests are read but never answered.
    void setAnswering(bool answering) { m_answering = answering; }

    const QList<ReceivedRequest>& getRequests() const { return m_requests; }
    int getChallengeCount() const { return m_challenges; }
    int getOpenConnections() const { return m_openConnections; }

private:
    class Connection;

    void answer(Connection& connection, const ReceivedRequest& request);

    std::unique_ptr<QTcpServer> m_server;
    Challenge m_challenge = Challenge::Once;
    ServiceReply m_reply;
    ServiceReply m_unauthorized;
    bool m_answering = true;
    QList<ReceivedRequest> m_requests;
    int m_challenges = 0;
    int m_openConnections = 0;
};

// Runs the event loop until done() holds or about ten seconds passed; false
// on the time-out.
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 30000);

} // namespace TestSupport
