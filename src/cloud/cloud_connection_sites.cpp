#include "cloud/cloud_connection.h"

#include "controller_messages/model_tables.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#include <limits>

// The read-only queries: sites, the devices and tasks of the chosen site, and
// what one device last reported.

namespace {

QJsonObject attributesOf(const QJsonValue& element)
{
    return element.toObject().value(QLatin1String("attributes")).toObject();
}

QString stringAt(const QJsonObject& object, const char* key)
{
    return object.value(QLatin1String(key)).toString();
}

std::int32_t wholeNumber(const QJsonValue& value)
{
    if (!value.isDouble())
        return 0;
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::floor(number) != number || number < std::numeric_limits<std::int32_t>::min()
        || number > std::numeric_limits<std::int32_t>::max())
        return 0;
    return static_cast<std::int32_t>(number);
}

} // namespace

Cloud::PromisePtr<std::vector<Cloud::Site>> CloudConnection::queryCloudSites()
{
    using Sites = std::vector<Cloud::Site>;
    if (m_userId.isEmpty())
        return sendRequest<Sites>(refuse(QStringLiteral("Not logged in")), [](auto&&, auto&&) {});
    return sendRequest<Sites>(
        get(QStringLiteral("/users/%1/projects").arg(Cloud::pathSegment(m_userId))),
        [this](const QJsonObject& answer, const Cloud::PromisePtr<Sites>& promise) {
            Sites sites;
            const QJsonArray data = answer.value(QLatin1String("data")).toArray();
            for (const QJsonValue& element : data) {
                Cloud::Site site{stringAt(element.toObject(), "id"), stringAt(attributesOf(element), "name")};
                if (site.id == m_siteId)
                    m_siteName = site.name;
                sites.push_back(std::move(site));
            }
            promise->deliver(sites, QString());
        });
}

Cloud::PromisePtr<std::vector<Cloud::Device>> CloudConnection::queryCloudDevices()
{
    using Devices = std::vector<Cloud::Device>;
    if (m_siteId.isEmpty())
        return sendRequest<Devices>(refuse(QStringLiteral("No site chosen")), [](auto&&, auto&&) {});
    return sendRequest<Devices>(
        get(QStringLiteral("/projects/%1/logical_devices").arg(Cloud::pathSegment(m_siteId))),
        [](const QJsonObject& answer, const Cloud::PromisePtr<Devices>& promise) {
            Devices devices;
            const QJsonArray data = answer.value(QLatin1String("data")).toArray();
            for (const QJsonValue& element : data) {
                const QJsonObject attributes = attributesOf(element);
                Cloud::Device device;
                device.id = stringAt(element.toObject(), "id");
                device.name = stringAt(attributes, "name");
                device.hardwareType = ControllerModels::modelFromShortCode(stringAt(attributes, "model"));
                device.serialNumber = stringAt(attributes, "serialNumber");
                device.manufacturer = ControllerModels::brandFromManufacturer(stringAt(attributes, "manufacturerName"));
                device.online = attributes.value(QLatin1String("online")).toBool(false);
                devices.push_back(std::move(device));
            }
            promise->deliver(devices, QString());
        });
}

Cloud::PromisePtr<std::vector<Cloud::Task>> CloudConnection::queryCloudTasks()
{
    using Tasks = std::vector<Cloud::Task>;
    if (m_siteId.isEmpty())
        return sendRequest<Tasks>(refuse(QStringLiteral("No site chosen")), [](auto&&, auto&&) {});
    return sendRequest<Tasks>(get(QStringLiteral("/projects/%1/tasks").arg(Cloud::pathSegment(m_siteId))),
                              [](const QJsonObject& answer, const Cloud::PromisePtr<Tasks>& promise) {
                                  Tasks tasks;
                                  const QJsonArray data = answer.value(QLatin1String("data")).toArray();
                                  tasks.reserve(static_cast<size_t>(data.size()));
                                  for (const QJsonValue& element : data) {
                                      tasks.push_back({QUuid::fromString(stringAt(element.toObject(), "id")),
                                                       stringAt(attributesOf(element), "name")});
                                  }
                                  promise->deliver(tasks, QString());
                              });
}

Cloud::PromisePtr<Cloud::DeviceDetails> CloudConnection::getDeviceDetails(const QString& deviceId)
{
    if (deviceId.isEmpty())
        return sendRequest<Cloud::DeviceDetails>(refuse(QStringLiteral("No device given")), [](auto&&, auto&&) {});
    QUrlQuery query;
    Cloud::addQueryItem(query, QStringLiteral("fields[logicalDevices]"), QStringLiteral("reported"));
    return sendRequest<Cloud::DeviceDetails>(
        get(QStringLiteral("/logical_devices/%1").arg(Cloud::pathSegment(deviceId)), query),
        [](const QJsonObject& answer, const Cloud::PromisePtr<Cloud::DeviceDetails>& promise) {
            const QJsonObject reported = answer.value(QLatin1String("data"))
                                             .toObject()
                                             .value(QLatin1String("attributes"))
                                             .toObject()
                                             .value(QLatin1String("reported"))
                                             .toObject();
            Cloud::DeviceDetails details;
            details.firmwareVersion = SoftwareVersion::fromString(
                reported.value(QLatin1String("sw")).toObject().value(QLatin1String("fw")).toString());
            details.channelCapacity = wholeNumber(reported.value(QLatin1String("if"))
                                                      .toObject()
                                                      .value(QLatin1String("dmx"))
                                                      .toObject()
                                                      .value(QLatin1String("ccmax")));
            promise->deliver(details, QString());
        });
}
