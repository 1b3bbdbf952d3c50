#include "helpers/upload_finished_page.h"

#include "node_network/node_watcher.h"
#include "node_network/upload_result.h"
#include "style/vesko_header_label.h"

#include <QVBoxLayout>

UploadFinishedPage::UploadFinishedPage(HelperWidget& helper, NodeWatcher& watcher)
    : HelperPage(helper), m_watcher(watcher), m_header(new VeskoHeaderLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addStretch(1);
    connect(&m_watcher, &NodeWatcher::nodeChanged, this, &HelperPage::validityChanged);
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
    m_header->setSubtitle(m_failureText.isEmpty() ? failureText(m_result, m_watcher) : m_failureText);
}

QString UploadFinishedPage::failureText(int result, const NodeWatcher& watcher)
{
    const QString cause = watcher.transferFailureText(result);
    // Cut in the middle, not refused: the device keeps what it ran before,
    // which its panel says once it is back.
    if (static_cast<UploadResult>(result) == UploadResult::ConnectionFailed && watcher.wasTransferCut())
        return tr("The connection to %1 was cut during the upload: the upload did not reach it, and it still runs what "
                  "it ran before.")
                   .arg(watcher.displayName())
               + QLatin1Char(' ') + cause;
    return withHeading(result, cause);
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
