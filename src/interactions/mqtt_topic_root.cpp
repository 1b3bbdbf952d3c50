#include "interactions/mqtt_topic_root.h"

#include "archive/typed_access.h"
#include "model/core/mqtt_integration_settings.h"
#include "model/core/project_arrays.h"
#include "model/core/project_properties.h"

namespace {

// The project singleton that holds the MQTT settings.
constexpr Archive::ObjectId MqttSettingsId = 24;

bool removedFromTopic(char16_t unit)
{
    return unit == u'/' || unit == u'+' || unit == u'#' || unit <= 0x1F || (unit >= 0x80 && unit <= 0xFF);
}

} // namespace

QString& sanitiseMqttTopicRoot(QString& root)
{
    // Unit by unit rather than through a regular expression: a name pasted
    // from elsewhere may hold unpaired surrogates, which a pattern matcher
    // refuses to look at as a whole.
    root.removeIf([](QChar c) { return removedFromTopic(c.unicode()); });
    root.replace(QChar(u' '), QChar(u'_'));
    return root;
}

QString defaultMqttTopicRoot()
{
    if (const auto properties = Archive::findObject<ProjectProperties>(ProjectProperties::SingletonId)) {
        QString name = properties->getUserName();
        if (!sanitiseMqttTopicRoot(name).isEmpty())
            return name;
        name = properties->getFileName();
        if (!sanitiseMqttTopicRoot(name).isEmpty())
            return name;
    }
    return QStringLiteral("root");
}

QString mqttTopicRoot()
{
    const Archive::ConstObjectPtr<MqttIntegrationSettings> settings(Archive::get(ProjectArrays::Misc, MqttSettingsId));
    if (settings && !settings->getTopicRoot().isEmpty())
        return settings->getTopicRoot();
    return defaultMqttTopicRoot();
}
