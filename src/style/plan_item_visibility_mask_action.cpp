#include "style/plan_item_visibility_mask_action.h"

#include "style/action_text.h"
#include "style/icons.h"

PlanItemVisibilityMaskAction::PlanItemVisibilityMaskAction(QWidget* filter, QObject* parent)
    : PopoverWidgetAction(filter, parent)
{
    setObjectName(QStringLiteral("planItemVisibilityMaskAction"));
    updateIcons();
    retranslate();
}

PlanItemVisibilityMaskAction::~PlanItemVisibilityMaskAction() = default;

void PlanItemVisibilityMaskAction::updateIcons()
{
    setIcon(Icons::loadIcon(QStringLiteral("filter")));
}

void PlanItemVisibilityMaskAction::retranslate()
{
    setActionText(this, tr("Filter..."), tr("Select which item types to display on the canvas"));
}
