#include "helpers/download_project/download_project_succeeded_page.h"

#include "helpers/download_project/download_project_helper_model.h"
#include "helpers/helper_widget.h"
#include "style/vesko_header_label.h"

#include <QCheckBox>
#include <QVBoxLayout>

DownloadProjectSucceededPage::DownloadProjectSucceededPage(HelperWidget& helper, DownloadProjectHelperModel& model)
    : HelperPage(helper), m_model(model), m_header(new VeskoHeaderLabel(this)), m_open(new QCheckBox(this))
{
    setObjectName(QStringLiteral("downloadProjectSucceededPage"));
    m_open->setChecked(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(m_open);
    layout->addStretch(1);
}

void DownloadProjectSucceededPage::retranslate()
{
    m_header->setTitle(tr("The download succeeded."));
    m_header->setSubtitle(tr("The project was saved to %1.").arg(m_model.savePath()));
    m_open->setText(tr("Open the project"));
}

void DownloadProjectSucceededPage::onActivated()
{
    m_header->setSubtitle(tr("The project was saved to %1.").arg(m_model.savePath()));
}

bool DownloadProjectSucceededPage::canLeave(HelperLeaveReason reason)
{
    if (reason == HelperLeaveReason::Finish && m_open->isChecked())
        m_model.openDownloadedProject();
    return true;
}
