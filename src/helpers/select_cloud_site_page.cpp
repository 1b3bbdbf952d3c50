#include "helpers/select_cloud_site_page.h"

#include "helpers/cloud_connection_configurator.h"
#include "models/cloud_site_model.h"
#include "style/checked_item_delegate.h"

SelectCloudSitePage::SelectCloudSitePage(HelperWidget& helper, CloudConnectionConfigurator& configurator)
    : HelperListPage(helper), m_configurator(configurator), m_delegate(new CheckedItemDelegate(this))
{
    setModel(m_configurator.siteModel());
    setItemDelegate(m_delegate);
    connect(m_configurator.siteModel(), &CloudSiteModel::currentSiteChanged, this, &HelperPage::validityChanged);
    connect(&m_configurator, &CloudConnectionConfigurator::siteQueryFailed, this, &SelectCloudSitePage::updateError);
    retranslate();
}

SelectCloudSitePage::~SelectCloudSitePage() = default;

void SelectCloudSitePage::onActivated()
{
    setButtonMask(HelperNavigationMask::fromInt(m_configurator.sitePageButtons()));
    updateError();
    emit validityChanged();
}

bool SelectCloudSitePage::isComplete() const
{
    return !m_configurator.siteModel()->currentSite().isEmpty();
}

void SelectCloudSitePage::retranslate()
{
    setTitle(tr("Select a Site"));
    setFinishButtonText(tr("Select Site"));
    updateError();
}

void SelectCloudSitePage::styleChanged()
{
    m_delegate->reloadIcons();
}

void SelectCloudSitePage::accept()
{
    m_configurator.selectSite(m_configurator.siteModel()->currentSite());
}

void SelectCloudSitePage::updateError()
{
    const QString& error = m_configurator.siteError();
    setSubtitle(error.isEmpty() ? QString() : tr("The sites could not be fetched: %1").arg(error));
}
