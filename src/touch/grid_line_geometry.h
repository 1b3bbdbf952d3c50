#pragma once

// The 24-hour grid behind the day columns of a touch schedule page: hour
// labels in a column on the left, a separator after it, a full-width line at
// every hour and a line at every half hour right of the separator. The grid
// canvas feeds it its size, row height and time format and paints the result.

#include <QLineF>
#include <QList>
#include <QRect>
#include <QString>

#include <functional>
#include <vector>

namespace Touch {

class GridLineGeometry
{
public:
    // How wide a label is drawn; the application's default font when not given.
    using LabelMeasure = std::function<double(const QString&)>;

    explicit GridLineGeometry(LabelMeasure measure = {});

    // Rebuilds the lines unless all four equal the stored values.
    void setGeometry(double width, double height, double columnWidth, double rowHeight);
    // Rebuilds the labels and widens the label column to fit them; the lines
    // keep their place until the next geometry change.
    void setTimeFormat(const QString& format);
    // Where one label is drawn, right-aligned in its row.
    QRect getLabelRect() const;
    // Empty until a format is set; the labels then read "hh:mm".
    const QString& timeFormat() const { return m_timeFormat; }

    const std::vector<QString>& hourLabels() const { return m_hourLabels; }
    const QList<QLineF>& hourLines() const { return m_hourLines; }
    const QList<QLineF>& halfHourLines() const { return m_halfHourLines; }
    const QLineF& separator() const { return m_separator; }
    double columnWidth() const { return m_columnWidth; }

private:
    void rebuildLabels();
    void rebuildLines();

    LabelMeasure m_measure;
    QString m_timeFormat;
    double m_width = 0;
    double m_height = 0;
    double m_columnWidth = 0;
    double m_rowHeight = 0;
    std::vector<QString> m_hourLabels;
    QList<QLineF> m_hourLines;
    QList<QLineF> m_halfHourLines;
    QLineF m_separator;
};

} // namespace Touch
