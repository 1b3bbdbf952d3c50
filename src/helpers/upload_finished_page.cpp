#include "helpers/upload_finished_page.h"

#include "node_network/node_watcher.h"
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
    switch (m_result) {
    case 1: m_header->setSubtitle(tr("The upload timed out.")); break;
    case 2: m_header->setSubtitle(tr("The connection failed.")); break;
    case 3: m_header->setSubtitle(tr("There was a remote error.")); break;
    default: break;
    }
    if (!m_failureText.isEmpty())
        m_header->setSubtitle(m_failureText);
}

bool UploadFinishedPage::isComplete() const
{
    return m_result == 0 || m_watcher.isOnline();
}
