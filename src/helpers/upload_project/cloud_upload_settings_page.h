#pragma once

// Before an upload through the Remote Site: whether the service shall hand
// the project to the controller as soon as it has been uploaded. The answer
// is an application preference, kept for later uploads; it is written
// whenever the page is left, whichever way.

#include "helpers/helper_page.h"

class NodeWatcher;
class QLabel;
class SwitchControl;
class VeskoCloudFacade;
class VeskoTitleLabel;

class CloudUploadSettingsPage : public HelperPage
{
    Q_OBJECT

public:
    CloudUploadSettingsPage(HelperWidget& helper, NodeWatcher& watcher, VeskoCloudFacade& cloud);

    void retranslate() override;
    void onActivated() override;
    bool canLeave(HelperLeaveReason reason) override;

    VeskoTitleLabel* titleLabel() const { return m_title; }
    QLabel* questionLabel() const { return m_question; }
    SwitchControl* transferSwitch() const { return m_switch; }

private:
    NodeWatcher& m_watcher;
    VeskoCloudFacade& m_cloud;
    VeskoTitleLabel* m_title;
    QLabel* m_question;
    SwitchControl* m_switch;
};
