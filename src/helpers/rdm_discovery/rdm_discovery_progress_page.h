#pragma once

// The progress step of the discovery helper: starts a discovery run or the
// readdressing of the devices and shows its progress; it completes when the
// model reports the run's end, never by waiting in a loop. A run the
// controller refuses completes at once. Leaving the page stops the run.

#include "helpers/abstract_helper_progress_page.h"

class RdmDiscoveryHelperModel;

class RdmDiscoveryProgressPage : public AbstractHelperProgressPage
{
    Q_OBJECT

public:
    enum class Work
    {
        Discover,
        Readdress
    };

    RdmDiscoveryProgressPage(HelperWidget& helper, RdmDiscoveryHelperModel& model, Work work);

    void onActivated() override;
    bool canLeave(HelperLeaveReason reason) override;
    void run(ProgressHandler& handler) override;
    void retranslate() override;

    bool isRunning() const { return m_running; }

private:
    void onProgress(uint percent);
    void finish();
    QString titleText() const;
    QString devicesText() const;

    RdmDiscoveryHelperModel& m_model;
    Work m_work;
    bool m_running = false;
};
