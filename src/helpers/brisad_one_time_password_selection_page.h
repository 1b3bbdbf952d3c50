#pragma once

// The page that asks for the six-digit one-time password the partner's app
// shows for processors that need one. Only digits can be typed; the field is
// emptied whenever the page is shown and whenever it is left other than
// forward, so the password lives no longer than the step that sends it.

#include "helpers/helper_page.h"

class BrisadProcessorIntegrationHelperModel;
class QLineEdit;
class VeskoHeaderLabel;

class BrisadOneTimePasswordSelectionPage : public HelperPage
{
    Q_OBJECT

public:
    static constexpr int PasswordLength = 6;

    BrisadOneTimePasswordSelectionPage(HelperWidget& helper, BrisadProcessorIntegrationHelperModel& model);

    void retranslate() override;
    bool isComplete() const override;
    void onActivated() override;
    bool canLeave(HelperLeaveReason reason) override;

    QString password() const;
    QLineEdit* passwordEdit() const { return m_passwordEdit; }
    VeskoHeaderLabel* header() const { return m_header; }

private:
    BrisadProcessorIntegrationHelperModel& m_model;
    VeskoHeaderLabel* m_header = nullptr;
    QLineEdit* m_passwordEdit = nullptr;
};
