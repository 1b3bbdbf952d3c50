#include "helpers/helper_progress_page.h"

#include "pellin_core/progress_handler.h"

#include <QCoreApplication>
#include <QEventLoop>

HelperProgressPage::HelperProgressPage(HelperWidget& helper) : AbstractHelperProgressPage(helper) {}

void HelperProgressPage::onActivated()
{
    resetProgress();
    QMetaObject::invokeMethod(this, [this] { startWork(); }, Qt::QueuedConnection);
}

bool HelperProgressPage::canLeave(HelperLeaveReason)
{
    cancel();
    return true;
}

void HelperProgressPage::run(ProgressHandler& handler)
{
    // Paint the page before the work takes the thread.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers);
    if (operation)
        operation(handler);
    if (!handler.isCancelled())
        emit complete();
}
