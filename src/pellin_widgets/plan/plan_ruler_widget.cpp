/*
 * Works out which grid lines of a ruler get a number and where the pointer's box goes, then paints
 * both. The setters store a value and request a repaint only when it changed. Each paint computes
 * labels() and markerSpan() afresh from those values, so nothing derived has to be kept in step.
 * Positions along the ruler are the scene coordinate times the pixels per unit, plus the start
 * pixel.
 */
#include "pellin_widgets/plan/plan_ruler_widget.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {
const QString kLabelSample = QStringLiteral("0000");
} // namespace

PlanRulerWidget::PlanRulerWidget(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent)
    , m_orientation(orientation)
{
    // Set before measuring, since the label room and the thickness must match the font that
    // paintEvent draws with.
    QFont small = font();
    small.setPointSize(7);
    setFont(small);
    if (orientation == Qt::Horizontal)
        setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    else
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    const QFontMetrics metrics(small);
    const int advance = metrics.horizontalAdvance(kLabelSample);
    const int height = metrics.height();
    // Labels follow one another by their width on a horizontal ruler and by their height on a
    // vertical one.
    m_labelExtent = orientation == Qt::Horizontal ? advance : height;
    // Taking the larger of the two gives horizontal and vertical rulers the same thickness.
    m_thickness = std::max(advance, height) + 2;
}

void PlanRulerWidget::setRange(double start, double end)
{
    if (start == m_startPixel && end == m_endPixel)
        return;
    m_startPixel = start;
    m_endPixel = end;
    update();
}

void PlanRulerWidget::setPixelsPerUnit(double pixels)
{
    if (pixels == m_pixelsPerUnit)
        return;
    m_pixelsPerUnit = pixels;
    update();
}

void PlanRulerWidget::setUnitScale(double scale)
{
    if (scale == m_unitScale)
        return;
    m_unitScale = scale;
    update();
}

void PlanRulerWidget::setSpacing(unsigned spacing)
{
    if (spacing == m_spacing)
        return;
    m_spacing = spacing;
    update();
}

void PlanRulerWidget::setSubdivisions(unsigned subdivisions)
{
    if (subdivisions == m_subdivisions)
        return;
    m_subdivisions = subdivisions;
    update();
}

void PlanRulerWidget::setMarkerPos(double scenePos)
{
    if (scenePos == m_markerPos)
        return;
    m_markerPos = scenePos;
    update();
}

QSize PlanRulerWidget::sizeHint() const
{
    return QSize(m_thickness, m_thickness);
}

std::vector<PlanRulerWidget::Label> PlanRulerWidget::labels() const
{
    std::vector<Label> result;
    const double p = m_spacing * m_pixelsPerUnit; // pixels between grid lines
    // A tiny or non-finite spacing would never reach the label room.
    if (!(p > 0) || !std::isfinite(p))
        return result;
    unsigned k = std::max(1u, m_subdivisions);
    // Labels are thinned by doubling the subdivision count until they have room. With p = 2, a
    // label extent of 28 and 5 subdivisions, k goes 5, 10, 20 and stops at 20, as 40 pixels
    // suffice. Once k passes 32 the search ends, and if the room is still too small no labels are
    // shown.
    while (k <= 32 && static_cast<long long>(k * p) < m_labelExtent)
        k *= 2;
    if (static_cast<long long>(k * p) < m_labelExtent)
        return result;
    const bool everyLine = static_cast<long long>(p) >= m_labelExtent;
    const double distance = everyLine ? p : k * p;
    const unsigned indexStep = everyLine ? 1 : k;
    // Bounded by the widget: labels beyond it are never seen.
    const double limit = std::min(m_endPixel + p - 1,
                                  double(m_orientation == Qt::Horizontal ? width() : height()) + distance);
    long long index = 0;
    double x = m_startPixel;
    if (x < -distance) { // skip what lies before the widget
        // Skips whole steps, so the remaining numbers stay right. With distance 50, index step 5
        // and a start at -1020, 19 steps are skipped: x becomes -70 and index 95.
        const long long skipped = static_cast<long long>((-distance - x) / distance);
        x += skipped * distance;
        index += skipped * indexStep;
    }
    for (; x < limit; x += distance, index += indexStep)
        result.push_back({x, QString::number(double(index) * m_spacing * m_unitScale, 'g', 6)});
    return result;
}

int PlanRulerWidget::markerBoxLength() const
{
    const QFontMetrics metrics(font());
    return m_orientation == Qt::Horizontal ? metrics.horizontalAdvance(kLabelSample) + 4 : metrics.height() + 4;
}

std::pair<int, int> PlanRulerWidget::markerSpan() const
{
    // An exact comparison with the sentinel; a scene position of 0 is an ordinary marker.
    if (m_markerPos == NoMarker)
        return {0, 0};
    const double m = m_markerPos * m_pixelsPerUnit + m_startPixel;
    const int b = markerBoxLength();
    const int length = m_orientation == Qt::Horizontal ? width() : height();
    // The box is centred on the pointer and pushed back inside the ruler. With a box of 32 on a
    // ruler of 100, a pointer at 10 gives 0, and one at 95 gives 79, then 68. On a ruler shorter
    // than the box the start turns negative.
    int start = b / 2.0 > m ? 0 : static_cast<int>(m - b / 2.0);
    if (start + b > length)
        start = length - b;
    return {start, b};
}

void PlanRulerWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Button));
    const QFontMetrics metrics = painter.fontMetrics();
    const auto drawn = labels();
    if (!drawn.empty()) {
        painter.setPen(palette().color(QPalette::ButtonText));
        for (const Label& label : drawn) {
            if (m_orientation == Qt::Horizontal) {
                const int w = metrics.horizontalAdvance(label.text);
                painter.drawText(QRect(int(label.position - w / 2.0), 0, w, height() - 2),
                                 Qt::AlignHCenter | Qt::AlignBottom, label.text);
            } else {
                const int h = metrics.height();
                painter.drawText(QRect(0, int(label.position - h / 2.0), width() - 2, h),
                                 Qt::AlignRight | Qt::AlignVCenter, label.text);
            }
        }
    }
    const auto [start, length] = markerSpan();
    if (length == 0)
        return;
    // The cast cuts towards zero: 12.9 shows as 12.
    const QString text = QString::number(static_cast<long long>(m_markerPos * m_unitScale));
    QRect box;
    if (m_orientation == Qt::Horizontal) {
        const int advance = metrics.horizontalAdvance(kLabelSample);
        // Both corners belong to a QRect, so it is advance + 3 wide; the one-pixel outline adds
        // one more, which makes the advance + 4 of markerBoxLength().
        box = QRect(QPoint(start, height() - metrics.height() - 4), QPoint(start + advance + 2, height() - 2));
    } else {
        box = QRect(QPoint(0, start), QPoint(width() - 2, start + metrics.height() + 2));
    }
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    painter.drawText(box, Qt::AlignHCenter | Qt::AlignVCenter, text);
}
