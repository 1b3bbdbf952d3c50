#pragma once

// The step that uploads: waits for the background timeline builds, asks the
// controller which resources it holds already, builds the controller copy of
// the project into a temporary file without them, and sends the file over
// the controller's session or, for a controller known only through its
// Remote Site, through the site's object storage. The file stays with the
// page: a retry sends the same file again without building it anew.
// Leaving the page cancels a running transfer; the result code then reads 5.

#include "helpers/helper_progress_page.h"
#include "helpers/upload_project/upload_project_services.h"
#include "model/output/node_key.h"

#include <QEventLoop>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <QUuid>

#include <memory>
#include <set>
#include <vector>

class CloudUploadManager;
class QTemporaryFile;

class UploadProjectProgressPage : public HelperProgressPage
{
    Q_OBJECT

public:
    // Result codes of a transfer.
    enum Result : int { Succeeded = 0, TimedOut = 1, ConnectionFailed = 2, RemoteError = 3, Cancelled = 5 };
    // The controller's project resources of these kinds are packed.
    static constexpr std::uint32_t ResourceKinds = 38;

    UploadProjectProgressPage(HelperWidget& helper, const UploadProjectServices& services, const NodeKey* key);
    ~UploadProjectProgressPage() override;

    bool canLeave(HelperLeaveReason reason) override;
    // While a transfer runs, a quit asks first: it would cancel the upload.
    QuitQuestion quitQuestion() const override;

    int result() const { return m_result; }
    // Why the upload failed when the result code alone does not say it (the
    // controller project could not be built, the controller was busy, the
    // Remote Site refused or failed); empty otherwise.
    const QString& failureText() const { return m_failure; }
    const std::shared_ptr<QTemporaryFile>& controllerProject() const { return m_project; }
    const std::set<QUuid>& resourcesOnController() const { return m_onController; }
    // The file name of an upload through the Remote Site.
    QString cloudFileName() const;

    // "%1% complete" in whole percent; a report without a total reads 0.
    static QString percentText(qint64 done, qint64 total);
    static int wholePercent(qint64 done, qint64 total);
    // Hands a transfer report to the progress only when its whole percent
    // differs from `shown` (updated): a transfer reports every kilobyte, and
    // the text and bar change only a hundred times. True when handed on.
    static bool reportProgress(ProgressHandler& progress, qint64 done, qint64 total, int& shown);

private:
    void runUpload(ProgressHandler& progress);
    bool waitForBackgroundTasks(ProgressHandler& progress);
    bool requestResources(ProgressHandler& progress);
    bool buildControllerProject(ProgressHandler& progress);
    bool transfer(ProgressHandler& progress);
    bool directTransfer(ProgressHandler& progress);
    bool cloudTransfer(ProgressHandler& progress);
    void finishTransfer(ProgressHandler& progress, int code);
    void dropConnections();

    UploadProjectServices m_services;
    const NodeKey* m_key;
    std::set<QUuid> m_onController;
    bool m_resourcesAsked = false;
    int m_result = ConnectionFailed;
    QString m_failure;
    std::shared_ptr<QTemporaryFile> m_project;
    std::unique_ptr<CloudUploadManager> m_cloudUpload;
    bool m_directRunning = false;
    // The whole percent last shown of the running transfer; -1 before its first report.
    int m_shownPercent = -1;
    std::vector<QMetaObject::Connection> m_connections;
    QEventLoop m_loop;
};
