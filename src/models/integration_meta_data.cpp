/*
 * Builds one line of text per integration from its settings object in the archive and keeps each
 * line until something drops it. A request goes through summary(), which calls build() on a miss,
 * and build() picks the function for that number. Change handlers drop the affected line and then
 * emit summaryChanged, so the text is not rebuilt until somebody asks again. The active
 * integration is held apart from the texts and changes only in refreshProtocol().
 */
#include "models/integration_meta_data.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "interactions/mqtt_topic_root.h"
#include "model/core/ethernet_output_integration_settings.h"
#include "model/core/mqtt_integration_settings.h"
#include "model/core/simple_ethernet_api_settings.h"
#include "model/interfaces/dali_integration_settings.h"

#include <QCoreApplication>
#include <QHostAddress>

namespace {

const char* const Context = "IntegrationMetaData";

// Where the settings singletons live in array 0.
constexpr Archive::ObjectId MqttSettingsId = 24;
constexpr Archive::ObjectId EthernetOutputSettingsId = 25;

// A count of zero or more fills %n and picks the plural form; the default of -1 marks a text
// without a count.
QString tr(const char* text, int n = -1)
{
    return QCoreApplication::translate(Context, text, nullptr, n);
}

// Dotted decimal, the first octet in the most significant byte.
QString dotted(std::uint32_t address)
{
    return QHostAddress(address).toString();
}

QString simpleEthernetApiSummary()
{
    const Archive::ConstObjectPtr<SimpleEthernetApiSettings> settings(
        Archive::get(0, SimpleEthernetApiSettings::SingletonId));
    if (!settings)
        return {};
    QString text = tr("Listen on port %1").arg(settings->listenPort) + QStringLiteral(", ");
    if (settings->sendFeedback)
        text += tr("Send feedback to %1:%2").arg(dotted(settings->feedbackAddress)).arg(settings->feedbackPort);
    else
        text += tr("Don't send feedback");
    return text;
}

QString daliSummary()
{
    const Archive::ConstObjectPtr<DaliIntegrationSettings> settings(
        Archive::get(0, DaliIntegrationSettings::SingleObjectId));
    // Missing settings count as zero mappings, so the line still reads as a sentence.
    const int mappings = settings ? static_cast<int>(settings->mappingCount()) : 0;
    return tr("There are %n mapping(s).", mappings);
}

QString mqttSummary()
{
    const Archive::ConstObjectPtr<MqttIntegrationSettings> settings(Archive::get(0, MqttSettingsId));
    if (!settings || settings->getBrokerAddress().isEmpty())
        return tr("The broker is not specified.");
    return tr("Broker: ") + settings->getBrokerAddress() + QLatin1Char(':') + QString::number(settings->getBrokerPort())
        + QStringLiteral(", ") + tr("Topic root: ") + mqttTopicRoot();
}

QString ethernetOutputSummary()
{
    const Archive::ConstObjectPtr<EthernetOutputIntegrationSettings> settings(
        Archive::get(0, EthernetOutputSettingsId));
    // Address 0 stands for a device not set up yet, and reads the same as missing settings.
    if (!settings || settings->getDeviceAddress() == 0)
        return tr("The device is not configured.");
    return tr("Address") + QStringLiteral(": ") + dotted(settings->getDeviceAddress()) + QLatin1Char(':')
        + QString::number(settings->getDevicePort()) + QLatin1Char(' ') + tr("Protocol") + QStringLiteral(": ")
        + (settings->getTransportProtocol() == 0 ? QStringLiteral("UDP") : QStringLiteral("TCP"));
}

} // namespace

IntegrationMetaData::IntegrationMetaData(QObject* parent)
    : QObject(parent)
{
}

IntegrationMetaData::~IntegrationMetaData() = default;

void IntegrationMetaData::refreshProtocol()
{
    m_protocol = UsageTracker::getActiveIntegration();
}

QString IntegrationMetaData::build(int summary)
{
    switch (summary) {
    case SimpleEthernetApi: return simpleEthernetApiSummary();
    case DaliIntegration: return daliSummary();
    case MqttIntegration: return mqttSummary();
    case EthernetOutput: return ethernetOutputSummary();
    // The partner processor has no summary line.
    default: return {};
    }
}

// The number is checked first because it becomes an array index: 1 to 5 use slots 0 to 4. The
// result refers to the cached string itself, so a caller that needs it beyond the next reset of
// that slot must copy it. An empty text is cached too, since the slot records that it was built.
const QString& IntegrationMetaData::summary(int summary)
{
    static const QString none;
    if (summary < SimpleEthernetApi || summary > EthernetOutput)
        return none;
    std::optional<QString>& cached = m_summaries[summary - 1];
    if (!cached)
        cached = build(summary);
    return *cached;
}

void IntegrationMetaData::clearSummaries()
{
    for (std::optional<QString>& cached : m_summaries)
        cached.reset();
}

// The slot is emptied before the signal, so a listener that calls summary() straight from its slot
// gets the new text. The argument must not be NoIntegration, which would index slot -1.
void IntegrationMetaData::settingsChanged(Summary summary)
{
    refreshProtocol();
    m_summaries[summary - 1].reset();
    emit summaryChanged(summary);
}

void IntegrationMetaData::onSimpleEthernetApiSettingsChanged()
{
    settingsChanged(SimpleEthernetApi);
}

void IntegrationMetaData::onDaliIntegrationSettingsChanged()
{
    settingsChanged(DaliIntegration);
}

void IntegrationMetaData::onBrisadConfigDataChanged()
{
    settingsChanged(BrisadConfiguration);
}

void IntegrationMetaData::onMqttIntegrationSettingsChanged()
{
    settingsChanged(MqttIntegration);
}

void IntegrationMetaData::onEthernetOutputIntegrationSettingsChanged()
{
    settingsChanged(EthernetOutput);
}

void IntegrationMetaData::onProjectPropertiesChanged()
{
    // Dropped before the signal here as well, so listeners read the new topic root.
    m_summaries[MqttIntegration - 1].reset();
    emit summaryChanged(MqttIntegration);
}
