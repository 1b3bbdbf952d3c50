#pragma once

// The downloaded overrides wait for the user's word: the page lists what the
// controller holds (each fixture with its RDM UIDs), Finish ("Apply
// overrides") applies them as one undo step and closes the helper; a
// download that cannot be applied keeps the helper open with a notice that
// says why. When the controller holds none the page says so and Finish
// ("Close") closes without applying anything.

#include "helpers/helper_info_page.h"

class RemoteArchiveOverrides;

class ApplyOverridesPage : public HelperInfoPage
{
    Q_OBJECT

public:
    ApplyOverridesPage(HelperWidget& helper, RemoteArchiveOverrides& overrides);

    void retranslate() override;
    void onActivated() override;
    bool canLeave(HelperLeaveReason reason) override;

private:
    void updateTexts();

    RemoteArchiveOverrides& m_overrides;
    bool m_holdsNone = false;
    QString m_held;
};
