#include "pellin_widgets/accessibility/segmented_control_accessible.h"

#include "pellin_widgets/accessibility/accessible_names.h"
#include "pellin_widgets/input/segmented_control.h"

#include <QAccessibleActionInterface>
#include <QWidget>

// One segment: a radio button of the group, valid while the control holds
// as many segments.
class SegmentedControlAccessible::Segment : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    Segment(SegmentedControlAccessible& group, int index) : m_group(group), m_index(index) {}

    bool isValid() const override { return m_group.isValid() && m_index < m_group.control()->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_group.window(); }
    QAccessibleInterface* parent() const override { return &m_group; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::RadioButton; }
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid())
            return {};
        const SegmentedControl::Segment& segment = m_group.control()->segments()[std::size_t(m_index)];
        if (kind == QAccessible::Name)
            return segment.text.isEmpty() ? AccessibleNames::plainToolTip(segment.toolTip)
                                          : QString(segment.text).remove(QLatin1Char('&'));
        if (kind == QAccessible::Description && !segment.text.isEmpty())
            return AccessibleNames::plainToolTip(segment.toolTip);
        return {};
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        const SegmentedControl& control = *m_group.control();
        const SegmentedControl::Segment& segment = control.segments()[std::size_t(m_index)];
        state.checkable = true;
        state.checked = control.currentIndex() == m_index;
        state.focusable = true;
        state.focused = state.checked && control.hasFocus();
        state.disabled = !segment.enabled || !control.isEnabled();
        state.invisible = !control.isVisible();
        return state;
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const SegmentedControl& control = *m_group.control();
        const SegmentedControl::Segment& segment = control.segments()[std::size_t(m_index)];
        const QRect local(int(segment.left), 0, int(segment.width), control.height());
        return QRect(control.mapToGlobal(local.topLeft()), local.size());
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        if (name == pressAction() && isValid())
            m_group.control()->clickSegment(m_index);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    SegmentedControlAccessible& m_group;
    const int m_index;
};

SegmentedControlAccessible::SegmentedControlAccessible(SegmentedControl* control)
    : QAccessibleWidget(control, QAccessible::Grouping)
{
    // Qt may drop the interface before the control (its cache is emptied at
    // the application's end): the destructor cuts this connection then.
    m_currentChanged = QObject::connect(control, &SegmentedControl::currentIndexChanged, control,
                                        [this](int index) { announceCurrent(index); });
}

SegmentedControlAccessible::~SegmentedControlAccessible()
{
    QObject::disconnect(m_currentChanged);
    for (const auto& [index, id] : m_children)
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* SegmentedControlAccessible::create(const QString& className, QObject* object)
{
    if (className != QLatin1String("SegmentedControl"))
        return nullptr;
    auto* control = qobject_cast<SegmentedControl*>(object);
    return control ? new SegmentedControlAccessible(control) : nullptr;
}

SegmentedControl* SegmentedControlAccessible::control() const
{
    return static_cast<SegmentedControl*>(widget());
}

int SegmentedControlAccessible::childCount() const
{
    return control()->count();
}

QAccessibleInterface* SegmentedControlAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    if (const auto known = m_children.find(index); known != m_children.end())
        return QAccessible::accessibleInterface(known->second);
    auto* segment = new Segment(*const_cast<SegmentedControlAccessible*>(this), index);
    m_children[index] = QAccessible::registerAccessibleInterface(segment);
    return segment;
}

int SegmentedControlAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    for (const auto& [index, id] : m_children)
        if (QAccessible::accessibleInterface(id) == child)
            return index;
    return -1;
}

QAccessibleInterface* SegmentedControlAccessible::focusChild() const
{
    return control()->hasFocus() ? child(control()->currentIndex()) : nullptr;
}

QAccessibleInterface* SegmentedControlAccessible::childAt(int x, int y) const
{
    const QPoint local = control()->mapFromGlobal(QPoint(x, y));
    return control()->rect().contains(local) ? child(control()->segmentAt(local.x())) : nullptr;
}

void SegmentedControlAccessible::announceCurrent(int index)
{
    if (index < 0 || index >= childCount())
        return;
    QAccessible::State checked;
    checked.checked = true;
    QAccessibleStateChangeEvent change(child(index), checked);
    QAccessible::updateAccessibility(&change);
    if (control()->hasFocus()) {
        QAccessibleEvent focus(child(index), QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}
