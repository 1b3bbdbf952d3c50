#pragma once

// What a reader of the screen hears of one of Qt's spin boxes (whole and
// decimal numbers, dates and times), answered as Qt's own interface answers
// (its text as its value, the number with its bounds and step, the text of
// its field read and changed by offsets, the caret) and placed in the
// screen's pixels (see ScreenPlacedWidgetAccessible). Its text is its
// field's, read through an interface of its own over the field (the field is
// not heard apart from the spin box, as with Qt's).

#include "pellin_widgets/accessibility/screen_placed_widget_accessible.h"

#include <memory>

class LineEditAccessible;
class QAbstractSpinBox;

class SpinBoxAccessible : public ScreenPlacedWidgetAccessible,
                          public QAccessibleValueInterface,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface
{
public:
    explicit SpinBoxAccessible(QAbstractSpinBox* spinBox);
    ~SpinBoxAccessible() override;

    QString text(QAccessible::Text kind) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleValueInterface
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    // QAccessibleTextInterface, the field's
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

    // QAccessibleEditableTextInterface, the field's
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QAbstractSpinBox* spinBox() const;
    // The interfaces of the spin box's own field (a spin box always has one).
    QAccessibleTextInterface* fieldText() const;
    QAccessibleEditableTextInterface* fieldEditing() const;
    LineEditAccessible* field() const;

    mutable std::unique_ptr<LineEditAccessible> m_field;
};
