#pragma once

// What a reader of the screen hears of a segmented control (Day / Week /
// Month, Time / Astronomical event): a group of radio buttons, one a
// segment, named by its text or tool tip, the current one checked, each
// pressed as a click presses it; a change of the current segment is told as
// the checked state moving, and as the focus moving while the control has
// it. The factory gives this interface to every SegmentedControl.

#include <QAccessibleWidget>
#include <QMetaObject>

#include <map>

class QObject;
class SegmentedControl;

class SegmentedControlAccessible : public QAccessibleWidget
{
public:
    explicit SegmentedControlAccessible(SegmentedControl* control);
    ~SegmentedControlAccessible() override;

    // The factory to install on QAccessible: this interface for a
    // SegmentedControl, null for anything else.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    SegmentedControl* control() const;
    // Tells the readers that the current segment is now this one.
    void announceCurrent(int index);

private:
    class Segment;
    mutable std::map<int, QAccessible::Id> m_children;
    QMetaObject::Connection m_currentChanged;
};
