/*
 * Shows help files in a text browser, testing each address from setSource() or a clicked link with
 * isHelpFile() before loading it. The browser's own history stands behind Back and Next: the
 * handles methods and implicitButtons() read it, while back() and next() move through it. Each
 * change of that history is passed on as two signals of the page.
 */
#include "helpers/help_center/help_article_page.h"

#include "helpers/helper_rich_text_view.h"
#include "helpers/helper_widget.h"
#include "style/desktop_opener.h"

#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

HelpArticlePage::HelpArticlePage(HelperWidget& helper, const QString& helpFolder)
    : HelperPage(helper), m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("helpArticlePage"));
    // Made absolute and cleaned just like the paths in isHelpFile(), because the two are compared
    // as text. An empty folder stays empty, and then no address passes.
    if (!helpFolder.isEmpty())
        m_folder = QDir::cleanPath(QFileInfo(helpFolder).absoluteFilePath());
    m_browser->setObjectName(QStringLiteral("helpArticleBrowser"));
    // Every link is looked at here first.
    prepareHelperBrowser(*m_browser);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpArticlePage::followLink);
    connect(m_browser, &QTextBrowser::historyChanged, this, [this] {
        emit historyChanged();
        emit validityChanged();
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
}

HelpArticlePage::~HelpArticlePage() = default;

QUrl HelpArticlePage::source() const
{
    return m_browser->source();
}

void HelpArticlePage::setSource(const QUrl& url)
{
    if (isHelpFile(url))
        m_browser->setSource(url);
}

void HelpArticlePage::clearHistory()
{
    m_browser->clearHistory();
}

bool HelpArticlePage::isHelpFile(const QUrl& url) const
{
    if (m_folder.isEmpty() || !url.isValid() || !url.isLocalFile())
        return false;
    const QFileInfo file(url.toLocalFile());
    const QString path = QDir::cleanPath(file.absoluteFilePath());
    // With /x/help as the folder, /x/help/../a.htm has been cleaned to /x/a.htm and fails, as does
    // /x/help2/a.htm because of the slash. Directories and missing files fail too.
    return path.startsWith(m_folder + QLatin1Char('/')) && file.isFile();
}

void HelpArticlePage::followLink(const QUrl& link)
{
    // A relative link counts from the article on show: "b.htm" in /x/help/a/c.htm leads to
    // /x/help/a/b.htm.
    const QUrl target = m_browser->source().resolved(link);
    if (isHelpFile(target)) {
        m_browser->setSource(target);
        return;
    }
    // Outside the help: the web and mail only, through the desktop.
    DesktopOpener::openLink(link);
}

bool HelpArticlePage::handlesNext() const
{
    return m_browser->isForwardAvailable();
}

bool HelpArticlePage::handlesBack() const
{
    return m_browser->isBackwardAvailable();
}

void HelpArticlePage::next()
{
    m_browser->forward();
}

void HelpArticlePage::back()
{
    m_browser->backward();
}

HelperNavigationMask HelpArticlePage::implicitButtons() const
{
    HelperNavigationMask buttons;
    if (m_browser->isBackwardAvailable())
        buttons |= HelperNavigation::Back;
    if (m_browser->isForwardAvailable())
        buttons |= HelperNavigation::Next;
    return buttons;
}
