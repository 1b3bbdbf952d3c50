#include "widgets/scene/timeline/timeline_row_renderer.h"

#include "editor/time_position_mapper.h"
#include "editor/timeline_el_editor.h"
#include "model/programming/timeline.h"
#include "model/programming/timeline_el.h"
#include "pellin_core/gui/interface_scale.h"
#include "programming/timeline_builder.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPixmap>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <climits>
#include <iterator>
#include <optional>

TimelineRowRenderer::TimelineRowRenderer(TimelineRowModel& model, const TimePositionMapper& mapper,
                                         const TimelineElEditor& editor, int top, int rowHeight)
    : m_model(model)
    , m_mapper(mapper)
    , m_editor(editor)
    , m_top(top)
    , m_rowHeight(rowHeight)
{
    const QPalette palette = QGuiApplication::palette();
    m_outline = QPen(palette.brush(QPalette::WindowText), Pellin::dpiScaled(1.0), Qt::SolidLine, Qt::SquareCap,
                     Qt::MiterJoin);
    m_selected = palette.brush(QPalette::Highlight);
    m_selectedText = palette.color(QPalette::HighlightedText);
    m_dragged = palette.brush(QPalette::AlternateBase);
}

std::size_t TimelineRowRenderer::render(QPainter& painter, const TimelineRowModel::RowBoundaries& boundaries)
{
    const std::int64_t t0 = m_mapper.t0();
    const std::int64_t t1 = m_mapper.t1();
    auto it = boundaries.upper_bound(std::int32_t(std::clamp<std::int64_t>(t0, INT32_MIN, INT32_MAX)));
    if (it == boundaries.end())
        return 0;
    painter.save();
    std::int64_t stretchStart = it == boundaries.begin() ? t0 : std::prev(it)->first;
    std::int64_t current = t0;
    int x = 0;
    // Past the first stretch each starts where the one before it ended, at
    // the position already computed; only the first can differ from the
    // running x, when the columns do not start at 0.
    if (const int expected = m_mapper.timeToPos(current); x != expected) {
        // A rounding difference must not end the program: the stretch is
        // drawn from where its time lies.
#ifndef NDEBUG
        qDebug() << "TimelineRowRenderer: x" << x << "differs from" << expected << "at" << current;
#endif
        x = expected;
    }
    std::size_t walked = 0;
    Pellin::Bitvector dragged;
    Batch batch;
    batch.marks.reserve(std::min<std::size_t>(boundaries.size(), 4096));
    for (; it != boundaries.end() && current <= t1; ++it) {
        ++walked;
        const int next = m_mapper.timeToPos(it->first);
        const std::int32_t ending = it->second.second;
        if (ending >= 0) {
            const auto index = std::uint32_t(ending);
            if (m_editor.isDraggedElement(index))
                Pellin::safeBitvectorSet(dragged, index, true);
            else if (x < next)
                batch.add(QRect(x, m_top + 1, next - x, m_rowHeight - 1), index, current - stretchStart > 0,
                          m_editor.isSelected(index));
        }
        stretchStart = it->first;
        current = it->first;
        x = next;
    }
    drawBatch(painter, batch);
    if (dragged.any())
        drawDraggedElements(painter, dragged);
    painter.restore();
    return walked;
}

void TimelineRowRenderer::Batch::add(const QRect& rect, std::uint32_t index, bool faded, bool selected)
{
    marks.push_back({rect, index, faded, selected});
}

QRectF TimelineRowRenderer::shapeOf(const QRect& rect) const
{
    const double penWidth = m_outline.widthF();
    return QRectF(rect.x(), rect.y() + penWidth / 2, rect.width(), rect.height() - penWidth);
}

bool TimelineRowRenderer::canFillOutlines(const QPainter& painter) const
{
    // Only for an aliased opaque solid pen of whole pixels on a grid of
    // whole device pixels are an outline's pixels known without stroking it.
    const QTransform& transform = painter.transform();
    const double penWidth = m_outline.widthF();
    const QPaintDevice* device = painter.device();
    return device && device->devicePixelRatio() == 1
           && painter.deviceTransform().type() <= QTransform::TxTranslate
           && transform.type() <= QTransform::TxTranslate && transform.dx() == std::floor(transform.dx())
           && transform.dy() == std::floor(transform.dy()) && !painter.testRenderHint(QPainter::Antialiasing)
           && m_outline.brush().style() == Qt::SolidPattern && m_outline.brush().isOpaque()
           && m_outline.style() == Qt::SolidLine && penWidth >= 1 && penWidth == std::floor(penWidth);
}

void TimelineRowRenderer::strokeBatch(QPainter& painter, const Batch& batch, bool outlines)
{
    std::vector<QRectF> shapes;
    shapes.reserve(batch.marks.size());
    for (const Mark& mark : batch.marks)
        if (mark.selected)
            shapes.push_back(shapeOf(mark.rect));
    if (!shapes.empty()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_selected);
        painter.drawRects(shapes.data(), int(shapes.size()));
    }
    if (!outlines)
        return;
    shapes.clear();
    for (const Mark& mark : batch.marks)
        shapes.push_back(shapeOf(mark.rect));
    painter.setPen(m_outline);
    painter.setBrush(Qt::NoBrush);
    painter.drawRects(shapes.data(), int(shapes.size()));
}

void TimelineRowRenderer::fillBatch(QPainter& painter, const Batch& batch)
{
    // A stroked outline is a left and a right column and a top and a bottom
    // line of the pen's width: elements that touch share the column between
    // them, and their top and bottom lines run on as one.
    const int t = int(m_outline.widthF());
    const int top = batch.marks.front().rect.y();
    const int height = batch.marks.front().rect.height();
    std::vector<QRect> lines;
    std::vector<int> columns;
    columns.reserve(batch.marks.size() + 8);
    int runLeft = 0;
    int runRight = 0;
    const auto endRun = [&] {
        lines.emplace_back(runLeft, top, runRight - runLeft, t);
        lines.emplace_back(runLeft, top + height - t, runRight - runLeft, t);
        columns.push_back(runRight - t);
    };
    bool inRun = false;
    for (const Mark& mark : batch.marks) {
        const QRect& r = mark.rect;
        const int left = r.x() - t / 2;
        if (!inRun || left != runRight - t) {
            if (inRun)
                endRun();
            runLeft = left;
            inRun = true;
        }
        columns.push_back(left);
        runRight = r.x() + r.width() - t / 2 + t;
    }
    endRun();
    // A selection colour that is not opaque is blended by itself first.
    const bool ownFills = m_selected.style() == Qt::SolidPattern && m_selected.isOpaque();
    if (!ownFills)
        strokeBatch(painter, batch, false);
    drawColumns(painter, batch, columns, ownFills);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_outline.brush());
    painter.drawRects(lines.data(), int(lines.size()));
}

void TimelineRowRenderer::drawColumns(QPainter& painter, const Batch& batch, const std::vector<int>& columns,
                                      bool withFills)
{
    // A rectangle one column wide is filled a pixel row at a time, and a
    // full row has thousands of them: instead the row's columns, and the
    // fills of its selected elements between them, go into one image,
    // transparent elsewhere, drawn in one go. Only what lies on the device
    // is kept, as an element may end far past its edge.
    const int t = int(m_outline.widthF());
    const int top = batch.marks.front().rect.y();
    const int height = batch.marks.front().rect.height();
    const int dx = int(painter.transform().dx());
    const int first = std::max(columns.front(), -dx - t);
    const int last = std::min(columns.back() + t, painter.device()->width() - dx + t);
    if (first >= last || height <= 0)
        return;
    if (m_comb.width() != last - first || m_comb.height() != height)
        m_comb = QImage(last - first, height, QImage::Format_ARGB32_Premultiplied);
    if (m_comb.isNull())
        return;
    const auto width = std::size_t(last - first);
    std::vector<QRgb> plain(width, 0);
    const QRgb colour = m_outline.color().rgba();
    for (const int column : columns)
        for (int k = std::max(column, first); k < std::min(column + t, last); ++k)
            plain[std::size_t(k - first)] = colour;
    std::vector<QRgb> filled;
    if (withFills && std::any_of(batch.marks.begin(), batch.marks.end(), [](const Mark& m) { return m.selected; })) {
        // A fill covers its element's columns and, within the row, all but
        // the pen's first half and its last: the outlines drawn over it
        // after leave what they left when each was stroked.
        filled.assign(width, 0);
        const QRgb fill = m_selected.color().rgba();
        for (const Mark& mark : batch.marks)
            if (mark.selected)
                for (int k = std::max(mark.rect.x(), first); k < std::min(mark.rect.right() + 1, last); ++k)
                    filled[std::size_t(k - first)] = fill;
        for (std::size_t k = 0; k < width; ++k)
            if (plain[k] != 0)
                filled[k] = plain[k];
    }
    const int fillTop = (t + 1) / 2;
    const int fillBottom = height - t / 2;
    for (int y = 0; y < height; ++y) {
        const bool inFill = !filled.empty() && y >= fillTop && y < fillBottom;
        std::memcpy(m_comb.scanLine(y), inFill ? filled.data() : plain.data(), width * sizeof(QRgb));
    }
    painter.drawImage(QPoint(first, top), m_comb);
}

void TimelineRowRenderer::drawBatch(QPainter& painter, const Batch& batch)
{
    // Fills, then outlines, then marks, each in one go for the row: the
    // elements of a row never overlap, and drawing them one by one, each
    // with its pen and brush set anew, cost most of a paint of a full
    // timeline. Every outline is drawn after every fill, as it was after its
    // own and its neighbour's before, so the pixels are the same.
    if (batch.marks.empty())
        return;
    if (canFillOutlines(painter))
        fillBatch(painter, batch);
    else
        strokeBatch(painter, batch, true);
    // Neither an icon nor a glyph of a label fits within the margins of an
    // element 5 px wide or narrower, so its element is not even looked up.
    // Labels in the outline's colour, a selected element's in the
    // selection's text colour; the pen changes only between the two.
    std::optional<bool> penSelected;
    for (const Mark& mark : batch.marks) {
        if (mark.rect.width() <= 2 * 2 + 1)
            continue;
        if (penSelected != mark.selected) {
            painter.setPen(mark.selected ? QPen(m_selectedText) : m_outline);
            penSelected = mark.selected;
        }
        drawMark(painter, mark.rect, mark.index, mark.faded);
    }
}

void TimelineRowRenderer::drawElement(QPainter& painter, const QRect& rect, std::uint32_t index,
                                      std::int64_t leftOffset)
{
    const double penWidth = m_outline.widthF();
    painter.setPen(m_outline);
    if (m_editor.isDraggedElement(index))
        painter.setBrush(m_dragged);
    else if (m_editor.isSelected(index))
        painter.setBrush(m_selected);
    else
        painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(rect.x(), rect.y() + penWidth / 2, rect.width(), rect.height() - penWidth));
    drawMark(painter, rect, index, leftOffset > 0);
}

void TimelineRowRenderer::drawMark(QPainter& painter, const QRect& rect, std::uint32_t index, bool faded)
{
    if (m_model.element(index).getType() == TimelineElScene) {
        drawLabel(painter, rect, index, faded);
    } else {
        drawIcon(painter, rect, index, faded);
        drawRenderState(painter, rect, index, faded);
    }
}

void TimelineRowRenderer::drawRenderState(QPainter& painter, const QRect& rect, std::uint32_t index, bool faded)
{
    const Archive::ConstObjectPtr<Timeline>& timeline = m_model.timeline();
    const TimelineFragment* fragment = timeline ? timeline->findFragment(index) : nullptr;
    if (!fragment || fragment->getFrameArrayId() < 0)
        return;
    const FrameArrayRenderStates::State state =
        TimelineBuilder::frameArrayRenderState(static_cast<std::uint32_t>(fragment->getFrameArrayId()));
    if (state == FrameArrayRenderStates::State::Rendered)
        return;
    const bool rendering = state == FrameArrayRenderStates::State::Rendering;
    m_showedRendering = m_showedRendering || rendering;
    // Beside the icon, whose square is the row's height less the margins.
    const int left = rect.x() + 2 + std::max(0, rect.height() - 6) + 4;
    const int width = rect.right() - 2 - left;
    if (width <= 0)
        return;
    const QString text = rendering ? QCoreApplication::translate("TimelineRowRenderer", "Rendering\u2026")
                                   : QCoreApplication::translate("TimelineRowRenderer", "Could not be rendered");
    const double opacity = painter.opacity();
    if (faded)
        painter.setOpacity(opacity / 2);
    painter.drawText(QRect(left, rect.y(), width, rect.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(painter.font()).elidedText(text, Qt::ElideRight, width));
    painter.setOpacity(opacity);
}

void TimelineRowRenderer::drawLabel(QPainter& painter, const QRect& rect, std::uint32_t index, bool faded)
{
    const QString& name = m_model.elementName(index);
    if (name.isEmpty())
        return;
    const double opacity = painter.opacity();
    if (faded)
        painter.setOpacity(opacity / 2);
    const QRect textRect(rect.x() + 2, rect.y(), rect.width() - 4, rect.height());
    const QString text = QFontMetrics(painter.font()).elidedText(name, Qt::ElideRight, rect.width() - 4);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
    painter.setOpacity(opacity);
}

void TimelineRowRenderer::drawIcon(QPainter& painter, const QRect& rect, std::uint32_t index, bool faded)
{
    const int side = rect.height() - 6;
    // No pixmap fits in the margins and one pixel: the icon is not even
    // looked up.
    if (side <= 0 || rect.width() <= 2 * 2 + 1)
        return;
    const QIcon& icon = m_model.elementIcon(index);
    if (icon.isNull())
        return;
    const QPixmap pixmap = icon.pixmap(QSize(side, side), painter.device() ? painter.device()->devicePixelRatioF() : 1.0,
                                       QIcon::Normal, QIcon::Off);
    const double logicalWidth = pixmap.width() / pixmap.devicePixelRatio();
    if (!(rect.width() > 2 * 2 + logicalWidth))
        return;
    const double opacity = painter.opacity();
    if (faded)
        painter.setOpacity(opacity / 2);
    painter.drawPixmap(QRect(rect.x() + 2, rect.y() + 3, side, side), pixmap);
    painter.setOpacity(opacity);
}

void TimelineRowRenderer::drawDraggedElements(QPainter& painter, const Pellin::Bitvector& ids)
{
    const double opacity = painter.opacity();
    painter.setOpacity(0.5);
    for (auto index = ids.find_first(); index != Pellin::Bitvector::npos; index = ids.find_next(index)) {
        const TimelineElEditor::ElementTimes times = m_editor.draggedTimes(std::uint32_t(index));
        if (!m_mapper.containsTime(times.start) && !m_mapper.containsTime(times.end))
            continue;
        const int x1 = m_mapper.clampPos(m_mapper.timeToPos(times.start));
        const int x2 = m_mapper.clampPos(m_mapper.timeToPos(times.end));
        drawElement(painter, QRect(x1, m_top + 1, x2 - x1, m_rowHeight - 1), std::uint32_t(index),
                    m_mapper.clampTime(times.start) - times.start);
    }
    painter.setOpacity(opacity);
}
