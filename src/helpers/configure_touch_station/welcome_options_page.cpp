#include "helpers/configure_touch_station/welcome_options_page.h"

#include "helpers/configure_touch_station/page_model_coordinator.h"
#include "helpers/configure_touch_station/welcome_zone_edit_widget.h"
#include "helpers/helper_widget.h"
#include "property_models/touch_station_property_model.h"
#include "style/vesko_header_label.h"

#include <QLabel>
#include <QVBoxLayout>

WelcomeOptionsPage::WelcomeOptionsPage(HelperWidget& helper, PageModelCoordinator& pages,
                                       TouchStationPropertyModel& model, DialogService& dialogs)
    : HelperPage(helper)
    , m_pages(pages)
    , m_model(model)
    , m_header(new VeskoHeaderLabel(this))
    , m_questionA(new QLabel(this))
    , m_questionB(new QLabel(this))
    , m_zoneA(new WelcomeZoneEditWidget(pages, dialogs, this))
    , m_zoneB(new WelcomeZoneEditWidget(pages, dialogs, this))
{
    setObjectName(QStringLiteral("welcomeOptionsPage"));
    m_zoneA->setObjectName(QStringLiteral("zoneA"));
    m_zoneB->setObjectName(QStringLiteral("zoneB"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : std::initializer_list<QWidget*>{m_header, m_questionA, m_zoneA, m_questionB, m_zoneB})
        layout->addWidget(widget);
    layout->addStretch(1);
    setFocusProxy(m_zoneA);

    const auto& zones = m_pages.currentPages().welcomePage.zones;
    m_zoneA->setZoneSettings(zones[0]);
    m_zoneB->setZoneSettings(zones[1]);
    connect(m_zoneA, &WelcomeZoneEditWidget::zoneSettingsChanged, this, [this] { onZoneEdited(0); });
    connect(m_zoneB, &WelcomeZoneEditWidget::zoneSettingsChanged, this, [this] { onZoneEdited(1); });
    retranslate();
}

WelcomeOptionsPage::~WelcomeOptionsPage() = default;

void WelcomeOptionsPage::onZoneEdited(int index)
{
    Touch::WelcomePageSettings settings = m_pages.currentPages().welcomePage;
    const WelcomePageZoneSettings edited = zone(index)->zoneSettings();
    if (settings.zones[std::size_t(index)] == edited)
        return;
    settings.zones[std::size_t(index)] = edited;
    m_pages.setWelcomePageSettings(settings);
}

void WelcomeOptionsPage::onActivated()
{
    // The zones follow the pages the user may have reverted on the way here.
    const auto& zones = m_pages.currentPages().welcomePage.zones;
    m_zoneA->setZoneSettings(zones[0]);
    m_zoneB->setZoneSettings(zones[1]);
    if (!m_model.isTouchPanelClass()) {
        m_zoneA->removeTextAndTimeMode();
        m_zoneB->removeTextAndTimeMode();
    }
}

void WelcomeOptionsPage::retranslate()
{
    m_header->setTitle(tr("Choose options for the Welcome page"));
    m_header->setSubtitle(tr("Customise your Welcome page with text, images, and widgets."));
    m_questionA->setText(tr("What do you want to show in Zone A?"));
    m_questionB->setText(tr("What do you want to show in Zone B?"));
    setFinishButtonText(tr("Commit"));
}
