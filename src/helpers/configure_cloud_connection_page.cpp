/*
 * Builds a column of cards, each driven by one QAction of the shared configurator, and keeps their
 * visibility and subtitles in step with it. A change of an action leads to updateCards(), which
 * also refreshes the subtitles; a change of the configurator's state refreshes the subtitles
 * alone. The page holds no connection state, so both updates can be repeated at will.
 */
#include "helpers/configure_cloud_connection_page.h"

#include "cloud/cloud_connection.h"
#include "helpers/helper_widget.h"
#include "style/card_button.h"
#include "style/vesko_title_label.h"

#include <QAction>
#include <QVBoxLayout>

ConfigureCloudConnectionPage::ConfigureCloudConnectionPage(HelperWidget& helper,
                                                           CloudConnectionConfigurator& configurator)
    : HelperPage(helper), m_configurator(configurator), m_title(new VeskoTitleLabel(this))
{
    using Configurator = CloudConnectionConfigurator;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    // The table gives the order on screen, while m_cards is indexed by action id. It must name
    // every id that fits the array, because updateCards() dereferences each slot without a null
    // check.
    const struct
    {
        Configurator::ActionId id;
        bool chevron;
    } order[] = {{Configurator::ConnectAction, true},      {Configurator::LoginAction, true},
                 {Configurator::LogoutAction, false},      {Configurator::ChangePortalAction, true},
                 {Configurator::ChangeSiteAction, true},   {Configurator::DisconnectAction, false}};
    for (const auto& entry : order) {
        auto* card = new CardButton(this);
        QAction* action = m_configurator.action(entry.id);
        card->setDefaultAction(action);
        card->setObjectName(action->objectName());
        if (entry.chevron)
            card->card.flags |= CardStyle::HasDisclosureArrow;
        m_cards[entry.id] = card;
        // The stretch goes in just before the disconnect card and pushes it to the bottom, away
        // from the other actions.
        if (entry.id == Configurator::DisconnectAction)
            layout->addStretch(1);
        layout->addWidget(card);
        // A default action gives the card its text, not its visibility.
        connect(action, &QAction::changed, this, &ConfigureCloudConnectionPage::updateCards);
    }
    connect(&m_configurator, &CloudConnectionConfigurator::stateChanged, this,
            &ConfigureCloudConnectionPage::updateDescriptions);
    // Runs only after the loop, when every slot of m_cards is filled.
    updateCards();
    retranslate();
}

ConfigureCloudConnectionPage::~ConfigureCloudConnectionPage() = default;

void ConfigureCloudConnectionPage::onActivated()
{
    updateCards();
    updateDescriptions();
}

void ConfigureCloudConnectionPage::retranslate()
{
    m_title->setText(tr("Configure Remote Site connection"));
}

void ConfigureCloudConnectionPage::updateCards()
{
    // The array index doubles as the action id, so the ids have to run from 0 without gaps.
    for (std::size_t id = 0; id < m_cards.size(); ++id)
        m_cards[id]->setVisible(m_configurator.action(CloudConnectionConfigurator::ActionId(id))->isVisible());
    updateDescriptions();
}

void ConfigureCloudConnectionPage::updateDescriptions()
{
    const auto& connection = m_configurator.currentConnection();
    // Without a connection the site name is an empty string, which hides that card's subtitle
    // below. texts and cards are parallel: index 0 is the portal, index 1 the site.
    const QString texts[] = {m_configurator.portalName(), connection ? connection->siteName() : QString()};
    CardButton* cards[] = {m_cards[CloudConnectionConfigurator::ChangePortalAction],
                           m_cards[CloudConnectionConfigurator::ChangeSiteAction]};
    for (int i = 0; i < 2; ++i) {
        // The flag follows the text, so an empty name leaves no blank second line. card is a plain
        // data member, so the geometry and paint updates have to be requested by hand.
        cards[i]->card.subtitle = texts[i];
        if (texts[i].isEmpty())
            cards[i]->card.flags &= ~int(CardStyle::HasSubtitle);
        else
            cards[i]->card.flags |= CardStyle::HasSubtitle;
        cards[i]->updateGeometry();
        cards[i]->update();
    }
}
