#pragma once

// What the proxy is doing while a pairing runs: a step derived from the
// proxy's state, its text, the pairing image while the processor's button
// has to be pressed, and a busy bar kept moving by a timer that runs only
// while the page is current. A return to processor selection right after
// the password was validated reads as a rejected password.

#include "helpers/helper_page.h"
#include "partner_integration/korv_state.h"

#include <QTimer>

class BrisadProcessorIntegrationHelperModel;
class ImageView;
class VeskoHeaderLabel;
class VeskoProgressBar;

class BrisadPairingProgressPage : public HelperPage
{
    Q_OBJECT

public:
    static constexpr int BusyIntervalMs = 10;

    BrisadPairingProgressPage(HelperWidget& helper, BrisadProcessorIntegrationHelperModel& model);

    void retranslate() override;
    void onActivated() override;
    bool canLeave(HelperLeaveReason reason) override;

    void onStateChanged(Korv::State state);
    void onBusyTimerTimeout();

    int step() const { return m_step; }
    VeskoHeaderLabel* header() const { return m_header; }
    ImageView* imageView() const { return m_image; }
    VeskoProgressBar* bar() const { return m_bar; }
    QTimer& busyTimer() { return m_busyTimer; }

private:
    void updateTexts();

    BrisadProcessorIntegrationHelperModel& m_model;
    int m_step = 0;
    VeskoHeaderLabel* m_header = nullptr;
    ImageView* m_image = nullptr;
    VeskoProgressBar* m_bar = nullptr;
    QTimer m_busyTimer;
};
