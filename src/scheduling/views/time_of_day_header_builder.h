#pragma once

// Clock times down a day for the column views' vertical header: as many
// labels (96, 48, 24, ... or only 00:00) as fit with a minimum spacing of two
// lines of text, labels off the hour marked minor. The band only ever grows
// wider, so the content does not jump while zooming.

#include "scheduling/views/view_header_builder.h"

#include <QFont>
#include <QFontMetricsF>

namespace Scheduling {

class TimeOfDayHeaderBuilder : public ViewHeaderBuilder
{
public:
    TimeOfDayHeaderBuilder(const QFont& font, int inset);

    std::shared_ptr<ViewHeader> createHeader() override;
    void setVisible(bool visible) override;
    // Refills when the day's height in pixels changes.
    void setViewSize(QSizeF size) override;
    void setMinimumLabelSpacing(double pixels);

    double minimumLabelSpacing() const { return m_minimumLabelSpacing; }
    double dayLength() const { return m_dayLength; }
    // 96, 48, 24, 12, 8, 6, 4 or 1.
    int labelsPerDay() const;

private:
    void fill();

    std::shared_ptr<ViewHeader> m_header;
    double m_minimumLabelSpacing;
    double m_dayLength;
    int m_inset;
    QFontMetricsF m_metrics;
};

} // namespace Scheduling
