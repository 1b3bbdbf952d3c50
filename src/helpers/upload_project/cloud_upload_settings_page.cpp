/*
 * Asks whether the project shall be transferred on to the controller after the upload, using the
 * switch as a working copy of the stored preference. onActivated() loads the preference into the
 * switch and canLeave() writes it back, so a flip in between stays on the page until then.
 */
#include "helpers/upload_project/cloud_upload_settings_page.h"

#include "appengine/cloud/vesko_cloud_facade.h"
#include "helpers/helper_widget.h"
#include "node_network/node_watcher.h"
#include "style/switch_control.h"
#include "style/vesko_title_label.h"

#include <QLabel>
#include <QVBoxLayout>

CloudUploadSettingsPage::CloudUploadSettingsPage(HelperWidget& helper, NodeWatcher& watcher, VeskoCloudFacade& cloud)
    : HelperPage(helper), m_watcher(watcher), m_cloud(cloud), m_title(new VeskoTitleLabel(this)),
      m_question(new QLabel(this)), m_switch(new SwitchControl(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_question);
    layout->addWidget(m_switch);
    layout->addStretch(1);
    m_question->setWordWrap(true);
    m_switch->setCheckable(true);
    // Both texts name things read from the watcher, the site and the controller type, so they are
    // rebuilt when the node changes.
    connect(&m_watcher, &NodeWatcher::nodeChanged, this, &CloudUploadSettingsPage::retranslate);
    retranslate();
}

void CloudUploadSettingsPage::retranslate()
{
    m_title->setText(tr("Upload the project to %1").arg(m_cloud.cloudSiteName(m_watcher.cloudSiteId())));
    m_question->setText(
        tr("Do you want to immediately transfer the project to the %1 after upload?").arg(m_watcher.typeName()));
}

void CloudUploadSettingsPage::onActivated()
{
    m_switch->setChecked(m_cloud.transferProjectAfterUpload());
}

bool CloudUploadSettingsPage::canLeave(HelperLeaveReason)
{
    // The reason goes unread: each call stores the switch's state and lets the user go.
    m_cloud.setTransferProjectAfterUpload(m_switch->isChecked());
    return true;
}
