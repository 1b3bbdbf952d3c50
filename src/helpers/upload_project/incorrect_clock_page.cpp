/*
 * Offers the two clock choices as menu items and keeps the controller's time on the first one
 * current. A timer drives refreshTime() between showEvent() and hideEvent(), so a hidden page does
 * no periodic work.
 */
#include "helpers/upload_project/incorrect_clock_page.h"

#include "node_network/node_watcher.h"

#include <QTimer>

IncorrectClockPage::IncorrectClockPage(HelperWidget& helper, NodeWatcher* watcher)
    : HelperMenuPage(helper), m_watcher(watcher), m_timer(new QTimer(this))
{
    // The items start with values alone; retranslate() and refreshTime() find them by these values
    // to set their texts.
    HelperChoice setClock;
    setClock.value = QVariant::fromValue(IncorrectClockAction::SetClock);
    HelperChoice uploadAnyway;
    uploadAnyway.value = QVariant::fromValue(IncorrectClockAction::UploadAnyway);
    setItems({setClock, uploadAnyway});
    m_timer->setInterval(RefreshMs);
    connect(m_timer, &QTimer::timeout, this, &IncorrectClockPage::refreshTime);
}

void IncorrectClockPage::retranslate()
{
    const QString name = m_watcher ? m_watcher->displayName() : QString();
    setTitle(tr("The clock on %1 looks incorrect").arg(name));
    setSubtitle(tr("If the clock is not correct, some features may not work."));
    setItemText(QVariant::fromValue(IncorrectClockAction::SetClock), tr("Set the clock"));
    setItemText(QVariant::fromValue(IncorrectClockAction::UploadAnyway), tr("Upload the project anyway"));
    refreshTime();
}

void IncorrectClockPage::refreshTime()
{
    if (!m_watcher)
        return;
    // The two-argument arg() fills both places in one pass, so a "%2" inside the device's name is
    // not replaced by the time.
    setItemDescription(QVariant::fromValue(IncorrectClockAction::SetClock),
                       tr("Current time on %1 is %2").arg(m_watcher->displayName(), m_watcher->nodeLocalTimeText()));
}

void IncorrectClockPage::showEvent(QShowEvent* event)
{
    HelperMenuPage::showEvent(event);
    // The first tick comes only after RefreshMs, so the time is brought up to date at once.
    refreshTime();
    m_timer->start();
}

void IncorrectClockPage::hideEvent(QHideEvent* event)
{
    m_timer->stop();
    HelperMenuPage::hideEvent(event);
}
