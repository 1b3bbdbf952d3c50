/*
 * Supplies the success text of the upload's outcome: the controller model's wording while the node
 * is in test mode, otherwise nothing.
 */
#include "helpers/upload_project/upload_project_finish_page.h"

#include "node_network/node_watcher.h"
#include "property_models/controller_property_model.h"

UploadProjectFinishPage::UploadProjectFinishPage(HelperWidget& helper, NodeWatcher& watcher,
                                                 ControllerPropertyModel& controllers)
    : UploadFinishedPage(helper, watcher), m_watcher(watcher), m_controllers(controllers)
{
    // The base class renews only failure texts on nodeChanged; this connection does it for
    // success.
    connect(&m_watcher, &NodeWatcher::nodeChanged, this, &UploadFinishedPage::updateSuccessText);
}

QString UploadProjectFinishPage::successText() const
{
    if (m_watcher.isInTestMode())
        return m_controllers.projectStateText(m_watcher.displayName());
    return {};
}
