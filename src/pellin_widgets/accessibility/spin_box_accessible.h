#pragma once

// What a reader of the screen hears of one of Qt's spin boxes (whole and
// decimal numbers, dates and times), answered as Qt's own interface answers
// (its text as its value, the number with its bounds and step, the text of
// its field read and changed by offsets, the caret) and placed in the
// screen's pixels (see ScreenPlacedWidgetAccessible). Its text interfaces
// are those of an interface of its own over its field, handed out as its
// own (the field is not heard apart from the spin box, as with Qt's).

#include "pellin_widgets/accessibility/screen_placed_widget_accessible.h"

#include <memory>

class LineEditAccessible;
class QAbstractSpinBox;

class SpinBoxAccessible : public ScreenPlacedWidgetAccessible, public QAccessibleValueInterface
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

private:
    QAbstractSpinBox* spinBox() const;
    // The interface over the spin box's own field (a spin box always has one).
    LineEditAccessible* field() const;

    mutable std::unique_ptr<LineEditAccessible> m_field;
};
