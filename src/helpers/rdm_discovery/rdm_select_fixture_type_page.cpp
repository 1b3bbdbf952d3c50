/*
 * Offers the library tree, narrowed by the proxy to one footprint, and explains an empty list. The
 * footprint is kept here as well as in the proxy because the subtitle names it.
 */
#include "helpers/rdm_discovery/rdm_select_fixture_type_page.h"

#include "fixture_library/fixture_library_roles.h"
#include "fixture_library/fixture_library_sort_filter_model.h"
#include "helpers/rdm_discovery/rdm_select_fixture_type_item_delegate.h"

RdmSelectFixtureTypePage::RdmSelectFixtureTypePage(HelperWidget& helper, FixtureLibrarySortFilterModel& proxy)
    : HelperTreePage(helper), m_proxy(proxy)
{
    setObjectName(QStringLiteral("rdmSelectFixtureTypePage"));
    setModel(&m_proxy);
    setItemDelegate(new RdmSelectFixtureTypeItemDelegate(this));
    setTakenByKeys();
    setActivationRole(FixtureLibraryRoles::Key);
    retranslate();
}

void RdmSelectFixtureTypePage::setFootprint(int footprint)
{
    m_footprint = footprint;
    // The proxy is set before the texts, as retranslate() counts the rows that are left.
    m_proxy.setFootprint(footprint);
    retranslate();
}

void RdmSelectFixtureTypePage::retranslate()
{
    setTitle(tr("Select a type"));
    if (m_proxy.rowCount() > 0)
        setSubtitle(tr("Choose the type that best fits the device."));
    else if (m_footprint != 0)
        setSubtitle(tr("The library contains no fixtures with a footprint of %1.").arg(m_footprint));
    else
        setSubtitle(QString());
}

void RdmSelectFixtureTypePage::onActivated()
{
    // The proxy's rows may have changed since the texts were last set.
    retranslate();
    expandAll();
}
