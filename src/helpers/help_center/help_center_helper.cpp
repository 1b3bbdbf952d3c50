/*
 * Builds the four pages of the dialog and steers between them: the home page's cards share the
 * actions made here, and the handlers of those actions prepare a page and move to it. Articles are
 * loaded through openArticle(), showDocumentation() or start(), which clear the browser's history
 * afterwards so that Back does not step into an article read before. The walkthroughs page reports
 * a choice by signal, which ends the dialog.
 */
#include "helpers/help_center/help_center_helper.h"

#include "helpers/help_center/help_article_page.h"
#include "helpers/help_center/help_center_actions.h"
#include "helpers/help_center/help_center_home_page.h"
#include "helpers/help_center/keyboard_shortcuts_page.h"
#include "helpers/help_center/walkthroughs_page.h"
#include "style/card_button.h"

#include <QAction>

// Members are initialised in the order of their declaration, not of this list. The home page is
// handed *m_actions, so m_actions has to stay declared before m_home.
HelpCenterHelper::HelpCenterHelper(const HelpCenterServices& services, QWidget* parent)
    : HelperWidget(parent)
    , m_services(services)
    , m_actions(std::make_unique<HelpCenterActions>())
    , m_home(new HelpCenterHomePage(*this, *m_actions, services.supportAddress))
    , m_article(new HelpArticlePage(*this, services.helpFolder))
    , m_walkthroughs(new WalkthroughsPage(*this, services.walkthroughs.walkthroughs, services.walkthroughs.settings))
    , m_shortcuts(new KeyboardShortcutsPage(*this, services.shortcuts))
{
    setObjectName(QStringLiteral("helpCenterHelper"));
    m_home->setButtonMask(HelperNavigation::Finish);
    m_article->setButtonMask(HelperNavigation::Back | HelperNavigation::Finish | HelperNavigation::Home);
    m_walkthroughs->setButtonMask(HelperNavigation::Back | HelperNavigation::Finish);
    m_shortcuts->setButtonMask(HelperNavigation::Back | HelperNavigation::Finish);
    addPage(HomePageId, m_home);
    addPage(ArticlePageId, m_article);
    addPage(WalkthroughsPageId, m_walkthroughs);
    addPage(ShortcutsPageId, m_shortcuts);
    // An empty source would give an empty list, so the card leading to it is hidden.
    m_home->shortcutsButton()->setVisible(bool(services.shortcuts));
    connect(m_actions->documentationAction(), &QAction::triggered, this, &HelpCenterHelper::showDocumentation);
    connect(m_actions->walkthroughsAction(), &QAction::triggered, this, [this] { goToPage(WalkthroughsPageId); });
    connect(m_actions->shortcutsAction(), &QAction::triggered, this, [this] {
        // The source is asked again on each visit, so the list shows the keys as they are now.
        m_shortcuts->refresh();
        goToPage(ShortcutsPageId);
    });
    // Posted first, then closed: the walkthrough starts once the dialog is gone.
    connect(m_walkthroughs, &WalkthroughsPage::walkthroughActivated, this, [this](const QUuid& uuid) {
        postWalkthroughStart(m_services.walkthroughs, uuid);
        accept();
    });
    retranslate();
    goToPage(HomePageId);
}

HelpCenterHelper::~HelpCenterHelper() = default;

void HelpCenterHelper::show(const HelpCenterServices& services, const QUrl& url)
{
    HelpCenterHelper helper(services);
    // The constructor has already gone to the home page, so the result can be ignored: a refused
    // address leaves the dialog there.
    if (!url.isEmpty())
        helper.openArticle(url);
    helper.exec();
}

bool HelpCenterHelper::openArticle(const QUrl& url)
{
    if (!m_article->isHelpFile(url))
        return false;
    m_article->setSource(url);
    m_article->clearHistory();
    goToPages({HomePageId, ArticlePageId});
    return true;
}

void HelpCenterHelper::showDocumentation()
{
    // Asks for the home article even if another one was read before, unlike start().
    m_article->setSource(m_services.homePage);
    m_article->clearHistory();
    goToPage(ArticlePageId);
}

bool HelpCenterHelper::start()
{
    // Fills the article page only while it is empty, so an article already set by openArticle() is
    // kept.
    if (m_article->source().isEmpty()) {
        m_article->setSource(m_services.homePage);
        m_article->clearHistory();
    }
    return true;
}

void HelpCenterHelper::retranslate()
{
    setWindowTitle(tr("Help Center"));
    setTitle(tr("Help Center"));
    if (m_actions)
        m_actions->retranslate();
    HelperWidget::retranslate();
}

QString HelpCenterHelper::finishButtonText() const
{
    return tr("Close");
}
