#include "helpers/helper_rich_text_view.h"

#include <QPalette>

HelperRichTextView::HelperRichTextView(QWidget* parent)
    : ProxyWidget<QTextBrowser>(parent)
{
    QTextBrowser* view = browser();
    view->setFrameStyle(0);
    QPalette palette = view->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Base, Qt::transparent);
    view->setPalette(palette);
    view->setOpenExternalLinks(true);
}
