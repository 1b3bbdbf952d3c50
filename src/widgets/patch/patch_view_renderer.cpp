/*
 * Paints in layers from the bottom up: window colour, grid pixmap, patched entries, a painter's
 * preview, a drag's targets and last a hint or refusal box. paint renews an invalidated pixmap,
 * drawRecords gives each entry its state flags, drawRecord adds clash and selection, segments cuts
 * the entry at row ends and drawSegment draws the pieces. Patched entries go through two caches
 * with one slot per channel, which clearCaches has to size before they hold anything. Grid and
 * entries use content coordinates shifted by the scroll offset, the boxes viewport coordinates.
 */
#include "widgets/patch/patch_view_renderer.h"

#include "pellin_core/bitset_ops.h"
#include "pellin_core/calendar_names.h"
#include "plan/geometry/item_under_mouse.h"
#include "style/shared_painting.h"
#include "style/vesko_style.h"
#include "widgets/patch/patch_view_abstract_painter.h"
#include "widgets/patch/patch_view_drag_handler.h"
#include "widgets/patch/patch_view_selection_handler.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

// The fallback serves both when the application runs under another style and when the style has no
// valid colour for the role.
QColor styleColour(VeskoStyle::ColourRole role, const QColor& fallback)
{
    const auto* style = qobject_cast<const VeskoStyle*>(QApplication::style());
    const QColor colour = style ? style->colour(role) : QColor();
    return colour.isValid() ? colour : fallback;
}

// Unscaled width of the colour strip at an entry's left end. buildLabels starts the text behind
// it, so drawing and label layout must use the same value.
constexpr int StripWidth = 14;

// The rounded cell of a channel inside its grid square.
QRectF channelCell(const QRect& square)
{
    const double inset = Pellin::dpiScaled(6);
    return QRectF(square).adjusted(inset, inset, -inset, -inset);
}

// Channels count from 0 in the code and from 1 on screen.
void drawChannelNumber(QPainter& painter, const QRectF& cell, int channel)
{
    painter.drawText(cell, Qt::AlignCenter, Pellin::numberText(channel + 1));
}

} // namespace

PatchViewCanvas::Renderer::Renderer(PatchViewCanvas& view)
    : m_view(view)
{
}

PatchViewCanvas::Renderer::~Renderer() = default;

// Resolves the two outline pens once, not at each paint. The grid pixmap keeps the colours it was
// drawn with until invalidateBackground is called as well.
void PatchViewCanvas::Renderer::setPalette(const QPalette& palette)
{
    m_palette = palette;
    m_clashPen = QPen(styleColour(VeskoStyle::Negative, Qt::red), Pellin::dpiScaled(1));
    m_hoverPen = QPen(styleColour(VeskoStyle::Positive, Qt::green), Pellin::dpiScaled(1));
}

void PatchViewCanvas::Renderer::rebuildBackground()
{
    const Geometry& grid = m_view.grid();
    // The size is in device pixels: a width of 801 at ratio 1.5 gives 1202. At least 1 by 1 is
    // kept for an empty grid, because a QPainter cannot draw on a null pixmap. Once the ratio is
    // set on the pixmap, the drawing below works in logical coordinates.
    const QSize size(std::max(1, int(std::lround(grid.totalWidth * m_ratio))),
                     std::max(1, int(std::lround(std::max(0, grid.totalHeight) * m_ratio))));
    m_backgroundValid = true;
    m_background = QPixmap(size);
    m_background.setDevicePixelRatio(m_ratio);
    // Stays transparent between the cells, where the window colour filled in by paint shows
    // through.
    m_background.fill(Qt::transparent);
    QPainter painter(&m_background);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(m_view.widget().font());
    const double radius = Pellin::dpiScaled(4);
    const QColor cell = m_palette.color(QPalette::AlternateBase);
    const QColor text = m_palette.color(QPalette::WindowText);
    for (int channel = 0; channel < grid.channelCount; ++channel) {
        const QRectF rect = channelCell(grid.cellRect(channel));
        painter.setPen(Qt::NoPen);
        painter.setBrush(cell);
        painter.drawRoundedRect(rect, radius, radius);
        painter.setPen(text);
        drawChannelNumber(painter, rect, channel);
    }
}

// Sizes both caches to the channel count and empties them. Slots are checked against owner and
// rectangle, not against the entry's name or the font, so a change of those needs this call too.
// Channels beyond the cache size are still drawn, but built afresh at each paint.
void PatchViewCanvas::Renderer::clearCaches()
{
    const auto size = std::size_t(std::max(0, m_view.grid().channelCount));
    m_outline.assign(size, Slot());
    m_labels.assign(size, Labels());
    m_builds = 0;
}

bool PatchViewCanvas::Renderer::dimmed() const
{
    return m_painter && (!m_painter->isAllowed() || !m_painter->fitsUniverse());
}

void PatchViewCanvas::Renderer::paint(QPainter& painter)
{
    if (!m_backgroundValid)
        rebuildBackground();
    const QRect shown = m_view.widget().viewport()->rect();
    // A dimmed grid gets no hint: the strip height is then 0 and the refusal takes the place of
    // the note.
    painter.fillRect(shown, m_palette.color(QPalette::Window));
    // The hint has a strip of its own below the rows in view, so that it
    // covers no channel.
    const QString hint = dimmed() ? QString() : m_view.hint();
    painter.save();
    painter.setClipRect(shown.adjusted(0, 0, 0, -hintStripHeight(hint)));
    // The opacity fades the pixmap alone. Entries are drawn at full opacity and carry the Dimmed
    // flag, which greys their text.
    if (dimmed())
        painter.setOpacity(0.5);
    painter.drawPixmap(-m_view.scrollContext().scrollOffset, m_background);
    painter.setOpacity(1.0);
    painter.translate(-m_view.scrollContext().scrollOffset);
    drawRecords(painter);
    // Drops clip and scroll shift together, so that the box below can be drawn in the strip that
    // was just kept free.
    painter.restore();
    if (dimmed())
        drawRefusal(painter, m_view.dropRefusal());
    else
        drawNote(painter, hint, Qt::AlignBottom);
}

int PatchViewCanvas::Renderer::hintStripHeight(const QString& hint) const
{
    if (hint.isEmpty())
        return 0;
    const int margin = Pellin::dpiScaledInt(16);
    const int pad = Pellin::dpiScaledInt(8);
    const QRect area = m_view.widget().viewport()->rect().adjusted(margin, margin, -margin, -margin);
    const QFont font = m_view.widget().font();
    MeasuredHint& measured = m_measuredHint;
    // A strip of -1 marks that nothing was measured yet. The area is compared too, because a
    // narrower viewport wraps the text into more lines.
    if (measured.strip >= 0 && measured.text == hint && measured.area == area && measured.font == font)
        return measured.strip;
    // Margin, padding and wrapping have to match drawNote, or the box would cover cells. At scale
    // 1 a text 20 high gives 20 + 8 + 16 = 44; the padded box ends 40 above the foot, which leaves
    // a gap of 4.
    const QRect box = QFontMetrics(font).boundingRect(area, int(Qt::AlignHCenter | Qt::AlignBottom) | Qt::TextWordWrap,
                                                      hint);
    // The box and its padding, the margin below it and a gap above it.
    measured = MeasuredHint{hint, area, font, box.height() + pad + margin};
    return measured.strip;
}

void PatchViewCanvas::Renderer::drawRefusal(QPainter& painter, const QString& refusal) const
{
    // Over the dimmed grid, at the top of what is in view: a drop the grid
    // will not take says why rather than nothing.
    drawNote(painter, refusal, Qt::AlignTop);
}

void PatchViewCanvas::Renderer::drawNote(QPainter& painter, const QString& text, Qt::Alignment edge) const
{
    if (text.isEmpty())
        return;
    const int margin = Pellin::dpiScaledInt(16);
    const QRect area = m_view.widget().viewport()->rect().adjusted(margin, margin, -margin, -margin);
    const int flags = int(Qt::AlignHCenter | edge) | Qt::TextWordWrap;
    const QRect box = painter.fontMetrics().boundingRect(area, flags, text);
    const int pad = Pellin::dpiScaledInt(8);
    const double radius = Pellin::dpiScaled(6);
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_palette.color(QPalette::ToolTipBase));
    // Half the padding goes above and half below, so the box is one pad higher than its text, as
    // hintStripHeight counts it.
    painter.drawRoundedRect(QRectF(box.adjusted(-pad, -pad / 2, pad, pad / 2)), radius, radius);
    painter.setPen(m_palette.color(QPalette::ToolTipText));
    painter.drawText(box, flags, text);
    painter.restore();
}

// Expects a painter already shifted to content coordinates. Previews and drop targets come after
// all patched entries, so they lie on top of whatever they would replace.
void PatchViewCanvas::Renderer::drawRecords(QPainter& painter)
{
    const unsigned dim = dimmed() ? Dimmed : 0;
    const unsigned moving = m_drag && m_drag->mode() == PatchRecordDragHandler::Move ? Moving : 0;
    const ItemUnderMouse& hovered = m_view.services().itemUnderMouse;
    for (const PatchModel::Patch& entry : m_view.services().model.entries()) {
        unsigned flags = dim;
        // Being dragged outranks hovering. In a copy the source gets Dragged without Moving, and
        // so keeps its solid fill and its text.
        if (m_drag && m_drag->isDragged(std::uint32_t(entry.index)))
            flags |= Dragged | moving;
        else if (hovered.highlightsFixture(entry.fixtureId))
            flags |= Hovered;
        drawRecord(painter, entry, flags);
    }
    if (m_painter && m_painter->isActive())
        for (const PatchModel::Patch& entry : m_painter->records())
            drawRecord(painter, entry, Preview);
    if (m_drag)
        for (const PatchModel::Patch& entry : m_drag->targetEntries())
            drawRecord(painter, entry, DropTarget);
}

// Tells whether the entry occupies a channel that the active preview or the drag's targets would
// take. It does not look for overlaps between patched entries.
bool PatchViewCanvas::Renderer::clashes(const PatchModel::Patch& entry) const
{
    if (m_painter && m_painter->isActive()
        && BitsetOps::findFirstInRange(m_painter->previewChannels(), entry.startAddress, entry.channelCount))
        return true;
    return m_drag && BitsetOps::findFirstInRange(m_drag->targetChannels(), entry.startAddress, entry.channelCount);
}

// Walks the entry row by row: m is the room left in the row, k what the segment takes of it. With
// 20 columns, an entry of 30 channels from 15 becomes 15 to 19 (first), 20 to 39 (neither flag)
// and 40 to 44 (last). An entry within one row gets both flags. The grid needs at least one
// column, since the row is found by division.
std::vector<PatchViewCanvas::Renderer::Segment>
PatchViewCanvas::Renderer::segments(const PatchModel::Patch& entry) const
{
    std::vector<Segment> result;
    const Geometry& grid = m_view.grid();
    const auto channels = std::uint32_t(std::max(0, grid.channelCount));
    // Entries reaching past the channel count are cut there, so that no cache slot is overrun.
    if (entry.channelCount == 0 || entry.startAddress >= channels)
        return result;
    std::uint32_t e = entry.startAddress;
    // Taking the smaller of the two also lets a cut entry end with a LastSegment: 20 channels from
    // 505 in a universe of 512 leave 7.
    std::uint32_t r = std::min<std::uint32_t>(entry.channelCount, channels - e);
    const auto columns = std::uint32_t(grid.columns);
    bool first = true;
    while (r > 0) {
        const std::uint32_t m = columns * (e / columns + 1) - e;
        const std::uint32_t k = std::min(m, r);
        const QRect cell = grid.cellRect(int(e));
        QRectF rect(cell);
        // QRect::right() is the last pixel inside the rectangle, hence the 1 added to reach the
        // outer edge.
        if (entry.channelCount != 1)
            rect.setRight(grid.cellRect(int(e + k - 1)).right() + 1);
        Segment segment;
        segment.rect = QRectF(rect.x(), rect.y(), rect.width(), cell.height());
        segment.firstChannel = e;
        segment.flags = (first ? FirstSegment : 0) | (m >= r ? LastSegment : 0);
        result.push_back(segment);
        first = false;
        e += k;
        r -= k;
    }
    return result;
}

void PatchViewCanvas::Renderer::drawRecord(QPainter& painter, const PatchModel::Patch& entry, unsigned flags)
{
    // A moved entry gives up its channels, so its old place cannot clash with the target; a copied
    // one stays and can.
    const bool copying = m_drag && m_drag->mode() == PatchRecordDragHandler::Copy;
    if (!(flags & (Preview | DropTarget)) && (!(flags & Dragged) || copying) && clashes(entry))
        flags |= Clashing;
    // Drop targets look selected in place of the dragged originals, which lose that look for the
    // time of the drag. A negative index has no place in the selection and is not looked up.
    if ((flags & DropTarget)
        || (!(flags & Dragged) && entry.index >= 0 && m_view.selectionHandler().isSelected(std::uint32_t(entry.index))))
        flags |= Selected;
    const QColor strip = resolveTransparentColour(entry.spaceColour);
    for (Segment segment : segments(entry)) {
        segment.flags |= flags;
        drawSegment(painter, entry, segment, strip);
    }
}

// Builds a row segment's shape, rounded only at the ends where the entry really starts or stops;
// other ends run flush to the rectangle's edge. The half pen width keeps the stroke inside. At
// scale 1, inset 0 gives offset 0.5 and radius 10, inset 4 gives 4.5 and 6: both corners are
// centred 10.5 from the edges, so outline and fill stay parallel.
QPainterPath PatchViewCanvas::Renderer::segmentPath(const QRectF& rect, unsigned flags, int inset, bool closed)
{
    const double half = Pellin::dpiScaled(1) * 0.5;
    const double i = half + Pellin::dpiScaled(inset);
    const double radius = Pellin::dpiScaled(10 - inset);
    const double top = rect.y() + i;
    const double bottom = rect.y() + rect.height() - i;
    const bool roundLeft = flags & FirstSegment;
    const bool roundRight = flags & LastSegment;
    const double left = roundLeft ? rect.x() + i : rect.x();
    const double right = roundRight ? rect.x() + rect.width() - i : rect.x() + rect.width();
    const double d = 2 * radius;
    QPainterPath path;
    // Along the top edge, about the right end, back along the bottom, about the left end.
    path.moveTo(roundLeft ? left + radius : left, top);
    if (roundRight) {
        path.lineTo(right - radius, top);
        // Qt measures arc angles anticlockwise from three o'clock, so 90 with a sweep of -90 runs
        // clockwise from the top to the right side.
        path.arcTo(QRectF(right - d, top, d, d), 90, -90);
        path.lineTo(right, bottom - radius);
        path.arcTo(QRectF(right - d, bottom - d, d, d), 0, -90);
    } else {
        path.lineTo(right, top);
        // An open outline has no stroke where the entry goes on in another row.
        if (closed)
            path.lineTo(right, bottom);
        else
            path.moveTo(right, bottom);
    }
    if (roundLeft) {
        path.lineTo(left + radius, bottom);
        path.arcTo(QRectF(left, bottom - d, d, d), 270, -90);
        path.lineTo(left, top + radius);
        path.arcTo(QRectF(left, top, d, d), 180, -90);
    } else {
        path.lineTo(left, bottom);
        if (closed)
            path.lineTo(left, top);
    }
    if (closed)
        path.closeSubpath();
    return path;
}

// Finds or builds the outline and fill of a segment. Previews and drop targets use the caller's
// scratch slot, because they can start on the same channel as a patched entry and would push its
// shape out of the cache. The result refers to scratch or to the cache, so it holds only while
// scratch lives and until clearCaches.
const PatchViewCanvas::Renderer::Slot& PatchViewCanvas::Renderer::shapeOf(const PatchModel::Patch& entry,
                                                                          const Segment& segment, Slot& scratch)
{
    // Hover, clash and selection change colours but not the path, so they are left out of the
    // comparison and cause no rebuild.
    const unsigned shape = segment.flags & (FirstSegment | LastSegment);
    const bool cacheable = !(segment.flags & (DropTarget | Preview)) && segment.firstChannel < m_outline.size();
    Slot* slot = cacheable ? &m_outline[segment.firstChannel] : &scratch;
    if (slot->built && slot->owner == entry.index && slot->rect == segment.rect && slot->shapeFlags == shape)
        return *slot;
    slot->owner = entry.index;
    slot->rect = segment.rect;
    slot->shapeFlags = shape;
    slot->outline = segmentPath(segment.rect, shape, 0, false);
    slot->fill = segmentPath(segment.rect, shape, 4, true);
    slot->built = true;
    if (cacheable)
        ++m_builds;
    return *slot;
}

const QPainterPath* PatchViewCanvas::Renderer::cachedOutline(std::uint32_t firstChannel) const
{
    if (firstChannel >= m_outline.size() || !m_outline[firstChannel].built)
        return nullptr;
    return &m_outline[firstChannel].outline;
}

// Labels are built for first segments only, so the channel where an entry goes on in a further row
// gives an empty string.
QString PatchViewCanvas::Renderer::cachedAddressLabel(std::uint32_t firstChannel) const
{
    return firstChannel < m_labels.size() ? m_labels[firstChannel].address.text() : QString();
}

QString PatchViewCanvas::Renderer::fittedName(const QFontMetricsF& metrics, const QString& label, int width)
{
    if (metrics.horizontalAdvance(label) <= width)
        return label;
    // A one-cell entry (a DALI ballast) has room for the fixture's number but
    // not its name: the number is shown whole rather than cut to "34...";
    // the tool tip names it in full.
    qsizetype digits = 0;
    while (digits < label.size() && label.at(digits).isDigit())
        ++digits;
    const QString number = label.left(digits);
    if (digits > 0 && metrics.horizontalAdvance(number) <= width)
        return number;
    // Reached when the label does not start with digits, or when even those are too wide.
    return metrics.elidedText(label, Qt::ElideRight, width);
}

QString PatchViewCanvas::Renderer::cachedNameLabel(std::uint32_t firstChannel) const
{
    return firstChannel < m_labels.size() ? m_labels[firstChannel].name.text() : QString();
}

// Lays out the two text lines of a first segment and stores them with the owner and rectangle that
// labelsOf compares. At scale 1, a one-cell segment 60 wide leaves 60 - 6 - 4 - 4 - 14 = 32 for
// the text. In a very narrow cell the width is held at 0.
void PatchViewCanvas::Renderer::buildLabels(QPainter& painter, const PatchModel::Patch& entry, const Segment& segment,
                                            Labels& labels) const
{
    const QRectF& r = segment.rect;
    const double width = r.width() - Pellin::dpiScaled(6) - ((segment.flags & LastSegment) ? Pellin::dpiScaled(4) : 0)
                         - Pellin::dpiScaled(4) - Pellin::dpiScaled(StripWidth);
    const int textWidth = std::max(0, int(width));
    const QFontMetricsF metrics(painter.font());
    QTextOption option;
    option.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const QString address = metrics.elidedText(Pellin::numberText(entry.startAddress + 1), Qt::ElideRight, textWidth);
    const QString name = fittedName(metrics, entry.label(), textWidth);
    labels.owner = entry.index;
    labels.rect = r;
    labels.address = QStaticText(address);
    labels.address.setTextOption(option);
    labels.address.prepare(QTransform(), painter.font());
    labels.name = QStaticText(name);
    labels.name.setTextOption(option);
    labels.name.prepare(QTransform(), painter.font());
    const double x = r.x() + Pellin::dpiScaled(4) + Pellin::dpiScaled(StripWidth);
    // The address ends at the middle of the segment and the name starts there. In a segment 40
    // high, an address line of 14 begins at 6 and the name at 20.
    labels.addressPos = QPointF(x, r.y() + r.height() / 2 - labels.address.size().height());
    labels.namePos = QPointF(x, r.y() + r.height() / 2);
}

// Works as shapeOf does, with its own slots. An empty address stands for a slot not built yet, as
// clearCaches leaves it.
const PatchViewCanvas::Renderer::Labels& PatchViewCanvas::Renderer::labelsOf(QPainter& painter,
                                                                             const PatchModel::Patch& entry,
                                                                             const Segment& segment, Labels& scratch)
{
    const bool cacheable = !(segment.flags & (DropTarget | Preview)) && segment.firstChannel < m_labels.size();
    Labels* labels = cacheable ? &m_labels[segment.firstChannel] : &scratch;
    if (labels->address.text().isEmpty() || labels->owner != entry.index || labels->rect != segment.rect)
        buildLabels(painter, entry, segment, *labels);
    return *labels;
}

// Draws one row of an entry. A preview takes a separate path and returns before the caches; any
// other segment gets outline, fill, colour strip and text in that order, each over the one before.
void PatchViewCanvas::Renderer::drawSegment(QPainter& painter, const PatchModel::Patch& entry, const Segment& segment,
                                            const QColor& strip)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const unsigned flags = segment.flags;
    if (flags & Preview) {
        painter.setOpacity(0.75);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_palette.color(QPalette::WindowText));
        painter.drawPath(segmentPath(segment.rect, flags & (FirstSegment | LastSegment), 4, true));
        painter.setOpacity(1.0);
        // The veil in the text colour would all but hide the numbers of the
        // channels under it: they are drawn again over it, in the window's
        // colour, so the user sees where the fixture would go.
        painter.setPen(m_palette.color(QPalette::Window));
        const Geometry& grid = m_view.grid();
        // The segment's channels are found by position: the loop starts at its first one and stops
        // at the first cell outside the rectangle, at the latest in the next row.
        for (int channel = int(segment.firstChannel); channel < grid.channelCount; ++channel) {
            const QRectF cell = channelCell(grid.cellRect(channel));
            if (!segment.rect.intersects(cell))
                break;
            drawChannelNumber(painter, cell, channel);
        }
        return;
    }
    Slot scratch;
    const Slot& shape = shapeOf(entry, segment, scratch);
    if (flags & (Hovered | Clashing)) {
        // A clash outranks hovering when both apply.
        painter.setPen((flags & Clashing) ? m_clashPen : m_hoverPen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(shape.outline);
    }
    const bool selected = flags & Selected;
    painter.setPen(m_palette.color(selected ? QPalette::Highlight : QPalette::AlternateBase));
    QColor fill = m_palette.color(selected ? QPalette::Highlight : QPalette::Base);
    if (flags & Moving)
        fill.setAlphaF(0.5);
    painter.setBrush(fill);
    painter.drawPath(shape.fill);
    // Strip and text belong to the start of the entry, so later rows stay plain. A moving entry
    // shows neither, since its drop target carries them.
    if (!(flags & FirstSegment) || (flags & Moving))
        return;
    if (strip.isValid()) {
        painter.save();
        // The fill path is drawn a second time, clipped to the strip's width, so that the strip
        // follows the rounded corners on the left.
        painter.setClipRect(QRectF(segment.rect.x(), segment.rect.y(), Pellin::dpiScaled(StripWidth), segment.rect.height()));
        painter.setPen(strip);
        painter.setBrush(strip);
        painter.drawPath(shape.fill);
        painter.restore();
    }
    // Set after the strip's restore, which would bring back the pen of the fill.
    const QPalette::ColorGroup group = (flags & Dimmed) ? QPalette::Disabled : QPalette::Active;
    painter.setPen(m_palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    Labels labelScratch;
    const Labels& labels = labelsOf(painter, entry, segment, labelScratch);
    painter.drawStaticText(labels.addressPos, labels.address);
    painter.drawStaticText(labels.namePos, labels.name);
}
