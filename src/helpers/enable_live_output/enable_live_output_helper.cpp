/*
 * Steers three pages from two sources: the manager's controller status decides between the start
 * page and the rest, and the watcher's login state decides between login and finish. start() makes
 * the first choice and onNodeChanged() repeats it at each reported change, so the pages follow the
 * controller while the helper is open. The watcher is shared with the start page, while the login
 * page keeps its own, set to the same key.
 */
#include "helpers/enable_live_output/enable_live_output_helper.h"

#include "appengine/simulation/live_output_manager.h"
#include "helpers/enable_live_output/enable_live_output_finish_page.h"
#include "helpers/enable_live_output/enable_live_output_start_page.h"
#include "helpers/node_login_page.h"

EnableLiveOutputHelper::EnableLiveOutputHelper(NodeController& nodes, LiveOutputManager& manager, const NodeKey& key,
                                               QWidget* parent)
    : HelperWidget(parent),
      m_manager(manager),
      m_watcher(nodes),
      m_start(new EnableLiveOutputStartPage(*this, m_watcher)),
      m_login(new NodeLoginPage(*this, nodes)),
      m_finish(new EnableLiveOutputFinishPage(*this))
{
    setObjectName(QStringLiteral("enableLiveOutputHelper"));
    m_watcher.setNodeKey(key);
    m_login->watcher.setNodeKey(key);
    m_start->setButtonMask(HelperNavigation::Cancel);
    m_login->setButtonMask(HelperNavigation::Next | HelperNavigation::Cancel);
    m_finish->setButtonMask(HelperNavigation::Finish | HelperNavigation::Cancel);
    addPage(StartPage, m_start);
    addPage(LoginPage, m_login);
    addPage(FinishPage, m_finish);
    // A login can complete after a lost controller has sent the helper back to the start page;
    // without the check it would jump to the finish page from there.
    connect(m_login, &NodeLoginPage::authenticated, this, [this] {
        if (getCurrentPage() == m_login)
            goToPage(FinishPage);
    });
    // The login page goes on by itself once logged in.
    m_login->setNextHandler([this] { goToPage(FinishPage); });
    // The start page connected to this signal in its constructor, so its header is already up to
    // date when this slot changes pages.
    connect(&m_watcher, &NodeWatcher::nodeChanged, this, &EnableLiveOutputHelper::onNodeChanged);
}

EnableLiveOutputHelper::Texts EnableLiveOutputHelper::texts() const
{
    return {tr("Live Output"),
            tr("You must log in to enable the live output."),
            tr("Live output is unavailable."),
            tr("Live output is not supported via cloud."),
            tr("Live output is now available."),
            tr("Press Finish to enable live output.")};
}

void EnableLiveOutputHelper::retranslate()
{
    HelperWidget::retranslate();
    // texts() is virtual and is read here, not in the constructor, where a subclass's words could
    // not be reached yet.
    const Texts words = texts();
    setTitle(words.title);
    m_login->setSubtitle(words.loginSubtitle);
    m_start->setTexts(words.unavailableTitle, words.cloudSubtitle, words.title);
    m_finish->setTexts(words.finishTitle, words.finishSubtitle);
}

void EnableLiveOutputHelper::setUploadAction(QAction* upload)
{
    m_start->setUploadAction(upload);
}

// A login already held skips the login page: start page to finish page directly.
HelperPageId EnableLiveOutputHelper::readyPage() const
{
    return m_watcher.isLoggedIn() ? FinishPage : LoginPage;
}

bool EnableLiveOutputHelper::start()
{
    retranslate();
    showFirstPage();
    // The start page stays in the history: a controller lost later leads
    // back to it.
    if (m_manager.controllerStatus() != LiveOutputManager::NotUsable)
        goToPage(readyPage());
    return true;
}

void EnableLiveOutputHelper::onNodeChanged()
{
    // The manager's own watcher reported the same change first, so its
    // status is current.
    if (m_manager.controllerStatus() == LiveOutputManager::NotUsable) {
        if (getCurrentPage() != m_start)
            goBackToPage(StartPage);
        return;
    }
    // While the controller stays usable, a change seen on the login or finish page moves nothing.
    if (getCurrentPage() == m_start)
        goToPage(readyPage());
}
