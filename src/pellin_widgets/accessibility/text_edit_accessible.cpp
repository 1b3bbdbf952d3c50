/*
 * Lets a reader read, select and change the text of a QTextEdit or a QPlainTextEdit by offsets,
 * which are positions in its QTextDocument. The two classes offer the same calls but share no base
 * that declares them, so a few small accessors choose between them and the rest builds on those.
 * textCursor() gives a copy: moving it shows nothing until setTextCursor() hands it back, while
 * changing text through it changes the document at once. Letters' places are found in the
 * document, carried to Qt's global coordinates and scaled last.
 */
#include "pellin_widgets/accessibility/text_edit_accessible.h"

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QFontMetrics>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>

namespace {

// The offset a reader gives for "where the caret is".
constexpr int caretOffset = -2;

// A font's family as a text attribute: quoted, its separators escaped.
QString quotedFamily(QString family)
{
    // The backslash must come first, or those put before the other signs would be doubled in their
    // turn: "a:b" becomes "a\:b", and with the backslash last it would end as "a\\:b".
    for (const QChar special : {u'\\', u':', u',', u'=', u';', u'"'})
        family.replace(special, QStringLiteral("\\") + special);
    return QLatin1Char('"') + family + QLatin1Char('"');
}

QString rgbOf(const QColor& colour)
{
    return QStringLiteral("rgb(%1,%2,%3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
}

QString alignmentOf(Qt::Alignment alignment)
{
    // The mask drops the vertical flags, so centred both ways is still "center". Anything but a
    // single flag of these four gives an empty text, and the attribute is then left out.
    switch (alignment & (Qt::AlignLeft | Qt::AlignRight | Qt::AlignHCenter | Qt::AlignJustify)) {
    case Qt::AlignRight:
        return QStringLiteral("right");
    case Qt::AlignHCenter:
        return QStringLiteral("center");
    case Qt::AlignLeft:
    case Qt::AlignJustify:
        return QStringLiteral("left");
    default:
        return {};
    }
}

// How an underline is named as a text attribute; empty for none.
QString underlineOf(const QTextCharFormat& letters)
{
    switch (letters.underlineStyle()) {
    case QTextCharFormat::NoUnderline:
        // The font may underline it all the same.
        return letters.font().underline() ? QStringLiteral("solid") : QString();
    case QTextCharFormat::SingleUnderline:
        return QStringLiteral("solid");
    case QTextCharFormat::DashUnderline:
        return QStringLiteral("dash");
    case QTextCharFormat::DotLine:
        return QStringLiteral("dotted");
    case QTextCharFormat::DashDotLine:
        return QStringLiteral("dot-dash");
    case QTextCharFormat::DashDotDotLine:
        return QStringLiteral("dot-dot-dash");
    case QTextCharFormat::WaveUnderline:
    case QTextCharFormat::SpellCheckUnderline:
        return QStringLiteral("wave");
    }
    return {};
}

// The attributes of a stretch of text in the names readers know
// (IAccessible2's text attributes), each as "name:value;".
QString attributesOf(const QTextCharFormat& letters, const QTextBlockFormat& paragraph)
{
    QString listed;
    const auto add = [&listed](const char* name, const QString& value) {
        listed += QLatin1String(name) + QLatin1Char(':') + value + QLatin1Char(';');
    };
    const QFont font = letters.font();
    if (const QString family = font.families().value(0); !family.isEmpty())
        add("font-family", quotedFamily(family));
    // A font sized in pixels has a point size of -1, and its size is then not told.
    if (const int size = font.pointSize(); size > 0)
        add("font-size", QStringLiteral("%1pt").arg(size));
    // Every weight above normal counts as bold: 600 is "bold", 300 and 400 are "normal".
    add("font-weight", letters.fontWeight() > QFont::Normal ? QStringLiteral("bold") : QStringLiteral("normal"));
    const QFont::Style style = font.style();
    add("font-style", style == QFont::StyleItalic    ? QStringLiteral("italic")
                      : style == QFont::StyleOblique ? QStringLiteral("oblique")
                                                     : QStringLiteral("normal"));
    if (const QString underline = underlineOf(letters); !underline.isEmpty()) {
        add("text-underline-style", underline);
        add("text-underline-type", QStringLiteral("single"));
    }
    const QTextCharFormat::VerticalAlignment position = letters.verticalAlignment();
    add("text-position", position == QTextCharFormat::AlignSubScript     ? QStringLiteral("sub")
                         : position == QTextCharFormat::AlignSuperScript ? QStringLiteral("super")
                                                                         : QStringLiteral("baseline"));
    // Only a solid brush has one colour to name. Letters with no background or colour of their own
    // have no brush set, and the attribute is left out.
    if (letters.background().style() == Qt::SolidPattern)
        add("background-color", rgbOf(letters.background().color()));
    if (letters.foreground().style() == Qt::SolidPattern)
        add("color", rgbOf(letters.foreground().color()));
    if (const QString alignment = alignmentOf(paragraph.alignment()); !alignment.isEmpty())
        add("text-align", alignment);
    return listed;
}

// The format of the letter at the offset within its paragraph.
QTextCharFormat formatAt(const QTextBlock& block, int offset)
{
    // contains() takes a position in the whole document, and characterPlaceInQt() passes such a
    // one, not its offset within the block. Where no fragment holds it, as in an empty paragraph,
    // the answer is a default format.
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
        if (it.fragment().contains(offset))
            return it.fragment().charFormat();
    return {};
}

} // namespace

// The edit must be a QTextEdit or a QPlainTextEdit: whatever is not the latter is cast to the
// former unchecked.
TextEditAccessible::TextEditAccessible(QAbstractScrollArea* edit)
    : ScreenPlacedWidgetAccessible(edit, QAccessible::EditableText)
{
}

QAbstractScrollArea* TextEditAccessible::edit() const
{
    return static_cast<QAbstractScrollArea*>(widget());
}

QTextDocument* TextEditAccessible::document() const
{
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(edit()))
        return plain->document();
    return static_cast<const QTextEdit*>(edit())->document();
}

QTextCursor TextEditAccessible::textCursor() const
{
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(edit()))
        return plain->textCursor();
    return static_cast<const QTextEdit*>(edit())->textCursor();
}

void TextEditAccessible::setTextCursor(const QTextCursor& cursor)
{
    if (auto* plain = qobject_cast<QPlainTextEdit*>(edit()))
        plain->setTextCursor(cursor);
    else
        static_cast<QTextEdit*>(edit())->setTextCursor(cursor);
}

bool TextEditAccessible::isReadOnly() const
{
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(edit()))
        return plain->isReadOnly();
    return static_cast<const QTextEdit*>(edit())->isReadOnly();
}

QPoint TextEditAccessible::scrolled() const
{
    const QScrollBar* across = edit()->horizontalScrollBar();
    const QScrollBar* down = edit()->verticalScrollBar();
    return {across ? across->sliderPosition() : 0, down ? down->sliderPosition() : 0};
}

QString TextEditAccessible::text(QAccessible::Text kind) const
{
    if (!isValid())
        return {};
    if (kind == QAccessible::Value)
        return document()->toPlainText();
    return QAccessibleWidget::text(kind);
}

void TextEditAccessible::setText(QAccessible::Text kind, const QString& text)
{
    if (kind != QAccessible::Value) {
        QAccessibleWidget::setText(kind, text);
        return;
    }
    // A read-only edit drops the new value without a word.
    if (isReadOnly())
        return;
    // setPlainText takes the text as it is, while QTextEdit's setText reads it as HTML where it
    // looks like HTML.
    if (auto* plain = qobject_cast<QPlainTextEdit*>(edit()))
        plain->setPlainText(text);
    else
        static_cast<QTextEdit*>(edit())->setText(text);
}

QAccessible::State TextEditAccessible::state() const
{
    if (!isValid())
        return invalidState();
    QAccessible::State state = ScreenPlacedWidgetAccessible::state();
    state.selectableText = true;
    state.multiLine = true;
    if (isReadOnly())
        state.readOnly = true;
    else
        state.editable = true;
    return state;
}

void* TextEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (!isValid())
        return {};
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return ScreenPlacedWidgetAccessible::interface_cast(type);
}

void TextEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    const QTextCursor cursor = textCursor();
    // There is one selection at most, at index 0. For another index, or with nothing selected,
    // both offsets stay at the 0 written above.
    if (selectionIndex != 0 || !cursor.hasSelection())
        return;
    *startOffset = cursor.selectionStart();
    *endOffset = cursor.selectionEnd();
}

int TextEditAccessible::selectionCount() const
{
    return textCursor().hasSelection() ? 1 : 0;
}

void TextEditAccessible::addSelection(int startOffset, int endOffset)
{
    // An edit has one selection, so adding one replaces the one there was.
    setSelection(0, startOffset, endOffset);
}

void TextEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex != 0)
        return;
    QTextCursor cursor = textCursor();
    // The caret stays where it is; only the anchor is brought to it.
    cursor.clearSelection();
    setTextCursor(cursor);
}

void TextEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // The caret ends at endOffset: 4 and 9 select the same letters as 9 and 4, but the caret
    // stands at 9 for the first and at 4 for the second.
    if (selectionIndex == 0)
        setTextCursor(cursorOver(startOffset, endOffset));
}

int TextEditAccessible::cursorPosition() const
{
    return textCursor().position();
}

void TextEditAccessible::setCursorPosition(int position)
{
    QTextCursor cursor = textCursor();
    // This also drops the selection, the anchor moving along. Qt refuses a position outside the
    // document and leaves the cursor as it was.
    cursor.setPosition(position);
    setTextCursor(cursor);
}

QTextCursor TextEditAccessible::cursorOver(int startOffset, int endOffset) const
{
    QTextCursor cursor = textCursor();
    // The first step brings both ends to the start, and the second moves the caret alone, leaving
    // the anchor behind. Equal offsets select nothing.
    cursor.setPosition(startOffset, QTextCursor::MoveAnchor);
    cursor.setPosition(endOffset, QTextCursor::KeepAnchor);
    return cursor;
}

QString TextEditAccessible::text(int startOffset, int endOffset) const
{
    // Qt marks the end of a paragraph in selected text by a separator of its own. It is exchanged
    // one for one, so the letters still match their offsets.
    return cursorOver(startOffset, endOffset)
        .selectedText()
        .replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
}

QString TextEditAccessible::itemAround(QTextCursor& cursor, int offset, QAccessible::TextBoundaryType boundaryType,
                                       int* startOffset, int* endOffset) const
{
    // An offset outside the text leaves the cursor where it stood, as Qt's
    // own reading has it: the caret for "the caret".
    if (offset >= 0 && offset <= characterCount())
        cursor.setPosition(offset);
    // The helper works on a cursor of its own, so the caller's stays at the offset. The end it
    // gives is the position after the item's last letter.
    const auto [start, end] = QAccessible::qAccessibleTextBoundaryHelper(cursor, boundaryType);
    *startOffset = start;
    *endOffset = end;
    return text(start, end);
}

QString TextEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                             int* endOffset) const
{
    QTextCursor cursor = textCursor();
    itemAround(cursor, offset, boundaryType, startOffset, endOffset);
    // The first call finds the item at the offset, and this one the item holding the letter before
    // its start. By single characters, offset 5 first gives 5 to 6, then 4 is asked and gives 4 to
    // 5.
    return itemAround(cursor, *startOffset - 1, boundaryType, startOffset, endOffset);
}

QString TextEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                            int* endOffset) const
{
    QTextCursor cursor = textCursor();
    itemAround(cursor, offset, boundaryType, startOffset, endOffset);
    // The end is already the next item's first position, so nothing is added: by single
    // characters, offset 5 gives 5 to 6, then 6 is asked.
    return itemAround(cursor, *endOffset, boundaryType, startOffset, endOffset);
}

QString TextEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                         int* endOffset) const
{
    QTextCursor cursor = textCursor();
    return itemAround(cursor, offset, boundaryType, startOffset, endOffset);
}

int TextEditAccessible::characterCount() const
{
    QTextCursor cursor = textCursor();
    // The last position is the count, 0 for an empty text. The document's own characterCount()
    // would be one more, as it counts the closing paragraph mark.
    cursor.movePosition(QTextCursor::End);
    return cursor.position();
}

QWidget* TextEditAccessible::viewport() const
{
    return edit()->viewport();
}

QRect TextEditAccessible::characterPlaceInQt(int offset) const
{
    const QTextBlock block = document()->findBlock(offset);
    if (!block.isValid())
        return {};
    const QTextLayout* layout = block.layout();
    // The layout knows only its own paragraph, so it is asked by the offset from the paragraph's
    // start; the document and formatAt() take the whole offset.
    const int within = offset - block.position();
    const QTextLine line = layout->lineForTextPosition(within);
    if (!line.isValid())
        return {};
    QRect place;
    const QString letter = text(offset, offset + 1);
    if (!letter.isEmpty()) {
        // In the letter's own font, standing on the line's baseline.
        const QFontMetrics metrics(formatAt(block, offset).font());
        // The top is the baseline less the letter's own ascent, since a font's height is its
        // ascent and descent together. In a line of ascent 20, a letter of descent 3 and height 13
        // begins at 20 + 3 - 13 = 10 below the line's top.
        const QPointF corner =
            layout->position()
            + QPointF(line.cursorToX(within), line.y() + line.ascent() + metrics.descent() - metrics.height());
        place = QRect(static_cast<int>(corner.x()), static_cast<int>(corner.y()), metrics.horizontalAdvance(letter),
                      metrics.height());
        place.moveTo(viewport()->mapToGlobal(place.topLeft()));
    }
    // In a QTextEdit scrolled down by 480, a letter 500 down the document is placed 20 below the
    // viewport's top.
    return place.translated(-scrolled());
}

QRect TextEditAccessible::characterRect(int offset) const
{
    return onScreen(characterPlaceInQt(offset));
}

int TextEditAccessible::offsetAtPoint(const QPoint& point) const
{
    // The way of characterPlaceInQt() backwards: from the screen's pixels to Qt's coordinates, to
    // the viewport, then to the document by adding what is scrolled away.
    const QPoint inDocument = viewport()->mapFromGlobal(inQt(point)) + scrolled();
    // An exact hit is asked for, so a point on no letter gives -1 and not the nearest one.
    return document()->documentLayout()->hitTest(inDocument, Qt::ExactHit);
}

void TextEditAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The edit scrolls to show its caret: to the end first, then the start.
    for (int index : {endIndex, startIndex}) {
        // This moves the user's caret and drops the selection. The start comes last, so it is the
        // end left in view when the stretch does not fit, and the caret stays there.
        setCursorPosition(index);
        if (auto* plain = qobject_cast<QPlainTextEdit*>(edit()))
            plain->ensureCursorVisible();
        else
            static_cast<QTextEdit*>(edit())->ensureCursorVisible();
    }
}

QString TextEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // Done before the range check below, which would refuse -2.
    if (offset == caretOffset)
        offset = cursorPosition();
    const int count = characterCount();
    // A reader asks at the caret, which may stand at the end of the text.
    if (offset == -1 || offset == count)
        offset = count - 1;
    // With 5 letters, offsets 5 and -1 have become 4 by now, while 6 is refused. In an empty text
    // 0 has become -1 and is refused too, so the cursor below always gets the place of a letter.
    if (offset < 0 || offset > count) {
        *startOffset = *endOffset = -1;
        return {};
    }
    QTextCursor cursor = textCursor();
    cursor.setPosition(offset);
    const QTextBlock block = cursor.block();
    QTextBlock::iterator it = block.begin();
    // Fragments are runs of letters of one format, and they too are asked by position in the whole
    // document.
    while (!it.atEnd() && !it.fragment().contains(offset))
        ++it;
    const QTextFragment fragment = it.fragment();
    // Without a valid fragment the stretch is the whole paragraph, its closing mark included: one
    // that starts at 10 with a length of 6 gives 10 to 16, with the paragraph's own letter format.
    const int blockStart = block.position();
    // The stretch is the fragment's, within its paragraph.
    *startOffset = fragment.isValid() ? std::max(fragment.position(), blockStart) : blockStart;
    *endOffset = fragment.isValid() ? std::min(fragment.position() + fragment.length(), blockStart + block.length())
                                    : blockStart + block.length();
    return attributesOf(fragment.isValid() ? fragment.charFormat() : block.charFormat(), cursor.blockFormat());
}

void TextEditAccessible::deleteText(int startOffset, int endOffset)
{
    // Removing through the copy changes the document itself, so no cursor has to be handed back to
    // the edit.
    cursorOver(startOffset, endOffset).removeSelectedText();
}

void TextEditAccessible::insertText(int offset, const QString& text)
{
    QTextCursor cursor = textCursor();
    // Setting the position clears the selection the copy brought along; otherwise insertText()
    // would put the new text in place of what the user has selected.
    cursor.setPosition(offset);
    cursor.insertText(text);
}

void TextEditAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    QTextCursor cursor = cursorOver(startOffset, endOffset);
    // The removal leaves the cursor where the stretch began, so the new text goes in its place: 2
    // to 5 of "abcdefg" replaced by "X" gives "abXfg".
    cursor.removeSelectedText();
    cursor.insertText(text);
}
