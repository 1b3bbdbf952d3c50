/*
 * Acts as an S3-like store over HTTP: it reads requests from kept-alive connections, sorts them
 * into operations, checks their signatures and keeps objects and multipart uploads in memory. Each
 * request is recorded before it is answered, so tests can count even those that were refused or
 * left hanging. An answer comes from the operation's queue of canned answers if there is one, and
 * otherwise from the store's own behaviour. Held parts and held PUTs wait for a release call.
 */
#include "fake_object_store.h"

#include "sig_v4_check.h"

#include <QCryptographicHash>
#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QXmlStreamReader>

#include <algorithm>
#include <utility>

namespace FakeObjectStoreFile {

QByteArray reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 204: return "No Content";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
    }
}

// An empty query is handled first, because splitting it would give one item with an empty name. A
// name without a value, like "uploads", is kept with an empty value, so handle() can test for its
// presence.
QMap<QByteArray, QByteArray> queryOf(const QByteArray& rawQuery)
{
    QMap<QByteArray, QByteArray> items;
    if (rawQuery.isEmpty())
        return items;
    for (const QByteArray& item : rawQuery.split('&')) {
        const qsizetype eq = item.indexOf('=');
        items.insert(QByteArray::fromPercentEncoding(eq < 0 ? item : item.left(eq)),
                     QByteArray::fromPercentEncoding(eq < 0 ? QByteArray() : item.mid(eq + 1)));
    }
    return items;
}

} // namespace FakeObjectStoreFile

FakeObjectStore::FakeObjectStore()
{
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            socket->setParent(this);
            // The entry has to exist as long as the socket is connected; onReadyRead() also uses
            // its absence as the sign that the connection has ended.
            m_connections[socket] = {};
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                m_connections.erase(socket);
                socket->deleteLater();
            });
        }
    });
}

FakeObjectStore::~FakeObjectStore() = default;

// Answers are used up in the order queued, separately for each operation. With times 0 nothing is
// added.
void FakeObjectStore::queue(Operation operation, const Canned& answer, int times)
{
    for (int i = 0; i < times; ++i)
        m_queued[operation].push_back(answer);
}

FakeObjectStore::Canned FakeObjectStore::errorDocument(int status, const QByteArray& code,
                                                       const QMap<QByteArray, QByteArray>& headers)
{
    return {status,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Error><Code>" + code +
                "</Code><Message>canned</Message><RequestId>r1</RequestId></Error>",
            headers, false, 0};
}

// The text goes into the XML as it is, so the caller must have escaped it.
void FakeObjectStore::setUploadIdElement(bool present, const QString& escapedText)
{
    m_uploadIdPresent = present;
    m_uploadIdText = escapedText;
}

std::vector<FakeObjectStore::Request> FakeObjectStore::requestsOf(Operation operation) const
{
    std::vector<Request> found;
    for (const Request& request : m_requests) {
        if (request.operation == operation)
            found.push_back(request);
    }
    return found;
}

// Stops at the first bad request and gives its reason if problem is not null. With no requests
// recorded the result is true.
bool FakeObjectStore::allSignaturesValid(QString* problem) const
{
    for (const Request& request : m_requests) {
        if (!request.signatureValid) {
            if (problem)
                *problem = request.signatureProblem;
            return false;
        }
    }
    return true;
}

// Takes as many complete requests from the buffer as it holds and leaves the rest for the next
// arrival. headerEnd is -1 while no complete header has been found; once set, it spares searching
// the header again as a large body trickles in.
void FakeObjectStore::onReadyRead(QTcpSocket* socket)
{
    Connection& connection = m_connections[socket];
    connection.buffer.append(socket->readAll());
    for (;;) {
        if (connection.headerEnd < 0) {
            const qsizetype end = connection.buffer.indexOf("\r\n\r\n");
            if (end < 0)
                return;
            connection.headerEnd = end;
            connection.length = 0;
            const QByteArray head = connection.buffer.left(end);
            for (const QByteArray& line : head.split('\n')) {
                // The name with its colon is 15 characters long, so mid(15) is the value. Without
                // this header the length stays 0.
                if (line.toLower().startsWith("content-length:"))
                    connection.length = line.mid(15).trimmed().toLongLong();
            }
            // Makes room for a large body once instead of growing the buffer step by step; the
            // limit keeps a huge announced length from reserving that much.
            if (connection.length > 0 && connection.length < 64 * 1024 * 1024)
                connection.buffer.reserve(end + 4 + connection.length);
        }
        if (connection.buffer.size() < connection.headerEnd + 4 + connection.length)
            return;

        const QList<QByteArray> lines = connection.buffer.left(connection.headerEnd).split('\n');
        Request request;
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        request.method = requestLine.value(0);
        const QByteArray target = requestLine.value(1);
        const qsizetype question = target.indexOf('?');
        request.rawPath = question < 0 ? target : target.left(question);
        request.rawQuery = question < 0 ? QByteArray() : target.mid(question + 1);
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].endsWith('\r') ? lines[i].chopped(1) : lines[i];
            const qsizetype colon = line.indexOf(':');
            if (colon > 0)
                request.headers.insert(line.left(colon).trimmed().toLower(), line.mid(colon + 1).trimmed());
        }
        QByteArray body = connection.buffer.mid(connection.headerEnd + 4, connection.length);
        connection.buffer.remove(0, connection.headerEnd + 4 + connection.length);
        // The request is cut out and the state reset before handle() runs, so the next request in
        // the buffer starts fresh.
        connection.headerEnd = -1;
        handle(socket, std::move(request), std::move(body));
        // If the connection ended during handle(), its entry is erased and the reference above is
        // no longer valid, so the loop must not touch it again.
        if (!m_connections.count(socket))
            return;
    }
}

// The order matters: classify, verify, record, then a canned answer, then the signature refusal,
// then the normal behaviour.
void FakeObjectStore::handle(QTcpSocket* socket, Request request, QByteArray body)
{
    const QMap<QByteArray, QByteArray> query = FakeObjectStoreFile::queryOf(request.rawQuery);
    // PUT with partNumber is a part and without it a whole object. POST with "uploads" opens a
    // multipart upload, while POST with "uploadId" completes one.
    if (request.method == "PUT" && query.contains("partNumber"))
        request.operation = Operation::UploadPart;
    else if (request.method == "PUT")
        request.operation = Operation::PutObject;
    else if (request.method == "POST" && query.contains("uploads"))
        request.operation = Operation::Initiate;
    else if (request.method == "POST" && query.contains("uploadId"))
        request.operation = Operation::Complete;
    else if (request.method == "DELETE" && query.contains("uploadId"))
        request.operation = Operation::Abort;
    request.partNumber = query.value("partNumber").toLongLong();
    request.bodySize = body.size();
    // Verification needs the path and query as sent, before any decoding, since that is the form
    // passed on to the check.
    request.signatureValid = SigV4Check::verify(request.method, request.rawPath, request.rawQuery, request.headers,
                                                SigV4Check::SecretKey, &request.signatureProblem);
    // File data is left out of the record, where bodySize stands for it, so large uploads are not
    // kept twice.
    if (request.operation != Operation::UploadPart && request.operation != Operation::PutObject)
        request.body = body;
    m_requests.push_back(request);

    // A canned answer skips the signature check and the store's own action: a PUT answered this
    // way leaves no object behind.
    auto& queued = m_queued[request.operation];
    if (!queued.empty()) {
        const Canned answer = queued.front();
        queued.pop_front();
        // The stalling answer is used up as well, so a repeated request gets the next one.
        if (answer.stall)
            return;
        if (answer.delayMs > 0) {
            // The client may hang up during the delay; the guarded pointer is then null and no
            // answer is written.
            QTimer::singleShot(answer.delayMs, this, [this, socket = QPointer<QTcpSocket>(socket), answer] {
                if (socket)
                    respond(socket, answer);
            });
            return;
        }
        respond(socket, answer);
        return;
    }
    if (!request.signatureValid && request.operation != Operation::Other) {
        respond(socket, errorDocument(403, "SignatureDoesNotMatch"));
        return;
    }

    const QString uploadId = QString::fromUtf8(query.value("uploadId"));
    switch (request.operation) {
    case Operation::PutObject: {
        // The object is not stored yet. It appears in objects when releasePuts() runs, and just
        // for clients still connected.
        if (m_holdPuts) {
            m_heldPuts.push_back({socket, request.rawPath, body});
            emit putHeld();
            return;
        }
        // The ETag is the MD5 of the content in hex, with the quotes as part of the value.
        const QByteArray etag = '"' + QCryptographicHash::hash(body, QCryptographicHash::Md5).toHex() + '"';
        objects.insert(request.rawPath, body);
        respond(socket, {200, {}, {{"ETag", etag}}, false, 0});
        return;
    }
    case Operation::Initiate: {
        m_uploads[m_uploadIdText];
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<InitiateMultipartUploadResult><Bucket>b</Bucket>"
                         "<Key>k</Key>";
        if (m_uploadIdPresent)
            xml += "<UploadId>" + m_uploadIdText.toUtf8() + "</UploadId>";
        xml += "</InitiateMultipartUploadResult>";
        respond(socket, {200, xml, {}, false, 0});
        return;
    }
    case Operation::UploadPart: {
        const QByteArray etag = "\"etag-" + QByteArray::number(request.partNumber) + '"';
        // The bytes are stored before the hold is looked at, so a held part is late in its answer
        // and not in its data. Sending the same number again replaces the part.
        m_uploads[uploadId][request.partNumber] = body;
        if (m_holdParts) {
            m_held.push_back({socket, request.partNumber, etag});
            ++m_partsInFlight;
            // Keeps the highest number of parts that were waiting at the same time, which shows
            // how many the client sends in parallel.
            m_maxParts = std::max(m_maxParts, m_partsInFlight);
            return;
        }
        // Without holding, each part is answered before the next is handled, so the peak is 1.
        m_maxParts = std::max(m_maxParts, 1);
        Canned answer{200, {}, {}, false, 0};
        if (!m_omitETag)
            answer.headers.insert("ETag", etag);
        respond(socket, answer);
        return;
    }
    case Operation::Complete: {
        // Joins the parts in the order the client lists them. With part 1 as "ab" and part 2 as
        // "c", the list 1, 2 gives "abc"; a number that was not uploaded adds nothing.
        QXmlStreamReader reader(body);
        QByteArray object;
        const auto parts = m_uploads[uploadId];
        while (!reader.atEnd()) {
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("PartNumber")) {
                const qint64 n = reader.readElementText().toLongLong();
                object += parts.count(n) ? parts.at(n) : QByteArray();
            }
        }
        objects.insert(request.rawPath, object);
        m_uploads.erase(uploadId);
        respond(socket, {200, "<CompleteMultipartUploadResult/>", {}, false, 0});
        return;
    }
    case Operation::Abort:
        // An unknown id also gets a 204, since erasing a missing key does nothing.
        m_uploads.erase(uploadId);
        respond(socket, {204, {}, {}, false, 0});
        return;
    case Operation::Other:
        respond(socket, {200, "ok", {}, false, 0});
        return;
    }
}

// Answers the first held request with this number and lets the others wait. It returns true even
// if the client has gone, and false when no such part is held.
bool FakeObjectStore::releasePart(qint64 partNumber)
{
    for (auto it = m_held.begin(); it != m_held.end(); ++it) {
        if (it->partNumber == partNumber) {
            // Copied because erasing the entry makes the iterator invalid.
            const Held held = *it;
            m_held.erase(it);
            --m_partsInFlight;
            if (held.socket) {
                Canned answer{200, {}, {}, false, 0};
                if (!m_omitETag)
                    answer.headers.insert("ETag", held.etag);
                respond(held.socket, answer);
            }
            return true;
        }
    }
    return false;
}

// Counts just the PUTs that could still be answered, so the number falls when a client gives up.
int FakeObjectStore::heldPuts() const
{
    return int(std::count_if(m_heldPuts.begin(), m_heldPuts.end(), [](const HeldPut& held) {
        return held.socket && held.socket->state() == QAbstractSocket::ConnectedState;
    }));
}

int FakeObjectStore::releasePuts()
{
    int answered = 0;
    // The list is taken over and emptied before answering. PUTs whose client has gone are dropped
    // without storing their object, and they are not counted in the result.
    for (const HeldPut& held : std::exchange(m_heldPuts, {})) {
        if (!held.socket || held.socket->state() != QAbstractSocket::ConnectedState)
            continue;
        objects.insert(held.path, held.body);
        const QByteArray etag = '"' + QCryptographicHash::hash(held.body, QCryptographicHash::Md5).toHex() + '"';
        respond(held.socket, {200, {}, {{"ETag", etag}}, false, 0});
        ++answered;
    }
    return answered;
}

void FakeObjectStore::respond(QTcpSocket* socket, const Canned& answer)
{
    QByteArray head =
        "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + FakeObjectStoreFile::reasonOf(answer.status) + "\r\n";
    for (auto it = answer.headers.cbegin(); it != answer.headers.cend(); ++it)
        head += it.key() + ": " + it.value() + "\r\n";
    // A 204 has no body in HTTP, so neither a length nor a body is sent for it. Other answers need
    // the length, because the connection stays open and nothing else marks their end.
    if (answer.status != 204)
        head += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    head += "Connection: keep-alive\r\n\r\n";
    socket->write(head);
    if (answer.status != 204)
        socket->write(answer.body);
}
