#include "cloud/cloud_connection.h"

#include <QJsonDocument>
#include <QJsonObject>

// The log-in, the second factor and the user's own record. The password and
// one-time password travel only in the request bodies and are never kept.

Cloud::PromisePtr<Cloud::LoginState> CloudConnection::login(const QString& email, const QString& password)
{
    const QJsonObject body{{QStringLiteral("email"), email}, {QStringLiteral("password"), password}};
    return sendRequest<Cloud::LoginState>(
        post(QStringLiteral("/authenticate"), QJsonDocument(body)),
        [this](const QJsonObject& answer, const Cloud::PromisePtr<Cloud::LoginState>& promise) {
            const QString status = answer.value(QLatin1String("meta"))
                                       .toObject()
                                       .value(QLatin1String("two_factor_status"))
                                       .toString();
            if (status == QLatin1String("active")) {
                promise->deliver(Cloud::LoginState::TwoFactorRequired, QString());
                return;
            }
            if (status == QLatin1String("needs_setup")) {
                promise->deliver(Cloud::LoginState::TwoFactorSetupRequired, QString());
                return;
            }
            cacheUserId()->then(this, [this, promise](bool, const QString& error) {
                promise->deliver(Cloud::LoginState::LoggedIn, error);
                emitConnectionState();
            });
        });
}

Cloud::PromisePtr<bool> CloudConnection::twoFactorAuth(const QString& oneTimePassword)
{
    const QJsonObject body{{QStringLiteral("one_time_password"), oneTimePassword}};
    return sendRequest<bool>(post(QStringLiteral("/two_factor_authenticate"), QJsonDocument(body)),
                             [this](const QJsonObject&, const Cloud::PromisePtr<bool>& promise) {
                                 cacheUserId()->then(this, [this, promise](bool ok, const QString& error) {
                                     promise->deliver(ok, error);
                                     emitConnectionState();
                                 });
                             });
}

Cloud::PromisePtr<bool> CloudConnection::cacheUserId()
{
    return sendRequest<bool>(get(QStringLiteral("/users/current")),
                             [this](const QJsonObject& answer, const Cloud::PromisePtr<bool>& promise) {
                                 m_userId = answer.value(QLatin1String("data"))
                                                .toObject()
                                                .value(QLatin1String("id"))
                                                .toString();
                                 promise->deliver(true, QString());
                             });
}
