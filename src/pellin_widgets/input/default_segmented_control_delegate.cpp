/*
 * Measures, lays out, hit-tests and paints the cells of a segmented control. The steps build on
 * each other: minimumSize and segmentGeometries read each segment's minimumWidth, and segmentAt
 * and paint read the width the geometries gave it, so those fields must be filled in that order.
 * The paddings of 4 and the separator pixel recur in measuring, layout and painting; a change to
 * one must be made in all of them.
 */
#include "pellin_widgets/input/default_segmented_control_delegate.h"

#include "pellin_core/gui/interface_scale.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <algorithm>

namespace {

// Width of the strip left and right of the cells, and the radius of the rounded ends drawn in it.
double margin()
{
    return Pellin::dpiScaled(4);
}

QPalette::ColorGroup colourGroup(const SegmentedControl& control)
{
    // The Inactive group is not used, so the bar keeps its colours when its window loses the
    // focus.
    return control.isEnabled() ? QPalette::Active : QPalette::Disabled;
}

QColor cellFill(const SegmentedControl& control, const SegmentedControl::Segment& segment)
{
    const QPalette& palette = control.palette();
    const QPalette::ColorGroup group = colourGroup(control);
    if (segment.selected)
        return palette.color(group, QPalette::Highlight);
    // Selection wins over hovering. The hovered flag alone is not enough: the mouse must still be
    // over the control.
    if (segment.hovered && control.underMouse() && control.isEnabled())
        return palette.color(group, QPalette::Light);
    return palette.color(group, QPalette::Base);
}

} // namespace

std::shared_ptr<SegmentedControl::Delegate> DefaultSegmentedControlDelegate::shared()
{
    static const std::shared_ptr<SegmentedControl::Delegate> instance =
        std::make_shared<DefaultSegmentedControlDelegate>();
    return instance;
}

// Each width is text plus icon, 4 between them when both are there, and 4 of padding on either
// side. A text of 30 with an icon of 16 gives 30 + 16 + 4 + 8 = 58.
std::vector<int> DefaultSegmentedControlDelegate::minimumSegmentWidths(const SegmentedControl& control,
                                                                       const SegmentedControl::Segments& segments) const
{
    const QFontMetricsF metrics(control.font());
    std::vector<int> widths;
    widths.reserve(segments.size());
    for (const SegmentedControl::Segment& segment : segments) {
        const int iconWidth = segment.icon.isNull() ? 0 : control.iconSize().width();
        int width = iconWidth;
        if (!segment.text.isEmpty()) {
            width = static_cast<int>(metrics.horizontalAdvance(segment.text) + iconWidth);
            if (!segment.icon.isNull())
                width += 4;
        }
        widths.push_back(width + 8);
    }
    return widths;
}

// With a margin of 4, three segments of 50 need 2 * 4 + 150 + 2 = 160 pixels. The height leaves 4
// above and below the taller of text and icon.
QSize DefaultSegmentedControlDelegate::minimumSize(const SegmentedControl& control,
                                                   const SegmentedControl::Segments& segments) const
{
    double sum = 0;
    for (const SegmentedControl::Segment& segment : segments)
        sum += segment.minimumWidth;
    // One separator pixel between neighbouring cells.
    const double separators = segments.empty() ? 0 : static_cast<double>(segments.size() - 1);
    const QFontMetricsF metrics(control.font());
    const double height = std::max<double>(metrics.height(), control.iconSize().height()) + 8;
    return QSize(static_cast<int>(2 * margin() + sum + separators), static_cast<int>(height));
}

std::vector<std::pair<double, double>> DefaultSegmentedControlDelegate::segmentGeometries(
    const SegmentedControl& control, const SegmentedControl::Segments& segments) const
{
    std::vector<std::pair<double, double>> geometries;
    const int n = static_cast<int>(segments.size());
    if (n == 0)
        return geometries;
    // Spare width is shared in whole pixels and the first cells take the remainder: 11 spare
    // pixels over three cells of 50 give 54, 54 and 53, starting at 4, 59 and 114 with a margin of
    // 4. In a control narrower than its hint, the cells keep their minimum widths.
    const int extra = control.width() - control.minimumSizeHint().width();
    int share = 0;
    int rest = 0;
    if (extra > 0) {
        share = extra / n;
        rest = extra % n;
    }
    geometries.reserve(segments.size());
    double left = margin();
    for (int i = 0; i < n; ++i) {
        const double width = segments[i].minimumWidth + share + (i < rest ? 1 : 0);
        geometries.emplace_back(left, width);
        left += width + 1;
    }
    return geometries;
}

// The right edge is exclusive, so the end strips and separators belong to no segment: between
// cells at 4 to 58 and from 59, x = 58 gives -1.
int DefaultSegmentedControlDelegate::segmentAt(int x, const SegmentedControl&,
                                               const SegmentedControl::Segments& segments) const
{
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (segments[i].left <= x && x < segments[i].left + segments[i].width)
            return static_cast<int>(i);
    }
    return -1;
}

QPixmap DefaultSegmentedControlDelegate::segmentPixmap(const SegmentedControl& control,
                                                       const SegmentedControl::Segment& segment)
{
    if (segment.icon.isNull())
        return QPixmap();
    QIcon::Mode mode = QIcon::Normal;
    if (!control.isEnabled() || !segment.enabled)
        mode = QIcon::Disabled;
    else if (segment.hovered)
        mode = QIcon::Active;
    const QIcon::State state = segment.selected ? QIcon::On : QIcon::Off;
    const QSize size = control.iconSize();
    QPixmap pixmap = segment.icon.pixmap(size, mode, state);
    // Sizes are compared in logical pixels, but scaled() counts device pixels, hence the ratio. At
    // ratio 2, an icon 16 wide wanted at 32 is scaled to 64 and, with the ratio set again, drawn
    // 32 wide.
    if (!pixmap.isNull() && pixmap.deviceIndependentSize().width() < size.width()) {
        const qreal ratio = pixmap.devicePixelRatio();
        pixmap = pixmap.scaled(size * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        pixmap.setDevicePixelRatio(ratio);
    }
    return pixmap;
}

void DefaultSegmentedControlDelegate::paint(const SegmentedControl& control,
                                            const SegmentedControl::Segments& segments, QPainter& painter) const
{
    // Without segments there are no cells and no caps to colour.
    if (segments.empty())
        return;
    const double m = margin();
    const double W = control.width();
    const double H = control.height();
    const QPalette& palette = control.palette();
    const QPalette::ColorGroup group = colourGroup(control);
    const QColor border = palette.color(group, QPalette::Button);

    painter.setPen(border);
    painter.setRenderHint(QPainter::Antialiasing, true);

    // The rounded ends take the fill of the first and last cell, so a selection there reaches the
    // edge. The paths stay open: the brush fills them, but no border is stroked along the inner
    // side. They are drawn before the cells, which then cover any fill that reaches under them.
    // The half pixels put the one-pixel pen on pixel centres.
    QPainterPath left;
    left.moveTo(m, 0.5);
    left.arcTo(QRectF(0.5, 0.5, 2 * m, 2 * m), 90, 90);
    left.lineTo(0.5, H - m - 0.5);
    left.arcTo(QRectF(0.5, H - 2 * m - 0.5, 2 * m, 2 * m), 180, 90);
    painter.setBrush(cellFill(control, segments.front()));
    painter.drawPath(left);

    QPainterPath right;
    right.moveTo(W - 2 * m - 0.5, 0.5);
    right.arcTo(QRectF(W - 2 * m - 0.5, 0.5, 2 * m, 2 * m), 90, -90);
    right.lineTo(W - 0.5, H - m - 0.5);
    right.arcTo(QRectF(W - 2 * m - 0.5, H - 2 * m - 0.5, 2 * m, 2 * m), 0, -90);
    painter.setBrush(cellFill(control, segments.back()));
    painter.drawPath(right);

    // The straight edges and separators are drawn without smoothing to stay sharp; the border pen
    // set above still applies.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.drawLine(QPointF(m, 0.5), QPointF(W - m - 0.5, 0.5));
    painter.drawLine(QPointF(m, H - 0.5), QPointF(W - m - 0.5, H - 0.5));

    const QFontMetricsF metrics(control.font());
    const int iconWidth = control.iconSize().width();
    double x = m;
    // x moves through the cell by exactly its width. For a width of 100, an icon of 16 and a text
    // of 30, 42 stay free: the icon starts at 4 + 21 = 25, the text at 45, and 21 + 4 after it
    // lead to 100.
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const SegmentedControl::Segment& segment = segments[i];
        const double w = segment.width;
        // One pixel is left out at the top and bottom, where the border lines already are.
        painter.fillRect(QRectF(x, 1, w, H - 2), cellFill(control, segment));
        x += 4;
        float free = static_cast<float>(w - 8);
        const bool hasText = !segment.text.isEmpty();
        const bool hasIcon = !segment.icon.isNull();
        float tw = 0;
        if (hasText) {
            tw = static_cast<float>(metrics.horizontalAdvance(segment.text));
            free -= tw;
        }
        float half = 0;
        if (hasIcon) {
            free -= static_cast<float>(iconWidth);
            if (hasText)
                free -= 4;
            half = free * 0.5f;
            x += half;
            painter.drawPixmap(QPointF(x, 4), segmentPixmap(control, segment));
            x += iconWidth;
            if (hasText)
                x += 4;
        } else {
            half = free * 0.5f;
            x += half;
        }
        if (hasText) {
            if (segment.selected)
                painter.setPen(palette.color(group, QPalette::HighlightedText));
            else if (segment.enabled)
                painter.setPen(palette.color(group, QPalette::Text));
            else
                painter.setPen(palette.color(QPalette::Disabled, QPalette::Text));
            painter.drawText(QRectF(x, 4, tw, H - 8), Qt::AlignCenter, segment.text);
            x += tw;
        }
        x += (free - half) + 4;
        if (i + 1 < segments.size()) {
            // The text above may have changed the pen.
            painter.setPen(border);
            painter.drawLine(QPointF(x + 0.5, 0.5), QPointF(x + 0.5, H - 0.5));
            x += 1;
        }
    }
}
