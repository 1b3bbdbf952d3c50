#pragma once

// Client of the e-mail web service: one multipart form POST per message,
// authenticated with the account's API key on the service's HTTP challenge and
// answered with a JSON document. Lives on the thread that created it and works
// through Qt's asynchronous network access; results come back through
// mailStatus, never as return values. A redirect to another address than the
// service's own is not followed: the reply ends with an insecure-redirect
// error.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <string>
#include <utility>

class QAuthenticator;
class QHttpPart;
class QNetworkAccessManager;
class QNetworkReply;

class Mailgun : public QObject
{
    Q_OBJECT

public:
    using Header = std::pair<QString, QString>; // (name, value)

    // QSettings key holding the service's base address; DefaultServiceUrl when unset.
    static const char* const ServiceUrlSettingKey;
    static const char* const DefaultServiceUrl;
    // Attachments go into a message while their sizes add up to at most this many bytes.
    static constexpr std::int64_t MaxAttachmentBytes = 25165823; // 24 MiB - 1

    Mailgun(const QString& domain, const QString& apiKey, QObject* parent = nullptr);
    ~Mailgun() override;

    // The address every message is posted to: the base address from the
    // settings followed by "v3/<domain>/messages".
    QUrl getMessageUrl() const { return m_messageUrl; }

    // Starts one request and returns at once.
    void sendMail(const QString& from, const QString& to, const QString& subject, const QString& text,
                  const QStringList& attachments, const QStringList& cc, const QStringList& tags,
                  const QList<Header>& headers);

    // The form part of one text field: a form-data content disposition naming
    // the field, and the value in UTF-8 as its body.
    static QHttpPart partParameter(const QString& fieldName, const QString& value);

signals:
    // Both are emitted once per reply, in the order the replies finish; a
    // receiver that ends the client uses deleteLater. This one comes first:
    // true when the reply finished without a network error.
    void mailStatus(bool success);
    // The reply's network error code (0 for none) and the service's "message"
    // text, or the network error text when the service gave none (UTF-8).
    void mailStatus(std::uint32_t statusCode, const std::string& message);

private slots:
    void feedbackSent(QNetworkReply* reply);
    void authenticationRequired(QNetworkReply* reply, QAuthenticator* authenticator);

private:
    void reportRefusal(std::uint32_t statusCode, const QString& message);

    QNetworkAccessManager* m_network;
    QUrl m_messageUrl;
    QString m_apiKey;
};
