/*
 * Builds a step from a header alone and passes its texts straight on; the stretch below takes the
 * spare height and keeps the header at the top.
 */
#include "helpers/helper_info_page.h"

#include "helpers/helper_widget.h"
#include "style/vesko_header_label.h"

#include <QVBoxLayout>

HelperInfoPage::HelperInfoPage(HelperWidget& helper) : HelperPage(helper), m_header(new VeskoHeaderLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addStretch(1);
}

void HelperInfoPage::setTitle(const QString& title)
{
    m_header->setTitle(title);
}

void HelperInfoPage::setSubtitle(const QString& subtitle)
{
    m_header->setSubtitle(subtitle);
}
