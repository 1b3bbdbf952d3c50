#pragma once

// What a reader of the screen hears of one of Qt's labels, answered as Qt's
// own interface answers (read-only static text named by its text as shown,
// without markup or, bound to a field, the "&" of its letter; a picture as
// a graphic, with its tool tip as its description; the field it labels as
// its relation) and placed in the screen's pixels, the picture too (see
// ScreenPlacedWidgetAccessible).

#include "pellin_widgets/accessibility/screen_placed_widget_accessible.h"

class QLabel;

class LabelAccessible : public ScreenPlacedWidgetAccessible, public QAccessibleImageInterface
{
public:
    explicit LabelAccessible(QLabel* label);

    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text kind) const override;
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match = QAccessible::AllRelations) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QString imageDescription() const override;
    QSize imageSize() const override;
    QPoint imagePosition() const override;

private:
    QLabel* label() const;
};
