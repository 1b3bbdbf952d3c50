/*
 * Gives the page its layout, so apply must be called once, on a page that has none yet.
 */
#include "helpers/titled_page_layout.h"

#include <QVBoxLayout>
#include <QWidget>

namespace TitledPageLayout {

void apply(QWidget& page, QWidget* title, QWidget* content)
{
    auto* layout = new QVBoxLayout(&page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title);
    layout->addWidget(content, 1);
    page.setFocusProxy(content);
}

} // namespace TitledPageLayout
