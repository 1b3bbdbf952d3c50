#include "helpers/helper_rich_text_view.h"

#include "style/desktop_opener.h"

#include <QPalette>
#include <QUrl>

HelperRichTextView::HelperRichTextView(QWidget* parent)
    : ProxyWidget<QTextBrowser>(parent)
{
    QTextBrowser* view = browser();
    view->setFrameStyle(0);
    QPalette palette = view->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, Qt::transparent);
    view->setPalette(palette);
    // The browser would open any scheme through the desktop: links are
    // followed here instead.
    view->setOpenExternalLinks(false);
    view->setOpenLinks(false);
    connect(view, &QTextBrowser::anchorClicked, this, &HelperRichTextView::followLink);
}

void HelperRichTextView::followLink(const QUrl& url)
{
    if (url.isRelative() && url.path().isEmpty() && url.hasFragment()) {
        browser()->scrollToAnchor(url.fragment());
        return;
    }
    DesktopOpener::openLink(url);
}
