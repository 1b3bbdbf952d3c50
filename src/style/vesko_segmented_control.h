#pragma once

// The application's row of exclusive choices: a pill-shaped frame in which
// the current choice and the choice under the mouse are drawn as pills. The
// control's behaviour is the framework's segmented control; the look is the
// shared delegate below, one for the whole process.

#include "pellin_widgets/input/segmented_control.h"

#include <memory>

class VeskoSegmentedControl : public SegmentedControl
{
    Q_OBJECT

public:
    class Delegate : public SegmentedControl::Delegate
    {
    public:
        static std::shared_ptr<SegmentedControl::Delegate> shared();

        std::vector<int> minimumSegmentWidths(const SegmentedControl& control,
                                              const Segments& segments) const override;
        QSize minimumSize(const SegmentedControl& control, const Segments& segments) const override;
        std::vector<std::pair<double, double>> segmentGeometries(const SegmentedControl& control,
                                                                 const Segments& segments) const override;
        int segmentAt(int x, const SegmentedControl& control, const Segments& segments) const override;
        void paint(const SegmentedControl& control, const Segments& segments, QPainter& painter) const override;

        // Logical pixels.
        const int height = 30;
        const int lineWidth = 2;
        const int iconWidth = 16;
        const int iconSpacing = 4;

        int scaledHeight() const;
        int scaledLineWidth() const;
        // The gap between neighbouring segments.
        int gap() const;

    private:
        void paintBackground(const SegmentedControl& control, const Segment& segment, QPainter& painter) const;
        void paintContent(const SegmentedControl& control, const Segment& segment, QPainter& painter) const;
    };

    explicit VeskoSegmentedControl(QWidget* parent = nullptr);
};
