#pragma once

// Sets how long a background image is in the real world: a length in image
// pixels and the real length it stands for. Complete only while both are
// above 0, so a scale of no usable number cannot be committed.

#include "helpers/helper_page.h"

class BackgroundElementPropertyModel;
class CanvasPropertyModel;
class LengthSpinBox;
class PellinDoubleSpinBox;
class VeskoHeaderLabel;

class SetImageScaleHelperPage : public HelperPage
{
    Q_OBJECT

public:
    SetImageScaleHelperPage(HelperWidget& helper, CanvasPropertyModel& canvas,
                            BackgroundElementPropertyModel& properties);

    void retranslate() override;
    bool isComplete() const override;

    PellinDoubleSpinBox* pixelLengthBox() const { return m_pixels; }
    LengthSpinBox* realLengthBox() const { return m_real; }

private:
    void onValueChanged(unsigned id, const QVariant& value);

    BackgroundElementPropertyModel& m_properties;
    VeskoHeaderLabel* m_header = nullptr;
    PellinDoubleSpinBox* m_pixels = nullptr;
    LengthSpinBox* m_real = nullptr;
};
