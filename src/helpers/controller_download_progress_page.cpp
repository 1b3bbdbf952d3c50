/*
 * Runs a transfer that outlives run(): run() only starts it, and the model's signals then update
 * the text and complete the page. m_running marks the span in which those signals count.
 */
#include "helpers/controller_download_progress_page.h"

#include "helpers/controller_download_model.h"
#include "text_utils/size_texts.h"

ControllerDownloadProgressPage::ControllerDownloadProgressPage(HelperWidget& helper, ControllerDownloadModel& download)
    : AbstractHelperProgressPage(helper), m_download(download)
{
    connect(&m_download, &ControllerDownloadModel::progress, this, [this](qint64 bytes) {
        if (m_running)
            setText(progressTitle(), tr("Received %1").arg(TextUtils::byteSizeText(std::uint64_t(bytes))));
    });
    connect(&m_download, &ControllerDownloadModel::finished, this, &ControllerDownloadProgressPage::onFinished);
}

void ControllerDownloadProgressPage::onActivated()
{
    resetProgress();
    QMetaObject::invokeMethod(this, [this] { startWork(); }, Qt::QueuedConnection);
}

bool ControllerDownloadProgressPage::canLeave(HelperLeaveReason)
{
    cancel();
    // Cleared before the model is cancelled, so a finished signal emitted during that call is
    // ignored by onFinished().
    m_running = false;
    m_download.cancel();
    return true;
}

void ControllerDownloadProgressPage::run(ProgressHandler&)
{
    // The start is queued, so the page may have been left meanwhile.
    if (!isCurrentPage())
        return;
    // Indeterminate until the end.
    setProgress(0, 0);
    setText(progressTitle(), QString());
    // Set before download(), so that even an end reported during that call counts.
    m_running = true;
    m_download.download();
}

void ControllerDownloadProgressPage::onFinished()
{
    if (!m_running)
        return;
    // A repeated finished signal now stops at the check above and cannot complete the page twice.
    m_running = false;
    setProgress(1, 1);
    if (!isCancelled() && isCurrentPage())
        emit complete();
}
