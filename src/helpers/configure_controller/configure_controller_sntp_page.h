#pragma once

// The controller's time server: SNTP on or off, the server's address and the
// refresh interval, sent when the user commits. Switching SNTP off hides the
// server and interval but keeps them in the pending settings, which then go
// with the SNTP bit clear. SNTP on without a server keeps Commit off.

#include "helpers/configure_controller/controller_settings_edit_page.h"

class IPAddressEdit;
class QComboBox;
class QLabel;
class SwitchControl;
class VeskoTitleLabel;

class ConfigureControllerSntpPage : public ControllerSettingsEditPage
{
    Q_OBJECT

public:
    ConfigureControllerSntpPage(HelperWidget& helper, NodeEditor& editor);

    void retranslate() override;
    bool isComplete() const override;

    SwitchControl* sntpSwitch() const { return m_switch; }
    IPAddressEdit* serverEdit() const { return m_server; }
    QComboBox* intervalBox() const { return m_interval; }

protected:
    void loadFields() override;

private:
    void fillIntervals();
    void setFieldsVisible(bool visible);
    void onSwitched(bool on);

    VeskoTitleLabel* m_title;
    QLabel* m_question;
    SwitchControl* m_switch;
    QLabel* m_serverLabel;
    IPAddressEdit* m_server;
    QLabel* m_intervalLabel;
    QComboBox* m_interval;
};
