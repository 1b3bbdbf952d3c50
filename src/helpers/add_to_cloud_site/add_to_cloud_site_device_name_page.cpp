/*
 * Asks for the device's name and hands it to the shared engine when the page is left. Each edit
 * emits validityChanged, the sign that the answer of isComplete() may have changed.
 */
#include "helpers/add_to_cloud_site/add_to_cloud_site_device_name_page.h"

#include "helpers/add_to_cloud_site/add_to_cloud_site_helper_engine.h"
#include "helpers/helper_widget.h"
#include "style/vesko_title_label.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

AddToCloudSiteDeviceNamePage::AddToCloudSiteDeviceNamePage(HelperWidget& helper, AddToCloudSiteHelperEngine& engine)
    : HelperPage(helper), m_engine(engine), m_title(new VeskoTitleLabel(this)), m_question(new QLabel(this)),
      m_name(new QLineEdit(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_title);
    layout->addWidget(m_question);
    layout->addWidget(m_name);
    // The question names the field under it: Alt with its letter goes there.
    m_question->setBuddy(m_name);
    layout->addStretch();
    // Focus given to the page goes to the field, so the user can type at once.
    setFocusProxy(m_name);
    connect(m_name, &QLineEdit::textChanged, this, &HelperPage::validityChanged);
}

bool AddToCloudSiteDeviceNamePage::isComplete() const
{
    return !m_name->text().isEmpty();
}

bool AddToCloudSiteDeviceNamePage::canLeave(HelperLeaveReason)
{
    // The name is stored whatever the reason for leaving, exactly as typed, and the page never
    // refuses to be left.
    m_engine.deviceName = m_name->text();
    return true;
}

void AddToCloudSiteDeviceNamePage::retranslate()
{
    m_title->setText(tr("Set the device name"));
    m_question->setText(tr("What is the device's name?"));
}
