#include "helpers/upload_project/upload_project_start_page.h"

#include "appengine/cloud/vesko_cloud_facade.h"
#include "helpers/unassigned_controller_text.h"
#include "node_network/node_watcher.h"
#include "property_models/controller_property_model.h"
#include "style/vesko_header_label.h"
#include "style/vesko_subtitle_label.h"

#include <QVBoxLayout>

UploadProjectStartPage::UploadProjectStartPage(HelperWidget& helper, NodeWatcher& watcher,
                                               ControllerPropertyModel& controllers, VeskoCloudFacade& cloud)
    : HelperPage(helper), m_watcher(watcher), m_controllers(controllers), m_cloud(cloud),
      m_header(new VeskoHeaderLabel(this)), m_projectState(new VeskoSubtitleLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addItem(createSpacer());
    layout->addWidget(m_projectState);
    layout->addStretch(1);
    m_projectState->setWordWrap(true);
    connect(&m_watcher, &NodeWatcher::nodeChanged, this, [this] {
        refresh();
        emit validityChanged();
    });
    refresh();
}

bool UploadProjectStartPage::isComplete() const
{
    if (m_watcher.isDirectlyConnected())
        return true;
    return m_watcher.isInCloudSite() && m_watcher.mayUploadViaCloud();
}

QString UploadProjectStartPage::siteName() const
{
    return m_cloud.cloudSiteName(m_watcher.cloudSiteId());
}

QString UploadProjectStartPage::subtitleText() const
{
    if (m_watcher.nodeKey().getSerialNumber().isEmpty())
        return ControllerHelperTexts::noControllerAssigned(m_watcher.typeName());
    const QString name = m_watcher.displayName();
    if (!m_watcher.isOnline())
        return m_watcher.offlineText();
    if (m_watcher.isDirectlyConnected())
        return tr("Press Upload Project to upload the project to %1.").arg(name);
    if (m_watcher.mayUploadViaCloud())
        return tr("The project will be uploaded to %1.").arg(siteName());
    return tr("You do not have permission to upload files to %1.").arg(siteName());
}

void UploadProjectStartPage::retranslate()
{
    refresh();
}

void UploadProjectStartPage::refresh()
{
    const bool complete = isComplete();
    m_header->setTitle(complete ? tr("The project is ready to be uploaded") : tr("The project cannot be uploaded"));
    // An unassigned controller is never "online" through a stale record.
    const bool assigned = !m_watcher.nodeKey().getSerialNumber().isEmpty();
    m_header->setSubtitle(subtitleText());
    const bool direct = assigned && m_watcher.isDirectlyConnected();
    m_projectState->setVisible(direct);
    m_projectState->setText(direct ? m_controllers.projectStateText(m_watcher.displayName()) : QString());
    // Through the cloud the settings page follows, so Next keeps its own text.
    const bool viaCloud = assigned && m_watcher.isOnline() && !m_watcher.isDirectlyConnected();
    setNextButtonText(viaCloud ? QString() : tr("Upload Project"));
}
