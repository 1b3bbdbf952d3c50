#pragma once

// The device page of the new-project helper: the controllers found on the
// network, every one of them offered. When it opens with nothing chosen and
// exactly one controller is listed that is on the local network, runs usable
// firmware and has its security set up, that controller is chosen for the
// user.

#include "helpers/discovered_controller_helper_page.h"

class NewProjectControllerPage : public DiscoveredControllerHelperPage
{
    Q_OBJECT

public:
    using DiscoveredControllerHelperPage::DiscoveredControllerHelperPage;

    void onActivated() override;
    void updateSubtitle() override;
    // Chooses the only listed controller when it is ready to use.
    void selectOnlyDevice();
};
