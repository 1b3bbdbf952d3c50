#pragma once

// Crops a background image: the left and top edge and the width and height
// of the kept part, in image pixels, with "Reset to image size". The boxes
// only mirror the property model, which clamps every edit to the image.

#include "helpers/helper_page.h"

class BackgroundElementPropertyModel;
class QSpinBox;
class QToolButton;
class VeskoHeaderLabel;

class SetImageClipRectHelperPage : public HelperPage
{
    Q_OBJECT

public:
    SetImageClipRectHelperPage(HelperWidget& helper, BackgroundElementPropertyModel& properties);

    void retranslate() override;

    QSpinBox* leftBox() const { return m_boxes[0]; }
    QSpinBox* topBox() const { return m_boxes[1]; }
    QSpinBox* widthBox() const { return m_boxes[2]; }
    QSpinBox* heightBox() const { return m_boxes[3]; }

private:
    void onValueChanged(unsigned id, const QVariant& value);

    BackgroundElementPropertyModel& m_properties;
    VeskoHeaderLabel* m_header = nullptr;
    QSpinBox* m_boxes[4] = {};
    class QLabel* m_labels[4] = {};
    QToolButton* m_reset = nullptr;
};
