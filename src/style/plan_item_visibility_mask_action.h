#pragma once

// The tool bar's filter: opens the plan filter in a popover below its button.

#include "pellin_widgets/popover_widget_action.h"

class PlanItemVisibilityMaskAction : public PopoverWidgetAction
{
    Q_OBJECT

public:
    PlanItemVisibilityMaskAction(QWidget* filter, QObject* parent);
    ~PlanItemVisibilityMaskAction() override;

    void updateIcons();
    void retranslate();
};
