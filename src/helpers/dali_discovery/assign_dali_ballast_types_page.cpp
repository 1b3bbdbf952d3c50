/*
 * Shows two linked views over models owned by the engine: the ballasts to select and the types to
 * give them. A selection change in the list is passed to the engine as added and removed short
 * addresses, and the engine's answer decides whether the type tree is enabled. Ticking a type goes
 * through the tree's model, not through this page. Leaving clears the list's selection, which
 * empties the engine's selection by the same path.
 */
#include "helpers/dali_discovery/assign_dali_ballast_types_page.h"

#include "common/appengine/dali_ballast_model.h"
#include "helpers/dali_discovery/assigned_dali_ballast_type_model.h"
#include "helpers/dali_discovery/dali_ballast_type_mapping_model.h"
#include "helpers/dali_discovery/dali_discovery_helper_engine.h"
#include "helpers/helper_widget.h"
#include "style/action_text.h"
#include "style/checked_item_delegate.h"
#include "style/vesko_header_label.h"
#include "style/vesko_item_delegate.h"

#include <QAction>
#include <QHBoxLayout>
#include <QListView>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Turns selected rows into a set of short addresses. Anything outside 0 to AddressCount - 1 is
// dropped, so a row reporting -1 adds nothing, and several indexes with one address count once.
DaliDiscoveryHelperEngine::AddressSet addressesOf(const QItemSelection& selection)
{
    DaliDiscoveryHelperEngine::AddressSet result;
    for (const QModelIndex& index : selection.indexes()) {
        const int address = index.data(DaliBallastModel::ShortAddressRole).toInt();
        if (address >= 0 && address < DaliDiscoveryHelperEngine::AddressCount)
            result.set(std::size_t(address));
    }
    return result;
}

} // namespace

AssignDaliBallastTypesPage::AssignDaliBallastTypesPage(HelperWidget& helper, DaliDiscoveryHelperEngine& engine)
    : HelperPage(helper)
    , m_engine(engine)
    , m_selectAll(new QAction(this))
    , m_header(new VeskoHeaderLabel(this))
    , m_list(new QListView(this))
    , m_tree(new QTreeView(this))
    , m_treeDelegate(new CheckedItemDelegate(this))
{
    setObjectName(QStringLiteral("assignDaliBallastTypesPage"));
    auto* toolBar = new QToolBar(this);
    toolBar->addAction(m_selectAll);
    m_list->setObjectName(QStringLiteral("daliBallastTypeList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Has to come before the selectionModel() connection below: setModel() gives the view a new
    // selection model, and a connection to the earlier one would miss every change.
    m_list->setModel(engine.typeMappingModel());
    m_list->setItemDelegate(new VeskoItemDelegate(m_list));
    m_tree->setObjectName(QStringLiteral("daliBallastTypeTree"));
    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->setMouseTracking(true);
    m_tree->setHeaderHidden(true);
    // Rows here are only ticked, never selected; the selection that matters is the list's.
    m_tree->setSelectionMode(QAbstractItemView::NoSelection);
    m_tree->setModel(engine.assignedTypeModel());
    m_tree->setItemDelegate(m_treeDelegate);
    const int side = style()->pixelMetric(QStyle::PM_ListViewIconSize);
    m_tree->setIconSize(QSize(side, side));
    m_tree->expandAll();
    // Nothing is selected at the start, so a tick would have no ballast to apply to.
    m_tree->setEnabled(false);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_list);
    row->addWidget(m_tree);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_header);
    layout->addWidget(toolBar);
    layout->addLayout(row, 1);
    // Tab reads the page as it is laid out: Select all above the lists (a
    // focus stop already, as the style makes it once polished: Qt orders no
    // widget that takes no focus).
    QWidget* selectAll = toolBar->widgetForAction(m_selectAll);
    selectAll->setFocusPolicy(Qt::TabFocus);
    setTabOrder(selectAll, m_list);
    setTabOrder(m_list, m_tree);
    // Giving focus to the page puts it on the ballast list.
    setFocusProxy(m_list);
    connect(m_selectAll, &QAction::triggered, m_list, &QListView::selectAll);
    connect(m_list->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &AssignDaliBallastTypesPage::onSelectionChanged);
    // The library's tree is rebuilt after every change of the catalogue.
    connect(engine.assignedTypeModel(), &QAbstractItemModel::modelReset, m_tree, &QTreeView::expandAll);
    retranslate();
}

// The signal carries only the difference from the previous selection, so the engine keeps the
// running set. With 3 and 5 selected, adding 7 passes just 7 as selected and nothing as
// deselected. hasSelection() must be read after the update.
void AssignDaliBallastTypesPage::onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    m_engine.updateSelection(addressesOf(selected), addressesOf(deselected));
    m_tree->setEnabled(m_engine.hasSelection());
}

// Leaving is never refused, whatever the reason. Clearing the selection triggers
// onSelectionChanged(), which also disables the tree.
bool AssignDaliBallastTypesPage::canLeave(HelperLeaveReason)
{
    m_list->clearSelection();
    return true;
}

// The subtitle goes through showSubtitle(), because its wording depends on the engine's patch
// choice as well as on the language.
void AssignDaliBallastTypesPage::retranslate()
{
    m_header->setTitle(tr("Assign types to the DALI ballasts"));
    showSubtitle();
    setActionText(m_selectAll, tr("Select All"), QString());
    setFinishButtonText(tr("Commit"));
}

void AssignDaliBallastTypesPage::showSubtitle()
{
    // Keeping the patch keeps the project's ballasts given no type as they
    // are patched: only new ones need a type.
    m_header->setSubtitle(m_engine.hasExistingPatch() && !m_engine.discardExistingPatch()
                              ? tr("Clashing ballasts and new ones given no type will not be patched; the project's "
                                   "ballasts given no type keep their patch.")
                              : tr("Unassigned and clashing ballasts will not be patched."));
}

void AssignDaliBallastTypesPage::onActivated()
{
    // The answer to the patch question may have changed since.
    showSubtitle();
    // Repaints the visible rows on return to the page, without resetting the model or the scroll
    // position.
    m_list->viewport()->update();
}

// The delegate holds its own icons, so they are reloaded first and the tree is then repainted with
// them.
void AssignDaliBallastTypesPage::styleChanged()
{
    m_treeDelegate->reloadIcons();
    m_tree->viewport()->update();
}
