/*
 * Answers a reader's questions about a self-drawn view through numbered child objects that are
 * made on demand. A child keeps only its index and a reference to the view's interface, and passes
 * each question on to the subclass's item methods. The ids of registered children are cached by
 * index, so the cache has to shrink with the item count and be emptied before the interface goes.
 * Counts pass through itemsNow() and columnsNow(), which drop to 0 once the view is invalid and so
 * close most paths to the subclass. Places are worked out in widget coordinates and converted to
 * screen pixels at the edge.
 */
#include "pellin_widgets/accessibility/virtual_items_accessible.h"

#include "pellin_widgets/accessibility/leaf_accessible.h"
#include "pellin_widgets/accessibility/reader_focus.h"
#include "pellin_widgets/accessibility/reader_press.h"
#include "pellin_widgets/accessibility/screen_pixels.h"

#include <QAccessibleActionInterface>
#include <QWidget>

#include <algorithm>

// One item of the view: a list item or a table cell, valid while the view
// holds an item at its place.
class VirtualItemsAccessible::Item : public LeafAccessible,
                                     public QAccessibleTableCellInterface,
                                     public QAccessibleActionInterface
{
public:
    Item(VirtualItemsAccessible& view, int index)
        : LeafAccessible(view)
        , m_view(view)
        , m_index(index)
    {
    }

    // One test covers two cases: the item count shrank to or below this index, or the view is
    // being destroyed, when itemsNow() gives 0. The methods that reach the subclass or the widget
    // ask this first.
    bool isValid() const override { return m_index < m_view.itemsNow(); }

    QAccessible::Role role() const override { return isValid() ? m_view.itemRole(m_index) : QAccessible::NoRole; }
    QString text(QAccessible::Text kind) const override
    {
        return isValid() ? m_view.itemText(m_index, kind) : QString();
    }
    QAccessible::State state() const override
    {
        if (!isValid())
            return invalidState();
        QAccessible::State state = m_view.itemState(m_index);
        const QWidget* widget = m_view.widget();
        // The widget's own condition is added to the subclass's answer: an item of a disabled or
        // hidden view is disabled or invisible whatever the subclass says.
        state.disabled = state.disabled || !widget->isEnabled();
        state.invisible = state.invisible || !widget->isVisible();
        return state;
    }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect local = m_view.itemRect(m_index);
        const QWidget& widget = *m_view.widget();
        // Only the corner is mapped to global coordinates; the size is still in Qt's units until
        // toScreen() converts the whole rectangle.
        return ScreenPixels::toScreen(widget, QRect(widget.mapToGlobal(local.topLeft()), local.size()));
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The pointer goes out as void*, so it must first be cast to the very interface asked for:
        // with several bases, each lies at its own address within the object.
        if (type == QAccessible::TableCellInterface && m_view.columnsNow() > 0)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override { return state().selected; }
    QList<QAccessibleInterface*> columnHeaderCells() const override
    {
        return isValid() ? m_view.headerCellsOfColumn(columnIndex()) : QList<QAccessibleInterface*>();
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override
    {
        return isValid() ? m_view.headerCellsOfRow(rowIndex()) : QList<QAccessibleInterface*>();
    }
    // Cells run row by row: with 3 columns, index 7 is row 2, column 1. The floor of 1 avoids a
    // division by zero for a list or an invalid view, where columnsNow() is 0.
    int columnIndex() const override { return m_index % std::max(1, m_view.columnsNow()); }
    int rowIndex() const override { return m_index / std::max(1, m_view.columnsNow()); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return &m_view; }

    QStringList actionNames() const override
    {
        return isValid() && m_view.canPressItem(m_index) ? QStringList{pressAction()} : QStringList();
    }
    void doAction(const QString& name) override
    {
        // Whether the item can be pressed is asked again here, as it may have changed since the
        // reader fetched the action names.
        if (name == pressAction() && isValid() && m_view.canPressItem(m_index))
            m_view.pressItemLater(m_index);
    }
    QStringList keyBindingsForAction(const QString& name) const override
    {
        return name == pressAction() && isValid() ? m_view.itemKeyBindings(m_index) : QStringList();
    }

private:
    VirtualItemsAccessible& m_view;
    const int m_index;
};

VirtualItemsAccessible::VirtualItemsAccessible(QWidget* widget, QAccessible::Role role)
    : ViewAccessible(widget, role)
{
}

int VirtualItemsAccessible::itemsNow() const
{
    return isValid() ? std::max(0, itemCount()) : 0;
}

int VirtualItemsAccessible::columnsNow() const
{
    return isValid() ? std::max(0, tableColumns()) : 0;
}

void VirtualItemsAccessible::pressItemLater(int item)
{
    QWidget* view = widget();
    if (!view || ReaderPress::isBehindModal(*view))
        return;
    // The interface is asked for anew when the press runs: the view may have
    // dropped this one meanwhile, and the item at the place may be gone.
    ReaderPress::later(*view, [view, item] {
        auto* face = dynamic_cast<VirtualItemsAccessible*>(QAccessible::queryAccessibleInterface(view));
        if (face && item < face->itemCount() && face->canPressItem(item))
            face->pressItem(item);
    });
}

VirtualItemsAccessible::~VirtualItemsAccessible()
{
    // The children hold a reference to this object, so they are deleted while it still exists.
    dropChildrenFrom(0);
}

void VirtualItemsAccessible::dropChildrenFrom(int index)
{
    // With 5 ids cached and index 3, the interfaces at 3 and 4 are deleted and the cache shrinks
    // to 3. A negative index counts as 0, and one past the cache does nothing.
    for (std::size_t at = std::size_t(std::max(0, index)); at < m_children.size(); ++at)
        if (m_children[at] != 0)
            QAccessible::deleteAccessibleInterface(m_children[at]);
    if (std::size_t(std::max(0, index)) < m_children.size())
        m_children.resize(std::size_t(std::max(0, index)));
}

void* VirtualItemsAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface && columnsNow() > 0)
        return static_cast<QAccessibleTableInterface*>(this);
    return ViewAccessible::interface_cast(type);
}

QAccessible::State VirtualItemsAccessible::state() const
{
    if (!isValid())
        return invalidState();
    QAccessible::State state = QAccessibleWidget::state();
    if (state.focused && ReaderFocus::keysGoToAPopUpElsewhere(*widget()))
        state.focused = false;
    if (state.focused) {
        const int item = focusItem();
        // The view keeps the focus when focusItem() is out of range, such as -1, or when that item
        // does not report itself focused; otherwise a reader would find no focused object.
        state.focused = item < 0 || item >= childCount() || !itemState(item).focused;
    }
    return state;
}

int VirtualItemsAccessible::childCount() const
{
    return itemsNow();
}

QAccessibleInterface* VirtualItemsAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // The cache grows only as far as the highest index asked for, with 0 in the gaps. It must grow
    // before the reference below is taken, since resizing can move the elements.
    if (std::size_t(index) >= m_children.size())
        m_children.resize(std::size_t(index) + 1, 0);
    QAccessible::Id& id = m_children[std::size_t(index)];
    // An id whose interface Qt has since deleted looks up as null, and a new child is then
    // registered in its slot.
    if (id != 0)
        if (QAccessibleInterface* known = QAccessible::accessibleInterface(id))
            return known;
    auto* item = new Item(*const_cast<VirtualItemsAccessible*>(this), index);
    id = QAccessible::registerAccessibleInterface(item);
    return item;
}

int VirtualItemsAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child || child->parent() != this)
        return -1;
    // Compares with children already made and makes none.
    for (std::size_t index = 0; index < m_children.size(); ++index)
        if (m_children[index] != 0 && QAccessible::accessibleInterface(m_children[index]) == child)
            return int(index);
    return -1;
}

QAccessibleInterface* VirtualItemsAccessible::focusChild() const
{
    return isValid() && widget()->hasFocus() ? child(focusItem()) : nullptr;
}

QRect VirtualItemsAccessible::rect() const
{
    return isValid() ? ScreenPixels::toScreen(*widget(), QAccessibleWidget::rect()) : QRect();
}

QAccessibleInterface* VirtualItemsAccessible::childAt(int x, int y) const
{
    if (!isValid())
        return nullptr;
    // The reverse of the way an item's place is worked out: screen pixels to Qt's global
    // coordinates first, then to the widget's. Where items overlap, the lowest index wins.
    const QPoint local = widget()->mapFromGlobal(ScreenPixels::fromScreen(*widget(), QPoint(x, y)));
    if (!widget()->rect().contains(local))
        return nullptr;
    const int count = childCount();
    for (int index = 0; index < count; ++index)
        if (itemRect(index).contains(local))
            return child(index);
    return nullptr;
}

QAccessibleInterface* VirtualItemsAccessible::cellAt(int row, int column) const
{
    const int columns = columnsNow();
    if (columns <= 0 || row < 0 || column < 0 || column >= columns)
        return nullptr;
    // The row has no upper check here because child() refuses an index past the end: with 7 items
    // in 3 columns, row 2, column 1 is index 7 and gives null.
    return child(row * columns + column);
}

int VirtualItemsAccessible::selectedCellCount() const
{
    int selected = 0;
    const int count = childCount();
    for (int index = 0; index < count; ++index)
        selected += itemState(index).selected ? 1 : 0;
    return selected;
}

QList<QAccessibleInterface*> VirtualItemsAccessible::selectedCells() const
{
    QList<QAccessibleInterface*> cells;
    const int count = childCount();
    for (int index = 0; index < count; ++index)
        if (itemState(index).selected)
            cells.append(child(index));
    return cells;
}

int VirtualItemsAccessible::columnCount() const
{
    return columnsNow();
}

int VirtualItemsAccessible::rowCount() const
{
    const int columns = columnsNow();
    // Rounds up so that a partly filled last row counts: 7 items in 3 columns make (7 + 2) / 3 = 3
    // rows.
    return columns <= 0 ? 0 : (childCount() + columns - 1) / columns;
}

void VirtualItemsAccessible::itemsChanged()
{
    // Comes before the check for a reader, so stale children go even while nobody listens; for an
    // invalid view the count is 0 and all of them go.
    dropChildrenFrom(childCount());
    if (!QAccessible::isActive() || !isValid())
        return; // no reader to tell
    QAccessibleEvent reorder(widget(), QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&reorder);
}

void VirtualItemsAccessible::itemStateChanged(int item, const QAccessible::State& changed)
{
    if (!QAccessible::isActive() || item < 0 || item >= childCount())
        return;
    QAccessibleStateChangeEvent change(child(item), changed);
    QAccessible::updateAccessibility(&change);
}

void VirtualItemsAccessible::focusMovedTo(int item)
{
    if (!QAccessible::isActive() || item < 0 || item >= childCount() || !isValid() || !widget()->hasFocus())
        return;
    QAccessibleEvent focus(child(item), QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}
