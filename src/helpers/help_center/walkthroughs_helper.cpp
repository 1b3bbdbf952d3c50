/*
 * Offers the walkthrough list as a dialog of its own with a single page, and defines the posting
 * function that the help center dialog uses too. A choice travels as an id from the page's signal
 * into a posted event.
 */
#include "helpers/help_center/walkthroughs_helper.h"

#include "appengine/walkthrough/start_walkthrough_event.h"
#include "helpers/help_center/walkthroughs_page.h"

#include <QCoreApplication>

void postWalkthroughStart(const WalkthroughListServices& services, const QUuid& uuid)
{
    // The event has to be on the heap, because the queue takes ownership and deletes it after
    // delivery.
    QCoreApplication::postEvent(&services.starter, new StartWalkthroughEvent(uuid), Qt::NormalEventPriority);
}

WalkthroughsHelper::WalkthroughsHelper(const WalkthroughListServices& services, QWidget* parent)
    : HelperWidget(parent)
    , m_services(services)
    , m_page(new WalkthroughsPage(*this, services.walkthroughs, services.settings))
{
    setObjectName(QStringLiteral("walkthroughsHelper"));
    // With a single page there is nothing to go back to.
    m_page->setButtonMask(HelperNavigation::Finish);
    addPage(0, m_page);
    // Posted first, then closed: the walkthrough starts once the dialog is gone.
    connect(m_page, &WalkthroughsPage::walkthroughActivated, this, [this](const QUuid& uuid) {
        postWalkthroughStart(m_services, uuid);
        accept();
    });
    retranslate();
    goToPage(0);
}

WalkthroughsHelper::~WalkthroughsHelper() = default;

void WalkthroughsHelper::retranslate()
{
    setWindowTitle(tr("Walkthroughs"));
    setTitle(tr("Walkthroughs"));
    HelperWidget::retranslate();
}

QString WalkthroughsHelper::finishButtonText() const
{
    return tr("Close");
}
