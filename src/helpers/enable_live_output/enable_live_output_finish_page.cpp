#include "helpers/enable_live_output/enable_live_output_finish_page.h"

#include "helpers/helper_widget.h"
#include "style/vesko_header_label.h"

#include <QVBoxLayout>

EnableLiveOutputFinishPage::EnableLiveOutputFinishPage(HelperWidget& helper)
    : HelperPage(helper), m_header(new VeskoHeaderLabel(this))
{
    m_header->setObjectName(QStringLiteral("enableOutputReady"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addStretch(1);
}

void EnableLiveOutputFinishPage::setTexts(const QString& title, const QString& subtitle)
{
    m_header->setTitle(title);
    m_header->setSubtitle(subtitle);
}
