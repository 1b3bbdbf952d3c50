#pragma once

// The summary texts of the project's integrations (Ethernet API, DALI, Brisad,
// MQTT, Ethernet output), made on first use.

#include <QObject>

class IntegrationMetaData : public QObject
{
    Q_OBJECT

public:
    explicit IntegrationMetaData(QObject* parent = nullptr);
    ~IntegrationMetaData() override;

    // The summaries, by number.
    enum Summary : int {
        SimpleEthernetApi = 1,
        DaliIntegration = 2,
        BrisadConfiguration = 3,
        MqttIntegration = 4,
        EthernetOutput = 5,
    };

    // Each marks its summary out of date and announces it.
    void onSimpleEthernetApiSettingsChanged();
    void onDaliIntegrationSettingsChanged();
    void onBrisadConfigDataChanged();
    void onMqttIntegrationSettingsChanged();
    void onEthernetOutputIntegrationSettingsChanged();
    // The MQTT summary names the project.
    void onProjectPropertiesChanged();

signals:
    void summaryChanged(int summary);
};
