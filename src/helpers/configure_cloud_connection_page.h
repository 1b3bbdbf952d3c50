#pragma once

// The hub of the Remote Site connection: one card per action the connection
// allows now (connect, log in, log out, change portal, change site,
// disconnect). Each card shows its action's text and follows its visibility;
// the change cards name the portal and the site below their title.

#include "helpers/cloud_connection_configurator.h"
#include "helpers/helper_page.h"

#include <array>

class CardButton;
class VeskoTitleLabel;

class ConfigureCloudConnectionPage : public HelperPage
{
    Q_OBJECT

public:
    ConfigureCloudConnectionPage(HelperWidget& helper, CloudConnectionConfigurator& configurator);
    ~ConfigureCloudConnectionPage() override;

    void onActivated() override;
    void retranslate() override;

    CardButton* card(CloudConnectionConfigurator::ActionId id) const { return m_cards[id]; }
    VeskoTitleLabel* title() const { return m_title; }

private:
    void updateCards();
    void updateDescriptions();

    CloudConnectionConfigurator& m_configurator;
    VeskoTitleLabel* m_title;
    std::array<CardButton*, 6> m_cards{};
};
