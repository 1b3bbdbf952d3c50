#pragma once

// What a reader of the screen hears of one of Qt's scroll areas (a panel
// that scrolls its contents, a view of no interface of its own), answered
// as Qt's own interface answers (its children the viewport, the shown
// scroll bars' holders and the corner widget, a point finding the one it
// falls in) and placed in the screen's pixels (see
// ScreenPlacedWidgetAccessible).

#include "pellin_widgets/accessibility/screen_placed_widget_accessible.h"

#include <QWidgetList>

class QAbstractScrollArea;

class ScrollAreaAccessible : public ScreenPlacedWidgetAccessible
{
public:
    explicit ScrollAreaAccessible(QAbstractScrollArea* area);

    bool isValid() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    // The point in the screen's pixels, as every place of ours.
    QAccessibleInterface* childAt(int x, int y) const override;

private:
    QAbstractScrollArea* area() const;
    QWidgetList shownParts() const;
};
