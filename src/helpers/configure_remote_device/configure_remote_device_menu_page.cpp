/*
 * Shows the cards and keeps their summaries, the notice and the display card's enabled state in
 * step with the two editors. All of these are written by refresh(), which runs when either editor
 * reports a change, when the page is activated and when the language changes. A click only emits
 * pageSelected() with a page id; the move itself is left to the receiver.
 */
#include "helpers/configure_remote_device/configure_remote_device_menu_page.h"

#include "controller_messages/controller_settings.h"
#include "controller_messages/display_settings.h"
#include "helpers/configure_remote_device/configure_remote_device_helper_model.h"
#include "helpers/configure_remote_device/configure_remote_device_pages.h"
#include "helpers/helper_widget.h"
#include "model/stations/touch_enumerations.h"
#include "pellin_core/network.h"
#include "style/card_button.h"
#include "style/vesko_title_label.h"
#include "touch/touch_page_types.h"

#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace {

CardButton* menuCard(QWidget* parent, const char* name)
{
    auto* card = new CardButton(parent);
    card->setObjectName(QLatin1String(name));
    // Added to the flags the card already has, which stay as they are.
    card->card.flags |= CardStyle::HasDisclosureArrow;
    return card;
}

} // namespace

ConfigureRemoteDeviceMenuPage::ConfigureRemoteDeviceMenuPage(HelperWidget& helper,
                                                             ConfigureRemoteDeviceHelperModel& model)
    : HelperPage(helper), m_model(model), m_title(new VeskoTitleLabel(this)), m_network(menuCard(this, "networkCard"))
{
    setObjectName(QStringLiteral("configureRemoteDeviceMenuPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_network);
    connect(m_network, &CardButton::clicked, this,
            [this] { emit pageSelected(ConfigureRemoteDevicePages::NetworkPage); });
    // The notice and the display card are made together, so a test of m_display elsewhere answers
    // for both.
    if (m_model.hasDisplay()) {
        m_warning = new QLabel(this);
        m_warning->setWordWrap(true);
        const int margin = style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing);
        m_warning->setContentsMargins(0, margin, 0, margin);
        m_warning->hide();
        layout->addWidget(m_warning);
        m_display = menuCard(this, "displayCard");
        connect(m_display, &CardButton::clicked, this,
                [this] { emit pageSelected(ConfigureRemoteDevicePages::DisplayPage); });
        layout->addWidget(m_display);
    }
    layout->addStretch(1);
    setFocusProxy(m_network);
    connect(&m_model.networkEditor(), &NodeWatcher::nodeChanged, this, &ConfigureRemoteDeviceMenuPage::refresh);
    connect(&m_model.displayEditor(), &NodeWatcher::nodeChanged, this, &ConfigureRemoteDeviceMenuPage::refresh);
    // Last, because it runs refresh(), which writes to the cards and the notice made above.
    retranslate();
}

QString ConfigureRemoteDeviceMenuPage::networkSummary(const ControllerSettings& settings)
{
    if (settings.flags & ControllerSettings::UseDhcp)
        return tr("Automatic");
    return QString::fromStdString(Network::ipAddressToStdString(settings.ipAddress)) + QLatin1Char('/')
           + QString::number(Network::getCidrRoutingPrefix(settings.subnetMask));
}

QString ConfigureRemoteDeviceMenuPage::displaySummary(const DisplaySettings& settings)
{
    // Must come before the cast below, which relies on the orientation being a value of the
    // enumeration.
    if (!isValidDisplaySettings(settings))
        return tr("Invalid settings");
    // The percentage is rounded down: 255 gives 100, 254 gives 99, 128 gives 50, and 1 reads as 0.
    return Touch::orientationName(Touch::Orientation(settings.orientation)) + QStringLiteral(", ")
           + tr("Brightness: %1%").arg(int(settings.normalBrightness) * 100 / 255);
}

void ConfigureRemoteDeviceMenuPage::retranslate()
{
    m_title->setText(tr("Settings"));
    m_network->setText(tr("Network"));
    if (m_display)
        m_display->setText(tr("Display"));
    // The summaries and the notice are translated text too, and are built again there.
    refresh();
}

void ConfigureRemoteDeviceMenuPage::onActivated()
{
    refresh();
}

// The text and the flag change together, so an empty text leaves no blank second line. The card's
// style is a plain member written from outside, so the new layout and painting are asked for by
// hand.
void ConfigureRemoteDeviceMenuPage::setDescription(CardButton* card, const QString& text)
{
    card->card.subtitle = text;
    if (text.isEmpty())
        card->card.flags &= ~int(CardStyle::HasSubtitle);
    else
        card->card.flags |= CardStyle::HasSubtitle;
    card->updateGeometry();
    card->update();
}

void ConfigureRemoteDeviceMenuPage::refresh()
{
    const NodeEditor& network = m_model.networkEditor();
    setDescription(m_network, networkSummary(network.networkSettings()));
    if (!m_display)
        return;
    setDescription(m_display, displaySummary(m_model.displayEditor().currentSettings()));
    const QString name = network.displayName();
    // One reason is given at a time, and the network comes first: a device on another network with
    // other firmware shows only the network notice until that is settled.
    QString warning;
    if (!network.insideSubnet())
        warning = tr("The following options are disabled because %1 is on a different network. Try changing the "
                     "network settings.")
                      .arg(name);
    else if (!network.firmwareOk())
        warning = tr("The following options are disabled because %1 is running a different firmware version. Try "
                     "reloading the firmware.")
                      .arg(name);
    m_warning->setText(warning);
    m_warning->setVisible(!warning.isEmpty());
    // The display card is enabled exactly when there is no notice. The network card is never
    // disabled here, as it leads to the settings that can bring the device back within reach.
    m_display->setEnabled(warning.isEmpty());
}
