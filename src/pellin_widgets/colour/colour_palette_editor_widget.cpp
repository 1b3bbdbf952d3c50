/*
 * Lays a palette out as a wrapping grid and turns mouse events into picks, moves and deletions.
 * Hover, press and drag are kept as palette indexes, with -1 for none; the mouse handlers set
 * them, painting reads them and paletteChanged drops those the list no longer reaches. Edits go to
 * the palette itself, whose changed signal comes back to refresh the size and the picture. Hit
 * testing, cell placement and the height all use the same spacing and pitch, so they have to
 * change together.
 */
#include "pellin_widgets/colour/colour_palette_editor_widget.h"

#include "pellin_core/gui/interface_scale.h"
#include "pellin_widgets/colour/colour_palette.h"
#include "pellin_widgets/colour/rgb_data_colour.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolTip>

#include <cmath>

namespace {
// In unscaled pixels the badge begins 18 into the swatch and is 12 wide, so it ends at the right
// edge: 18 + 12 = 30.
double swatchSize() { return Pellin::dpiScaled(30); }
double badgeSize() { return Pellin::dpiScaled(12); }
double badgeOffset() { return Pellin::dpiScaled(18); }
} // namespace

ColourPaletteEditorWidget::ColourPaletteEditorWidget(QWidget* parent)
    : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Without this flag a layout would not ask heightForWidth, and the height could not follow the
    // number of rows.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Hovering needs move events while no button is held.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    readSpacing();
}

void ColourPaletteEditorWidget::readSpacing()
{
    // A style may answer with a negative value when it has no single spacing; held at 0, the
    // swatches cannot overlap.
    m_horizontalSpacing = std::max(0, style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, this));
    m_verticalSpacing = std::max(0, style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, this));
    m_horizontalPitch = swatchSize() + m_horizontalSpacing;
    m_verticalPitch = swatchSize() + m_verticalSpacing;
}

void ColourPaletteEditorWidget::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::StyleChange) {
        // The spacing is read before the geometry update, because the size hints are worked out
        // from it.
        readSpacing();
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

void ColourPaletteEditorWidget::setPalette(ColourPalette* palette)
{
    if (palette == m_palette)
        return;
    if (m_palette)
        disconnect(m_palette, nullptr, this, nullptr);
    m_palette = palette;
    if (m_palette)
        connect(m_palette, &ColourPalette::changed, this, &ColourPaletteEditorWidget::paletteChanged);
    // These indexes belong to the palette just replaced and mean nothing in the new one.
    m_hoverIndex = -1;
    m_pressedIndex = -1;
    m_dragSource = m_dropTarget = -1;
    updateGeometry();
    update();
}

void ColourPaletteEditorWidget::paletteChanged()
{
    // The valid indexes end at count - 1: with five swatches and the hover on 4, removing one
    // makes the count 4 and clears the hover. An index still in range is kept, even if another
    // colour has moved there.
    const int count = m_palette ? m_palette->count() : 0;
    if (m_hoverIndex >= count) {
        m_hoverIndex = -1;
        m_hoverOnBadge = false;
        updateCursor();
    }
    // A swatch removed under a press or a drag leaves nothing to pick or move.
    if (m_pressedIndex >= count)
        m_pressedIndex = -1;
    // A drag needs both its ends, so losing either one cancels it.
    if (m_dragSource >= count || m_dropTarget >= count) {
        m_dragSource = m_dropTarget = -1;
        updateCursor();
    }
    updateGeometry();
    update();
}

void ColourPaletteEditorWidget::setEditEnabled(bool enabled)
{
    if (enabled == m_editEnabled)
        return;
    m_editEnabled = enabled;
    updateCursor();
    update();
}

int ColourPaletteEditorWidget::columnsFor(int width) const
{
    // One gap stands before the first column, and the rest is divided by the pitch: 222 wide with
    // a gap of 6 and a pitch of 36 gives 216 / 36 = 6. At least one column is returned, since
    // callers divide by the result.
    return std::max(1, int((width - m_horizontalSpacing) / m_horizontalPitch));
}

int ColourPaletteEditorWidget::columns() const { return columnsFor(width()); }

int ColourPaletteEditorWidget::heightForWidth(int width) const
{
    if (!m_palette || m_palette->count() == 0)
        return 0;
    const int cols = columnsFor(width);
    // Rounds up, so a partly filled row counts: 13 swatches in 6 columns give (13 + 5) / 6 = 3
    // rows.
    const int rows = (m_palette->count() + cols - 1) / cols;
    return int(rows * m_verticalPitch + m_verticalSpacing);
}

QSize ColourPaletteEditorWidget::sizeHint() const
{
    const int w = int(m_horizontalSpacing + 6 * m_horizontalPitch);
    return {w, heightForWidth(w)};
}

QRect ColourPaletteEditorWidget::cellRect(int index) const
{
    // Index 7 in 6 columns is column 1, row 1; with gaps of 6 and a pitch of 36 its corner is at
    // 42, 42.
    const int cols = columns();
    const int column = index % cols;
    const int row = index / cols;
    const int side = int(swatchSize());
    return QRect(int(m_horizontalSpacing + column * m_horizontalPitch), int(m_verticalSpacing + row * m_verticalPitch),
                 side, side);
}

// Serves both swatches and badges: left and size choose the part of a cell that counts, always
// measured from the top of the row. With a pitch of 36, left 6 and size 30, x = 45 gives 39, which
// is column 1, while x = 40 gives 34, past the end of column 0 and so in the gap.
int ColourPaletteEditorWidget::hit(const QPoint& point, double left, double size, bool clampToLast) const
{
    if (!m_palette || m_palette->count() == 0)
        return -1;
    const int cols = columns();
    const double dx = point.x() - left;
    // Tested before the division, because the cast rounds towards zero and would put a point just
    // left of the grid into column 0.
    if (dx < 0)
        return -1;
    const int column = int(dx / m_horizontalPitch);
    if (column >= cols || dx >= column * m_horizontalPitch + size)
        return -1;
    const double dy = point.y() - m_verticalSpacing;
    if (dy < 0)
        return -1;
    const int row = int(dy / m_verticalPitch);
    if (dy >= row * m_verticalPitch + size)
        return -1;
    const int i = column + cols * row;
    if (i < m_palette->count())
        return i;
    // Reached for a cell of the grid that holds no swatch. Gaps and margins have already returned
    // -1, with or without clamping.
    return clampToLast ? m_palette->count() - 1 : -1;
}

int ColourPaletteEditorWidget::indexAt(const QPoint& point, bool clampToLast) const
{
    return hit(point, m_horizontalSpacing, swatchSize(), clampToLast);
}

int ColourPaletteEditorWidget::deleteBadgeAt(const QPoint& point) const
{
    return hit(point, m_horizontalSpacing + badgeOffset(), badgeSize(), false);
}

void ColourPaletteEditorWidget::updateCursor()
{
    if (m_dragSource != -1)
        setCursor(Qt::ClosedHandCursor);
    else if (m_editEnabled && m_hoverIndex != -1 && !m_hoverOnBadge)
        setCursor(Qt::OpenHandCursor);
    else
        unsetCursor();
}

void ColourPaletteEditorWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    if (m_dragSource != -1) {
        // Over a gap or outside the grid the last target stays, so a release there still drops the
        // swatch at the place shown.
        const int target = indexAt(point, true);
        if (target == -1 || target == m_dropTarget)
            return;
        m_dropTarget = target;
        update();
        return;
    }
    // The badge is tried first, because it lies on the swatch and indexAt would match the same
    // point.
    const int badge = m_editEnabled ? deleteBadgeAt(point) : -1;
    if (badge != -1) {
        m_hoverIndex = badge;
        m_hoverOnBadge = true;
    } else {
        const int i = indexAt(point, false);
        if (i == m_hoverIndex && !m_hoverOnBadge)
            return;
        m_hoverIndex = i;
        m_hoverOnBadge = false;
    }
    updateCursor();
    update();
}

void ColourPaletteEditorWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_palette)
        return;
    // The hover follows moves; a press without a move before it (a touch, a
    // synthesised click) finds its swatch here.
    if (m_hoverIndex == -1) {
        const QPoint point = event->position().toPoint();
        const int badge = m_editEnabled ? deleteBadgeAt(point) : -1;
        m_hoverOnBadge = badge != -1;
        m_hoverIndex = badge != -1 ? badge : indexAt(point, false);
    }
    if (m_hoverIndex == -1)
        return;
    if (m_hoverOnBadge) {
        // The hover is cleared before the removal, because removeAt emits changed() and
        // paletteChanged runs before it returns.
        const int index = m_hoverIndex;
        m_hoverIndex = -1;
        m_hoverOnBadge = false;
        m_palette->removeAt(index);
    } else if (m_editEnabled) {
        // The drag starts on its own cell; released without a move, it asks moveColour for equal
        // positions, which does nothing.
        m_dragSource = m_dropTarget = m_hoverIndex;
        updateCursor();
    } else
        m_pressedIndex = m_hoverIndex;
    update();
}

void ColourPaletteEditorWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_dragSource != -1) {
        // The palette changes while the drag indexes are still set; a move keeps the count, so
        // paletteChanged leaves them alone and they are cleared below.
        if (m_dropTarget != -1 && m_palette)
            m_palette->moveColour(m_dragSource, m_dropTarget);
        m_dragSource = m_dropTarget = -1;
        updateCursor();
        update();
    }
    if (m_pressedIndex != -1) {
        // The colour is read and the press cleared before the signal, so a slot that changes the
        // palette cannot affect this pick.
        const RGBData colour = m_palette ? m_palette->colourAt(m_pressedIndex) : RGBData();
        m_pressedIndex = -1;
        emit colourSelected(colour);
        update();
    }
}

void ColourPaletteEditorWidget::drawSwatch(QPainter& painter, int index, const QRect& rect, bool hovered, bool sunken,
                                           bool badge)
{
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = rect;
    option.state = QStyle::State_Enabled;
    if (hovered)
        option.state |= QStyle::State_MouseOver;
    option.state |= sunken ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);

    const RGBData colour = m_palette->colourAt(index);
    const int inset = int(Pellin::dpiScaled(4));
    const QRect inner = rect.adjusted(inset, inset, -inset, -inset);
    if (colour.alpha != 255)
        painter.fillRect(inner, m_checkerboard);
    painter.fillRect(inner, rgbDataColour(colour));

    if (!badge)
        return;
    const double s = badgeSize();
    const double m = Pellin::dpiScaled(3);
    // QRect::right() is the last pixel inside, hence the + 1. For a swatch 30 wide at x = 6 the
    // circle starts at 35 + 1 - 12 = 24, the same 6 + 18 that deleteBadgeAt tests.
    const QRectF circle(rect.right() + 1 - s, rect.top(), s, s);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawEllipse(circle);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    const int left = int(circle.left());
    const int top = int(circle.top());
    painter.drawLine(QPointF(left + m, top + m), QPointF(left + 3 * m, top + 3 * m));
    painter.drawLine(QPointF(left + 3 * m, top + m), QPointF(left + m, top + 3 * m));
    painter.restore();
}

void ColourPaletteEditorWidget::paintEvent(QPaintEvent*)
{
    if (!m_palette)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const int count = m_palette->count();
    const bool dragging = m_dragSource != -1 && m_dropTarget != -1;
    for (int i = 0; i < count; ++i) {
        if (dragging && i == m_dragSource)
            continue;
        // Shows the order the drop would give. Dragging 1 to 3 moves swatches 2 and 3 back into
        // cells 1 and 2 and leaves cell 3 free; dragging 3 to 1 moves 1 and 2 forward.
        int shift = 0;
        if (dragging && m_dropTarget <= i && i < m_dragSource)
            shift = 1;
        else if (dragging && m_dragSource < i && i <= m_dropTarget)
            shift = -1;
        const bool hovered = i == m_hoverIndex && !m_hoverOnBadge;
        drawSwatch(painter, i, cellRect(i + shift), hovered, i == m_pressedIndex, m_editEnabled);
    }
    // The tip is set while painting, as a change of hover asks for a repaint.
    if (m_hoverIndex != -1 && m_hoverIndex < count) {
        const QColor c = rgbDataColour(m_palette->colourAt(m_hoverIndex));
        const QColor shown = c.isValid() ? c : QColor(0, 0, 0);
        setToolTip(tr("rgb(%1,%2,%3)").arg(shown.red()).arg(shown.green()).arg(shown.blue()));
    } else {
        setToolTip({});
        if (QToolTip::isVisible())
            QToolTip::hideText();
    }
    // Drawn last and slightly larger, so the dragged swatch lies over its neighbours.
    if (dragging) {
        const int grow = int(Pellin::dpiScaled(2));
        drawSwatch(painter, m_dragSource, cellRect(m_dropTarget).adjusted(-grow, -grow, grow, grow), true, false,
                   false);
    }
}
