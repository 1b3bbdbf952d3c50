#include "helpers/configure_controller/configure_controller_start_page.h"

#include "helpers/helper_widget.h"
#include "helpers/unassigned_controller_text.h"
#include "node_network/node_watcher.h"
#include "style/vesko_header_label.h"

#include <QVBoxLayout>

ConfigureControllerStartPage::ConfigureControllerStartPage(HelperWidget& helper, NodeWatcher& watcher)
    : HelperPage(helper)
    , m_watcher(watcher)
    , m_header(new VeskoHeaderLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addStretch(1);
    connect(&m_watcher, &NodeWatcher::nodeChanged, this, [this] {
        updateHeader();
        emit validityChanged();
    });
    retranslate();
}

void ConfigureControllerStartPage::retranslate()
{
    updateHeader();
}

bool ConfigureControllerStartPage::isComplete() const
{
    return m_watcher.isDirectlyConnected();
}

void ConfigureControllerStartPage::updateHeader()
{
    const bool direct = m_watcher.isDirectlyConnected();
    m_header->setTitle(direct ? QString() : tr("The %1 cannot be configured.").arg(m_watcher.typeName()));
    if (m_watcher.nodeKey().getSerialNumber().isEmpty())
        m_header->setSubtitle(ControllerHelperTexts::noControllerAssigned(m_watcher.typeName()));
    else if (!m_watcher.isOnline())
        m_header->setSubtitle(m_watcher.offlineText());
    else
        m_header->setSubtitle(direct ? QString() : tr("Configuration is not supported via cloud."));
}
