#pragma once

// A text wrapped over a limited number of lines in a rectangle, the last line
// elided at the right: item delegates and swatch labels with little room.

#include <QFont>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace Pellin {

// Where the lines of an elided text go. Full lines are drawn at their baseline
// origin; the last line is drawn into its rectangle with its alignment.
struct ElidedTextPlan
{
    struct Line
    {
        QString text;
        QPointF origin; // left end of the baseline
    };
    std::vector<Line> fullLines;
    QString lastLine;
    QRectF lastLineRect;
    int lastLineFlags = 0;
};

// Lays the text out: at most maximumLines lines (and no more than fit the
// rectangle's height, but at least one), aligned by the Qt::Alignment bits of
// flags, the rest of the text elided on the last line.
ElidedTextPlan planElidedText(const QFont& font, const QRectF& rect, const QString& text, int flags,
                              unsigned maximumLines);
void drawElidedText(QPainter& painter, const QRectF& rect, const QString& text, int flags, unsigned maximumLines);

} // namespace Pellin
