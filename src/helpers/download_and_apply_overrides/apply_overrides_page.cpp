/*
 * Reads the downloaded overrides when the page is opened, shows what they hold and applies them
 * when the user finishes. onActivated() stores the outcome in m_holdsNone and m_held, and
 * updateTexts() and canLeave() go by these until the page is opened again.
 */
#include "helpers/download_and_apply_overrides/apply_overrides_page.h"

#include "helpers/download_and_apply_overrides/remote_archive_overrides.h"

ApplyOverridesPage::ApplyOverridesPage(HelperWidget& helper, RemoteArchiveOverrides& overrides)
    : HelperInfoPage(helper), m_overrides(overrides)
{
    setObjectName(QStringLiteral("applyOverridesPage"));
}

void ApplyOverridesPage::retranslate()
{
    updateTexts();
}

void ApplyOverridesPage::onActivated()
{
    m_holdsNone = m_overrides.holdsNone();
    // Clears the text of an earlier visit, which would otherwise stay when nothing is held now.
    m_held.clear();
    if (!m_holdsNone) {
        const QString name = m_overrides.watcher().displayName();
        // list() has to run before the storage is read. If it fails, its reason stands where the
        // lines would be, and the Finish button remains.
        if (!m_overrides.list())
            m_held = m_overrides.applyFailureText();
        else if (m_overrides.storage().heldLines().isEmpty())
            m_held = tr("%1 sent an override database that holds no fixture overrides.").arg(name);
        else
            m_held = tr("%1 holds these overrides:").arg(name) + QLatin1Char('\n')
                     + m_overrides.storage().heldLines().join(QLatin1Char('\n'));
    }
    updateTexts();
}

void ApplyOverridesPage::updateTexts()
{
    if (m_holdsNone) {
        setTitle(tr("There are no overrides to apply"));
        setSubtitle(tr("%1 holds no overrides for this project: the override database it sent is empty. Nothing "
                       "is applied.")
                        .arg(m_overrides.watcher().displayName()));
        setFinishButtonText(tr("Close"));
        return;
    }
    setTitle(tr("The download is complete"));
    const QString press = tr("Press Apply overrides to apply them to the project.");
    setSubtitle(m_held.isEmpty() ? press : m_held + QStringLiteral("\n\n") + press);
    setFinishButtonText(tr("Apply overrides"));
}

// Cancel may leave at any time, Finish only if there is nothing to apply or applying succeeds, and
// other reasons are refused.
bool ApplyOverridesPage::canLeave(HelperLeaveReason reason)
{
    if (reason == HelperLeaveReason::Cancel)
        return true;
    if (reason != HelperLeaveReason::Finish)
        return false;
    // Nothing held: nothing to apply, and the project stays as it is.
    if (m_holdsNone)
        return true;
    // Applied while leaving can still be refused, so that a failure keeps the page open for the
    // notice.
    if (m_overrides.apply())
        return true;
    showNotice(tr("The overrides failed to apply to the project."), m_overrides.applyFailureText(), tr("Ok"));
    return false;
}
