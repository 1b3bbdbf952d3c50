/*
 * Joins spaces and groups into one sorted list and turns hovers, presses and double clicks on its
 * rows into calls on the services. Rows pass from the joined model through a sorting and an
 * editing proxy to the view; the handlers read kind and id by role through both, so they need not
 * map an index back. A service left null switches off just the part that needs it.
 */
#include "widgets/space_list_view.h"

#include "appengine/services/vesko_selection_manager.h"
#include "models/space_and_group_model.h"
#include "models/space_child_sort_model.h"
#include "widgets/edit_browser_item_proxy_model.h"
#include "widgets/space_browser_item_delegate.h"

#include <QAbstractState>
#include <QMouseEvent>

SpaceListView::SpaceListView(ItemUnderMouse& itemUnderMouse, const Services& services, QWidget* parent)
    : BrowserItemView(itemUnderMouse, parent), m_services(services)
{
    // Both models are dereferenced, so without either of them the view gets no model and
    // sourceModel() stays null.
    if (m_services.spaces && m_services.groups) {
        m_joined = new SpaceAndGroupModel(*m_services.spaces, *m_services.groups, this);
        auto* sorted = new SpaceChildSortModel(this);
        // Each key decides only where the one before it ties: rows of one space order stay
        // together, then the group flag parts them, then the user number orders the rest.
        sorted->setFirstSortRole(SpaceAndGroupModel::SpaceOrderRole);
        sorted->setSecondSortRole(SpaceAndGroupModel::GroupFlagRole);
        sorted->setThirdSortRole(SpaceAndGroupModel::UserNumberRole);
        sorted->setSourceModel(m_joined);
        // Dynamic sorting keeps the rows in order as their data changes, but it has no effect
        // until sort() has named a column.
        sorted->setDynamicSortFilter(true);
        sorted->sort(0, Qt::AscendingOrder);
        auto* editable = new EditBrowserItemProxyModel(this);
        editable->setSourceModel(sorted);
        // The view's indexes belong to this outermost proxy, not to the model that sourceModel()
        // returns.
        setModel(editable);
    }
    if (m_services.spaceMetaData && m_services.spaceGroups) {
        auto* delegate = new SpaceBrowserItemDelegate(*m_services.spaceMetaData, *m_services.spaceGroups, this);
        delegate->setDepthRole(SpaceAndGroupModel::DepthRole);
        delegate->setColourListRole(SpaceAndGroupModel::AncestorColoursRole);
        delegate->setColourRole(SpaceAndGroupModel::ColourRole);
        delegate->setHighlightRole(SpaceAndGroupModel::HoveredRole);
        setItemDelegate(delegate);
    }
    connect(this, &QAbstractItemView::doubleClicked, this, &SpaceListView::onDoubleClicked);
}

SpaceListView::~SpaceListView() = default;

bool SpaceListView::sceneEditorActive() const
{
    // Without a scene editor the list behaves as outside one.
    return m_services.sceneEditor && m_services.sceneEditor->active();
}

void SpaceListView::setItemUnderMouse(const QModelIndex& index)
{
    // An invalid index leaves the last item noted as it was; it does not clear it.
    if (!index.isValid())
        return;
    const int id = int(index.data(SpaceAndGroupModel::ObjectIdRole).toUInt());
    switch (index.data(SpaceAndGroupModel::ArrayIdRole).toInt()) {
    case ItemUnderMouse::GroupKind: itemUnderMouse().setGroup(id); break;
    case ItemUnderMouse::SpaceKind: itemUnderMouse().setSpace(id); break;
    default: break;
    }
}

void SpaceListView::showContextMenu(const QModelIndex& index, const QPoint& globalPosition)
{
    if (!index.isValid())
        return;
    switch (index.data(SpaceAndGroupModel::ArrayIdRole).toInt()) {
    case ItemUnderMouse::GroupKind:
        if (m_services.groupMenu)
            m_services.groupMenu(globalPosition);
        break;
    case ItemUnderMouse::SpaceKind:
        if (m_services.spaceMenu)
            m_services.spaceMenu(globalPosition);
        break;
    default: break;
    }
}

void SpaceListView::mousePressEvent(QMouseEvent* event)
{
    // The fixtures are picked before the list handles the press, so this runs ahead of the usual
    // change of selected row.
    if (sceneEditorActive() && m_services.selection) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid() && index.data(SpaceAndGroupModel::ArrayIdRole).toInt() == ItemUnderMouse::GroupKind) {
            const std::uint32_t group = index.data(SpaceAndGroupModel::ObjectIdRole).toUInt();
            VeskoSelectionManager& selection = *m_services.selection;
            // A plain press replaces the selection. With Ctrl the group counts as a whole: if 3 of
            // its 5 fixtures are selected the rest are added, and only if all 5 are does the press
            // remove them.
            int flags = SelectionManager::ClearAndSelect;
            if (event->modifiers() & Qt::ControlModifier)
                flags = selection.areGroupFixturesSelected(group) ? SelectionManager::Deselect : SelectionManager::Select;
            selection.selectGroupFixtures(group, flags);
        }
    }
    // Passed on in either mode, so that the list still does its own handling of the press.
    QListView::mousePressEvent(event);
}

void SpaceListView::onDoubleClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const std::uint32_t id = index.data(SpaceAndGroupModel::ObjectIdRole).toUInt();
    switch (index.data(SpaceAndGroupModel::ArrayIdRole).toInt()) {
    case ItemUnderMouse::GroupKind:
        // Skipped in the scene editor, where the press has already picked the fixtures; clearing
        // and selecting here would undo what a Ctrl press had just added or removed.
        if (!sceneEditorActive() && m_services.selection)
            m_services.selection->selectGroupFixtures(id, SelectionManager::ClearAndSelect);
        break;
    case ItemUnderMouse::SpaceKind:
        if (m_services.fitSpace)
            m_services.fitSpace(int(id));
        break;
    default: break;
    }
}
