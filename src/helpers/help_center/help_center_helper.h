#pragma once

// "Help Center": a home page leading to the documentation (help articles
// shown inside the dialog), to the walkthroughs and to the list of keyboard
// shortcuts, and the support address.
// Choosing a walkthrough closes the dialog and starts it over the main window.

#include "helpers/help_center/help_center_services.h"
#include "helpers/helper_widget.h"

class HelpArticlePage;
class HelpCenterActions;
class HelpCenterHomePage;
class KeyboardShortcutsPage;
class WalkthroughsPage;

class HelpCenterHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId
    {
        HomePageId = 0,
        ArticlePageId = 1,
        WalkthroughsPageId = 2,
        ShortcutsPageId = 3,
    };

    explicit HelpCenterHelper(const HelpCenterServices& services, QWidget* parent = nullptr);
    ~HelpCenterHelper() override;

    // Runs the dialog to its end: on the article when the address names a
    // help file (the home page behind it), else on the home page.
    static void show(const HelpCenterServices& services, const QUrl& url);
    // Opens the article with the home page behind it; false, and nothing
    // changed, for an address outside the help.
    bool openArticle(const QUrl& url);
    void showDocumentation();

    void retranslate() override;
    QString finishButtonText() const override;
    bool start() override;
    // The help key inside the dialog opens no second help centre.
    bool helpRequested() override { return true; }
    // It shows, it keeps nothing: Escape closes it.
    bool finishOnlyCloses() const override { return true; }

    HelpCenterActions& actions() const { return *m_actions; }
    HelpCenterHomePage* homePage() const { return m_home; }
    HelpArticlePage* articlePage() const { return m_article; }
    WalkthroughsPage* walkthroughsPage() const { return m_walkthroughs; }
    KeyboardShortcutsPage* shortcutsPage() const { return m_shortcuts; }

private:
    HelpCenterServices m_services;
    std::unique_ptr<HelpCenterActions> m_actions;
    HelpCenterHomePage* m_home;
    HelpArticlePage* m_article;
    WalkthroughsPage* m_walkthroughs;
    KeyboardShortcutsPage* m_shortcuts;
};
