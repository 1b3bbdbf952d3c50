/*
 * Keeps two prebuilt icons and picks one by asking the masks whether anything is hidden. A theme
 * change goes through updateIcons(), which reloads both and then chooses; a change of masks needs
 * only updateIcon(). Nothing here listens for either change, so the owner makes these calls.
 */
#include "style/plan_item_visibility_mask_action.h"

#include "model/core/plan_item_visibility_masks.h"
#include "style/action_text.h"

PlanItemVisibilityMaskAction::PlanItemVisibilityMaskAction(QWidget* filter, const PlanItemVisibilityMasks* masks,
                                                           QObject* parent)
    : PopoverWidgetAction(filter, parent), m_masks(masks)
{
    setObjectName(QStringLiteral("planItemVisibilityMaskAction"));
    updateIcons();
    retranslate();
}

PlanItemVisibilityMaskAction::~PlanItemVisibilityMaskAction() = default;

void PlanItemVisibilityMaskAction::updateIcons()
{
    // Starts from an empty icon, since addFile() adds to what the icon already holds.
    m_icon = QIcon();
    m_icon.addFile(QStringLiteral("lmri:/icons/filter.svg"), QSize(), QIcon::Normal, QIcon::Off);
    m_activeIcon = QIcon();
    m_activeIcon.addFile(QStringLiteral("lmri:/icons/filter_active.svg"), QSize(), QIcon::Normal, QIcon::On);
    updateIcon();
}

void PlanItemVisibilityMaskAction::updateIcon()
{
    m_showsActive = m_masks && m_masks->anyHidden();
    setIcon(m_showsActive ? m_activeIcon : m_icon);
}

void PlanItemVisibilityMaskAction::retranslate()
{
    setActionText(this, tr("Filter..."), tr("Select which item types to display on the canvas"));
}
