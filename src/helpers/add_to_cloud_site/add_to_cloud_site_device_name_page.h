#pragma once

// The step of "Add to Remote Site" that asks what the new device is called
// in the site; Next stays off while the name is empty.

#include "helpers/helper_page.h"

class AddToCloudSiteHelperEngine;
class QLabel;
class QLineEdit;
class VeskoTitleLabel;

class AddToCloudSiteDeviceNamePage : public HelperPage
{
    Q_OBJECT

public:
    AddToCloudSiteDeviceNamePage(HelperWidget& helper, AddToCloudSiteHelperEngine& engine);

    bool isComplete() const override;
    bool canLeave(HelperLeaveReason reason) override;
    void retranslate() override;

    QLineEdit* nameField() const { return m_name; }

private:
    AddToCloudSiteHelperEngine& m_engine;
    VeskoTitleLabel* m_title;
    QLabel* m_question;
    QLineEdit* m_name;
};
