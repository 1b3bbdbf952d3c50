#include "cloud/cloud_connection.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>

#include <atomic>
#include <map>
#include <mutex>

// Device rights come at three levels (the tenant, the site, single devices):
// one permission request asks three questions and merges their answers.

namespace {

const QLatin1String FileAddName("logical_device:file:add");
const QLatin1String FileTransferName("logical_device:file:transfer");

// The state the three questions of one request share.
struct PermissionRequest
{
    Cloud::DevicePermissions project;
    Cloud::DevicePermissions tenant;
    Cloud::DevicePermissionMap perDevice;
    std::mutex mutex;
    QList<QString> errors;
    std::atomic<std::uint8_t> outstanding{3};
};

// Resource id to "allowed" for one permission of an answer.
std::map<QString, bool> readPermission(const QJsonObject& answer, QLatin1String permission, const QString& userId)
{
    std::map<QString, bool> allowed;
    const QJsonArray resources = answer.value(QLatin1String("data"))
                                     .toObject()
                                     .value(permission)
                                     .toObject()
                                     .value(QLatin1String("resources"))
                                     .toArray();
    for (const QJsonValue& value : resources) {
        const QJsonObject resource = value.toObject();
        const QString resourceId = resource.value(QLatin1String("resource_id")).toString();
        if (resource.value(QLatin1String("resource_type")).toString() != QLatin1String("logical_device")
            || resourceId.isEmpty())
            continue;
        const QJsonArray recipients = resource.value(QLatin1String("recipients")).toArray();
        for (const QJsonValue& entry : recipients) {
            const QJsonObject recipient = entry.toObject();
            if (recipient.value(QLatin1String("recipient_type")).toString() != QLatin1String("user"))
                continue;
            const QString recipientId = recipient.value(QLatin1String("recipient_id")).toString();
            if (recipientId == userId || recipientId == QLatin1String("*"))
                allowed[resourceId] = recipient.value(QLatin1String("allowed")).toBool(false);
        }
    }
    return allowed;
}

void applyWildcard(Cloud::DevicePermissions& flags, const std::map<QString, bool>& add,
                   const std::map<QString, bool>& transfer)
{
    const QString all = QStringLiteral("*");
    if (const auto it = add.find(all); it != add.end())
        flags.setFlag(Cloud::DevicePermission::FileAdd, it->second);
    if (const auto it = transfer.find(all); it != transfer.end())
        flags.setFlag(Cloud::DevicePermission::FileTransfer, it->second);
}

} // namespace

Cloud::PromisePtr<Cloud::DevicePermissionMap> CloudConnection::getDevicePermissions(
    const std::vector<QString>& deviceIds)
{
    auto result = std::make_shared<Cloud::Promise<Cloud::DevicePermissionMap>>(nullptr);
    auto shared = std::make_shared<PermissionRequest>();
    for (const QString& id : deviceIds)
        shared->perDevice[id] = {};

    const auto complete = [result, shared](QueryType, const QString& error) {
        if (!error.isEmpty() && !shared->errors.contains(error))
            shared->errors.append(error);
        if (shared->outstanding.fetch_sub(1) != 1)
            return;
        Cloud::DevicePermissionMap merged;
        for (const auto& [id, flags] : shared->perDevice)
            merged[id] = shared->project | shared->tenant | flags;
        result->deliver(merged, shared->errors.join(QLatin1String(", ")));
    };

    for (const QueryType type : {QueryType::Project, QueryType::Tenant, QueryType::Resources}) {
        QUrlQuery query;
        Cloud::addQueryItem(query, QStringLiteral("recipientType"), QStringLiteral("user"));
        Cloud::addQueryItem(query, QStringLiteral("recipientIds[]"), m_userId);
        Cloud::addQueryItem(query, QStringLiteral("resourceType"), QStringLiteral("logical_device"));
        if (type == QueryType::Project) {
            Cloud::addQueryItem(query, QStringLiteral("context"), QStringLiteral("project"));
            Cloud::addQueryItem(query, QStringLiteral("contextId"), m_siteId);
        } else if (type == QueryType::Tenant) {
            Cloud::addQueryItem(query, QStringLiteral("context"), QStringLiteral("tenant"));
        } else {
            for (const QString& id : deviceIds)
                Cloud::addQueryItem(query, QStringLiteral("resourceIds[]"), id);
        }
        auto question = sendRequest<QueryType>(
            get(QStringLiteral("/permissions/get_cumulated"), query),
            [this, type, shared](const QJsonObject& answer, const Cloud::PromisePtr<QueryType>& promise) {
                const auto add = readPermission(answer, FileAddName, m_userId);
                const auto transfer = readPermission(answer, FileTransferName, m_userId);
                if (type == QueryType::Project) {
                    applyWildcard(shared->project, add, transfer);
                } else if (type == QueryType::Tenant) {
                    applyWildcard(shared->tenant, add, transfer);
                } else {
                    const std::lock_guard lock(shared->mutex);
                    for (const auto& [id, allowed] : add)
                        shared->perDevice[id].setFlag(Cloud::DevicePermission::FileAdd, allowed);
                    for (const auto& [id, allowed] : transfer)
                        shared->perDevice[id].setFlag(Cloud::DevicePermission::FileTransfer, allowed);
                }
                promise->deliver(type, QString());
            });
        question->then(this, complete);
    }
    return result;
}

Cloud::PromisePtr<QString> CloudConnection::createDevice(const QString& deviceName)
{
    const QJsonObject meta{{QStringLiteral("logicalDeviceName"), deviceName},
                           {QStringLiteral("projectId"), m_siteId}};
    return sendRequest<QString>(
        post(QStringLiteral("/logical_devices/connection_data"),
             QJsonDocument(QJsonObject{{QStringLiteral("meta"), meta}})),
        [](const QJsonObject& answer, const Cloud::PromisePtr<QString>& promise) {
            const QJsonObject meta = answer.value(QLatin1String("meta")).toObject();
            const QStringList parts{meta.value(QLatin1String("deviceToken")).toString(),
                                    meta.value(QLatin1String("cognitoUsername")).toString(),
                                    meta.value(QLatin1String("cognitoPassword")).toString(),
                                    meta.value(QLatin1String("userPoolId")).toString()};
            promise->deliver(parts.join(QLatin1Char('.')), QString());
        });
}
