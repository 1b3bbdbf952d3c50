/*
 * Shows a text shortened to the label's width, on one or more lines, and offers the full text as a
 * tooltip when something was cut. Changes of text, font or line count pass through refreshAll(),
 * which recomputes the shown lines, drops the cached size hint and asks for layout and repaint.
 * The shown lines are stored, so painting only draws them; a resize recomputes them when the width
 * could matter. With cuts at words enabled, a finished sentence is preferred as the place to stop.
 */
#include "pellin_widgets/elided_label.h"

#include <QAccessible>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QList>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QToolTip>

#include <QStringList>

#include <algorithm>
#include <cmath>

ElidedLabel::ElidedLabel(QWidget* parent)
    : ElidedLabel(QString(), parent)
{
}

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent)
    : QFrame(parent)
    , m_text(text)
{
    // The full text's width is the most the label asks for; a layout may squeeze it below that,
    // and the text is then shortened.
    QSizePolicy policy(QSizePolicy::Maximum, QSizePolicy::Preferred, QSizePolicy::Label);
    setSizePolicy(policy);
    computeElidedText();
}

void ElidedLabel::computeElidedText()
{
    const QFontMetricsF metrics(font());
    const double width = contentsRect().width();
    // Each line but the last takes the most words that fit; the last line
    // takes the rest.
    QStringList lines;
    QString rest = m_text;
    while (lines.size() < m_maximumLines - 1 && metrics.horizontalAdvance(rest) > width) {
        qsizetype cut = -1;
        // Finds the last space whose preceding text still fits. A space at index 0 is no cut, as
        // it would give an empty line.
        for (qsizetype at = rest.indexOf(QLatin1Char(' ')); at > 0; at = rest.indexOf(QLatin1Char(' '), at + 1)) {
            if (metrics.horizontalAdvance(rest.left(at)) > width)
                break;
            cut = at;
        }
        // The first word alone is too wide: wrapping stops and the remainder is shortened as the
        // last line.
        if (cut < 0)
            break;
        lines.append(rest.left(cut));
        // The space at the cut is dropped, and the join with spaces below puts it back. Text that
        // was only wrapped therefore equals m_text and does not count as elided.
        rest = rest.mid(cut + 1);
    }
    lines.append(elidedLine(rest, width));
    m_elided = lines.join(QLatin1Char(' ')) != m_text;
    if (m_atWords && m_elided)
        endAtSentence(lines, width);
    m_elidedText = lines.join(QLatin1Char('\n'));
}

namespace {

const QString sentenceEnds = QStringLiteral(".!?:;");

// Where the last whole sentence of a line ends (the index after its stop),
// -1 when none does.
qsizetype sentenceEndIn(const QString& line)
{
    // A stop counts only before a space or at the line's end: "Ready. Wait" gives 6, while "v2.5
    // is out" gives -1.
    for (qsizetype at = line.size() - 1; at >= 0; --at)
        if (sentenceEnds.contains(line.at(at)) && (at + 1 == line.size() || line.at(at + 1) == QLatin1Char(' ')))
            return at + 1;
    return -1;
}

} // namespace

void ElidedLabel::endAtSentence(QStringList& lines, double width) const
{
    // The last line cut in the middle of a sentence: the label ends at the
    // last sentence that an earlier line finishes instead, so that what is
    // read is whole. With no such sentence the cut at a word stands.
    const QString ellipsis(QChar(0x2026));
    QString last = lines.back();
    // The ellipsis is a single character, so one chop leaves the bare text to be examined.
    if (last.endsWith(ellipsis))
        last.chop(1);
    if (last.trimmed().isEmpty() || sentenceEnds.contains(last.trimmed().back()))
        return;
    const QFontMetricsF metrics(font());
    // Searches upwards from the last line, whose text is taken without its ellipsis; lines below
    // the chosen sentence are dropped.
    for (qsizetype line = lines.size() - 1; line >= 0; --line) {
        const QString text = line == lines.size() - 1 ? last : lines.at(line);
        const qsizetype end = sentenceEndIn(text);
        if (end < 0)
            continue;
        const QString kept = text.left(end);
        if (metrics.horizontalAdvance(kept + QLatin1Char(' ') + ellipsis) <= width) {
            lines.resize(line + 1);
            lines.back() = kept + QLatin1Char(' ') + ellipsis;
            return;
        }
        // The sentence fills its line too far for an ellipsis beside it, so the ellipsis gets the
        // next line if the limit allows one. Otherwise the search goes on further up.
        if (line + 1 < m_maximumLines) {
            lines.resize(line + 1);
            lines.back() = kept;
            lines.append(ellipsis);
            return;
        }
    }
}

QString ElidedLabel::elidedLine(const QString& text, double width) const
{
    const QFontMetricsF metrics(font());
    // When the text is too wide, cutting at words takes precedence over the elide mode.
    return m_atWords && metrics.horizontalAdvance(text) > width ? elidedAtWords(text, width)
                                                                : metrics.elidedText(text, m_elideMode, width);
}

QString ElidedLabel::elidedAtWords(const QString& text, double width) const
{
    const QFontMetricsF metrics(font());
    const QString ellipsis(QChar(0x2026));
    const auto fits = [&](const QString& kept) { return metrics.horizontalAdvance(kept + ellipsis) <= width; };
    // The cuts at the spaces, longest first; a sentence's end is the better
    // place to stop, then any word's.
    QList<qsizetype> cuts;
    for (qsizetype at = text.lastIndexOf(QLatin1Char(' ')); at > 0; at = text.lastIndexOf(QLatin1Char(' '), at - 1))
        cuts.append(at);
    // The first pass accepts only sentence ends, even where a later word would fit: "Saved.
    // Restart to apply" becomes "Saved. …" although "Saved. Restart…" may have had room. The
    // second pass takes the longest run of words that fits.
    for (const bool sentences : {true, false}) {
        for (const qsizetype at : cuts) {
            const QString kept = text.left(at).trimmed();
            const bool endsSentence = !kept.isEmpty() && QStringLiteral(".!?:;").contains(kept.back());
            if ((!sentences || endsSentence) && fits(sentences ? kept + QLatin1Char(' ') : kept))
                return sentences ? kept + QLatin1Char(' ') + ellipsis : kept + ellipsis;
        }
    }
    // Not even the first word fits: cut it as a plain label would.
    return metrics.elidedText(text, Qt::ElideRight, width);
}

void ElidedLabel::setMaximumLines(int lines)
{
    lines = std::max(1, lines);
    if (lines == m_maximumLines)
        return;
    m_maximumLines = lines;
    refreshAll();
}

int ElidedLabel::linesHeight() const
{
    const QFontMetricsF metrics(font());
    // Room is kept for the maximum number of lines even when the text needs fewer, so the height
    // does not jump as the text changes. Rounding up avoids losing a fraction of a pixel.
    return static_cast<int>(std::ceil(m_maximumLines > 1 ? m_maximumLines * metrics.lineSpacing() : metrics.height()));
}

void ElidedLabel::setElidesAtWords(bool atWords)
{
    if (atWords == m_atWords)
        return;
    m_atWords = atWords;
    computeElidedText();
    update();
}

void ElidedLabel::refreshAll()
{
    computeElidedText();
    // A negative width marks the cache as stale; it is reset before updateGeometry() so that the
    // layout gets a fresh hint.
    m_cachedSizeHint = QSize(-1, -1);
    updateGeometry();
    update();
}

void ElidedLabel::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    refreshAll();
    tellReaders();
}

void ElidedLabel::tellReaders()
{
    // While no reader listens, nothing is told.
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    // The alert comes on top of the name change, and clear() never causes one because the text is
    // empty by then.
    if (m_announces && isVisible() && !m_text.isEmpty()) {
        QAccessibleEvent told(this, QAccessible::Alert);
        QAccessible::updateAccessibility(&told);
    }
}

void ElidedLabel::clear()
{
    if (m_text.isEmpty())
        return;
    m_text.clear();
    refreshAll();
    tellReaders();
}

void ElidedLabel::setElideMode(Qt::TextElideMode mode)
{
    if (mode == m_elideMode)
        return;
    // minimumSizeHint() returns the full hint for ElideNone alone, so only a switch to or from
    // that mode concerns the layout.
    const bool sizeMatters = mode == Qt::ElideNone || m_elideMode == Qt::ElideNone;
    m_elideMode = mode;
    if (sizeMatters)
        updateGeometry();
    computeElidedText();
    update();
}

void ElidedLabel::setAlignment(Qt::Alignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    update();
}

void ElidedLabel::refresh()
{
    refreshAll();
}

void ElidedLabel::updateSizePolicy()
{
    QSizePolicy policy = sizePolicy();
    policy.setHorizontalPolicy(m_elideMode == Qt::ElideNone ? QSizePolicy::Preferred : QSizePolicy::Maximum);
    policy.setVerticalPolicy(QSizePolicy::Preferred);
    setSizePolicy(policy);
}

QSize ElidedLabel::sizeHint() const
{
    if (m_cachedSizeHint.width() < 0) {
        const QFontMetricsF metrics(font());
        const QMargins margins = contentsMargins();
        // The width is that of the whole text on a single line, even when several lines are
        // allowed.
        m_cachedSizeHint =
            QSize(static_cast<int>(std::ceil(metrics.horizontalAdvance(m_text))) + margins.left() + margins.right(),
                  linesHeight() + margins.top() + margins.bottom());
    }
    return m_cachedSizeHint;
}

QSize ElidedLabel::minimumSizeHint() const
{
    if (m_elideMode == Qt::ElideNone)
        return sizeHint();
    // A minimum width of 0 is what lets a layout make the label narrower than its text.
    return QSize(0, linesHeight());
}

bool ElidedLabel::event(QEvent* event)
{
    // An uncut text falls through to the base class, which shows the widget's ordinary tooltip if
    // it has one.
    if (event->type() == QEvent::ToolTip && m_elided) {
        auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), m_text, this, rect(), -1);
        return true;
    }
    return QFrame::event(event);
}

void ElidedLabel::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::ContentsRectChange)
        refreshAll();
}

void ElidedLabel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    style()->drawItemText(&painter, contentsRect(), static_cast<int>(m_alignment), palette(), isEnabled(),
                          m_elidedText, foregroundRole());
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // Shown text that differs from the full text was cut or wrapped and may fit better at the new
    // width. If the whole text is shown and the width still reaches the hint, there is nothing to
    // recompute.
    if (event->size().width() < sizeHint().width() || m_elidedText != m_text)
        computeElidedText();
}
