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


signals:
    void summaryChanged(int summary);
};
