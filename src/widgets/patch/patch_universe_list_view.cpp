/*
 * Shows the universes through two stacked proxy models, one that sorts and one that knows which
 * universes can be patched, and passes the user's choice to the application's selection. A choice
 * comes from the list's own selection or from a drag that rests on a card; both end in
 * `selectUniverse`. The way back is `showUniverse`, which raises `m_following` so that the list's
 * answer to it is not taken for a new choice. The widest card is measured when cards, font or
 * style change and kept in `m_cardsWidth` for the size hints.
 */
#include "widgets/patch/patch_universe_list_view.h"

#include "appengine/services/vesko_selection_manager.h"
#include "models/vesko_universe_patch_model.h"
#include "models/vesko_universe_sort_filter_model.h"
#include "pellin_widgets/models/archive_object_model.h"
#include "style/abstract_vesko_item_delegate.h"
#include "style/card_style.h"
#include "style/fixture_mime_types.h"
#include "style/grouped_universe_item_delegate.h"

#include <QDragEnterEvent>
#include <QFontMetricsF>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// A grouped card sits this far in from the list's edge (the delegate's indent).
constexpr int GroupedCardIndent = 10;

} // namespace

PatchUniverseListView::PatchUniverseListView(QAbstractItemModel& universes, PatchableOutputTypes& painter,
                                             VeskoSelectionManager& selection, QWidget* parent)
    : GroupingListView(parent)
    , m_selection(selection)
{
    setObjectName(QStringLiteral("patchUniverseList"));
    m_sorted = new VeskoUniverseSortFilterModel(this);
    m_sorted->setSourceModel(&universes);
    m_sorted->setDynamicSortFilter(true);
    m_sorted->sort(0, Qt::AscendingOrder);
    m_patchable = new VeskoUniversePatchModel(painter, this);
    m_patchable->setSourceModel(m_sorted);
    // This has to come before the connection to `selectionModel()` below: setModel gives the view
    // a new selection model, and a connection made earlier would stay with the old one.
    setModel(m_patchable);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setGroupRole(GroupRole);
    setItemDelegate(new GroupedUniverseItemDelegate(this));
    m_hoverTimer.setSingleShot(true);
    m_hoverTimer.setInterval(HoverMilliseconds);
    connect(&m_hoverTimer, &QTimer::timeout, this, &PatchUniverseListView::onHoverTimeout);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &PatchUniverseListView::onSelectionChanged);
    // A universe added, renamed or retranslated may widen the widest card.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_patchable, signal, this, &PatchUniverseListView::onCardsChanged);
    connect(m_patchable, &QAbstractItemModel::modelReset, this, &PatchUniverseListView::onCardsChanged);
    connect(m_patchable, &QAbstractItemModel::layoutChanged, this, &PatchUniverseListView::onCardsChanged);
    connect(m_patchable, &QAbstractItemModel::dataChanged, this, &PatchUniverseListView::onCardsChanged);
    onCardsChanged();
}

// Measures every row, so it runs on changes, not on each size hint. Returns 0 without a delegate
// of the expected type, without a model or without a card of any width; the size hints then fall
// back to the base class's width.
int PatchUniverseListView::cardsWidth() const
{
    const auto* delegate = qobject_cast<const AbstractVeskoItemDelegate*>(itemDelegate());
    if (!delegate || !model())
        return 0;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.state |= QStyle::State_Sibling;
    int widest = 0;
    // The owners' titles over their cards (a KiNET supply's "1: Accent
    // Compact") are drawn from the list's edge in the list's font.
    const QFontMetricsF titles(font());
    qreal widestTitle = 0;
    const int rows = model()->rowCount(rootIndex());
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = model()->index(row, 0, rootIndex());
        // The card is laid out in a rectangle of the row's own height, so the delegate is asked
        // for that height first.
        option.rect = QRect(0, 0, 1000, delegate->sizeHint(option, index).height());
        widest = std::max(widest, cardSizeHint(delegate->cardForIndex(option, index)).width());
        widestTitle = std::max(widestTitle, titles.horizontalAdvance(index.data(GroupRole).toString()));
    }
    if (widest == 0)
        return 0;
    // One pixel over the measure: the title's rectangle is not rounded up.
    const int content = std::max(widest + GroupedCardIndent, int(std::ceil(widestTitle))) + 1;
    // The scroll bar's width is counted whether or not the bar shows, so its coming does not cut
    // the cards.
    return content + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
}

void PatchUniverseListView::onCardsChanged()
{
    const int width = cardsWidth();
    // An unchanged width ends here, which spares the layout a new pass for each dataChanged that
    // leaves the widest card as it was.
    if (width == m_cardsWidth)
        return;
    m_cardsWidth = width;
    updateGeometry();
}

void PatchUniverseListView::changeEvent(QEvent* event)
{
    // The base class takes the change first, so the cards are measured afterwards.
    GroupingListView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        onCardsChanged();
}

QSize PatchUniverseListView::minimumSizeHint() const
{
    const QSize base = GroupingListView::minimumSizeHint();
    return QSize(std::max(base.width(), m_cardsWidth), base.height());
}

QSize PatchUniverseListView::sizeHint() const
{
    const QSize base = GroupingListView::sizeHint();
    return QSize(std::max(base.width(), m_cardsWidth), base.height());
}

PatchUniverseListView::~PatchUniverseListView() = default;

// Runs for the user's choice and for `showUniverse` alike; the flag tells them apart. A cleared
// selection has no row and leaves the application's universe as it is.
void PatchUniverseListView::onSelectionChanged()
{
    if (m_following)
        return;
    const QModelIndexList rows = selectionModel()->selectedIndexes();
    if (rows.size() == 1)
        m_selection.selectUniverse(rows.front().data(UniverseIdRole).toUInt(), SelectionManager::ClearAndSelect);
}

void PatchUniverseListView::showUniverse(std::int32_t universeId)
{
    // The selection model emits selectionChanged inside the calls below, so the flag must be up
    // before them and down only after them. A universe that is not in the list leaves the
    // selection unchanged.
    m_following = true;
    if (universeId < 0) {
        selectionModel()->clearSelection();
    } else {
        const QModelIndex index = ArchiveObjectModel::indexOfObject(model(), Archive::ObjectId(universeId));
        // The focus mark goes with it, so the keys move on from the universe shown.
        if (index.isValid())
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    }
    m_following = false;
}

// Decides by format alone whether the drag may enter; which card it can rest on is settled in
// `dragMoveEvent`.
void PatchUniverseListView::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (data->hasFormat(FixtureMimeTypes::FixtureId) || data->hasFormat(FixtureMimeTypes::FixtureInstanceSelection)
        || data->hasFormat(FixtureMimeTypes::FixtureType))
        event->accept();
    else
        event->ignore();
}

void PatchUniverseListView::dragMoveEvent(QDragMoveEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (viewport()->rect().contains(pos)) {
        const QModelIndex index = indexAt(pos);
        // Greyed cards and the one already selected start no wait. Each move over another card
        // starts the 250 ms again, so the switch comes once the pointer rests.
        if (index.isValid() && (index.flags() & Qt::ItemIsEnabled) && !selectionModel()->isSelected(index)) {
            m_dragIndex = index;
            m_hoverTimer.start();
        }
    }
    GroupingListView::dragMoveEvent(event);
}

void PatchUniverseListView::dragLeaveEvent(QDragLeaveEvent* event)
{
    // Without the stop, the timer would still switch the universe after the drag has gone.
    m_hoverTimer.stop();
    m_dragIndex = QPersistentModelIndex();
    GroupingListView::dragLeaveEvent(event);
}

void PatchUniverseListView::dropEvent(QDropEvent* event)
{
    m_hoverTimer.stop();
    m_dragIndex = QPersistentModelIndex();
    GroupingListView::dropEvent(event);
}

void PatchUniverseListView::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class handles the release first, so a selection it makes is done before any tip is
    // shown.
    GroupingListView::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint pos = event->position().toPoint();
    const QModelIndex index = indexAt(pos);
    // A greyed card takes no click: it says why instead of nothing. Shown
    // on the release, which would close a tip shown on the press.
    const QString why = m_patchable->refusal(index);
    if (!why.isEmpty())
        QToolTip::showText(viewport()->mapToGlobal(pos), why, viewport(), visualRect(index));
}

void PatchUniverseListView::onHoverTimeout()
{
    // The index is persistent and turns invalid if its row is removed during the wait; there is
    // then nothing to switch to.
    if (!m_dragIndex.isValid())
        return;
    // Read before the index is cleared, which would lose the id. The list's own selection is not
    // touched here.
    const auto id = m_dragIndex.data(UniverseIdRole).toUInt();
    m_dragIndex = QPersistentModelIndex();
    m_selection.selectUniverse(id, SelectionManager::ClearAndSelect);
}
