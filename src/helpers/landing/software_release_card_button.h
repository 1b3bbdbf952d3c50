#pragma once

// The landing page's card of newer releases: shown while the release
// notifier offers one, titled by it, with the versions as detail text;
// clicking it runs the notifier's action.

#include "helpers/landing/landing_card_button.h"

class OnlineNotificationMonitor;

class SoftwareReleaseCardButton : public LandingCardButton
{
    Q_OBJECT

public:
    // The monitor is not owned and outlives the card.
    explicit SoftwareReleaseCardButton(OnlineNotificationMonitor& monitor, QWidget* parent = nullptr);

protected:
    void initCardStyleOption(CardStyle& card) const override;

private:
    OnlineNotificationMonitor& m_monitor;
};
