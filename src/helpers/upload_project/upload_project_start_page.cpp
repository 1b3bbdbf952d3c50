/*
 * Words the first page of the upload from the watcher's view of the controller: whether an upload
 * is possible, over which route, and what it would replace. Each nodeChanged signal runs
 * refresh(), which rebuilds the texts, the labels' visibility and the button text from scratch, so
 * the page keeps no state of its own between changes. isComplete() and the text functions read the
 * watcher anew on every call and change nothing. A direct connection takes precedence over the
 * Remote Site throughout.
 */
#include "helpers/upload_project/upload_project_start_page.h"

#include "appengine/cloud/vesko_cloud_facade.h"
#include "archive/access.h"
#include "helpers/helper_widget.h"
#include "helpers/unassigned_controller_text.h"
#include "node_network/node_controller.h"
#include "node_network/node_watcher.h"
#include "property_models/controller_property_model.h"
#include "style/vesko_header_label.h"
#include "style/vesko_subtitle_label.h"

#include <QVBoxLayout>

UploadProjectStartPage::UploadProjectStartPage(HelperWidget& helper, NodeWatcher& watcher, NodeController& nodes,
                                               ControllerPropertyModel& controllers, VeskoCloudFacade& cloud)
    : HelperPage(helper)
    , m_watcher(watcher)
    , m_nodes(nodes)
    , m_controllers(controllers)
    , m_cloud(cloud)
    , m_header(new VeskoHeaderLabel(this))
    , m_projectState(new VeskoSubtitleLabel(this))
    , m_replaces(new VeskoSubtitleLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addItem(createSpacer());
    layout->addWidget(m_projectState);
    layout->addWidget(m_replaces);
    layout->addStretch(1);
    m_projectState->setWordWrap(true);
    m_replaces->setObjectName(QStringLiteral("uploadReplacesLabel"));
    m_replaces->setWordWrap(true);
    // The labels are brought up to date before validityChanged goes out, so a listener finds texts
    // that agree with isComplete(). The signal goes out on every change, even when the answer
    // stays the same.
    connect(&m_watcher, &NodeWatcher::nodeChanged, this, [this] {
        refresh();
        emit validityChanged();
    });
    refresh();
}

bool UploadProjectStartPage::isComplete() const
{
    // The Remote Site's upload permission counts only without a direct connection.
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
    // The order of the checks matters: each later text relies on the earlier ones having failed.
    // The last one is left for a controller that is online, not directly connected and without
    // upload permission.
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

QString UploadProjectStartPage::replacesText() const
{
    // Empty also for an unreachable controller, because what it runs now is then not known.
    if (m_watcher.nodeKey().getSerialNumber().isEmpty() || !m_watcher.isOnline())
        return {};
    const QUuid running = m_watcher.cachedStatus().projectUuid;
    if (running.isNull())
        return {};
    const QString name = m_watcher.displayName();
    const bool thisProject = running == Archive::getDatabaseUniqueId();
    // Only this computer's own record knows when: the controller reports no date.
    if (const auto last = m_nodes.lastCompletedUpload(m_watcher.nodeKey()); last && last->project == running) {
        // Date and time both come from the converted value: an upload completed at 23:30 UTC reads
        // 01:30 of the next day in a zone two hours ahead.
        const QDateTime local = last->completed.toLocalTime();
        const QString when =
            NodeWatcher::dateText(local.date()) + QLatin1Char(' ') + NodeWatcher::timeText(local.time());
        // The controller names only the project it runs, not who uploaded
        // it: after another computer held its session, this computer's
        // upload is not known to be what it runs.
        if (last->otherComputerSince)
            return tr("The upload replaces what %1 runs now: %2, perhaps as uploaded from another computer since. "
                      "Another computer was connected to %1 after this computer's upload on %3, and %1 does not "
                      "report who uploaded what it runs.")
                .arg(name, thisProject ? tr("this project") : tr("the project \"%1\"").arg(last->name), when);
        if (thisProject)
            return tr("The upload replaces what %1 runs now: this project as uploaded from this computer on %2.")
                .arg(name, when);
        // All three values go in through one arg call, so a project name that itself contains "%3"
        // is not filled in with the date.
        return tr("The upload replaces what %1 runs now: the project \"%2\", uploaded from this computer on %3.")
            .arg(name, last->name, when);
    }
    // Reached without a record, or with one for a project other than the running one: if this
    // computer last uploaded A and the controller runs B, then B came from elsewhere.
    if (thisProject)
        return tr("The upload replaces what %1 runs now: this project as uploaded before from elsewhere (%1 does not "
                  "report when).")
            .arg(name);
    const QString reported = m_watcher.cachedStatus().projectText;
    if (reported.isEmpty())
        return tr("The upload replaces what %1 runs now: a different project, uploaded from elsewhere (%1 does not "
                  "report when).")
            .arg(name);
    return tr("The upload replaces what %1 runs now: a different project (%2), uploaded from elsewhere (%1 does not "
              "report when).")
        .arg(name, reported);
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
    // Shown over either route, unlike the project state above, which needs the direct connection.
    const QString replaces = replacesText();
    m_replaces->setVisible(!replaces.isEmpty());
    m_replaces->setText(replaces);
    // Through the cloud the settings page follows, so Next keeps its own text.
    const bool viaCloud = assigned && m_watcher.isOnline() && !m_watcher.isDirectlyConnected();
    setNextButtonText(viaCloud ? QString() : tr("Upload Project"));
}
