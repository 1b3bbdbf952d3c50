/*
 * Runs a subclass's run() on the calling thread and feeds the handler's reports back into the
 * header and the bar. The two free functions reach the page through a QPointer, so a report that
 * comes after the page is gone is dropped. The cancel flag is held by a shared pointer, so the
 * work can still read it after the destructor has set it.
 */
#include "helpers/abstract_helper_progress_page.h"

#include "helpers/helper_widget.h"
#include "pellin_core/progress_handler.h"
#include "style/vesko_header_label.h"
#include "style/vesko_progress_bar.h"

#include <QPointer>
#include <QVBoxLayout>

#include <limits>

namespace {

// The handler's user data: the page, gone when the helper was closed under the work.
using PageGuard = QPointer<AbstractHelperProgressPage>;

void reportProgress(unsigned long long done, unsigned long long total, void* guard)
{
    AbstractHelperProgressPage* page = *static_cast<PageGuard*>(guard);
    if (!page)
        return;
    // The bar counts in int: large totals are scaled down together.
    constexpr unsigned long long limit = std::numeric_limits<int>::max();
    // Halving both keeps the ratio: 3,000,000,000 of 6,000,000,000 becomes 750,000,000 of
    // 1,500,000,000 after two rounds, which fits below 2,147,483,647.
    while (total > limit) {
        total /= 2;
        done /= 2;
    }
    // A done count above the total is shown as a full bar.
    page->setProgress(static_cast<int>(std::min(done, total)), static_cast<int>(total));
}

void reportText(const QString& text, const QString& detailText, void* guard)
{
    if (AbstractHelperProgressPage* page = *static_cast<PageGuard*>(guard))
        page->setText(text, detailText);
}

} // namespace

AbstractHelperProgressPage::AbstractHelperProgressPage(HelperWidget& helper)
    : HelperPage(helper), m_header(new VeskoHeaderLabel(this)), m_progressBar(new VeskoProgressBar(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addItem(createSpacer());
    layout->addWidget(m_progressBar);
    layout->addStretch(1);
}

AbstractHelperProgressPage::~AbstractHelperProgressPage()
{
    // Work still running in a nested event loop stops at its next poll.
    cancel();
}

void AbstractHelperProgressPage::setProgress(int value, int maximum)
{
    m_progressBar->setMaximum(maximum);
    m_progressBar->setValue(value);
}

void AbstractHelperProgressPage::setText(const QString& title, const QString& subtitle)
{
    m_header->setTitle(title);
    m_header->setSubtitle(subtitle);
}

void AbstractHelperProgressPage::resetProgress()
{
    m_progressBar->setValue(0);
}

void AbstractHelperProgressPage::startWork()
{
    // A flag left set by an earlier cancel() would make the new run count as cancelled from its
    // start.
    m_cancelFlag->store(false);
    PageGuard guard(this);
    ProgressHandler handler(&reportProgress, &reportText, &guard);
    handler.setCancelFlag(m_cancelFlag);
    // The page may be destroyed in a nested event loop before run() returns, so no member may be
    // touched after this call. The guard and the handler are locals, and the guard, declared
    // first, outlives the handler.
    run(handler);
}
