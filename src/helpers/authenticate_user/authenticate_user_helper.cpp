/*
 * Wraps a single login page for the given controller and accepts the helper when the page reports
 * authentication. The watcher gets its key before the page is shown, so the page knows its
 * controller from the start.
 */
#include "helpers/authenticate_user/authenticate_user_helper.h"

#include "helpers/node_login_page.h"

AuthenticateUserHelper::AuthenticateUserHelper(NodeController& nodes, const NodeKey& key, QWidget* parent)
    : HelperWidget(parent), m_page(new NodeLoginPage(*this, nodes))
{
    m_page->setButtonMask(HelperNavigation::Finish | HelperNavigation::Cancel);
    m_page->watcher.setNodeKey(key);
    addPage(0, m_page);
    connect(m_page, &NodeLoginPage::authenticated, this, &HelperWidget::accept);
    showFirstPage();
    retranslate();
}

void AuthenticateUserHelper::retranslate()
{
    HelperWidget::retranslate();
    setTitle(tr("Authenticate"));
    m_page->setSubtitle(tr("Enter your credentials to access restricted functions."));
}
