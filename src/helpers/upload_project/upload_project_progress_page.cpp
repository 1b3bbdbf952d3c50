#include "helpers/upload_project/upload_project_progress_page.h"

#include "appengine/cloud/vesko_cloud_facade.h"
#include "appengine/services/application_identity.h"
#include "cloud/cloud_upload_manager.h"
#include "helpers/upload_finished_page.h"
#include "node_network/node_controller.h"
#include "node_network/upload_result.h"
#include "pellin_core/progress_handler.h"
#include "programming/timeline_builder.h"
#include "text_utils/text_tables.h"

#include <QSet>
#include <QSharedPointer>
#include <QTemporaryFile>
#include <QTimer>

#include <algorithm>

namespace {

// One pass of a wait that keeps the interface alive without spinning.
void waitOneRound()
{
    QEventLoop round;
    QTimer::singleShot(10, &round, &QEventLoop::quit);
    round.exec();
}

bool viaRemoteSite(const NodeInfo& info)
{
    return info.address.ip().isNull();
}

} // namespace

UploadProjectProgressPage::UploadProjectProgressPage(HelperWidget& helper, const UploadProjectServices& services,
                                                     const NodeKey* key)
    : HelperProgressPage(helper), m_services(services), m_key(key)
{
    operation = [this](ProgressHandler& progress) { runUpload(progress); };
}

UploadProjectProgressPage::~UploadProjectProgressPage()
{
    dropConnections();
    if (m_directRunning)
        m_services.nodes.cancelUpload(*m_key);
}

bool UploadProjectProgressPage::canLeave(HelperLeaveReason reason)
{
    // Leaving ends the transfer as well: nothing keeps sending behind a
    // closed helper. Its result (cancelled) ends the page's wait.
    if (m_directRunning)
        m_services.nodes.cancelUpload(*m_key);
    if (m_cloudUpload)
        m_cloudUpload->cancelAll();
    return HelperProgressPage::canLeave(reason);
}

HelperPage::QuitQuestion UploadProjectProgressPage::quitQuestion() const
{
    // The transfer's wait runs for as long as bytes go, directly or through the site.
    if (!m_loop.isRunning())
        return {};
    return {tr("The project is being uploaded to the controller"),
            tr("Quitting now cancels the upload. The controller then keeps running what it ran before, without the "
               "changes of this upload, until a later upload completes."),
            tr("Wait for the upload"), tr("Cancel upload and quit")};
}

int UploadProjectProgressPage::wholePercent(qint64 done, qint64 total)
{
    if (total <= 0)
        return 0;
    // In two steps: done x 100 overflows for the largest totals.
    const qint64 clamped = std::clamp<qint64>(done, 0, total);
    return int(clamped / total * 100 + (clamped % total) * 100 / total);
}

QString UploadProjectProgressPage::percentText(qint64 done, qint64 total)
{
    return tr("%1% complete").arg(wholePercent(done, total));
}

QString UploadProjectProgressPage::cloudFileName() const
{
    const QString project = m_services.projectName ? m_services.projectName() : QString();
    return project + TextUtils::controllerUploadFileName(0, VeskoIdentity::projectFileExtension);
}

void UploadProjectProgressPage::runUpload(ProgressHandler& progress)
{
    m_failure.clear();
    if (m_project) {
        // A retry: the controller project built before goes again.
        transfer(progress);
        return;
    }
    // The preparation has a bar of its own, and so has the transfer: the
    // percentage written under the bar as the project goes is then the
    // bar's own figure (one bar for the whole job read 63 % beside "25%
    // complete"), as it is for a retry, which only transfers.
    progress.beginWeightedStage({1, 1, 2});
    const bool built =
        waitForBackgroundTasks(progress) && requestResources(progress) && buildControllerProject(progress);
    progress.endStage();
    if (built)
        transfer(progress);
}

bool UploadProjectProgressPage::waitForBackgroundTasks(ProgressHandler& progress)
{
    progress.setText(tr("Waiting for background tasks to finish"));
    TimelineBuilder::waitWithProgress(&progress);
    progress.advance();
    return !progress.isCancelled();
}

bool UploadProjectProgressPage::requestResources(ProgressHandler& progress)
{
    if (!m_key->isNull()) {
        progress.setText(tr("Requesting resources list"));
        progress.beginIndeterminateStage();
        // Shared with the node table's request, which may outlive this page.
        auto received = std::make_shared<QSet<QUuid>>();
        auto done = std::make_shared<bool>(false);
        // A refused request gets no answer: it counts as an empty list.
        if (m_services.nodes.requestResourceList(*m_key, received.get(), [received, done] { *done = true; })) {
            while (!*done && !progress.isCancelled() && m_services.nodes.hasNode(*m_key)) {
                waitOneRound();
                progress.advance();
            }
        }
        m_onController.insert(received->cbegin(), received->cend());
        progress.endStage();
    }
    progress.advance();
    return true;
}

bool UploadProjectProgressPage::buildControllerProject(ProgressHandler& progress)
{
    m_project = std::make_shared<QTemporaryFile>();
    if (!m_project->open()) {
        m_project.reset();
        m_failure = tr("The project could not be written to a temporary file.");
        return false;
    }
    // A controller known only through its Remote Site gets the file headed,
    // as the site's storage expects a project file.
    const bool withHeader = viaRemoteSite(m_services.nodes.nodeInfo(*m_key));
    QString error;
    const bool exported =
        m_services.exportProject && m_services.exportProject(m_onController, withHeader, *m_project, progress, error);
    progress.advance();
    if (exported)
        return true;
    // A part-written project is never sent.
    m_project.reset();
    if (!progress.isCancelled())
        m_failure = error.isEmpty() ? tr("The project could not be exported.") : error;
    return false;
}

bool UploadProjectProgressPage::transfer(ProgressHandler& progress)
{
    progress.setText(tr("Uploading project"));
    progress.setDetailText(QString());
    if (viaRemoteSite(m_services.nodes.nodeInfo(*m_key)))
        return cloudTransfer(progress);
    return directTransfer(progress);
}

bool UploadProjectProgressPage::reportProgress(ProgressHandler& progress, qint64 done, qint64 total, int& shown)
{
    const int percent = wholePercent(done, total);
    if (percent == shown)
        return false;
    shown = percent;
    progress.setProgress(static_cast<unsigned long long>(std::max<qint64>(0, done)));
    progress.setDetailText(percentText(done, total));
    return true;
}

void UploadProjectProgressPage::finishTransfer(ProgressHandler& progress, int code)
{
    progress.endStage();
    m_result = code;
    if (code == Cancelled)
        progress.cancel();
    m_loop.exit(code);
}

void UploadProjectProgressPage::dropConnections()
{
    for (const QMetaObject::Connection& connection : m_connections)
        QObject::disconnect(connection);
    m_connections.clear();
}

bool UploadProjectProgressPage::directTransfer(ProgressHandler& progress)
{
    if (m_services.nodes.nodeInfo(*m_key).flags & Busy) {
        m_result = RemoteError;
        m_failure = UploadFinishedPage::withHeading(
            m_result, tr("The controller is busy with another transfer. Wait until it has finished, then try again."));
        return false;
    }
    // The controller counts in units of 1024 bytes.
    progress.beginStage(std::max<qint64>(1, m_project->size() >> 10));
    m_shownPercent = -1;
    m_project->seek(0);
    NodeController* nodes = &m_services.nodes;
    const NodeKey key = *m_key;
    // Reports of another controller's transfer are not this upload's.
    m_connections.push_back(connect(nodes, &NodeController::nodeUploadProgress, this,
                                    [this, &progress, key](const NodeKey& node, int done, int total) {
                                        if (node == key)
                                            reportProgress(progress, done, total, m_shownPercent);
                                    }));
    m_connections.push_back(connect(nodes, &NodeController::nodeUploadResult, this,
                                    [this, &progress, key](const NodeKey& node, int code) {
                                        if (node == key)
                                            finishTransfer(progress, code);
                                    }));
    // Named, so that the next upload to this controller can say what it replaces.
    CompletedUploads::Upload uploaded;
    if (m_services.projectUuid)
        uploaded.project = m_services.projectUuid();
    if (m_services.projectName)
        uploaded.name = m_services.projectName();
    if (!nodes->uploadProject(key, m_project, 1, std::move(uploaded))) {
        dropConnections();
        progress.endStage();
        return false;
    }
    m_directRunning = true;
    const int code = m_loop.exec();
    m_directRunning = false;
    dropConnections();
    return code == Succeeded;
}

bool UploadProjectProgressPage::cloudTransfer(ProgressHandler& progress)
{
    const std::shared_ptr<CloudConnection>& connection = m_services.cloud.connection();
    if (!connection) {
        m_result = ConnectionFailed;
        m_failure = UploadFinishedPage::withHeading(
            m_result, tr("This project is not connected to a Remote Site: log in to the site, then try again."));
        return false;
    }
    m_cloudUpload = std::make_unique<CloudUploadManager>(connection.get(), &m_services.nodes);
    if (const auto endpoint = m_services.cloud.objectStoreEndpoint())
        m_cloudUpload->setStoreEndpoint(*endpoint);
    const NodeKey key = *m_key;
    CloudUploadManager* manager = m_cloudUpload.get();
    m_connections.push_back(connect(manager, &CloudUploadManager::nodeUploadProgress, this,
                                    [this, &progress, key](const NodeKey& node, qint64 done, qint64 total) {
                                        if (node == key)
                                            reportProgress(progress, done, total, m_shownPercent);
                                    }));
    m_connections.push_back(connect(manager, &CloudUploadManager::nodeUploadSucceeded, this,
                                    [this, &progress, key](const NodeKey& node) {
                                        if (node == key)
                                            finishTransfer(progress, Succeeded);
                                    }));
    m_connections.push_back(connect(manager, &CloudUploadManager::nodeUploadFailed, this,
                                    [this, &progress, key, manager](const NodeKey& node, UploadResult code) {
                                        if (node != key)
                                            return;
                                        if (!manager->lastFailure().isEmpty())
                                            m_failure = UploadFinishedPage::withHeading(static_cast<int>(code),
                                                                                        manager->lastFailure());
                                        finishTransfer(progress, static_cast<int>(code));
                                    }));
    // The store reports bytes.
    progress.beginStage(std::max<qint64>(1, m_project->size()));
    m_shownPercent = -1;
    m_project->seek(0);
    // The transfer shares the file: it stays until both are done with it.
    const QSharedPointer<QIODevice> data(m_project.get(), [keep = m_project](QIODevice*) mutable { keep.reset(); });
    QString refusal;
    const bool queued = manager->upload(cloudFileName(), key, data, !m_services.cloud.transferProjectAfterUpload(),
                                        &refusal);
    int code = ConnectionFailed;
    if (queued) {
        code = m_loop.exec();
    } else {
        progress.endStage();
        m_result = ConnectionFailed;
        if (!refusal.isEmpty())
            m_failure = UploadFinishedPage::withHeading(m_result, refusal + QLatin1Char('.'));
    }
    dropConnections();
    if (m_cloudUpload->isWindingDown()) {
        // A cancelled multipart upload still has to tell the store to drop
        // its parts: the manager goes with the connection once it has.
        CloudUploadManager* windingDown = m_cloudUpload.release();
        windingDown->setParent(connection.get());
        connect(windingDown, &CloudUploadManager::woundDown, windingDown, &QObject::deleteLater);
    }
    m_cloudUpload.reset();
    return code == Succeeded;
}
