#pragma once

// The outcome of a partner-processor operation: a title the concrete page
// supplies, and the reason of a failure as the subtitle. After a failure the
// page is complete only while the controller is online, so a retry is
// offered only when it can reach the proxy.

#include "helpers/helper_info_page.h"

class BrisadProcessorIntegrationHelperModel;

class BrisadResultPage : public HelperInfoPage
{
    Q_OBJECT

public:
    BrisadResultPage(HelperWidget& helper, BrisadProcessorIntegrationHelperModel& model);

    void retranslate() override;
    bool isComplete() const override;
    void onActivated() override;

    void setResult(bool success, const QString& text);
    bool success() const { return m_success; }

protected:
    virtual QString titleText() const = 0;

    BrisadProcessorIntegrationHelperModel& m_model;

private:
    bool m_success = false;
};
