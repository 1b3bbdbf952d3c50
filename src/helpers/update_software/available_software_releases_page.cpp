/*
 * Turns the release list into cards once, at construction, in the order of the list. Later changes
 * to the list do not reach the cards, and retranslate renews only the title and subtitle.
 */
#include "helpers/update_software/available_software_releases_page.h"

#include "appengine/services/application_identity.h"
#include "helpers/update_software/software_release_list.h"

AvailableSoftwareReleasesPage::AvailableSoftwareReleasesPage(HelperWidget& helper, const SoftwareReleaseList& releases)
    : HelperMenuPage(helper)
{
    setObjectName(QStringLiteral("availableSoftwareReleasesPage"));
    QList<HelperChoice> items;
    for (const SoftwareRelease& release : releases.releases())
        items.append({release.version.toString(false), QString(), HelperChoiceKind::Navigation,
                      QVariant::fromValue(SoftwareReleaseList::pack(release.version))});
    setItems(items);
    // Called here because the constructor is what first gives the page its texts.
    retranslate();
}

void AvailableSoftwareReleasesPage::retranslate()
{
    setTitle(tr("There are new releases of %1").arg(VeskoIdentity::productName));
    setSubtitle(tr("The following versions are available:"));
}
