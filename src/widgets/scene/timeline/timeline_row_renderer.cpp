#include "widgets/scene/timeline/timeline_row_renderer.h"

#include "editor/time_position_mapper.h"
#include "editor/timeline_el_editor.h"
#include "model/programming/timeline_el.h"
#include "pellin_core/gui/interface_scale.h"

#include <QDebug>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPixmap>

#include <algorithm>
#include <climits>
#include <iterator>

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
    std::size_t walked = 0;
    Pellin::Bitvector dragged;
    for (; it != boundaries.end() && current <= t1; ++it) {
        ++walked;
        const int expected = m_mapper.timeToPos(current);
        if (x != expected) {
            // A rounding difference must not end the program: the stretch is
            // drawn from where its time lies.
#ifndef NDEBUG
            qDebug() << "TimelineRowRenderer: x" << x << "differs from" << expected << "at" << current;
#endif
            x = expected;
        }
        const int next = m_mapper.timeToPos(it->first);
        const std::int32_t ending = it->second.second;
        if (ending >= 0) {
            const auto index = std::uint32_t(ending);
            if (m_editor.isDraggedElement(index)) {
                Pellin::safeBitvectorSet(dragged, index, true);
            } else if (x < next) {
                drawElement(painter, QRect(x, m_top + 1, next - x, m_rowHeight - 1), index, current - stretchStart);
            }
        }
        stretchStart = it->first;
        current = it->first;
        x = next;
    }
    if (dragged.any())
        drawDraggedElements(painter, dragged);
    painter.restore();
    return walked;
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
    const bool faded = leftOffset > 0;
    if (m_model.element(index).getType() == TimelineElScene)
        drawLabel(painter, rect, index, faded);
    else
        drawIcon(painter, rect, index, faded);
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
    // No pixmap fits in the margins alone: the icon is not even looked up.
    if (side <= 0 || rect.width() <= 2 * 2)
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
