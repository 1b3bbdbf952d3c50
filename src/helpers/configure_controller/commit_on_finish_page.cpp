/*
 * Runs the asynchronous commit behind Finish as a small state machine of two flags, m_committing
 * and m_committed. The first Finish sends and is refused; when the answer is positive, the page
 * calls accept() on its helper, and that second Finish is let through because m_committed is set.
 */
#include "helpers/configure_controller/commit_on_finish_page.h"

#include "helpers/helper_widget.h"

#include <QLabel>

CommitOnFinishPage::CommitOnFinishPage(HelperWidget& helper)
    : HelperPage(helper)
    , m_error(new QLabel(this))
{
    m_error->setObjectName(QStringLiteral("commitError"));
    m_error->setWordWrap(true);
    m_error->hide();
}

void CommitOnFinishPage::onActivated()
{
    m_committing = false;
    m_committed = false;
    m_error->hide();
    emit validityChanged();
}

void CommitOnFinishPage::hideError()
{
    m_error->hide();
}

bool CommitOnFinishPage::canLeave(HelperLeaveReason reason)
{
    switch (reason) {
    case HelperLeaveReason::Back:
    case HelperLeaveReason::Cancel:
        // An edit the controller has already taken is no longer there to drop.
        if (!m_committed)
            dropEdit();
        m_committing = false;
        return true;
    case HelperLeaveReason::Finish:
        if (m_committed)
            return true;
        if (m_committing)
            return false;
        if (hasNothingToSend()) {
            dropEdit();
            return true;
        }
        if (checkEntries())
            startCommit();
        return false;
    case HelperLeaveReason::Forward:
    case HelperLeaveReason::Home:
        return false;
    }
    return false;
}

void CommitOnFinishPage::startCommit()
{
    // Set before send(), so that an answer arriving at once still clears it.
    m_committing = true;
    m_error->hide();
    emit validityChanged();
    send([this](bool taken) {
        m_committing = false;
        emit validityChanged();
        if (!taken) {
            m_error->setText(refusalText());
            m_error->show();
            return;
        }
        m_committed = true;
        // The user may have gone back while the answer was under way; then the helper must not be
        // finished from a page that is no longer current.
        if (HelperWidget* owner = HelperWidget::ofPage(*this); owner && isCurrentPage())
            owner->accept();
    });
}
