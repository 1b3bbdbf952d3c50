/*
 * Keeps a grid geometry in step with the item's implicit size, row height and time format, and
 * paints lines and hour labels from it. Size changes and component completion lead to
 * initialiseGridLineCanvas, which feeds the geometry and requests a repaint. Colours bypass the
 * geometry and take effect in paint.
 */
#include "touch/v1/qml_grid_line_canvas.h"

#include "touch/grid_line_geometry.h"

#include <QPainter>
#include <QPen>

namespace Touch::V1 {

QmlGridLineCanvas::QmlGridLineCanvas(QQuickItem* parent)
    : QQuickPaintedItem(parent)
    , m_geometry(std::make_unique<GridLineGeometry>())
{
    // A theme that changes both implicit sizes runs the slot twice; each run reads both current
    // values, so the last one leaves the geometry right.
    connect(this, &QQuickItem::implicitWidthChanged, this, &QmlGridLineCanvas::initialiseGridLineCanvas);
    connect(this, &QQuickItem::implicitHeightChanged, this, &QmlGridLineCanvas::initialiseGridLineCanvas);
}

QmlGridLineCanvas::~QmlGridLineCanvas() = default;

void QmlGridLineCanvas::setLineColour(const QColor& colour)
{
    if (colour == m_lineColour)
        return;
    m_lineColour = colour;
    emit lineColourChanged(m_lineColour);
    // A theme switching between day and night colours expects to see it.
    update();
}

void QmlGridLineCanvas::setTimeLabelColour(const QColor& colour)
{
    if (colour == m_timeLabelColour)
        return;
    m_timeLabelColour = colour;
    emit timeLabelColourChanged(m_timeLabelColour);
    update();
}

double QmlGridLineCanvas::columnWidth() const
{
    return m_geometry->columnWidth();
}

void QmlGridLineCanvas::setRowHeight(double height)
{
    // NaN never equals itself, so it always counts as a change.
    if (height == m_rowHeight)
        return;
    // Stored and announced without a repaint, because the geometry still holds the old height.
    m_rowHeight = height;
    emit rowHeightChanged(m_rowHeight);
}

QString QmlGridLineCanvas::timeFormat() const
{
    return m_geometry->timeFormat();
}

void QmlGridLineCanvas::setTimeFormat(const QString& format)
{
    if (format == m_geometry->timeFormat())
        return;
    // Read before the new format is set, since the geometry may change its column width with the
    // format; the signal goes out when the two widths differ.
    const double oldWidth = m_geometry->columnWidth();
    m_geometry->setTimeFormat(format);
    if (m_geometry->columnWidth() != oldWidth)
        emit columnWidthChanged(m_geometry->columnWidth());
    update();
}

void QmlGridLineCanvas::initialiseGridLineCanvas()
{
    // The geometry's own column width is handed back to it, so a resize keeps the current width.
    m_geometry->setGeometry(implicitWidth(), implicitHeight(), m_geometry->columnWidth(), m_rowHeight);
    update();
}

void QmlGridLineCanvas::componentComplete()
{
    QQuickPaintedItem::componentComplete();
    // By now the initial property values are set, so a row height assigned after the implicit size
    // still reaches the geometry.
    initialiseGridLineCanvas();
}

void QmlGridLineCanvas::paint(QPainter* painter)
{
    painter->setPen(QPen(m_lineColour, 1, Qt::SolidLine));
    painter->drawLines(m_geometry->hourLines());
    painter->drawLine(m_geometry->separator());

    // Copies the solid pen, so colour and width carry over and just the style changes.
    QPen dashed = painter->pen();
    dashed.setStyle(Qt::DashLine);
    painter->setPen(dashed);
    painter->drawLines(m_geometry->halfHourLines());

    QPen labels = painter->pen();
    labels.setColor(m_timeLabelColour);
    painter->setPen(labels);
    // Rows step by the whole-unit label height, as the labels always have.
    const QRect label = m_geometry->getLabelRect();
    const std::vector<QString>& texts = m_geometry->hourLabels();
    for (int hour = 0; hour < static_cast<int>(texts.size()); ++hour) {
        // Rows start at 0 whatever the label's own top is: with a height of 40, hour 3 spans 120
        // to 160.
        const QRect row(label.left(), hour * label.height(), label.width(), label.height());
        painter->drawText(row, Qt::AlignRight | Qt::AlignVCenter, texts[static_cast<std::size_t>(hour)]);
    }
}

} // namespace Touch::V1
