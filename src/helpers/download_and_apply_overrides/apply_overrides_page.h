#pragma once

// The downloaded overrides wait for the user's word: Finish ("Apply
// overrides") applies them as one undo step and closes the helper; a
// download that cannot be applied keeps the helper open with a notice.

#include "helpers/helper_info_page.h"

class RemoteArchiveOverrides;

class ApplyOverridesPage : public HelperInfoPage
{
    Q_OBJECT

public:
    ApplyOverridesPage(HelperWidget& helper, RemoteArchiveOverrides& overrides);

    void retranslate() override;
    bool canLeave(HelperLeaveReason reason) override;

private:
    RemoteArchiveOverrides& m_overrides;
};
