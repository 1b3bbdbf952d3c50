/*
 * Strips a text browser of frame, base colour and its own link handling, then sends each clicked
 * link to an anchor scroll, the page's handler or the desktop opener.
 */
#include "helpers/helper_rich_text_view.h"

#include "style/desktop_opener.h"

#include <QPalette>
#include <QUrl>

void prepareHelperBrowser(QTextBrowser& browser)
{
    browser.setFrameStyle(0);
    QPalette palette = browser.palette();
    // Each colour group keeps its own Base, so one left out could paint over the page in that
    // state.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, Qt::transparent);
    browser.setPalette(palette);
    // The browser would open any scheme through the desktop, and any local
    // file itself.
    browser.setOpenExternalLinks(false);
    browser.setOpenLinks(false);
}

HelperRichTextView::HelperRichTextView(QWidget* parent)
    : ProxyWidget<QTextBrowser>(parent)
{
    prepareHelperBrowser(*browser());
    connect(browser(), &QTextBrowser::anchorClicked, this, &HelperRichTextView::followLink);
}

void HelperRichTextView::followLink(const QUrl& url)
{
    // A link like #terms scrolls here; page.html#terms has a path, so it goes to the handler or
    // opener.
    if (url.isRelative() && url.path().isEmpty() && url.hasFragment()) {
        browser()->scrollToAnchor(url.fragment());
        return;
    }
    if (m_linkHandler)
        m_linkHandler(url);
    else
        DesktopOpener::openLink(url);
}
