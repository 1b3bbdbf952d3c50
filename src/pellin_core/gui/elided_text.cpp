/*
 * Wraps a text into a plan of drawable lines, then paints that plan. The planner lays out no more
 * lines than the limit, shifts the block for the vertical alignment, takes whole lines from the
 * top and elides everything left over into one last line. Planning needs no painter, so a plan can
 * be had from a font and a rectangle alone.
 */
#include "pellin_core/gui/elided_text.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace Pellin {

namespace {

constexpr int AlignmentMask = 0x1ff;
constexpr int VerticalMask = Qt::AlignBottom | Qt::AlignVCenter | Qt::AlignBaseline;
constexpr int HorizontalMask = 0x1f;

} // namespace

ElidedTextPlan planElidedText(const QFont& font, const QRectF& rect, const QString& text, int flags,
                              unsigned maximumLines)
{
    ElidedTextPlan plan;
    const QFontMetricsF metrics(font);
    const double spacing = metrics.lineSpacing();
    const double fitting = spacing > 0 ? std::floor(rect.height() / spacing) : 1.0;
    // With a spacing of 16 a height of 50 holds three lines, so a maximum of 2 gives 2; a height
    // of 10 holds none and still gives 1.
    const int limit = std::max(1, static_cast<int>(std::min<double>(maximumLines, std::max(0.0, fitting))));

    QTextLayout layout(text, font);
    QTextOption option(Qt::Alignment(flags & AlignmentMask));
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int count = 0;
    while (count < limit) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width decides where this line breaks, and so where the next createLine starts.
        line.setLineWidth(rect.width());
        ++count;
    }
    layout.endLayout();

    double y = rect.top();
    const double linesHeight = count * spacing;
    if ((flags & VerticalMask) && rect.height() >= linesHeight) {
        if (flags & Qt::AlignBottom)
            y = rect.top() + rect.height() - linesHeight;
        else if (flags & Qt::AlignVCenter)
            y = rect.top() + (rect.height() - linesHeight) / 2;
    }

    int drawn = 0;
    if (count >= 2) {
        while (drawn < count - 1 && y + 2 * spacing <= rect.bottom()) {
            const QTextLine line = layout.lineAt(drawn);
            plan.fullLines.push_back({text.mid(line.textStart(), line.textLength()),
                                      QPointF(rect.left() + line.x(), y + metrics.ascent())});
            y += spacing;
            ++drawn;
        }
    }

    // Takes the text to its very end, not just the line's own part, so that elidedText sees the
    // words left over and marks them with an ellipsis.
    const QString rest = drawn < count ? text.mid(layout.lineAt(drawn).textStart()) : QString();
    plan.lastLine = metrics.elidedText(rest, Qt::ElideRight, rect.width());
    plan.lastLineRect = QRectF(rect.left(), y, rect.width(), spacing);
    plan.lastLineFlags = flags & HorizontalMask;
    return plan;
}

void drawElidedText(QPainter& painter, const QRectF& rect, const QString& text, int flags, unsigned maximumLines)
{
    const ElidedTextPlan plan = planElidedText(painter.font(), rect, text, flags, maximumLines);
    for (const ElidedTextPlan::Line& line : plan.fullLines)
        painter.drawText(line.origin, line.text);
    painter.drawText(plan.lastLineRect, plan.lastLineFlags, plan.lastLine);
}

} // namespace Pellin
