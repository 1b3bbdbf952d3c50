#include "touch/grid_line_geometry.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace Touch {

namespace {

// Room between the widest label and the separator.
constexpr double LabelPadding = 12;

double defaultMeasure(const QString& text)
{
    return QFontMetricsF(QGuiApplication::font()).horizontalAdvance(text);
}

// A value that is not a number never counts as unchanged.
bool same(double a, double b)
{
    return a == b;
}

} // namespace

GridLineGeometry::GridLineGeometry(LabelMeasure measure)
    : m_measure(measure ? std::move(measure) : LabelMeasure(defaultMeasure))
{
    rebuildLabels();
}

void GridLineGeometry::setGeometry(double width, double height, double columnWidth, double rowHeight)
{
    if (same(width, m_width) && same(height, m_height) && same(columnWidth, m_columnWidth) &&
        same(rowHeight, m_rowHeight))
        return;
    m_width = width;
    m_height = height;
    m_columnWidth = columnWidth;
    m_rowHeight = rowHeight;
    rebuildLines();
}

void GridLineGeometry::setTimeFormat(const QString& format)
{
    if (format == m_timeFormat)
        return;
    m_timeFormat = format;
    rebuildLabels();
    double widest = 0;
    for (const QString& label : m_hourLabels)
        widest = std::max(widest, m_measure(label));
    if (widest > m_columnWidth) {
        m_columnWidth = widest + LabelPadding;
        m_separator = QLineF(m_columnWidth, 0, m_columnWidth, m_height);
    }
}

QRect GridLineGeometry::getLabelRect() const
{
    // Truncated like a plain conversion, but a theme's NaN or huge row height
    // gives a bounded rectangle (24 rows of it still fit an int) instead of an
    // undefined conversion.
    const auto truncated = [](double value) {
        if (!std::isfinite(value))
            return 0;
        return static_cast<int>(std::clamp(value, -1e7, 1e7));
    };
    return QRect(0, 0, truncated(m_columnWidth - 3), truncated(m_rowHeight));
}

void GridLineGeometry::rebuildLabels()
{
    const QString format = m_timeFormat.isEmpty() ? QStringLiteral("hh:mm") : m_timeFormat;
    m_hourLabels.clear();
    for (int hour = 0; hour < 24; ++hour)
        m_hourLabels.push_back(QLocale().toString(QTime(hour, 0), format));
}

void GridLineGeometry::rebuildLines()
{
    m_hourLines.clear();
    m_halfHourLines.clear();
    for (int hour = 0; hour < 24; ++hour)
        m_hourLines.append(QLineF(0, m_rowHeight * hour, m_width, m_rowHeight * hour));
    m_hourLines.append(QLineF(0, m_height - 1, m_width, m_height - 1));
    for (int hour = 0; hour < 24; ++hour) {
        const double y = m_rowHeight * (hour + 0.5);
        m_halfHourLines.append(QLineF(m_columnWidth, y, m_width, y));
    }
    m_separator = QLineF(m_columnWidth, 0, m_columnWidth, m_height);
}

} // namespace Touch
