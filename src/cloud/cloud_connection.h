#pragma once

// The client of the remote-site service: one account on one service provider.
// It knows where the service is (origin and API domain), who is logged in (the
// bearer authorization and the user id) and which site is chosen. Every
// operation returns a promise at once and never blocks; the answer arrives
// through the event loop. Secrets (passwords, one-time passwords, tokens, the
// Authorization header) are never logged.

#include "cloud/cloud_device.h"
#include "cloud/cloud_device_details.h"
#include "cloud/cloud_device_permission.h"
#include "cloud/cloud_login_state.h"
#include "cloud/cloud_promise.h"
#include "cloud/cloud_service_settings.h"
#include "cloud/cloud_site.h"
#include "cloud/cloud_task.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMetaType>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QObject>
#include <QString>
#include <QUrlQuery>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class QJsonDocument;
class QUrl;

class CloudConnection : public QObject
{
    Q_OBJECT

public:
    struct FileToUpload
    {
        // The name under which the service records the file.
        QString fileName;
        // 1 firmware ("fw"), anything else a project file ("proj").
        std::int32_t fileType = 0;
    };
    struct FileUploadTarget
    {
        QString bucket;
        QString path;
        friend bool operator==(const FileUploadTarget&, const FileUploadTarget&) = default;
    };
    struct SignerResponse
    {
        QByteArray signature;
        QByteArray accessKeyId;
        friend bool operator==(const SignerResponse&, const SignerResponse&) = default;
    };
    // The three questions of one permission request.
    enum class QueryType : std::int32_t { Project = 0, Tenant = 1, Resources = 2 };

    explicit CloudConnection(CloudServiceSettings settings = {});
    ~CloudConnection() override;

    // A fresh connection with its own network manager and the same fields and
    // settings (the login travels with the copy); no signal connections.
    std::unique_ptr<CloudConnection> clone() const;

    // Field-wise, the network manager aside.
    bool operator==(const CloudConnection& other) const;

    const QByteArray& originDomain() const { return m_originDomain; }
    const QString& apiDomain() const { return m_apiDomain; }
    const QString& userId() const { return m_userId; }
    const QString& siteId() const { return m_siteId; }
    const QString& siteName() const { return m_siteName; }
    // The whole Authorization header value; never log it.
    const QByteArray& authorization() const { return m_authorization; }
    const CloudServiceSettings& settings() const { return m_settings; }
    bool isConnected() const { return !m_userId.isEmpty(); }
    bool isConnectedToSite() const { return isConnected() && !m_siteId.isEmpty(); }

    // Drops the site and the login; false when the value is unchanged.
    bool setOriginDomain(const QByteArray& domain);
    // Drops the login; false when the value is unchanged.
    bool setApiDomain(const QString& host);
    void setSiteId(const QString& id);
    void setSite(const QString& id, const QString& name);
    void logout();
    void clear();
    void announceState();

    // Log-in: e-mail and password, then (when asked) a one-time password.
    Cloud::PromisePtr<Cloud::LoginState> login(const QString& email, const QString& password);
    Cloud::PromisePtr<bool> twoFactorAuth(const QString& oneTimePassword);
    Cloud::PromisePtr<bool> cacheUserId();

    Cloud::PromisePtr<std::vector<Cloud::Site>> queryCloudSites();
    Cloud::PromisePtr<std::vector<Cloud::Device>> queryCloudDevices();
    Cloud::PromisePtr<std::vector<Cloud::Task>> queryCloudTasks();
    Cloud::PromisePtr<Cloud::DeviceDetails> getDeviceDetails(const QString& deviceId);

    // Delivered once all three questions are answered; not tied to a request,
    // so dropping it aborts nothing.
    Cloud::PromisePtr<Cloud::DevicePermissionMap> getDevicePermissions(const std::vector<QString>& deviceIds);
    // The connection data the controller needs to join the service.
    Cloud::PromisePtr<QString> createDevice(const QString& deviceName);

    Cloud::PromisePtr<std::vector<FileUploadTarget>> fileUpload(const QString& deviceId,
                                                                 const std::vector<FileToUpload>& files);
    Cloud::PromisePtr<SignerResponse> fileUploadSign(const QByteArray& dateTime, const QByteArray& toSign);
    Cloud::PromisePtr<bool> scheduleFileTransfer(const QString& deviceId, const std::vector<FileToUpload>& files);

    // The service's "detail" texts joined with ", ", or "Connection error".
    static QString errorText(const QJsonObject& answer);

signals:
    void originDomainChanged(QByteArray originDomain);
    void siteChanged(QString siteId);
    void connectedChanged(bool connected);
    void connectedToSiteChanged(bool connected);

private:
    // `path` holds its ids already percent-encoded (`pathSegment`); the query
    // items are percent-encoded too (`addQueryItem`).
    QNetworkRequest buildRequest(const QString& path, const QUrlQuery& query = {}) const;
    QNetworkReply* get(const QString& path, const QUrlQuery& query = {});
    QNetworkReply* post(const QString& path, const QJsonDocument& body);
    // A request that is never sent: it fails with `reason` from the event loop.
    QNetworkReply* refuse(const QString& reason);

    // False for a failed request (transport, HTTP status, time-out, an answer
    // over the bound); the body's object either way (empty when not one).
    bool readAnswer(QNetworkReply* reply, QJsonObject& answer) const;
    // What a failed request tells the user: the service's own texts, else
    // "Connection error" with the cause the network reported.
    QString failureText(const QJsonObject& answer, const QNetworkReply& reply) const;
    void boundAnswer(QNetworkReply* reply);
    void storeToken(const QJsonObject& answer);

    template <typename T, typename Interpreter>
    Cloud::PromisePtr<T> sendRequest(QNetworkReply* reply, Interpreter interpreter)
    {
        auto promise = std::make_shared<Cloud::Promise<T>>(reply);
        boundAnswer(reply);
        std::weak_ptr<Cloud::Promise<T>> weak = promise;
        connect(reply, &QNetworkReply::finished, this,
                [this, weak, reply, interpreter = std::move(interpreter)] {
                    reply->deleteLater();
                    const auto locked = weak.lock();
                    if (!locked)
                        return;
                    QJsonObject answer;
                    if (!readAnswer(reply, answer)) {
                        locked->deliver(T{}, failureText(answer, *reply));
                        return;
                    }
                    storeToken(answer);
                    interpreter(answer, locked);
                });
        return promise;
    }

    void emitConnectionState();

    CloudServiceSettings m_settings;
    QByteArray m_originDomain;
    QString m_apiDomain;
    QString m_userId;
    QString m_siteId;
    QString m_siteName;
    QByteArray m_authorization;
    std::unique_ptr<QNetworkAccessManager> m_network;
};

namespace Cloud {

// A path segment with every byte but the unreserved ones percent-encoded, so an
// id from an answer cannot change the path.
QString pathSegment(const QString& id);
// Adds a query item with key and value percent-encoded.
void addQueryItem(QUrlQuery& query, const QString& key, const QString& value);
// The URL of a request: https, or plain http when the settings ask for it and
// the host is this machine; `path` already percent-encoded.
QUrl serviceUrl(const CloudServiceSettings& settings, const QString& host, const QString& path,
                const QUrlQuery& query);

} // namespace Cloud

Q_DECLARE_METATYPE(std::shared_ptr<const CloudConnection>)
