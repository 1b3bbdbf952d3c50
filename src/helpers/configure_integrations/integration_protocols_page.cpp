#include "helpers/configure_integrations/integration_protocols_page.h"

#include "appengine/services/undo_framework.h"
#include "commands/set_integration_protocol_command.h"
#include "helpers/configure_integrations/integration_protocol_button.h"
#include "archive/typed_access.h"
#include "helpers/helper_widget.h"
#include "model/core/ethernet_output_integration_settings.h"
#include "models/integration_meta_data.h"
#include "pellin_widgets/layout/semi_scroll_area.h"
#include "style/vesko_header_label.h"

#include <QVBoxLayout>

#include <memory>

IntegrationProtocolsPage::IntegrationProtocolsPage(IntegrationMetaData& metaData, UndoFramework& undo,
                                                   bool developerMode, HelperWidget& helper)
    : HelperPage(helper), m_metaData(metaData), m_undo(undo)
{
    setObjectName(QStringLiteral("integrationProtocolsPage"));
    auto* container = new QWidget;
    auto* cards = new QVBoxLayout(container);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(0);
    std::vector<int> protocols{IntegrationMetaData::NoIntegration, IntegrationMetaData::SimpleEthernetApi,
                               IntegrationMetaData::DaliIntegration};
    // The partner-processor card is offered to developers, and to a project
    // that already uses that protocol so that it can still be configured.
    if (developerMode || metaData.protocol() == std::uint32_t(IntegrationMetaData::BrisadConfiguration))
        protocols.push_back(IntegrationMetaData::BrisadConfiguration);
    protocols.push_back(IntegrationMetaData::MqttIntegration);
    protocols.push_back(IntegrationMetaData::EthernetOutput);
    for (int protocol : protocols) {
        auto* button = new IntegrationProtocolButton(protocol, &m_metaData, container);
        button->setObjectName(QStringLiteral("protocol%1").arg(protocol));
        cards->addWidget(button);
        m_buttons.push_back(button);
        connect(button, &IntegrationProtocolButton::clicked, this, [this, protocol] {
            auto command = std::make_unique<SetIntegrationProtocolCommand>(std::uint32_t(protocol));
            m_undo.push(command);
        });
        connect(button, &IntegrationProtocolButton::configureClicked, this, &IntegrationProtocolsPage::activated);
    }
    cards->addStretch(1);

    auto* scroll = new SemiScrollArea(Qt::Vertical, this);
    scroll->setFrameStyle(0);
    scroll->setWidgetResizable(true);
    scroll->setWidget(container);
    m_header = new VeskoHeaderLabel(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(scroll, 1);
    connect(&m_metaData, &IntegrationMetaData::summaryChanged, this, &IntegrationProtocolsPage::refreshSummaries);
    // The protocol and the device's address both change the summary.
    connect(&m_metaData, &IntegrationMetaData::summaryChanged, this, &HelperPage::validityChanged);
    retranslate();
}

bool IntegrationProtocolsPage::isComplete() const
{
    if (m_metaData.protocol() != std::uint32_t(IntegrationMetaData::EthernetOutput))
        return true;
    const auto settings =
        Archive::findObject<EthernetOutputIntegrationSettings>(EthernetOutputIntegrationSettings::SingletonId);
    return settings && settings->getDeviceAddress() != 0;
}

QString IntegrationProtocolsPage::incompleteReason() const
{
    return isComplete() ? QString()
                        : tr("Ethernet Output has no device to send its messages to: open its settings and type the "
                             "device's address, or choose another protocol.");
}

IntegrationProtocolButton* IntegrationProtocolsPage::button(int protocol) const
{
    for (IntegrationProtocolButton* button : m_buttons)
        if (button->protocol() == protocol)
            return button;
    return nullptr;
}

void IntegrationProtocolsPage::retranslate()
{
    HelperPage::retranslate();
    m_header->setTitle(tr("Protocols"));
    m_header->setSubtitle(tr("Only one protocol can be enabled at a time."));
    for (IntegrationProtocolButton* button : m_buttons) {
        switch (button->protocol()) {
        case IntegrationMetaData::NoIntegration: button->setText(tr("None")); break;
        case IntegrationMetaData::SimpleEthernetApi: button->setText(tr("Simple Ethernet API")); break;
        case IntegrationMetaData::DaliIntegration: button->setText(tr("DALI")); break;
        case IntegrationMetaData::BrisadConfiguration: button->setText(tr("KORV")); break;
        case IntegrationMetaData::MqttIntegration: button->setText(tr("MQTT")); break;
        case IntegrationMetaData::EthernetOutput: button->setText(tr("Ethernet Output")); break;
        default: break;
        }
    }
    refreshSummaries();
}

void IntegrationProtocolsPage::refreshSummaries()
{
    m_metaData.refreshProtocol();
    const int active = int(m_metaData.protocol());
    for (IntegrationProtocolButton* button : m_buttons)
        button->setDescription(button->protocol() == active ? m_metaData.summary(active) : QString());
}
