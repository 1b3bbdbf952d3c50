#include "pellin_widgets/accessibility/line_edit_accessible.h"

#include <QLineEdit>
#include <QStyle>
#include <QTextLayout>
#include <QValidator>
#include <QtMath>

#include <algorithm>

namespace {

// The offset a reader gives for "where the caret is".
constexpr int caretOffset = -2;

} // namespace

LineEditAccessible::LineEditAccessible(QLineEdit* field)
    : ScreenPlacedWidgetAccessible(field, QAccessible::EditableText)
{
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

QLineEdit* LineEditAccessible::field() const
{
    return static_cast<QLineEdit*>(widget());
}

bool LineEditAccessible::showsItsText() const
{
    return field()->echoMode() == QLineEdit::Normal;
}

bool LineEditAccessible::readableAt(int& offset, int* startOffset, int* endOffset) const
{
    if (offset == caretOffset)
        offset = cursorPosition();
    // Qt's reading by boundaries does not come back from an offset outside
    // the text; a reader of the screen can ask for any.
    if (showsItsText() && offset >= 0 && offset <= characterCount())
        return true;
    *startOffset = *endOffset = -1;
    return false;
}

QString LineEditAccessible::text(QAccessible::Text kind) const
{
    if (!isValid())
        return {};
    QString text;
    if (kind == QAccessible::Value) {
        if (showsItsText())
            text = field()->text();
        else if (field()->echoMode() != QLineEdit::NoEcho)
            text = QString(field()->text().size(), QLatin1Char('*'));
    }
    if (text.isEmpty())
        text = QAccessibleWidget::text(kind);
    // An empty field's hint describes what it takes, where nothing else does;
    // a field with no name and no caption bound to it is named by its hint
    // ("Search"), the only words the screen shows for it.
    // (then not a second time as its description).
    const bool named = kind != QAccessible::Description || !QAccessibleWidget::text(QAccessible::Name).isEmpty();
    if ((kind == QAccessible::Description || kind == QAccessible::Name) && text.isEmpty() && named)
        text = field()->placeholderText();
    return text;
}

void LineEditAccessible::setText(QAccessible::Text kind, const QString& text)
{
    if (kind != QAccessible::Value) {
        QAccessibleWidget::setText(kind, text);
        return;
    }
    // A text the field would refuse from the keyboard is refused here too.
    QString given = text;
    int position = 0;
    if (const QValidator* validator = field()->validator();
        validator && validator->validate(given, position) != QValidator::Acceptable)
        return;
    field()->setText(given);
}

QAccessible::State LineEditAccessible::state() const
{
    if (!isValid())
        return invalidState();
    QAccessible::State state = ScreenPlacedWidgetAccessible::state();
    state.readOnly = field()->isReadOnly();
    // Qt's interface calls every line edit editable, a read-only one too.
    state.editable = true;
    state.passwordEdit = !showsItsText();
    state.selectableText = true;
    return state;
}

void* LineEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (!isValid())
        return {};
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return ScreenPlacedWidgetAccessible::interface_cast(type);
}

void LineEditAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0)
        return;
    *startOffset = field()->selectionStart();
    *endOffset = *startOffset + static_cast<int>(field()->selectedText().size());
}

int LineEditAccessible::selectionCount() const
{
    return field()->hasSelectedText() ? 1 : 0;
}

void LineEditAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void LineEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        field()->deselect();
}

void LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex == 0)
        field()->setSelection(startOffset, endOffset - startOffset);
}

int LineEditAccessible::cursorPosition() const
{
    return field()->cursorPosition();
}

void LineEditAccessible::setCursorPosition(int position)
{
    field()->setCursorPosition(position);
}

QString LineEditAccessible::text(int startOffset, int endOffset) const
{
    if (startOffset > endOffset || !showsItsText())
        return {};
    return field()->text().mid(startOffset, endOffset - startOffset);
}

QString LineEditAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                             int* endOffset) const
{
    if (!readableAt(offset, startOffset, endOffset))
        return {};
    return QAccessibleTextInterface::textBeforeOffset(offset, boundaryType, startOffset, endOffset);
}

QString LineEditAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                            int* endOffset) const
{
    if (!readableAt(offset, startOffset, endOffset))
        return {};
    return QAccessibleTextInterface::textAfterOffset(offset, boundaryType, startOffset, endOffset);
}

QString LineEditAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                         int* endOffset) const
{
    if (!readableAt(offset, startOffset, endOffset))
        return {};
    // Qt's reading does not come back from the end of the text by words,
    // sentences or lines: there the item ending at the end is read.
    const bool atTheEnd = offset == characterCount() && offset > 0;
    if (atTheEnd && boundaryType != QAccessible::CharBoundary)
        --offset;
    return QAccessibleTextInterface::textAtOffset(offset, boundaryType, startOffset, endOffset);
}

int LineEditAccessible::characterCount() const
{
    return static_cast<int>(field()->text().size());
}

void LineEditAccessible::layOutShownText(QTextLayout& layout) const
{
    // The field's text laid out on one line as the field lays it out: what
    // it shows (a password's echo), in its direction.
    layout.setText(field()->displayText());
    layout.setFont(field()->font());
    QTextOption option = layout.textOption();
    option.setTextDirection(field()->layoutDirection());
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
}

QPointF LineEditAccessible::shownTextOrigin(const QTextLine& line) const
{
    // Where the field draws its text from (inside its frame, padding and
    // margins, less the scroll that keeps the caret in view) is private to
    // Qt; the caret's rectangle it gives an input method is drawn about the
    // caret's x as laid out from there, its top the line's.
    QLineEdit& edit = *field();
    const QRect caret = edit.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int caretWidth = edit.style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, &edit);
    const int caretX = caret.x() + (caret.width() - caretWidth + 1) / 2;
    return {qreal(caretX - qRound(line.cursorToX(edit.cursorPosition()))), qreal(caret.y())};
}

QRect LineEditAccessible::characterPlaceInQt(int offset) const
{
    QTextLayout layout;
    layOutShownText(layout);
    const QTextLine line = layout.lineAt(0);
    // A letter shown: a password's echo too (its place tells nothing of
    // it), none where the field shows nothing.
    if (offset < 0 || offset >= layout.text().size() || !line.isValid())
        return {};
    // From the letter's leading edge to its trailing one, whichever way
    // its run goes; of letters drawn as one (an "fl"), the letter's share,
    // up to where the next one's starts.
    const qreal leading = line.cursorToX(offset, QTextLine::Leading);
    qreal trailing = line.cursorToX(offset, QTextLine::Trailing);
    const qreal next = line.cursorToX(offset + 1, QTextLine::Leading);
    if (next > std::min(leading, trailing) && next < std::max(leading, trailing))
        trailing = next;
    const QPointF origin = shownTextOrigin(line);
    const int left = qRound(origin.x() + std::min(leading, trailing));
    const int right = qRound(origin.x() + std::max(leading, trailing));
    // As tall as the line drawn (a fallback font's letters may make it
    // taller than the field's font).
    const QRect place(left, qRound(origin.y()), right - left, qCeil(line.height()));
    return place.translated(field()->mapToGlobal(QPoint(0, 0)));
}

QRect LineEditAccessible::characterRect(int offset) const
{
    return onScreen(characterPlaceInQt(offset));
}

int LineEditAccessible::offsetAtPoint(const QPoint& point) const
{
    QLineEdit& edit = *field();
    const QPoint local = edit.mapFromGlobal(inQt(point));
    QTextLayout layout;
    layOutShownText(layout);
    const QTextLine line = layout.lineAt(0);
    // On a letter shown, that letter; elsewhere where a click would put the
    // caret, as Qt answers.
    if (line.isValid() && !layout.text().isEmpty()) {
        const QPointF origin = shownTextOrigin(line);
        const int letter = line.xToCursor(local.x() - origin.x(), QTextLine::CursorOnCharacter);
        if (characterPlaceInQt(letter).contains(edit.mapToGlobal(local)))
            return letter;
    }
    return edit.cursorPositionAt(local);
}

void LineEditAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The field scrolls to show the caret: to the end first, then the start.
    field()->setCursorPosition(endIndex);
    field()->setCursorPosition(startIndex);
}

QString LineEditAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // A line edit's text is all of one kind: it has no attributes.
    *startOffset = *endOffset = offset;
    return {};
}

void LineEditAccessible::deleteText(int startOffset, int endOffset)
{
    field()->setText(field()->text().remove(startOffset, endOffset - startOffset));
}

void LineEditAccessible::insertText(int offset, const QString& text)
{
    field()->setText(field()->text().insert(offset, text));
}

void LineEditAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    field()->setText(field()->text().replace(startOffset, endOffset - startOffset, text));
}
