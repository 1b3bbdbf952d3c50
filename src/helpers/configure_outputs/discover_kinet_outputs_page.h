#pragma once

// Looks for KiNET power supplies on every network interface of the machine
// while the user watches: one hundred steps an interface, the count found so
// far and the interface being searched. The discovery runs on its own thread
// and reports by queued signals, so the page follows those reports instead of
// waiting: it completes when the last interface is done (at once when the
// machine has none), and leaving it (Back) stops the discovery, keeping what
// was found.

#include "helpers/abstract_helper_progress_page.h"

#include <QMetaObject>

class DiscoveredKinetPowerSupplies;

class DiscoverKinetOutputsPage : public AbstractHelperProgressPage
{
    Q_OBJECT

public:
    DiscoverKinetOutputsPage(HelperWidget& helper, DiscoveredKinetPowerSupplies& discovery);
    ~DiscoverKinetOutputsPage() override;

    void onActivated() override;
    bool canLeave(HelperLeaveReason reason) override;
    // Starts the discovery; its reports carry the page on.
    void run(ProgressHandler& handler) override;

    int progressValue() const { return m_progressValue; }
    int progressTotal() const { return m_total; }

private:
    void onProgress(int current, int total);
    QString interfaceText() const;
    void stopFollowing();
    void completeLater();

    DiscoveredKinetPowerSupplies& m_discovery;
    int m_progressValue = 0;
    int m_total = 0;
    QMetaObject::Connection m_progress;
};
