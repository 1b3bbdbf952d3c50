/*
 * Paints the model's checkpoints, reading their states at each paint and keeping only the laid out
 * texts in m_entries. A checkpointsReset runs reset and then retranslate, which settles
 * m_textWidth and with it the row height and size hint; progressChanged only repaints. Painting,
 * hit testing and the size hint share rowHeight, so a change to it moves all three together. Mouse
 * moves set m_hovered, and a press emits that page, leaving the change of page to the listener.
 */
#include "helpers/helper_checkpoint_widget.h"

#include "pellin_core/gui/interface_scale.h"
#include "style/vesko_style.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

HelperCheckpointWidget::HelperCheckpointWidget(HelperCheckpoints* model, QWidget* parent)
    : TranslatableWidget(parent),
      m_model(model),
      m_titleFont(VeskoStyle::subtitleFont()),
      m_innerMargin(static_cast<int>(Pellin::dpiScaled(4))),
      m_outerMargin(static_cast<int>(Pellin::dpiScaled(4))),
      m_markerMargin(static_cast<int>(Pellin::dpiScaled(12))),
      m_lineWidth(static_cast<int>(Pellin::dpiScaled(5))),
      m_markerRadius(Pellin::dpiScaled(6.5))
{
    m_descriptionFont.setPointSizeF(10.6);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    // Without tracking, moves arrive only while a button is held and rows would not light up under
    // the pointer.
    setMouseTracking(true);
    connect(m_model, &HelperCheckpoints::checkpointsReset, this, &HelperCheckpointWidget::reset);
    // Progress changes colours but no text, so a repaint is enough and no geometry is updated.
    connect(m_model, &HelperCheckpoints::progressChanged, this, qOverload<>(&QWidget::update));
}

void HelperCheckpointWidget::reset()
{
    m_entries.resize(static_cast<std::size_t>(m_model->count()));
    // The hovered page may not be among the new checkpoints, and a press would still emit it.
    m_hovered = nullptr;
    retranslate();
}

// Fetches the texts anew from the checkpoints' functions, an unset function giving an empty text.
// Titles come first because the widest one, or the scaled 100 if that is more, sets the width at
// which every description wraps.
void HelperCheckpointWidget::retranslate()
{
    const auto& checkpoints = m_model->checkpoints();
    m_entries.resize(checkpoints.size());
    const QFontMetrics titleMetrics(m_titleFont);
    m_textWidth = static_cast<int>(Pellin::dpiScaled(100));
    for (std::size_t i = 0; i < checkpoints.size(); ++i) {
        m_entries[i].title = checkpoints[i].title ? checkpoints[i].title() : QString();
        m_textWidth = std::max(m_textWidth, titleMetrics.horizontalAdvance(m_entries[i].title));
    }
    for (std::size_t i = 0; i < checkpoints.size(); ++i) {
        QStaticText& text = m_entries[i].description;
        text.setText(checkpoints[i].description ? checkpoints[i].description() : QString());
        text.setTextWidth(m_textWidth);
        // Lays the text out in the description font now, so that rowHeight measures the height
        // that will be painted.
        text.prepare(QTransform(), m_descriptionFont);
    }
    updateGeometry();
    update();
}

// All rows share the height of the tallest description, at least one line, so a row's top is a
// plain multiple and a mouse position divides back into a row.
int HelperCheckpointWidget::rowHeight() const
{
    int tallest = QFontMetrics(m_descriptionFont).height();
    for (const Entry& entry : m_entries)
        tallest = std::max(tallest, static_cast<int>(std::ceil(entry.description.size().height())));
    return 2 * (m_innerMargin + m_outerMargin) + QFontMetrics(m_titleFont).height() + tallest;
}

// Puts the marker's centre level with the middle of the title line, measured from the row's top.
int HelperCheckpointWidget::markerOffset() const
{
    return m_innerMargin + m_outerMargin + QFontMetrics(m_titleFont).height() / 2;
}

QSize HelperCheckpointWidget::minimumSizeHint() const
{
    // With margins of 4, 4 and 12, a line of 5 and a text width of 100 this is 24 + 5 + 8 + 4 +
    // 100 = 141. paintRow takes the same parts off again and has 100 left for the text, so both
    // must change together.
    const int width = 2 * m_markerMargin + m_lineWidth + 2 * m_innerMargin + m_outerMargin + m_textWidth;
    // The room beyond the rows is for the closing marker, which paintEvent draws one row below the
    // last checkpoint's.
    const int height = static_cast<int>(m_entries.size()) * rowHeight() + static_cast<int>(m_markerRadius)
                       + markerOffset() + m_outerMargin;
    return {width, height};
}

void HelperCheckpointWidget::paintRow(QPainter& painter, int row, HelperPageHandle lastReached) const
{
    const HelperCheckpoint& checkpoint = m_model->checkpoints()[static_cast<std::size_t>(row)];
    const QPalette& colours = palette();
    const int top = row * rowHeight();
    const QPointF centre(m_markerMargin + m_lineWidth / 2.0, top + markerOffset());
    // The line runs into the next row, down to where that row's marker or the closing one will be.
    const QPointF end = centre + QPointF(0, rowHeight());
    auto linePen = [&](const QColor& colour) {
        return QPen(colour, m_lineWidth, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    };
    const bool passed = checkpoint.state == HelperCheckpointState::Passed;
    // Passed, yet the last one reached: the user has gone beyond this step without arriving at the
    // next. Half the line is filled and a small dot marks the place. A Current checkpoint takes
    // the other branch and its line stays unfilled.
    if (checkpoint.page == lastReached && passed) {
        // The current page lies between this checkpoint and the next.
        const QPointF middle = (centre + end) / 2;
        painter.setPen(linePen(colours.color(QPalette::Active, QPalette::Link)));
        painter.drawLine(centre, middle);
        painter.setPen(linePen(colours.color(QPalette::AlternateBase)));
        painter.drawLine(middle, end);
        painter.setPen(QPen(colours.color(QPalette::Link), 2));
        painter.setBrush(colours.color(QPalette::Link));
        painter.drawEllipse(middle, m_markerRadius - 2, m_markerRadius - 2);
    } else {
        painter.setPen(linePen(colours.color(passed ? QPalette::Link : QPalette::AlternateBase)));
        painter.drawLine(centre, end);
    }
    // Drawn after the line, so that the filled circle covers the line's start.
    painter.setPen(QPen(colours.color(QPalette::Text), 2));
    painter.setBrush(colours.color(QPalette::Window));
    painter.drawEllipse(centre, m_markerRadius, m_markerRadius);

    const int textLeft = 2 * m_markerMargin + m_lineWidth;
    // A checkpoint without a page would equal the null m_hovered, so it is ruled out first.
    if (checkpoint.page && checkpoint.page == m_hovered) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(colours.color(QPalette::AlternateBase));
        painter.drawRoundedRect(QRect(textLeft, top + m_outerMargin, width() - m_outerMargin - textLeft,
                                      rowHeight() - 2 * m_outerMargin),
                                6, 6);
    }
    const Entry& entry = m_entries[static_cast<std::size_t>(row)];
    const int titleHeight = QFontMetrics(m_titleFont).height();
    const QRect titleRect(textLeft + m_innerMargin, top + m_innerMargin + m_outerMargin,
                          width() - (textLeft + m_outerMargin) - 2 * m_innerMargin, titleHeight);
    painter.setFont(m_titleFont);
    painter.setPen(colours.color(checkpoint.page == lastReached ? QPalette::Link : QPalette::Text));
    painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, entry.title);
    painter.setFont(m_descriptionFont);
    painter.setPen(colours.color(QPalette::Text));
    painter.drawStaticText(titleRect.bottomLeft() + QPoint(0, 1), entry.description);
}

void HelperCheckpointWidget::paintEvent(QPaintEvent*)
{
    // paintRow indexes the entries and the checkpoints by the same row, so nothing is drawn while
    // their counts differ.
    if (static_cast<int>(m_entries.size()) != m_model->count())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const HelperPageHandle lastReached = m_model->lastReachedPage();
    // Top to bottom matters: each marker covers the end of the line drawn by the row above.
    for (int row = 0; row < m_model->count(); ++row)
        paintRow(painter, row, lastReached);
    painter.setPen(QPen(palette().color(QPalette::Text), 2));
    painter.setBrush(palette().color(QPalette::Window));
    painter.drawEllipse(QPointF(m_markerMargin + m_lineWidth / 2.0, m_model->count() * rowHeight() + markerOffset()),
                        m_markerRadius, m_markerRadius);
}

void HelperCheckpointWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Rounding down, not towards zero, keeps positions above the widget out of row 0: with rows 80
    // high, y = 170 gives row 2 and y = -3 gives row -1. For a row outside the list pageAt returns
    // null, which clears the hover.
    const int row = static_cast<int>(std::floor(std::round(event->position().y()) / rowHeight()));
    m_hovered = m_model->pageAt(row);
    update();
}

void HelperCheckpointWidget::mousePressEvent(QMouseEvent* event)
{
    // Works out the row from the press itself, as a press need not follow a move.
    mouseMoveEvent(event);
    if (m_hovered)
        emit checkpointClicked(m_hovered);
}

void HelperCheckpointWidget::leaveEvent(QEvent*)
{
    if (!m_hovered)
        return;
    m_hovered = nullptr;
    update();
}
