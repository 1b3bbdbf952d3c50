#pragma once

// Marks several colours on the disc at once: the colours of a selection whose
// members differ.

#include "model/core/rgb_data.h"
#include "pellin_widgets/colour/hs_picker_overlay.h"

#include <vector>

class MultipleHSOverlay : public HSPickerOverlay
{
    Q_OBJECT

public:
    using HSPickerOverlay::HSPickerOverlay;

    void setColours(const std::vector<RGBData>& colours);
    // Emits only when there were colours.
    void clear();
    const std::vector<RGBData>& colours() const { return m_colours; }

    void paint(QPainter& painter, const HSPicker& picker) override;

private:
    std::vector<RGBData> m_colours;
};
