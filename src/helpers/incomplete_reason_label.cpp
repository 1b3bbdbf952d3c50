#include "helpers/incomplete_reason_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace {

// The most words of `text` from its start that fit in `width`; at least one.
qsizetype wordsThatFit(const QFontMetricsF& metrics, const QString& text, double width)
{
    qsizetype cut = -1;
    for (qsizetype at = text.indexOf(QLatin1Char(' ')); at > 0; at = text.indexOf(QLatin1Char(' '), at + 1)) {
        if (metrics.horizontalAdvance(text.left(at)) > width)
            break;
        cut = at;
    }
    return cut;
}

// The line cut after its last whole word that leaves room for an ellipsis.
QString elidedAtAWord(const QFontMetricsF& metrics, const QString& line, double width)
{
    const QString ellipsis(QChar(0x2026));
    for (qsizetype at = line.lastIndexOf(QLatin1Char(' ')); at > 0; at = line.lastIndexOf(QLatin1Char(' '), at - 1)) {
        const QString kept = line.left(at).trimmed();
        if (metrics.horizontalAdvance(kept + ellipsis) <= width)
            return kept + ellipsis;
    }
    return metrics.elidedText(line, Qt::ElideRight, width);
}

} // namespace

IncompleteReasonLabel::IncompleteReasonLabel(QWidget* parent)
    : QLabel(parent)
{
    setWordWrap(true);
    QSizePolicy policy = sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    setSizePolicy(policy);
}

QString IncompleteReasonLabel::fittedText() const
{
    const QFontMetricsF metrics(font());
    const double width = contentsRect().width();
    const int lineCount = std::max(1, int(std::floor(contentsRect().height() / metrics.lineSpacing())));
    QStringList lines;
    QString rest = text().simplified();
    while (lines.size() < lineCount - 1 && metrics.horizontalAdvance(rest) > width) {
        const qsizetype cut = wordsThatFit(metrics, rest, width);
        if (cut < 0)
            break;
        lines.append(rest.left(cut));
        rest = rest.mid(cut + 1);
    }
    lines.append(metrics.horizontalAdvance(rest) > width ? elidedAtAWord(metrics, rest, width) : rest);
    return lines.join(QLatin1Char('\n'));
}

void IncompleteReasonLabel::paintEvent(QPaintEvent*)
{
    // Painted as fitted, so that what is drawn is what fittedText says.
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), fittedText(),
                          foregroundRole());
}
