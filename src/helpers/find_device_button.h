#pragma once

// The "Find ... using IP address or hostname" card below a list of devices
// found on the network: the road to a device that discovery does not find
// (another subnet, a routed network, a host name). Every list that offers
// this road shows the same card; the page decides where a click leads.

#include "style/card_button.h"

#include <QString>

class FindDeviceButton : public CardButton
{
    Q_OBJECT

public:
    explicit FindDeviceButton(QWidget* parent = nullptr);

    // The noun the texts use for the devices ("device", "Kivorra Control").
    void setDeviceTypeName(const QString& name);
    void retranslate();

private:
    QString m_deviceTypeName;
};
