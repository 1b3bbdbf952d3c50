#include "helpers/help_center/help_article_page.h"

#include "style/desktop_opener.h"

#include <QDir>
#include <QFileInfo>
#include <QPalette>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

HelpArticlePage::HelpArticlePage(HelperWidget& helper, const QString& helpFolder)
    : HelperPage(helper), m_browser(new QTextBrowser(this))
{
    setObjectName(QStringLiteral("helpArticlePage"));
    if (!helpFolder.isEmpty())
        m_folder = QDir::cleanPath(QFileInfo(helpFolder).absoluteFilePath());
    m_browser->setObjectName(QStringLiteral("helpArticleBrowser"));
    m_browser->setFrameStyle(0);
    QPalette palette = m_browser->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, Qt::transparent);
    m_browser->setPalette(palette);
    // Every link is looked at here first: the browser itself would load any
    // local file and hand any other scheme to the desktop.
    m_browser->setOpenExternalLinks(false);
    m_browser->setOpenLinks(false);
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
    return path.startsWith(m_folder + QLatin1Char('/')) && file.isFile();
}

void HelpArticlePage::followLink(const QUrl& link)
{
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
