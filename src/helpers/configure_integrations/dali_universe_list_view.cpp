/*
 * Shows the universes through a filter and sort proxy owned by the view, and turns each selection
 * change into one universeChanged signal.
 */
#include "helpers/configure_integrations/dali_universe_list_view.h"

#include "models/vesko_universe_sort_filter_model.h"
#include "style/grouped_universe_item_delegate.h"

#include <QItemSelectionModel>

DaliUniverseListView::DaliUniverseListView(QAbstractItemModel& universes, QWidget* parent)
    : GroupingListView(parent)
{
    setObjectName(QStringLiteral("daliUniverseList"));
    setAccessibleName(tr("DALI universes"));
    m_sorted = new VeskoUniverseSortFilterModel(this);
    m_sorted->setOutputTypeFilter(DaliKind);
    m_sorted->setSourceModel(&universes);
    m_sorted->setDynamicSortFilter(true);
    m_sorted->sort(0, Qt::AscendingOrder);
    setModel(m_sorted);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setGroupRole(GroupRole);
    setItemDelegate(new GroupedUniverseItemDelegate(this));
    // setModel installs a new selection model, so this connection has to come after it; made
    // earlier, it would miss the selections made in the sorted list.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &DaliUniverseListView::onSelectionChanged);
}

DaliUniverseListView::~DaliUniverseListView() = default;

void DaliUniverseListView::onSelectionChanged()
{
    // With universe 7 selected this reports 7; a cleared selection holds no index and reports -1.
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    emit universeChanged(rows.size() == 1 ? std::int32_t(rows.front().data(UniverseIdRole).toUInt()) : -1);
}
