#include "pellin_widgets/shrink_wrapped_text_edit.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QTextDocument>

#include <algorithm>

namespace {

// The content height of an edit without a minimum, and its nominal width
// (the horizontal policy lets layouts widen it).
constexpr int nominalExtent = 50;

} // namespace

ShrinkWrappedTextEdit::ShrinkWrappedTextEdit(QWidget* parent)
    : QTextEdit(parent)
{
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &ShrinkWrappedTextEdit::updateSizeHint);
    updateSizeHint();
}

void ShrinkWrappedTextEdit::setMinimumLines(int lines)
{
    if (lines == m_minimumLines)
        return;
    m_minimumLines = lines;
    if (m_maximumLines != 0 && m_maximumLines < lines)
        m_maximumLines = lines;
    updateSizeHint();
}

void ShrinkWrappedTextEdit::setMaximumLines(int lines)
{
    if (lines == m_maximumLines)
        return;
    m_maximumLines = lines;
    if (lines != 0 && m_minimumLines > lines)
        m_minimumLines = lines;
    updateSizeHint();
}

void ShrinkWrappedTextEdit::updateSizeHint()
{
    int content = nominalExtent;
    int margins = 0;
    if (const QTextDocument* doc = document()) {
        const int lineSpacing = QFontMetrics(font()).lineSpacing();
        const int floor = m_minimumLines > 0 ? lineSpacing * m_minimumLines : nominalExtent;
        const int docHeight = int(doc->size().height());
        margins = int(2 * doc->documentMargin());
        content = docHeight > floor ? docHeight - margins : floor;
        if (m_maximumLines > 0)
            content = std::min(content, lineSpacing * m_maximumLines);
    }
    const QSize hint(nominalExtent, content + margins + 2 * frameWidth());
    if (hint != m_cachedSizeHint) {
        m_cachedSizeHint = hint;
        updateGeometry();
    }
}
