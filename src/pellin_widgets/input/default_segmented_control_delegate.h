#pragma once

// The delegate every segmented control uses unless it is given its own: one
// rounded bar divided into cells by one-pixel separators, the selected cell in
// the highlight colour, icon and text centred together in each cell. It keeps
// no state, so one shared instance serves all controls.

#include "pellin_widgets/input/segmented_control.h"

#include <QPixmap>

#include <memory>

class DefaultSegmentedControlDelegate : public SegmentedControl::Delegate
{
public:
    // The process-wide instance, created on first use and kept to the end.
    static std::shared_ptr<SegmentedControl::Delegate> shared();

    std::vector<int> minimumSegmentWidths(const SegmentedControl& control,
                                          const SegmentedControl::Segments& segments) const override;
    QSize minimumSize(const SegmentedControl& control, const SegmentedControl::Segments& segments) const override;
    std::vector<std::pair<double, double>> segmentGeometries(const SegmentedControl& control,
                                                             const SegmentedControl::Segments& segments) const override;
    int segmentAt(int x, const SegmentedControl& control, const SegmentedControl::Segments& segments) const override;
    void paint(const SegmentedControl& control, const SegmentedControl::Segments& segments,
               QPainter& painter) const override;

    // The segment's icon at the icon size in the mode and state of its flags;
    // a smaller pixmap is scaled up. Null for a segment without icon.
    static QPixmap segmentPixmap(const SegmentedControl& control, const SegmentedControl::Segment& segment);
};
