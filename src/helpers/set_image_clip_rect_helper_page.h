#pragma once

// Crops a background image: the picture in a zoomable view where the crop is
// drawn and its edges dragged (the edit scene in clip mode), and the left and
// top edge and the width and height of the kept part, in image pixels, with
// "Reset to image size". The boxes only mirror the property model, which
// clamps every edit to the image.

#include "helpers/canvas_zoom_tools.h"
#include "helpers/helper_page.h"

class BackgroundElementPropertyModel;
class EditBackgroundElementScene;
class PlanView;
class QSpinBox;
class QToolBar;
class VeskoHeaderLabel;

class SetImageClipRectHelperPage : public HelperPage
{
    Q_OBJECT

public:
    SetImageClipRectHelperPage(HelperWidget& helper, BackgroundElementPropertyModel& properties,
                               EditBackgroundElementScene& scene);

    void retranslate() override;
    void styleChanged() override;
    void onActivated() override;
    PlanView* view() const { return m_zoom.view(); }

    QSpinBox* leftBox() const { return m_boxes[0]; }
    QSpinBox* topBox() const { return m_boxes[1]; }
    QSpinBox* widthBox() const { return m_boxes[2]; }
    QSpinBox* heightBox() const { return m_boxes[3]; }

private:
    void onValueChanged(unsigned id, const QVariant& value);

    BackgroundElementPropertyModel& m_properties;
    EditBackgroundElementScene& m_scene;
    VeskoHeaderLabel* m_header = nullptr;
    CanvasZoomTools m_zoom;
    QToolBar* m_toolBar = nullptr;
    QSpinBox* m_boxes[4] = {};
    class QLabel* m_labels[4] = {};
};
