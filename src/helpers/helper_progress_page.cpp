#include "helpers/helper_progress_page.h"

#include "pellin_core/progress_handler.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>

HelperProgressPage::HelperProgressPage(HelperWidget& helper) : AbstractHelperProgressPage(helper) {}

void HelperProgressPage::onActivated()
{
    resetProgress();
    QMetaObject::invokeMethod(this, [this] { startWork(); }, Qt::QueuedConnection);
}

bool HelperProgressPage::canLeave(HelperLeaveReason)
{
    cancel();
    ++m_asyncRun;
    return true;
}

void HelperProgressPage::run(ProgressHandler& handler)
{
    if (asyncOperation) {
        startAsyncOperation();
        return;
    }
    // Paint the page before the work takes the thread.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    // Work that waits in event loops may see the helper closed under it.
    const QPointer<HelperProgressPage> self(this);
    // A copy: the page and its operation may go while the work runs.
    const std::function<void(ProgressHandler&)> work = operation;
    if (work)
        work(handler);
    if (self && !handler.isCancelled())
        emit complete();
}

void HelperProgressPage::startAsyncOperation()
{
    setProgress(0, 0);
    const std::uint64_t run = ++m_asyncRun;
    const QPointer<HelperProgressPage> self(this);
    // A copy: the page and its operation may go while the work runs.
    const auto work = asyncOperation;
    work(
        [self, run](const QString& text, const QString& detail) {
            if (self && self->m_asyncRun == run)
                self->setText(text, detail);
        },
        [self, run] {
            if (self && self->m_asyncRun == run && !self->isCancelled()) {
                self->setProgress(1, 1);
                emit self->complete();
            }
        });
}
