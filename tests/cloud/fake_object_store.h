#pragma once

// A stand-in for the object store on 127.0.0.1, addressed by path (bucket
// first): PUT Object, Initiate, Upload Part, Complete, Abort and DELETE over
// HTTP/1.1 with keep-alive. It checks the Signature Version 4 signature of
// every request with SigV4Check, answers failures queued by the test
// (SlowDown, ServiceUnavailable, RequestTimeTooSkewed with a Date, plain
// statuses), can hold part answers to release them in any order, can hold
// PUT Object answers until handed over, and can leave a request unanswered.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTcpServer>

#include <deque>
#include <map>
#include <vector>

class QTcpSocket;

class FakeObjectStore : public QObject
{
    Q_OBJECT

public:
    enum class Operation { PutObject, Initiate, UploadPart, Complete, Abort, Other };

    struct Request
    {
        Operation operation = Operation::Other;
        QByteArray method;
        QByteArray rawPath;
        QByteArray rawQuery;
        QMap<QByteArray, QByteArray> headers; // lower-case names
        qint64 bodySize = 0;
        QByteArray body; // kept for everything but parts and objects
        bool signatureValid = false;
        QString signatureProblem;
        qint64 partNumber = 0;
    };

    struct Canned
    {
        int status = 200;
        QByteArray body;
        QMap<QByteArray, QByteArray> headers;
        bool stall = false;
        int delayMs = 0; // answered this much later
    };

    FakeObjectStore();
    ~FakeObjectStore() override;

    quint16 port() const { return m_server.serverPort(); }

    // The next requests of `operation` get these answers, in order.
    void queue(Operation operation, const Canned& answer, int times = 1);
    static Canned errorDocument(int status, const QByteArray& code, const QMap<QByteArray, QByteArray>& headers = {});

    // Part answers wait until released (in the order the test chooses).
    void setHoldParts(bool hold) { m_holdParts = hold; }
    int heldParts() const { return int(m_held.size()); }
    bool releasePart(qint64 partNumber);

    // PUT Object answers wait until handed over; the object is stored when
    // its answer goes, and only to a client still connected to hear it.
    void setHoldPuts(bool hold) { m_holdPuts = hold; }
    // Held PUT Object answers whose client is still connected.
    int heldPuts() const;
    // Answers every held PUT Object whose client is still connected; the
    // number answered.
    int releasePuts();

    // The initiation answer's UploadId element: omitted when `present` is false.
    void setUploadIdElement(bool present, const QString& escapedText = QStringLiteral("upload-1"));
    void setOmitETag(bool omit) { m_omitETag = omit; }

    const std::vector<Request>& requests() const { return m_requests; }
    std::vector<Request> requestsOf(Operation operation) const;
    int count(Operation operation) const { return int(requestsOf(operation).size()); }
    bool allSignaturesValid(QString* problem = nullptr) const;

signals:
    // A PUT Object arrived whole and its answer is held.
    void putHeld();

public:
    // Stored objects by path, after PUT Object or a completed upload.
    QMap<QByteArray, QByteArray> objects;
    // Largest number of part requests in flight at once (held or being read).
    int maxPartsInFlight() const { return m_maxParts; }

private:
    struct Connection
    {
        QByteArray buffer;
        qint64 headerEnd = -1;
        qint64 length = 0;
    };
    struct Held
    {
        QPointer<QTcpSocket> socket;
        qint64 partNumber;
        QByteArray etag;
    };
    struct HeldPut
    {
        QPointer<QTcpSocket> socket;
        QByteArray path;
        QByteArray body;
    };

    void onReadyRead(QTcpSocket* socket);
    void handle(QTcpSocket* socket, Request request, QByteArray body);
    void respond(QTcpSocket* socket, const Canned& answer);

    QTcpServer m_server;
    std::map<QTcpSocket*, Connection> m_connections;
    std::map<Operation, std::deque<Canned>> m_queued;
    std::vector<Request> m_requests;
    std::vector<Held> m_held;
    std::vector<HeldPut> m_heldPuts;
    // upload id -> part number -> bytes
    std::map<QString, std::map<qint64, QByteArray>> m_uploads;
    QString m_uploadIdText = QStringLiteral("upload-1");
    bool m_uploadIdPresent = true;
    bool m_holdParts = false;
    bool m_holdPuts = false;
    bool m_omitETag = false;
    int m_partsInFlight = 0;
    int m_maxParts = 0;
};
