/*
 * Lays out and paints a row of segments inside one pill. Minimum widths come from the contents,
 * the minimum size adds gaps and rounded ends, and segmentGeometries() spreads spare width; hit
 * testing and painting then read left and width from the segments, so those must be filled in
 * first. One delegate serves every VeskoSegmentedControl, so whatever differs between controls
 * comes in through the arguments.
 */
#include "style/vesko_segmented_control.h"

#include "pellin_core/gui/interface_scale.h"
#include "style/shared_painting.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

// A percentage for QColor::darker(): 114 divides the colour's brightness by 1.14.
constexpr int OutlineDarkness = 114;

QPen outlinePen(const QColor& colour, int width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

std::shared_ptr<SegmentedControl::Delegate> VeskoSegmentedControl::Delegate::shared()
{
    static const std::shared_ptr<SegmentedControl::Delegate> instance = std::make_shared<Delegate>();
    return instance;
}

VeskoSegmentedControl::VeskoSegmentedControl(QWidget* parent)
    : SegmentedControl(Delegate::shared(), parent)
{
    setIconSize(QSize(16, 16));
}

int VeskoSegmentedControl::Delegate::scaledHeight() const
{
    return static_cast<int>(Pellin::dpiScaled(height));
}

int VeskoSegmentedControl::Delegate::scaledLineWidth() const
{
    return static_cast<int>(Pellin::dpiScaled(lineWidth));
}

// Three quarters of the height inside the outline: a height of 24 and a line of 1 give 3 * 22 / 4
// = 16. A segment's pill reaches 11 past its content on each side, so neighbouring pills overlap
// by 22 - 16 = 6.
int VeskoSegmentedControl::Delegate::gap() const
{
    return (3 * (scaledHeight() - 2 * scaledLineWidth())) / 4;
}

std::vector<int> VeskoSegmentedControl::Delegate::minimumSegmentWidths(const SegmentedControl& control,
                                                                       const Segments& segments) const
{
    const int icon = static_cast<int>(Pellin::dpiScaled(iconWidth));
    const int spacing = static_cast<int>(Pellin::dpiScaled(iconSpacing));
    const QFontMetricsF metrics(control.font());
    std::vector<int> widths;
    widths.reserve(segments.size());
    for (const Segment& segment : segments) {
        const bool hasIcon = !segment.icon.isNull();
        int width = hasIcon ? icon : 0;
        // The spacing counts only between an icon and a text. With an icon of 16, a spacing of 4
        // and a text 30.6 wide, 46.6 is cut to 46 and the result is 50.
        if (!segment.text.isEmpty())
            width = static_cast<int>(metrics.horizontalAdvance(segment.text) + width) + (hasIcon ? spacing : 0);
        widths.push_back(width);
    }
    return widths;
}

QSize VeskoSegmentedControl::Delegate::minimumSize(const SegmentedControl&, const Segments& segments) const
{
    const int H = scaledHeight();
    // One height covers the two rounded ends, half a height each. A height of 24, gaps of 16 and
    // three segments of 30 give 24 + 32 + 90 = 146.
    int width = H + (static_cast<int>(segments.size()) - 1) * gap();
    for (const Segment& segment : segments)
        width = static_cast<int>(width + segment.minimumWidth);
    return {width, H};
}

std::vector<std::pair<double, double>> VeskoSegmentedControl::Delegate::segmentGeometries(
    const SegmentedControl& control, const Segments& segments) const
{
    const int n = static_cast<int>(segments.size());
    const int spare = control.width() - control.minimumSizeHint().width();
    int share = 0;
    int rest = 0;
    // A control narrower than its minimum keeps every segment at its minimum.
    if (spare > 0 && n > 0) {
        // The remainder goes pixel by pixel to the first segments, so no spare width is lost: 8
        // over three segments is 2 each with 2 left, which adds 3, 3 and 2.
        share = spare / n;
        rest = spare % n;
    }
    std::vector<std::pair<double, double>> geometries;
    geometries.reserve(segments.size());
    double x = scaledHeight() / 2;
    for (int i = 0; i < n; ++i) {
        const double width = segments[i].minimumWidth + share + (i < rest ? 1 : 0);
        geometries.emplace_back(x, width);
        x = static_cast<int>(width + gap() + x);
    }
    return geometries;
}

int VeskoSegmentedControl::Delegate::segmentAt(int x, const SegmentedControl& control,
                                               const Segments& segments) const
{
    const double half = gap() * 0.5;
    const int n = static_cast<int>(segments.size());
    for (int i = 0; i < n; ++i) {
        const Segment& segment = segments[i];
        // Each segment owns half of the gap beside it, and the outer two reach the control's
        // edges. With a gap of 16, a segment at 12 that is 30 wide ends at 50, where the next one,
        // at 58, begins; x = 50 belongs to the latter.
        const double from = i == 0 ? 0.0 : segment.left - half;
        const double to = i == n - 1 ? control.width() : segment.left + segment.width + half;
        if (x >= from && x < to)
            return i;
    }
    return -1;
}

void VeskoSegmentedControl::Delegate::paint(const SegmentedControl& control, const Segments& segments,
                                            QPainter& painter) const
{
    const QPalette::ColorGroup group = control.isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QPalette& palette = control.palette();
    const int L = scaledLineWidth();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);

    const QColor fill = palette.color(group, QPalette::Base);
    QColor outline = fill.darker(OutlineDarkness);
    if (control.hasFocus())
        outline = palette.color(QPalette::Button);
    else if (!control.isEnabled())
        outline = fill;
    painter.setPen(outlinePen(outline, L));
    painter.setBrush(fill);
    // The pen is centred on its path, so the pill moves in by half a line, rounded down: 1 for a
    // line of 2, 0 for a line of 1.
    const int h = static_cast<int>(L * 0.5);
    painter.drawPath(pillPath(QRectF(h, h, control.width() - 2 * h, control.height() - 2 * h)));

    const Segment* current = nullptr;
    for (const Segment& segment : segments) {
        // Held back for the end. With several selected segments only the last would be drawn.
        if (segment.selected) {
            current = &segment;
            continue;
        }
        if (segment.hovered)
            paintBackground(control, segment, painter);
        paintContent(control, segment, painter);
    }
    // The current segment on top of its neighbours' overlapping pills.
    if (current) {
        paintBackground(control, *current, painter);
        paintContent(control, *current, painter);
    }
    // The accent outline alone barely differs from the grey one: a ring
    // inside it, over the segments.
    if (control.hasFocus())
        drawFocusRing(painter, control.rect().adjusted(L, L, -L, -L), palette, fill, control.height() / 2);
    painter.restore();
}

void VeskoSegmentedControl::Delegate::paintBackground(const SegmentedControl& control, const Segment& segment,
                                                      QPainter& painter) const
{
    const bool enabled = control.isEnabled() && segment.enabled;
    const QPalette& palette = control.palette();
    const int L = scaledLineWidth();
    QColor fill;
    QColor pen;
    if (segment.selected && enabled) {
        fill = palette.color(control.isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Button);
        pen = fill.darker(OutlineDarkness);
    } else if (segment.selected) {
        fill = pen = palette.color(QPalette::Disabled, QPalette::ButtonText);
    } else if (enabled && segment.hovered) {
        fill = pen = palette.color(QPalette::Active, QPalette::AlternateBase);
    } else {
        // Plain segments have no background, and neither has a disabled one under the mouse.
        return;
    }
    const int H = scaledHeight();
    const int D = H - 2 * L;
    const int d = D / 2;
    const QRectF rect(static_cast<int>(segment.left - d + L * 0.5), static_cast<int>(L + L * 0.5),
                      static_cast<int>(2 * d + segment.width - L), D - L);
    painter.setPen(outlinePen(pen, L));
    painter.setBrush(fill);
    painter.drawPath(pillPath(rect));
}

void VeskoSegmentedControl::Delegate::paintContent(const SegmentedControl& control, const Segment& segment,
                                                   QPainter& painter) const
{
    const bool hasIcon = !segment.icon.isNull();
    if (!hasIcon && segment.text.isEmpty())
        return;
    const int H = scaledHeight();
    double offset = 0;
    if (hasIcon) {
        const QPixmap pixmap = DefaultSegmentedControlDelegate::segmentPixmap(control, segment);
        // The pixmap's height is in device pixels: 32 at a ratio of 2 counts as 16, which in a
        // height of 24 starts at 4.
        painter.drawPixmap(QPointF(segment.left, (H - pixmap.height() / pixmap.devicePixelRatio()) * 0.5), pixmap);
        offset = control.iconSize().width() + static_cast<int>(Pellin::dpiScaled(iconSpacing));
    }
    const bool enabled = control.isEnabled() && segment.enabled;
    const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
    QPalette::ColorRole role = QPalette::Text;
    // A disabled chosen segment is grey, as a disabled selection is: its
    // label in the selection's text colour reads on it.
    if (segment.selected)
        role = enabled ? QPalette::ButtonText : QPalette::HighlightedText;
    painter.setPen(control.palette().color(group, role));
    // The text is centred in what the icon leaves of the segment, not in the whole segment.
    const QRect textRect(static_cast<int>(segment.left + offset), 0, static_cast<int>(segment.width - offset), H);
    painter.drawText(textRect, Qt::AlignCenter, segment.text);
}
