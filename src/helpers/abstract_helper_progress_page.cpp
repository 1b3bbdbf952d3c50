#include "helpers/abstract_helper_progress_page.h"

#include "pellin_core/progress_handler.h"
#include "style/vesko_header_label.h"
#include "style/vesko_progress_bar.h"

#include <QVBoxLayout>

#include <limits>

namespace {

void reportProgress(unsigned long long done, unsigned long long total, void* page)
{
    // The bar counts in int: large totals are scaled down together.
    constexpr unsigned long long limit = std::numeric_limits<int>::max();
    while (total > limit) {
        total /= 2;
        done /= 2;
    }
    static_cast<AbstractHelperProgressPage*>(page)->setProgress(static_cast<int>(std::min(done, total)),
                                                                static_cast<int>(total));
}

void reportText(const QString& text, const QString& detailText, void* page)
{
    static_cast<AbstractHelperProgressPage*>(page)->setText(text, detailText);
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
    m_cancelFlag->store(false);
    ProgressHandler handler(&reportProgress, &reportText, this);
    handler.setCancelFlag(m_cancelFlag);
    run(handler);
}
