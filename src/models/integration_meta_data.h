#pragma once

// The project's active integration as the user interface shows it, and one
// summary line per integration (Ethernet API, DALI, Brisad, MQTT, Ethernet
// output), built from the committed settings on first request and kept until
// those settings change or the project closes.

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>

class IntegrationMetaData : public QObject
{
    Q_OBJECT

public:
    explicit IntegrationMetaData(QObject* parent = nullptr);
    ~IntegrationMetaData() override;

    // The summaries, by number; the same numbers name the active integration.
    enum Summary : int {
        NoIntegration = 0,
        SimpleEthernetApi = 1,
        DaliIntegration = 2,
        BrisadConfiguration = 3,
        MqttIntegration = 4,
        EthernetOutput = 5,
    };

    // The active integration as last read from the usage tracker.
    std::uint32_t protocol() const { return m_protocol; }
    // Re-reads the active integration, without a signal.
    void refreshProtocol();
    // The summary of an integration, built on first request; an empty text
    // for a number outside 1 to 5.
    const QString& summary(int summary);
    // Drops every cached summary, without a signal.
    void clearSummaries();

    // Each re-reads the active integration, drops its summary and announces it.
    void onSimpleEthernetApiSettingsChanged();
    void onDaliIntegrationSettingsChanged();
    void onBrisadConfigDataChanged();
    void onMqttIntegrationSettingsChanged();
    void onEthernetOutputIntegrationSettingsChanged();
    // The MQTT summary's default topic root comes from the project's name:
    // dropped and announced, the active integration is not re-read.
    void onProjectPropertiesChanged();

signals:
    void summaryChanged(int summary);

private:
    void settingsChanged(Summary summary);
    static QString build(int summary);

    std::uint32_t m_protocol = NoIntegration;
    std::optional<QString> m_summaries[5];
};
