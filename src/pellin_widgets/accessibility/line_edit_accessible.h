#pragma once

// What a reader of the screen hears of one of Qt's line edits, answered as
// Qt's own interface answers (the text as its value, a password's shown as
// stars and its letters kept back, read-only or editable, the text read and
// changed by offsets, the caret and the selection) and placed in the
// screen's pixels (see ScreenPlacedWidgetAccessible): the field, and each
// letter a magnifier following the caret asks for.

#include "pellin_widgets/accessibility/screen_placed_widget_accessible.h"

class QLineEdit;
class QPointF;
class QTextLayout;
class QTextLine;

class LineEditAccessible : public ScreenPlacedWidgetAccessible,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface
{
public:
    explicit LineEditAccessible(QLineEdit* field);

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
    QLineEdit* field() const;
    // Whether the field shows its letters (not a password's).
    bool showsItsText() const;
    // Whether the text can be read by boundaries at the offset (the caret's
    // taken for "the caret"); when not, the bounds given are -1.
    bool readableAt(int& offset, int* startOffset, int* endOffset) const;
    // Lays the text shown out on one line, as the field does.
    void layOutShownText(QTextLayout& layout) const;
    // Where the field draws the laid-out line from, in its own coordinates.
    QPointF shownTextOrigin(const QTextLine& line) const;
    // A letter's place in Qt's global coordinates where the field draws it
    // (Qt's own interface places it from the field's corner, ignoring its
    // frame, padding, margins and scroll).
    QRect characterPlaceInQt(int offset) const;
};
