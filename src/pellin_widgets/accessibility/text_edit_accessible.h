#pragma once

// What a reader of the screen hears of one of Qt's text edits (QTextEdit
// and QPlainTextEdit), answered as Qt's own interfaces answer (the plain
// text as its value, editable or read-only, many lines, the text read and
// changed by offsets over the edit's own caret, the caret and the selection,
// each stretch's font, colours and alignment) and placed in the screen's
// pixels (see ScreenPlacedWidgetAccessible): the edit, each letter a
// magnifier following the caret asks for, and the letter at a point.

#include "pellin_widgets/accessibility/screen_placed_widget_accessible.h"

#include <QTextCursor>

class QAbstractScrollArea;
class QTextDocument;

class TextEditAccessible : public ScreenPlacedWidgetAccessible,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface
{
public:
    // The edit is a QTextEdit or a QPlainTextEdit.
    explicit TextEditAccessible(QAbstractScrollArea* edit);

    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString& text) override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QAbstractScrollArea* edit() const;
    QTextDocument* document() const;
    QTextCursor textCursor() const;
    void setTextCursor(const QTextCursor& cursor);
    bool isReadOnly() const;
    // How far the edit's text is scrolled, in its own coordinates.
    QPoint scrolled() const;
    QWidget* viewport() const;
    // The edit's caret at the start of the range, its anchor at the end.
    QTextCursor cursorOver(int startOffset, int endOffset) const;
    // The item of the kind around the cursor, set at the offset first.
    QString itemAround(QTextCursor& cursor, int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                       int* endOffset) const;
    // A letter's place in Qt's global coordinates, as Qt's interface gives
    // it: in the letter's font, on its laid-out line.
    QRect characterPlaceInQt(int offset) const;
};
