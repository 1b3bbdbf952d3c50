/*
 * Chooses between one page and two by the number of releases, and moves from a picked list entry
 * to its details. The list's menu values are packed versions, unpacked here to select the release
 * before the details page opens. start() opens the first page.
 */
#include "helpers/update_software/update_software_helper.h"

#include "appengine/services/application_identity.h"
#include "helpers/update_software/available_software_releases_page.h"
#include "helpers/update_software/software_release_details_page.h"

UpdateSoftwareHelper::UpdateSoftwareHelper(SoftwareReleaseList releases, QWidget* parent)
    : HelperWidget(parent), m_releases(std::move(releases))
{
    setObjectName(QStringLiteral("updateSoftwareHelper"));
    const bool single = m_releases.size() == 1;
    // An empty list counts as not single, so it gets the list page too, and front() below is
    // reached only with exactly one release.
    if (!single) {
        m_list = new AvailableSoftwareReleasesPage(*this, m_releases);
        m_list->setButtonMask(HelperNavigation::Finish);
        connect(m_list, &HelperMenuPage::activated, this, [this](const QVariant& value) {
            // m_details is assigned further down; the handler reads it through this when an entry
            // is activated.
            m_details->setRelease(SoftwareReleaseList::unpack(value.value<std::uint32_t>()));
            goToPage(DetailsPage);
        });
        addPage(ListPage, m_list);
    }
    m_details = new SoftwareReleaseDetailsPage(*this, m_releases);
    m_details->setButtonMask(single ? HelperNavigationMask(HelperNavigation::Finish)
                                    : HelperNavigation::Back | HelperNavigation::Finish);
    if (single)
        m_details->setRelease(m_releases.releases().front().version);
    addPage(DetailsPage, m_details);
    retranslate();
}

UpdateSoftwareHelper::~UpdateSoftwareHelper() = default;

bool UpdateSoftwareHelper::start()
{
    // A page already in the history stays current when start() is called again.
    if (pageHistory().isEmpty())
        goToPage(m_list ? ListPage : DetailsPage);
    return true;
}

void UpdateSoftwareHelper::retranslate()
{
    setTitle(tr("Update %1").arg(VeskoIdentity::productName));
    setWindowTitle(tr("Update %1").arg(VeskoIdentity::productName));
    HelperWidget::retranslate();
}
