/*
 * Answers for each segment by reading the control at every question and keeps nothing of its own,
 * so the answers follow the control as it is now. The current index alone decides which item is
 * checked and which may have the focus. A press is handed to the control, and a change of its
 * index comes back by its signal to announceCurrent().
 */
#include "pellin_widgets/accessibility/segmented_control_accessible.h"

#include "pellin_widgets/accessibility/accessible_names.h"
#include "pellin_widgets/accessibility/reader_focus.h"
#include "pellin_widgets/input/segmented_control.h"

SegmentedControlAccessible::SegmentedControlAccessible(SegmentedControl* control)
    : VirtualItemsAccessible(control, QAccessible::Grouping)
{
    follow(control, &SegmentedControl::currentIndexChanged, [this](int index) { announceCurrent(index); });
}

SegmentedControlAccessible::~SegmentedControlAccessible() = default;

QAccessibleInterface* SegmentedControlAccessible::create(const QString& className, QObject* object)
{
    // Qt asks with the object's class name and then with those of its base classes, so a class
    // derived from SegmentedControl is matched at its base's name.
    if (className != QLatin1String("SegmentedControl"))
        return nullptr;
    auto* control = qobject_cast<SegmentedControl*>(object);
    return control ? new SegmentedControlAccessible(control) : nullptr;
}

SegmentedControl* SegmentedControlAccessible::control() const
{
    return static_cast<SegmentedControl*>(widget());
}

int SegmentedControlAccessible::itemCount() const
{
    return control()->count();
}

QString SegmentedControlAccessible::itemText(int item, QAccessible::Text kind) const
{
    // The index is not checked here: it must be from 0 to itemCount() - 1.
    const SegmentedControl::Segment& segment = control()->segments()[std::size_t(item)];
    // "&Day" is heard as "Day". A segment without text takes its tool tip as its name, and then
    // has no description, so that the tip is not heard twice.
    if (kind == QAccessible::Name)
        return segment.text.isEmpty() ? AccessibleNames::plainToolTip(segment.toolTip)
                                      : QString(segment.text).remove(QLatin1Char('&'));
    if (kind == QAccessible::Description && !segment.text.isEmpty())
        return AccessibleNames::plainToolTip(segment.toolTip);
    return {};
}

QAccessible::State SegmentedControlAccessible::itemState(int item) const
{
    const SegmentedControl& shown = *control();
    QAccessible::State state;
    state.checkable = true;
    state.checked = shown.currentIndex() == item;
    state.focusable = true;
    state.focused = state.checked && ReaderFocus::hasFocus(shown);
    state.disabled = !shown.segments()[std::size_t(item)].enabled;
    return state;
}

QRect SegmentedControlAccessible::itemRect(int item) const
{
    const SegmentedControl& shown = *control();
    const SegmentedControl::Segment& segment = shown.segments()[std::size_t(item)];
    return QRect(int(segment.left), 0, int(segment.width), shown.height());
}

int SegmentedControlAccessible::focusItem() const
{
    return control()->currentIndex();
}

bool SegmentedControlAccessible::canPressItem(int item) const
{
    return item >= 0 && item < itemCount();
}

void SegmentedControlAccessible::pressItem(int item)
{
    control()->clickSegment(item);
}

void SegmentedControlAccessible::announceCurrent(int index)
{
    // Only the checked bit is set, to tell which state the change is about.
    QAccessible::State checked;
    checked.checked = true;
    itemStateChanged(index, checked);
    focusMovedTo(index);
}
