#pragma once

// The landing page's notifications card: shown while there are notices,
// with the store's summary as detail text and a red left band when that
// summary is urgent; clicking it opens the inbox through the store's action.

#include "helpers/landing/landing_card_button.h"

class AnnouncementDatabase;

class AnnouncementsCardButton : public LandingCardButton
{
    Q_OBJECT

public:
    // The store is not owned and outlives the card.
    explicit AnnouncementsCardButton(AnnouncementDatabase& announcements, QWidget* parent = nullptr);

protected:
    void initCardStyleOption(CardStyle& card) const override;

private:
    AnnouncementDatabase& m_announcements;
};
