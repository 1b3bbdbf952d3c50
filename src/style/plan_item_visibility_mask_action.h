#pragma once

// The tool bar's filter: opens the plan filter in a popover below its button.
// Its icon tells whether any kind of plan item is hidden now, by the user's
// choice or by a canvas mode.

#include "pellin_widgets/popover_widget_action.h"

#include <QIcon>

class PlanItemVisibilityMasks;

class PlanItemVisibilityMaskAction : public PopoverWidgetAction
{
    Q_OBJECT

public:
    // The masks are not owned and outlive the action; null shows the plain icon.
    PlanItemVisibilityMaskAction(QWidget* filter, const PlanItemVisibilityMasks* masks, QObject* parent);
    ~PlanItemVisibilityMaskAction() override;

    // Takes the icons of the current icon theme.
    void updateIcons();
    // The icon follows the masks in force.
    void updateIcon();
    void retranslate();

    bool showsActiveIcon() const { return m_showsActive; }

private:
    const PlanItemVisibilityMasks* m_masks;
    QIcon m_icon;
    QIcon m_activeIcon;
    bool m_showsActive = false;
};
