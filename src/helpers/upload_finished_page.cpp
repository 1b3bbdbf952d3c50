#include "helpers/upload_finished_page.h"

#include "helpers/helper_widget.h"
#include "node_network/node_watcher.h"
#include "node_network/upload_result.h"
#include "style/vesko_header_label.h"

#include <QAbstractSocket>
#include <QVBoxLayout>

UploadFinishedPage::UploadFinishedPage(HelperWidget& helper, NodeWatcher& watcher)
    : HelperPage(helper), m_watcher(watcher), m_header(new VeskoHeaderLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addStretch(1);
    connect(&m_watcher, &NodeWatcher::nodeChanged, this, &HelperPage::validityChanged);
    // A time-out's words follow what became of the connection since.
    connect(&m_watcher, &NodeWatcher::nodeChanged, this, [this] {
        if (m_result != 0 && !hasSession())
            m_lostSinceResult = true;
        if (m_result != 0 && m_failureText.isEmpty())
            updateTexts();
    });
    retranslate();
}

void UploadFinishedPage::retranslate()
{
    setNextButtonText(tr("Retry"));
    updateTexts();
}

void UploadFinishedPage::setResult(int result)
{
    setResult(result, QString());
}

void UploadFinishedPage::setResult(int result, const QString& failureText)
{
    m_result = result;
    m_failureText = failureText;
    m_sessionAtResult = hasSession();
    m_lostSinceResult = false;
    setButtonMask(result != 0 ? HelperNavigation::Next | HelperNavigation::Cancel : HelperNavigationMask(HelperNavigation::Finish));
    updateTexts();
    emit validityChanged();
}

void UploadFinishedPage::updateSuccessText()
{
    if (m_result == 0)
        m_header->setSubtitle(successText());
}

void UploadFinishedPage::updateTexts()
{
    if (m_result == 0) {
        m_header->setTitle(tr("Upload Succeeded"));
        m_header->setSubtitle(successText());
        return;
    }
    m_header->setTitle(tr("Upload Failed"));
    // Silent until the wait ended, and its session gone since: what a cut
    // network, or a device switched off, looks like from here.
    if (m_failureText.isEmpty() && static_cast<UploadResult>(m_result) == UploadResult::TimedOut && m_sessionAtResult) {
        // Still connected, the device only stopped taking the project: the
        // words for a device gone ("check that it is switched on") would
        // contradict its panel, which says it is connected.
        // Lost since and back on a new session: the stall ended with the
        // session, and the device answers again.
        if (!hasSession())
            m_header->setSubtitle(lostAfterTimeOutText(m_watcher));
        else
            m_header->setSubtitle(m_lostSinceResult ? backAfterTimeOutText(m_watcher) : stalledText(m_watcher));
        return;
    }
    m_header->setSubtitle(m_failureText.isEmpty() ? failureText(m_result, m_watcher) : m_failureText);
}

QString UploadFinishedPage::failureText(int result, const NodeWatcher& watcher)
{
    // An upload ended by its connection is said in one sentence by how the
    // connection ended, never with the cause of a later attempt beside it,
    // nor with what the device runs now, which its panel says once it is back.
    if (static_cast<UploadResult>(result) == UploadResult::ConnectionFailed && watcher.wasTransferCut()) {
        if (watcher.nodeInfo().transferCutError == QAbstractSocket::RemoteHostClosedError)
            return tr("%1 closed the connection during the upload, so it did not take the project: upload again once "
                      "it is connected.")
                .arg(watcher.displayName());
        return tr("The connection to %1 was cut during the upload, so it did not take the project: check the network "
                  "and upload again once it is connected.")
            .arg(watcher.displayName());
    }
    return withHeading(result, watcher.transferFailureText(result));
}

QString UploadFinishedPage::lostAfterTimeOutText(const NodeWatcher& watcher)
{
    return tr("%1 stopped answering during the upload and its connection was then lost, as when the network is cut or "
              "it is switched off, so it did not take the project: check the network and upload again once it is "
              "connected.")
        .arg(watcher.displayName());
}

QString UploadFinishedPage::backAfterTimeOutText(const NodeWatcher& watcher)
{
    return tr("%1 stopped answering during the upload and its connection was lost, so it did not take the project. "
              "It is connected again: press Retry to upload the project again.")
        .arg(watcher.displayName());
}

QString UploadFinishedPage::stalledText(const NodeWatcher& watcher)
{
    return tr("The upload timed out: %1 took no more of the project, though it is still connected, so it did not take "
              "it; wait until it is idle, or restart it, then upload again.")
        .arg(watcher.displayName());
}

bool UploadFinishedPage::hasSession() const
{
    return !m_watcher.nodeKey().isNull() && (m_watcher.nodeInfo().flags & SessionUp);
}

QString UploadFinishedPage::failureHeading(int result)
{
    switch (static_cast<UploadResult>(result)) {
    case UploadResult::TimedOut:
        return tr("The upload timed out.");
    case UploadResult::ConnectionFailed:
        return tr("The connection failed.");
    case UploadResult::RemoteError:
        return tr("There was a remote error.");
    case UploadResult::Cancelled:
        return tr("The upload was cancelled.");
    // The device's own refusals have no heading: their cause says it all.
    default:
        return {};
    }
}

QString UploadFinishedPage::withHeading(int result, const QString& cause)
{
    const QString heading = failureHeading(result);
    if (heading.isEmpty() || cause.isEmpty())
        return heading + cause;
    return heading + QLatin1Char(' ') + cause;
}

bool UploadFinishedPage::isComplete() const
{
    return m_result == 0 || m_watcher.isOnline();
}
