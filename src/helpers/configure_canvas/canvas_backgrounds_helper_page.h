#pragma once

// Lists what can be done with the canvas's background images: a tool bar of
// the background element model's actions (stacking order, add, replace,
// delete) and the canvas's "Fit to background". The page keeps no pointer to
// the models; the actions belong to them.

#include "helpers/helper_page.h"

class BackgroundElementModel;
class CanvasPropertyModel;
class QToolBar;
class VeskoHeaderLabel;

class CanvasBackgroundsHelperPage : public HelperPage
{
    Q_OBJECT

public:
    CanvasBackgroundsHelperPage(HelperWidget& helper, CanvasPropertyModel& canvas, BackgroundElementModel& backgrounds);

    void retranslate() override;
    QToolBar* toolBar() const { return m_toolBar; }

private:
    VeskoHeaderLabel* m_header = nullptr;
    QToolBar* m_toolBar = nullptr;
};
