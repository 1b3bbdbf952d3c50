#pragma once

// What a reader of the screen hears of a segmented control (Day / Week /
// Month, Time / Astronomical event): a group of radio buttons, one a
// segment, named by its text or tool tip, the current one checked, each
// pressed as a click presses it; a change of the current segment is told as
// the checked state moving, and as the focus moving while the control has
// it. The factory gives this interface to every SegmentedControl.

#include "pellin_widgets/accessibility/virtual_items_accessible.h"

class QObject;
class SegmentedControl;

class SegmentedControlAccessible : public VirtualItemsAccessible
{
public:
    explicit SegmentedControlAccessible(SegmentedControl* control);
    ~SegmentedControlAccessible() override;

    // The factory to install on QAccessible: this interface for a
    // SegmentedControl, null for anything else.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    SegmentedControl* control() const;
    // Tells the readers that the current segment is now this one.
    void announceCurrent(int index);

    int itemCount() const override;
    QString itemText(int item, QAccessible::Text kind) const override;
    QAccessible::State itemState(int item) const override;
    QAccessible::Role itemRole(int) const override { return QAccessible::RadioButton; }
    QRect itemRect(int item) const override;
    int focusItem() const override;
    void pressItem(int item) override;
    bool canPressItem(int item) const override;
};
