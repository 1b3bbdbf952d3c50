/*
 * Answers for a combo box from the box's state at the moment of each question and stores nothing
 * itself. The list is child 0 in every box and the field is child 1 in an editable one; child(),
 * indexOfChild(), childAt() and focusChild() keep to that numbering. The popup's visibility
 * decides both the expanded state and whether an action opens or closes it.
 */
#include "pellin_widgets/accessibility/combo_box_accessible.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>

namespace {

// The children: the list, then an editable box's field.
constexpr int listChild = 0;
constexpr int fieldChild = 1;

} // namespace

ComboBoxAccessible::ComboBoxAccessible(QComboBox* box)
    : ScreenPlacedWidgetAccessible(box, QAccessible::ComboBox)
{
}

QComboBox* ComboBoxAccessible::box() const
{
    // The constructor takes nothing but a QComboBox, so the cast holds; callers ask isValid()
    // first, as the widget may be gone.
    return static_cast<QComboBox*>(widget());
}

QString ComboBoxAccessible::text(QAccessible::Text kind) const
{
    if (!isValid())
        return {};
    QString text;
    // On this desktop a combo box is named by its entry: its label names
    // it through the label's relation.
    if (kind == QAccessible::Name || kind == QAccessible::Value)
        text = box()->isEditable() ? box()->lineEdit()->text() : box()->currentText();
    else if (kind == QAccessible::Accelerator)
        text = QKeySequence(Qt::Key_Down).toString(QKeySequence::NativeText);
    // An empty entry falls back to the widget's own answer, so a box with nothing chosen can still
    // be heard by the accessible name it was given.
    return text.isEmpty() ? QAccessibleWidget::text(kind) : text;
}

QAccessible::State ComboBoxAccessible::state() const
{
    if (!isValid())
        return invalidState();
    QAccessible::State state = ScreenPlacedWidgetAccessible::state();
    state.expandable = true;
    state.expanded = box()->view()->isVisible();
    return state;
}

int ComboBoxAccessible::childCount() const
{
    if (!isValid())
        return 0;
    return box()->isEditable() ? 2 : 1;
}

QAccessibleInterface* ComboBoxAccessible::child(int index) const
{
    if (!isValid())
        return {};
    if (index == listChild)
        return QAccessible::queryAccessibleInterface(box()->view());
    if (index == fieldChild && box()->isEditable())
        return QAccessible::queryAccessibleInterface(box()->lineEdit());
    return nullptr;
}

int ComboBoxAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!isValid())
        return -1;
    if (!child)
        return -1;
    // Compared by the object behind the interface, so it does not matter which interface object
    // the caller holds.
    if (child->object() == box()->view())
        return listChild;
    if (box()->isEditable() && child->object() == box()->lineEdit())
        return fieldChild;
    return -1;
}

QAccessibleInterface* ComboBoxAccessible::childAt(int x, int y) const
{
    if (!isValid())
        return {};
    // A point in the screen's pixels over an editable box's field.
    if (!box()->isEditable())
        return nullptr;
    const QLineEdit& field = *box()->lineEdit();
    // The point goes from the screen's pixels to Qt's global coordinates and then to the field's
    // own, where rect() begins at (0, 0). A point on the box but beside its field gives null.
    return field.rect().contains(field.mapFromGlobal(inQt(QPoint(x, y)))) ? child(fieldChild) : nullptr;
}

QAccessibleInterface* ComboBoxAccessible::focusChild() const
{
    if (!isValid())
        return {};
    // An editable box hands its focus to its field, which a reader hears.
    return box()->isEditable() ? child(fieldChild) : nullptr;
}

QStringList ComboBoxAccessible::actionNames() const
{
    if (!isValid())
        return {};
    return {showMenuAction(), pressAction()};
}

QString ComboBoxAccessible::localizedActionDescription(const QString& actionName) const
{
    if (!isValid())
        return {};
    if (actionName == showMenuAction() || actionName == pressAction())
        return QComboBox::tr("Open the combo box selection popup");
    return {};
}

void ComboBoxAccessible::doAction(const QString& actionName)
{
    if (!isValid())
        return;
    if (actionName != showMenuAction() && actionName != pressAction())
        return;
    // Both actions share this toggle: asked twice, either one opens the list and then closes it.
    if (box()->view()->isVisible())
        box()->hidePopup();
    else
        box()->showPopup();
}

QStringList ComboBoxAccessible::keyBindingsForAction(const QString&) const
{
    if (!isValid())
        return {};
    return {};
}
