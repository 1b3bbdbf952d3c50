#include "helpers/announcements/release_message_page.h"

#include "appengine/guidance/release_message_announcement.h"
#include "helpers/helper_rich_text_view.h"

#include <QDesktopServices>
#include <QTextBrowser>
#include <QUrl>

QVariant UntrustedTextDocument::loadResource(int, const QUrl&)
{
    return {};
}

ReleaseMessagePage::ReleaseMessagePage(HelperWidget& helper)
    : HelperDocumentPage(helper, this)
{
    setObjectName(QStringLiteral("releaseMessagePage"));
    QTextBrowser* browser = view()->browser();
    // The browser follows no link by itself; a click is checked first.
    browser->setOpenExternalLinks(false);
    browser->setOpenLinks(false);
    browser->setTextInteractionFlags(Qt::TextBrowserInteraction);
    view()->setLinkHandler([](const QUrl& link) { openLink(link); });
}

bool ReleaseMessagePage::openLink(const QUrl& link)
{
    const QString scheme = link.scheme().toLower();
    if (!link.isValid() || link.host().isEmpty() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return false;
    return QDesktopServices::openUrl(link);
}

void ReleaseMessagePage::setAnnouncement(const ReleaseMessageAnnouncement* announcement)
{
    if (announcement == m_announcement)
        return;
    m_announcement = announcement;
    if (announcement)
        m_document.setHtml(announcement->content());
    else
        m_document.clear();
    retranslate();
}

QString ReleaseMessagePage::title() const
{
    return m_announcement ? m_announcement->title() : QString();
}

QString ReleaseMessagePage::description() const
{
    return m_announcement ? m_announcement->text() : QString();
}
