#include "helpers/download_and_apply_overrides/apply_overrides_page.h"

#include "helpers/download_and_apply_overrides/remote_archive_overrides.h"

ApplyOverridesPage::ApplyOverridesPage(HelperWidget& helper, RemoteArchiveOverrides& overrides)
    : HelperInfoPage(helper), m_overrides(overrides)
{
    setObjectName(QStringLiteral("applyOverridesPage"));
}

void ApplyOverridesPage::retranslate()
{
    setTitle(tr("The download is complete"));
    setSubtitle(tr("Press Apply overrides to apply them to the project."));
    setFinishButtonText(tr("Apply overrides"));
}

bool ApplyOverridesPage::canLeave(HelperLeaveReason reason)
{
    if (reason == HelperLeaveReason::Cancel)
        return true;
    if (reason != HelperLeaveReason::Finish)
        return false;
    if (m_overrides.apply())
        return true;
    showNotice(tr("The overrides failed to apply to the project."), QString(), tr("Ok"));
    return false;
}
