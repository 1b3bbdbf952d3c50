#pragma once

// "Update Kivorra": the new releases of the program the release notifier
// found. One release opens directly on its details (Finish only); several
// open on their list, and Back returns from a release's details to the
// list. The helper downloads nothing: the download page opens in the
// system's browser.

#include "helpers/helper_widget.h"
#include "helpers/update_software/software_release_list.h"

class AvailableSoftwareReleasesPage;
class SoftwareReleaseDetailsPage;

class UpdateSoftwareHelper : public HelperWidget
{
    Q_OBJECT

public:
    enum Page : HelperPageId { ListPage = 0, DetailsPage = 1 };

    explicit UpdateSoftwareHelper(SoftwareReleaseList releases, QWidget* parent = nullptr);
    ~UpdateSoftwareHelper() override;

    void retranslate() override;
    bool start() override;

    const SoftwareReleaseList& releases() const { return m_releases; }
    // Null unless the list does not hold exactly one release.
    AvailableSoftwareReleasesPage* listPage() const { return m_list; }
    SoftwareReleaseDetailsPage* detailsPage() const { return m_details; }

private:
    const SoftwareReleaseList m_releases;
    AvailableSoftwareReleasesPage* m_list = nullptr;
    SoftwareReleaseDetailsPage* m_details = nullptr;
};
