#pragma once

// Sets how long a background image is in the real world: a length in image
// pixels and the real length it stands for, measured by a line drawn on the
// picture in a zoomable view (the edit scene in scale mode). Complete only
// while both are above 0, so a scale of no usable number cannot be committed.

#include "helpers/canvas_zoom_tools.h"
#include "helpers/helper_page.h"

class BackgroundElementPropertyModel;
class CanvasPropertyModel;
class EditBackgroundElementScene;
class LengthSpinBox;
class PellinDoubleSpinBox;
class PlanView;
class QLabel;
class QToolBar;
class VeskoHeaderLabel;

class SetImageScaleHelperPage : public HelperPage
{
    Q_OBJECT

public:
    SetImageScaleHelperPage(HelperWidget& helper, CanvasPropertyModel& canvas,
                            BackgroundElementPropertyModel& properties, EditBackgroundElementScene& scene);

    void retranslate() override;
    void styleChanged() override;
    void onActivated() override;
    bool isComplete() const override;
    PlanView* view() const { return m_zoom.view(); }

    PellinDoubleSpinBox* pixelLengthBox() const { return m_pixels; }
    LengthSpinBox* realLengthBox() const { return m_real; }

private:
    void onValueChanged(unsigned id, const QVariant& value);

    BackgroundElementPropertyModel& m_properties;
    EditBackgroundElementScene& m_scene;
    VeskoHeaderLabel* m_header = nullptr;
    CanvasZoomTools m_zoom;
    QToolBar* m_toolBar = nullptr;
    PellinDoubleSpinBox* m_pixels = nullptr;
    QLabel* m_equals = nullptr;
    LengthSpinBox* m_real = nullptr;
};
