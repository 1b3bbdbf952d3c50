/*
 * Fills a two-item menu and keeps the description of each item current. The SNTP item is updated
 * when the node changes, while the time is refreshed by a timer that runs only as long as the page
 * is visible.
 */
#include "helpers/configure_controller/configure_controller_clock_page.h"

#include "helpers/configure_controller/configure_controller_helper_model.h"

#include <QTimer>

ConfigureControllerClockPage::ConfigureControllerClockPage(HelperWidget& helper, ConfigureControllerHelperModel& model)
    : HelperMenuPage(helper)
    , m_model(model)
    , m_timer(new QTimer(this))
{
    // The texts stay empty until retranslate() sets them by item id. The helper uses an activated
    // item's id directly as the id of the page to open, so these ids must match its pages.
    setItems({HelperChoice{QString(), QString(), HelperChoiceKind::Navigation, SetClockItem},
              HelperChoice{QString(), QString(), HelperChoiceKind::Navigation, SntpItem}});
    m_timer->setInterval(ClockRefreshMs);
    connect(m_timer, &QTimer::timeout, this, &ConfigureControllerClockPage::refreshClock);
    connect(&m_model.editor(), &NodeWatcher::nodeChanged, this, &ConfigureControllerClockPage::updateSntpDescription);
    retranslate();
}

void ConfigureControllerClockPage::retranslate()
{
    setTitle(tr("Clock settings"));
    setItemText(SetClockItem, tr("Set the time and date"));
    setItemText(SntpItem, tr("Configure SNTP"));
    updateSntpDescription();
    setFinishButtonText(tr("Close"));
}

void ConfigureControllerClockPage::updateSntpDescription()
{
    setItemDescription(SntpItem, m_model.isSntpEnabled() ? tr("Enabled") : tr("Disabled"));
}

void ConfigureControllerClockPage::refreshClock()
{
    setItemDescription(SetClockItem, m_model.editor().nodeLocalTimeText());
}

void ConfigureControllerClockPage::showEvent(QShowEvent* event)
{
    HelperMenuPage::showEvent(event);
    // Refreshed at once, since the timer's first tick comes only after 500 ms.
    refreshClock();
    m_timer->start();
}

void ConfigureControllerClockPage::hideEvent(QHideEvent* event)
{
    m_timer->stop();
    HelperMenuPage::hideEvent(event);
}
