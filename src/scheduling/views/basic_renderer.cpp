/*
 * Paints the parts of a schedule view as flat fills, plain lines, text and outlined boxes, with
 * colours taken from the palette. The background methods share fillBase and the line methods share
 * drawLines. Methods that change the pen or brush save the painter first and restore it
 * afterwards, so no setting leaks into the next paint step.
 */
#include "scheduling/views/basic_renderer.h"

#include "pellin_core/gui/interface_scale.h"
#include "scheduling/views/view_background.h"
#include "scheduling/views/view_item.h"

#include <QPainter>
#include <QStringList>

using Pellin::dpiScaled;

namespace Scheduling {

namespace {

QPen solidPen(const QColor& colour, double width)
{
    QPen pen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    // Width 0 makes a cosmetic pen, which stays one pixel wide under any painter transform; other
    // widths scale with the transform.
    pen.setCosmetic(width == 0.0);
    return pen;
}

QColor withAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

} // namespace

void BasicRenderer::fillBase(QPainter& painter, const QRectF& rect) const
{
    painter.fillRect(rect.toRect(), palette().color(QPalette::Base));
}

void BasicRenderer::drawLines(QPainter& painter, const std::vector<QLineF>& lines) const
{
    if (lines.empty())
        return;
    painter.save();
    painter.setPen(solidPen(palette().color(QPalette::Text), 0.0));
    painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    painter.restore();
}

void BasicRenderer::paintBackground(QPainter& painter, const QRectF& rect)
{
    fillBase(painter, rect);
}

void BasicRenderer::paintHeaderBackground(QPainter& painter, const QRectF& rect)
{
    fillBase(painter, rect);
}

void BasicRenderer::paintMajorLines(QPainter& painter, const std::vector<QLineF>& lines)
{
    drawLines(painter, lines);
}

void BasicRenderer::paintHeaderSeparator(QPainter& painter, const QLineF& line, bool)
{
    // The braces wrap the line in a one-element vector. The minor flag is ignored, so both kinds
    // of separator look alike.
    drawLines(painter, {line});
}

void BasicRenderer::paintLabel(QPainter& painter, const ViewLabel& label, QPointF position)
{
    const double p = dpiScaled(padding);
    painter.save();
    painter.setPen(palette().color(QPalette::Text));
    painter.drawStaticText(position + QPointF(p, p), label.text);
    painter.restore();
}

void BasicRenderer::paintHeaderCell(QPainter& painter, const std::vector<ViewLabel>& labels, const QRectF& rect, int)
{
    QStringList texts;
    for (const ViewLabel& label : labels)
        texts << label.text.text();
    const double p = dpiScaled(padding);
    painter.save();
    painter.setPen(palette().color(QPalette::Text));
    // Several labels of one cell become a single text: "A" and "B" are drawn as "A-B", while a
    // lone label gets no dash.
    painter.drawText(rect.adjusted(p, p, -p, -p), Qt::AlignLeft | Qt::AlignTop, texts.join(QLatin1Char('-')));
    painter.restore();
}

void BasicRenderer::paintItem(QPainter& painter, const QRectF& rect, const Views::Item& state, const EventInstance*)
{
    const double p = dpiScaled(padding);
    const QColor highlight = palette().color(QPalette::Highlight);
    painter.save();
    // Selection shows in the fill alone: opaque when selected, alpha 150 otherwise. The outline
    // keeps the full highlight colour in both cases.
    painter.setBrush(withAlpha(highlight, state.selected ? 255 : 150));
    painter.setPen(solidPen(highlight, 2.0));
    // Only the left and right edges move in, so the box keeps the full height of its rectangle.
    painter.drawRect(rect.adjusted(p, 0.0, -p, 0.0));
    painter.restore();
}

void BasicRenderer::paintDragRange(QPainter& painter, const QRectF& rect, bool)
{
    const QColor colour = palette().color(QPalette::AlternateBase);
    painter.save();
    // The alpha applies to a copy of the colour, so the pen below still gets the unchanged one.
    painter.setBrush(withAlpha(colour, 150));
    painter.setPen(solidPen(colour, 2.0));
    painter.drawRect(rect);
    painter.restore();
}

} // namespace Scheduling
