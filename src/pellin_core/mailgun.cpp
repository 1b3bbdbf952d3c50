#include "mailgun.h"

#include "diagnostics.h"
#include "pellin_core/local_address.h"

#include <QAuthenticator>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QHttpPart>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSettings>

#include <memory>

const char* const Mailgun::ServiceUrlSettingKey = "Mail/serviceUrl";
const char* const Mailgun::DefaultServiceUrl = "https://api.mailgun.net/";

namespace {

// The service answers with a short JSON document; anything larger is not its
// answer and is not held in memory.
constexpr qint64 MaxReplyBytes = 1024 * 1024;

const QString ApiUser = QStringLiteral("api");

// A value inside a quoted content-disposition parameter, escaped the way
// browsers escape form field and file names: a double quote, CR or LF would
// otherwise end the value or the header.
QByteArray dispositionValue(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    QByteArray escaped;
    escaped.reserve(utf8.size());
    for (const char c : utf8) {
        switch (c) {
        case '"': escaped += "%22"; break;
        case '\r': escaped += "%0D"; break;
        case '\n': escaped += "%0A"; break;
        default: escaped += c; break;
        }
    }
    return escaped;
}

// From, to, subject and cc end up as header lines of the message; a line break
// in them would start a header of its own.
QString singleLine(QString text)
{
    for (QChar& c : text) {
        if (c == u'\r' || c == u'\n')
            c = u' ';
    }
    return text;
}

// A header field name as HTTP and mail both accept it (an RFC 7230 token):
// no blanks, colons, quotes or control characters.
bool isHeaderName(const QString& name)
{
    if (name.isEmpty())
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool alnum = (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
        if (!alnum && !QStringView(u"!#$%&'*+-.^_`|~").contains(c))
            return false;
    }
    return true;
}

bool isUsableServiceUrl(const QUrl& url)
{
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http"))
        && !url.host().isEmpty();
}

// The API key travels in clear inside the authorization header: only an
// encrypted connection, or one that never leaves this machine, may carry it.
bool mayCarryApiKey(const QUrl& url)
{
    return Pellin::isHttpsOrLocalHttp(url);
}

int effectivePort(const QUrl& url)
{
    return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
}

bool isSameOrigin(const QUrl& a, const QUrl& b)
{
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
        && effectivePort(a) == effectivePort(b);
}

} // namespace

Mailgun::Mailgun(const QString& domain, const QString& apiKey, QObject* parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_apiKey(apiKey)
{
    QString base = QSettings().value(QLatin1String(ServiceUrlSettingKey), QLatin1String(DefaultServiceUrl))
                       .toString()
                       .trimmed();
    if (!base.endsWith(u'/'))
        base += u'/';
    // The domain is one path segment: a slash or question mark in it must not
    // move the request to another resource.
    const QString segment = QString::fromLatin1(QUrl::toPercentEncoding(domain));
    m_messageUrl = QUrl(base + QStringLiteral("v3/%1/messages").arg(segment), QUrl::StrictMode);

    connect(m_network, &QNetworkAccessManager::finished, this, &Mailgun::feedbackSent);
    connect(m_network, &QNetworkAccessManager::authenticationRequired, this, &Mailgun::authenticationRequired);
}

Mailgun::~Mailgun()
{
    // Pending replies go with the access manager; none of them may report to
    // a client that is half destroyed.
    m_network->disconnect(this);
    delete m_network;
}

QHttpPart Mailgun::partParameter(const QString& fieldName, const QString& value)
{
    QHttpPart part;
    part.setRawHeader("Content-Disposition", "form-data; name=\"" + dispositionValue(fieldName) + '"');
    part.setBody(value.toUtf8());
    return part;
}

void Mailgun::sendMail(const QString& from, const QString& to, const QString& subject, const QString& text,
                       const QStringList& attachments, const QStringList& cc, const QStringList& tags,
                       const QList<Header>& headers)
{
    if (!isUsableServiceUrl(m_messageUrl)) {
        reportRefusal(QNetworkReply::ProtocolUnknownError,
                      tr("The e-mail service address \"%1\" is not a valid http or https address")
                          .arg(m_messageUrl.toDisplayString(QUrl::RemoveUserInfo)));
        return;
    }
    if (!mayCarryApiKey(m_messageUrl)) {
        reportRefusal(QNetworkReply::ProtocolUnknownError,
                      tr("The e-mail service address \"%1\" is not encrypted; the API key is sent only over https")
                          .arg(m_messageUrl.toDisplayString(QUrl::RemoveUserInfo)));
        return;
    }

    auto multiPart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    multiPart->append(partParameter(QStringLiteral("from"), singleLine(from)));
    multiPart->append(partParameter(QStringLiteral("to"), singleLine(to)));
    multiPart->append(partParameter(QStringLiteral("subject"), singleLine(subject)));
    multiPart->append(partParameter(QStringLiteral("text"), text));

    for (const QString& entry : cc) {
        if (!entry.isEmpty())
            multiPart->append(partParameter(QStringLiteral("cc"), singleLine(entry)));
    }

    std::int64_t attachedBytes = 0;
    for (const QString& path : attachments) {
        // Only regular files: a folder does not open as data, and a pipe or
        // device would block the opening or never end.
        const QFileInfo info(path);
        if (!info.isFile())
            continue;
        auto file = std::make_unique<QFile>(path);
        if (!file->open(QIODevice::ReadOnly))
            continue;
        const qint64 size = file->size();
        if (size < 0 || size > MaxAttachmentBytes - attachedBytes)
            continue; // later, smaller files may still fit
        QHttpPart part;
        part.setRawHeader("Content-Type", "application/octet-stream");
        // The recipient sees the file's name, never where it lies on this machine.
        part.setRawHeader("Content-Disposition",
                          "form-data; name=\"attachment\"; filename=\"" + dispositionValue(info.fileName()) + '"');
        part.setBodyDevice(file.get());
        file.release()->setParent(multiPart.get());
        multiPart->append(part);
        attachedBytes += size;
    }

    for (const QString& tag : tags) {
        if (!tag.isEmpty())
            multiPart->append(partParameter(QStringLiteral("o:tag"), tag));
    }

    bool refusedHeader = false;
    for (const auto& [name, value] : headers) {
        if (name.isEmpty())
            continue;
        if (!isHeaderName(name) || value.contains(u'\r') || value.contains(u'\n')) {
            refusedHeader = true;
            continue;
        }
        multiPart->append(partParameter(QStringLiteral("h:") + name, value));
    }
    if (refusedHeader)
        _gDebugPrint("E-mail: a header with an invalid name or a line break in its value was left out");

    QNetworkRequest request(m_messageUrl);
    // A redirect is followed only within the service's own address. One
    // elsewhere ends the reply with an insecure-redirect error as soon as its
    // headers arrive: the message is not sent on to a host the settings did
    // not name, and no re-post of the body can race the first one's upload.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    QNetworkReply* reply = m_network->post(request, multiPart.get());
    multiPart.release()->setParent(reply); // lives, with its files, until the reply is deleted
    // Qt stops reading from the peer once this much waits unread, so an
    // endless answer fills the buffer and is cut off rather than held whole.
    reply->setReadBufferSize(MaxReplyBytes + 1);
    const auto cutOversized = [reply] {
        const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
        if (announced > MaxReplyBytes || reply->bytesAvailable() > MaxReplyBytes)
            reply->abort();
    };
    connect(reply, &QNetworkReply::metaDataChanged, reply, cutOversized);
    connect(reply, &QNetworkReply::readyRead, reply, cutOversized);
}

void Mailgun::authenticationRequired(QNetworkReply* reply, QAuthenticator* authenticator)
{
    // A challenge from anywhere but the service's own address stays
    // unanswered and the reply fails; redirects do not leave that address,
    // so this guards the key should one ever lead elsewhere.
    const QUrl url = reply->url();
    if (!mayCarryApiKey(url) || !isSameOrigin(url, m_messageUrl))
        return;
    authenticator->setUser(ApiUser);
    authenticator->setPassword(m_apiKey);
}

void Mailgun::feedbackSent(QNetworkReply* reply)
{
    const QNetworkReply::NetworkError error = reply->error();
    QString message;
    bool haveMessage = false;
    if (reply->isReadable() && reply->rawHeader("Content-Type").contains("application/json")) {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(reply->read(MaxReplyBytes), &parseError);
        if (parseError.error == QJsonParseError::NoError && document.isObject()) {
            const QJsonValue value = document.object().value(QLatin1String("message"));
            if (value.isString()) {
                message = value.toString();
                haveMessage = true;
            }
        }
    }
    if (!haveMessage)
        message = reply->errorString();
    reply->deleteLater();

    // A receiver may end the client; nothing here touches it afterwards.
    const QPointer<Mailgun> self(this);
    emit mailStatus(error == QNetworkReply::NoError);
    if (self)
        emit mailStatus(static_cast<std::uint32_t>(error), message.toUtf8().toStdString());
}

void Mailgun::reportRefusal(std::uint32_t statusCode, const QString& message)
{
    // Reported from the event loop, as a reply would be: sendMail has returned
    // before anything arrives.
    QMetaObject::invokeMethod(
        this,
        [this, statusCode, message] {
            const QPointer<Mailgun> self(this);
            emit mailStatus(false);
            if (self)
                emit mailStatus(statusCode, message.toUtf8().toStdString());
        },
        Qt::QueuedConnection);
}
