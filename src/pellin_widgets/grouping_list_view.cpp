/*
 * Lays the model's top-level rows out in groups, paints them, and answers hit tests, keyboard
 * moves and scroll ranges from that layout. computeGroups fills a cached group list and content
 * size on first need; indexAt, visualRect and paintEvent walk that list from the top with the same
 * running sum of titles, rows and gaps, so a change to one must be made in all. Model, font and
 * role changes drop the cache, then updateGeometries rebuilds it and sets the scroll ranges. The
 * current row and the selection move apart: arrows move the first, selectionCommand decides about
 * the second.
 */
#include "pellin_widgets/grouping_list_view.h"

#include "pellin_core/gui/interface_scale.h"
#include "pellin_widgets/window_utilities.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

GroupingListView::GroupingListView(QWidget* parent)
    : QAbstractItemView(parent)
{
    setVerticalScrollMode(ScrollPerPixel);
    for (QScrollBar* bar : {horizontalScrollBar(), verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            // Scrolling moves rows under a resting cursor without a mouse event, so the hover is
            // looked up again; while a slider is dragged it is left as it was.
            if (!horizontalScrollBar()->isSliderDown() && !verticalScrollBar()->isSliderDown())
                updateHoverFromCursor();
        });
}

GroupingListView::~GroupingListView() = default;

void GroupingListView::setGroupRole(int role)
{
    if (role == m_groupRole)
        return;
    m_groupRole = role;
    // More than a new grouping: the base class drops the current row and the selection as well.
    reset();
}

// QAbstractItemView has a virtual for rows about to be removed but none for rows gone, so the view
// listens for that itself. The old connection is dropped first, else a former model would go on
// invalidating this layout.
void GroupingListView::setModel(QAbstractItemModel* newModel)
{
    if (m_removedConnection)
        disconnect(m_removedConnection);
    QAbstractItemView::setModel(newModel);
    if (newModel)
        m_removedConnection =
            connect(newModel, &QAbstractItemModel::rowsRemoved, this, &GroupingListView::afterRemoval);
}

// Asked with an invalid index, so the delegate must answer without a row, and with the height it
// gives for real rows: visualRect takes a row's own height from the delegate but places the groups
// by this one.
QSize GroupingListView::itemSize() const
{
    QAbstractItemDelegate* delegate = itemDelegate();
    if (!delegate)
        return {};
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    return delegate->sizeHint(option, QModelIndex());
}

bool GroupingListView::titlesShown() const
{
    return groups().size() >= 2;
}

int GroupingListView::titleHeightInUse() const
{
    return titlesShown() ? m_titleHeight : 0;
}

// computeGroups adds up the same scaled and rounded gap itself; the two must stay equal, or the
// scroll range would not end at the last row.
int GroupingListView::groupGap() const
{
    return titlesShown() ? int(std::ceil(Pellin::dpiScaled(6))) : 0;
}

const std::vector<GroupingListView::Group>& GroupingListView::groups() const
{
    // A list that is set but empty counts as known and is not computed again; rowsAboutToBeRemoved
    // relies on that.
    if (!m_groups)
        computeGroups();
    return *m_groups;
}

QSize GroupingListView::contentSize() const
{
    // Called for its effect: it brings m_contentSize up to date along with the groups.
    groups();
    return m_contentSize;
}

void GroupingListView::computeGroups() const
{
    // Set before the early returns, so that a view without a model or rows keeps an empty list and
    // a size of 0 by 0 instead of looking again at each call.
    m_groups.emplace();
    m_contentSize = QSize(0, 0);
    QAbstractItemModel* source = model();
    if (!source)
        return;
    const int rows = source->rowCount(QModelIndex());
    if (rows <= 0)
        return;
    const QSize item = itemSize();
    m_contentSize.setWidth(item.width());
    QModelIndex first = source->index(0, 0);
    QVariant current = first.data(m_groupRole);
    m_groups->push_back(Group{first, 1});
    for (int row = 1; row < rows; ++row) {
        const QModelIndex index = source->index(row, 0);
        const QVariant value = index.data(m_groupRole);
        // Only neighbours are compared: the values A, A, B, A give three groups, so a model that
        // wants one group for a value must keep its rows together.
        if (value == current) {
            ++m_groups->back().count;
        } else {
            m_groups->push_back(Group{index, 1});
            current = value;
        }
    }
    const int groupCount = int(m_groups->size());
    // Five rows of 30 in two groups, with titles of 20 and a gap of 6, give 150 + 40 + 6 = 196.
    int height = rows * item.height();
    if (groupCount >= 2)
        height += groupCount * m_titleHeight + (groupCount - 1) * int(std::ceil(Pellin::dpiScaled(6)));
    m_contentSize.setHeight(height);
}

// Turns the point into a height within the content and skips groups until one ends below it. With
// groups of 3 and 2 rows, rows of 30, titles of 20 and a gap of 6, a height of 170 passes the
// first group, which ends at 110; the second starts at 116 and 170 - 116 - 20 = 34 falls in its
// second row, row 4. The horizontal position does not count.
QModelIndex GroupingListView::indexAt(const QPoint& point) const
{
    const std::vector<Group>& list = groups();
    const int itemHeight = itemSize().height();
    const int title = titleHeightInUse();
    const int gap = groupGap();
    const int y = point.y() + verticalOffset();
    int top = 0;
    for (const Group& group : list) {
        const int rowsEnd = top + title + group.count * itemHeight;
        if (y >= rowsEnd) {
            top = rowsEnd + gap;
            continue;
        }
        // Negative on a title or in the gap before it, where there is no row: a height of 112
        // gives 112 - 116 - 20 = -24.
        const int local = y - top - title;
        if (local < 0 || itemHeight <= 0)
            return {};
        return model()->index(group.first.row() + local / itemHeight, 0);
    }
    return {};
}

// The inverse of indexAt: row 4 of those two groups starts at 116 + 20 + 30 = 166 in the content,
// from which the scroll offset is taken. The rectangle has the viewport's width whatever the
// column and may lie outside the viewport; an index past the last group gives an empty one.
QRect GroupingListView::visualRect(const QModelIndex& index) const
{
    if (!model() || !index.isValid() || index.row() < 0 || index.column() < 0)
        return {};
    QAbstractItemDelegate* delegate = itemDelegate();
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int rowHeight = delegate ? delegate->sizeHint(option, index).height() : 0;
    const int itemHeight = itemSize().height();
    const int title = titleHeightInUse();
    const int gap = groupGap();
    int top = 0;
    int running = 0;
    for (const Group& group : groups()) {
        running += group.count;
        if (running > index.row()) {
            const QRect rect(0, top + title + (index.row() - group.first.row()) * rowHeight, viewport()->width(),
                             rowHeight);
            return rect.translated(-horizontalOffset(), -verticalOffset());
        }
        top += title + group.count * itemHeight + gap;
    }
    return {};
}

void GroupingListView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    const QRect rect = visualRect(index);
    const QRect area = viewport()->rect();
    if (rect.isEmpty() || area.isEmpty())
        return;
    // The rectangle is relative to the viewport, so each case adds a distance to the bar's present
    // value; the bar keeps the result within its range.
    QScrollBar* bar = verticalScrollBar();
    switch (hint) {
    case PositionAtTop:
        bar->setValue(bar->value() + rect.top());
        break;
    case PositionAtBottom:
        bar->setValue(bar->value() + rect.bottom() - area.bottom());
        break;
    case PositionAtCenter:
        bar->setValue(bar->value() + rect.center().y() - area.center().y());
        break;
    case EnsureVisible:
        // The first row of a group shows its group's title with it.
        const bool first = std::any_of(groups().begin(), groups().end(),
                                       [&](const Group& group) { return group.first.row() == index.row(); });
        const int top = rect.top() - (first ? titleHeightInUse() : 0);
        // Downwards the smaller distance wins, so that a row taller than the viewport ends with
        // its top in view. In a viewport of 100 an untitled row at 80 to 109 scrolls by min(109 -
        // 99, 80) = 10.
        if (top < 0)
            bar->setValue(bar->value() + top);
        else if (rect.bottom() > area.bottom())
            bar->setValue(bar->value() + std::min(rect.bottom() - area.bottom(), top));
        break;
    }
}

int GroupingListView::enabledRow(int row, int step) const
{
    const QAbstractItemModel* rows = model();
    const int count = rows ? rows->rowCount(rootIndex()) : 0;
    // A start outside the list ends the search at once, so callers may pass the row after the last
    // or before the first: with 5 rows, row 5 gives -1.
    for (; row >= 0 && row < count; row += step)
        if (rows->flags(rows->index(row, 0, rootIndex())) & Qt::ItemIsEnabled)
            return row;
    return -1;
}

int GroupingListView::pageRow(int row, int step) const
{
    const int count = model() ? model()->rowCount(rootIndex()) : 0;
    // Whole rows that fit, at least one, with titles not counted: a viewport of 100 and rows of 30
    // make a page of 3.
    const int rowsInView = std::max(1, viewport()->height() / std::max(1, itemSize().height()));
    const int target = std::clamp(row + step * rowsInView, 0, std::max(count - 1, 0));
    const int found = enabledRow(target, step);
    if (found >= 0)
        return found;
    // Past the last enabled row: the page key stops on it.
    const int back = enabledRow(target, -step);
    // The search back may end on or behind the starting row, which must not turn the key round.
    // With 10 rows, row 9 disabled and a page of 3, page down from row 6 finds row 8; from row 8
    // it finds 8 again, (8 - 8) * 1 is not above 0, and the result is -1.
    return back >= 0 && (back - row) * step > 0 ? back : -1;
}

// Without a current row every action but MoveEnd starts at the first enabled row, so the later
// branches can rely on current.row(). Actions not named here, such as MoveLeft, keep the current
// row.
QModelIndex GroupingListView::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    const QAbstractItemModel* rows = model();
    const int count = rows ? rows->rowCount(rootIndex()) : 0;
    if (count == 0)
        return {};
    const QModelIndex current = currentIndex();
    int row = -1;
    if (action == MoveEnd)
        row = enabledRow(count - 1, -1);
    else if (!current.isValid() || action == MoveHome)
        row = enabledRow(0, 1);
    else if (action == MoveDown || action == MoveNext)
        row = enabledRow(current.row() + 1, 1);
    else if (action == MoveUp || action == MovePrevious)
        row = enabledRow(current.row() - 1, -1);
    else if (action == MovePageDown)
        row = pageRow(current.row(), 1);
    else if (action == MovePageUp)
        row = pageRow(current.row(), -1);
    // At the list's end, or nothing enabled that way: the focus stays.
    return row < 0 ? current : rows->index(row, 0, rootIndex());
}

void GroupingListView::keyPressEvent(QKeyEvent* event)
{
    // Qt marks the keys of the number pad, its Enter among them, with KeypadModifier; they count
    // as plain.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const QModelIndex current = currentIndex();
    // Takes only a row that is not yet selected. On a selected one the key falls through to the
    // base class, since Return is not among the moves below.
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && selectionModel()
        && current.isValid() && (current.flags() & Qt::ItemIsEnabled) && !selectionModel()->isSelected(current)) {
        selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
        event->accept();
        return;
    }
    static constexpr std::pair<int, CursorAction> Moves[] = {
        {Qt::Key_Up, MoveUp},   {Qt::Key_Down, MoveDown},     {Qt::Key_Home, MoveHome},
        {Qt::Key_End, MoveEnd}, {Qt::Key_PageUp, MovePageUp}, {Qt::Key_PageDown, MovePageDown},
    };
    const auto* move = std::find_if(std::begin(Moves), std::end(Moves),
                                    [&](const auto& entry) { return entry.first == event->key(); });
    if (!plain || move == std::end(Moves) || !selectionModel()) {
        QAbstractItemView::keyPressEvent(event);
        return;
    }
    // The focus moves alone: Space or Return chooses.
    event->accept();
    const QModelIndex next = moveCursor(move->second, event->modifiers());
    // moveCursor gives back the current index when there is nowhere to go. NoUpdate moves the
    // current row and leaves the selection alone.
    if (next.isValid() && next != current)
        selectionModel()->setCurrentIndex(next, QItemSelectionModel::NoUpdate);
}

void GroupingListView::keyboardSearch(const QString& search)
{
    // The base class makes the match current and asks selectionCommand on the way; the flag turns
    // that answer into NoUpdate for the length of the call.
    m_searching = true;
    QAbstractItemView::keyboardSearch(search);
    m_searching = false;
}

// Decides what a click or a key does to the selection. A disabled row changes nothing, so the
// present choice is not even cleared; an invalid index, as from empty space, is left to the base
// class unless a key or a search asks.
QItemSelectionModel::SelectionFlags GroupingListView::selectionCommand(const QModelIndex& index,
                                                                       const QEvent* event) const
{
    if (m_searching || (index.isValid() && !(index.flags() & Qt::ItemIsEnabled)))
        return QItemSelectionModel::NoUpdate;
    if (event && event->type() == QEvent::KeyPress) {
        // Return needs no place here: keyPressEvent selects through the selection model directly.
        const int key = static_cast<const QKeyEvent*>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select)
            return QItemSelectionModel::NoUpdate;
    }
    return QAbstractItemView::selectionCommand(index, event);
}

int GroupingListView::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int GroupingListView::verticalOffset() const
{
    return verticalScrollBar()->value();
}

bool GroupingListView::isIndexHidden(const QModelIndex&) const
{
    return false;
}

// A single point, whose rectangle has equal corners, selects the enabled row under it. A title, a
// disabled row or a larger rectangle gives an empty selection that is still sent on, so a command
// that clears empties the choice.
void GroupingListView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    if (!selectionModel())
        return;
    QItemSelection selection;
    if (rect.topLeft() == rect.bottomRight()) {
        const QModelIndex index = indexAt(rect.topLeft());
        if (index.isValid() && (model()->flags(index) & Qt::ItemIsEnabled))
            selection.select(index, index);
    }
    selectionModel()->select(selection, command);
}

// Each range becomes one rectangle from its first row to its last, so titles and gaps between them
// are repainted too. Ranges under another parent and those wholly outside the viewport add
// nothing.
QRegion GroupingListView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    const QRect area = viewport()->rect();
    for (const QItemSelectionRange& range : selection) {
        const QModelIndex topLeft = range.topLeft();
        const QModelIndex bottomRight = range.bottomRight();
        if (!topLeft.isValid() || !bottomRight.isValid() || topLeft.parent() != bottomRight.parent()
            || bottomRight.row() < topLeft.row() || bottomRight.column() < topLeft.column()
            || topLeft.parent() != rootIndex())
            continue;
        const QRect top = visualRect(model()->index(topLeft.row(), 0, topLeft.parent()));
        const QRect bottom = visualRect(model()->index(bottomRight.row(), 0, topLeft.parent()));
        const QRect rect(top.topLeft(), bottom.bottomRight());
        if (rect.intersects(area))
            region += rect;
    }
    return region;
}

void GroupingListView::updateGeometries()
{
    // Must come first: it fills m_contentSize, which is read directly below.
    groups();
    QAbstractItemView::updateGeometries();
    QScrollBar* horizontal = horizontalScrollBar();
    QScrollBar* vertical = verticalScrollBar();
    const QRect area = viewport()->rect();
    if (area.isEmpty() || !model() || model()->rowCount(rootIndex()) == 0 || model()->columnCount(rootIndex()) == 0) {
        horizontal->setRange(0, 0);
        vertical->setRange(0, 0);
        return;
    }
    const QSize item = itemSize();
    horizontal->setSingleStep(item.height());
    vertical->setSingleStep(item.height());
    horizontal->setPageStep(area.width());
    vertical->setPageStep(area.height());
    const QMargins margins = viewportMargins();
    const QRect contents = contentsRect();
    const int availableWidth = contents.width() - margins.left() - margins.right();
    const int availableHeight = contents.height() - margins.top() - margins.bottom();
    const QSize content = m_contentSize;
    // Each bar takes room from the other. Content 190 wide and 500 high in a space of 200 by 300
    // needs the vertical bar; if that is 15 wide, 185 remain and the content counts as too wide as
    // well.
    const int widthForRange =
        content.height() > availableHeight ? availableWidth - vertical->sizeHint().width() : availableWidth;
    const int heightForRange =
        content.width() > availableWidth ? availableHeight - horizontal->sizeHint().height() : availableHeight;
    const bool horizontalForced = horizontalScrollBarPolicy() != Qt::ScrollBarAsNeeded;
    const bool verticalForced = verticalScrollBarPolicy() != Qt::ScrollBarAsNeeded;
    // When either bar has a fixed policy, both ranges are simply content less viewport, and a
    // negative result becomes 0 below.
    const bool anyForced = horizontalForced || verticalForced;
    const int horizontalMax = anyForced || content.width() > widthForRange ? content.width() - area.width() : 0;
    const int verticalMax = anyForced || content.height() > heightForRange ? content.height() - area.height() : 0;
    horizontal->setRange(0, std::max(horizontalMax, 0));
    vertical->setRange(0, std::max(verticalMax, 0));
}

// updateGeometries computes the groups anew at once, so the hover is looked up in the new layout.
// Hence this may be called only when the model has already changed.
void GroupingListView::invalidateGroups()
{
    m_groups.reset();
    updateGeometries();
    updateHoverFromCursor();
}

void GroupingListView::reset()
{
    invalidateGroups();
    QAbstractItemView::reset();
    viewport()->update();
}

void GroupingListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    // The roles are not looked at: whatever changed, the rows are grouped again.
    invalidateGroups();
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
    viewport()->update();
}

void GroupingListView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    invalidateGroups();
    QAbstractItemView::rowsInserted(parent, start, end);
    viewport()->update();
}

void GroupingListView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    // Emptied, not reset: a reset list would be computed again from the rows that are about to go.
    // Until afterRemoval runs, indexAt and visualRect find nothing and no row is painted.
    if (m_groups)
        m_groups->clear();
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
}

void GroupingListView::afterRemoval()
{
    invalidateGroups();
    viewport()->update();
}

bool GroupingListView::event(QEvent* event)
{
    // A title is one line of the view's font, and its height stays 0 until the first of these
    // events. It is part of the content height, so the groups are dropped before the ranges are
    // set again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::Polish) {
        m_titleHeight = int(std::ceil(QFontMetricsF(font()).height()));
        m_groups.reset();
        updateGeometries();
    }
    return QAbstractItemView::event(event);
}

void GroupingListView::setHovered(const QModelIndex& index)
{
    if (index == QModelIndex(m_hoveredIndex))
        return;
    // Kept before the member changes, since both the row left and the row entered need painting. A
    // row removed meanwhile has made its persistent index invalid and is passed over.
    const QModelIndex old = m_hoveredIndex;
    m_hoveredIndex = index;
    if (old.isValid())
        viewport()->update(visualRect(old));
    if (index.isValid())
        viewport()->update(visualRect(index));
}

void GroupingListView::updateHoverFromCursor()
{
    const QPoint point = viewport()->mapFromGlobal(QCursor::pos());
    // A cursor elsewhere leaves the hover alone; the leave events in viewportEvent clear it.
    if (viewport()->rect().contains(point))
        setHovered(indexAt(point));
}

bool GroupingListView::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
        setHovered(indexAt(static_cast<QHoverEvent*>(event)->position().toPoint()));
        break;
    case QEvent::Leave:
    case QEvent::HoverLeave:
        setHovered(QModelIndex());
        break;
    default:
        break;
    }
    return QAbstractItemView::viewportEvent(event);
}

void GroupingListView::mouseMoveEvent(QMouseEvent* event)
{
    QAbstractItemView::mouseMoveEvent(event);
    // Looked up after the base class has handled the move, so that the scroll position it leaves
    // is the one used.
    setHovered(indexAt(event->position().toPoint()));
}

void GroupingListView::paintEvent(QPaintEvent*)
{
    // No item that could show the focus: the view shows it round itself.
    if (!currentIndex().isValid())
        drawViewportFocusFrame(*this);
    if (m_groups && m_groups->empty())
        return;
    const std::vector<Group>& list = groups();
    QAbstractItemDelegate* delegate = itemDelegate();
    const int itemHeight = itemSize().height();
    if (list.empty() || !delegate || itemHeight <= 0)
        return;
    QPainter painter(viewport());
    QStyleOptionViewItem base;
    // Filled once for all rows; each row copies it and changes its own rectangle, flags and
    // palette.
    initViewItemOption(&base);
    const QModelIndex current = currentIndex();
    QAbstractItemModel* source = model();
    QItemSelectionModel* selection = selectionModel();
    const bool focusShown = (hasFocus() || viewport()->hasFocus()) && current.isValid();
    const bool titles = list.size() >= 2;
    const int title = titleHeightInUse();
    const int gap = groupGap();
    const int offset = verticalOffset();
    const int width = viewport()->width();
    const int visibleEnd = offset + viewport()->height();
    const QMargins margins = viewportMargins();
    const int availableHeight = contentsRect().height() - margins.top() - margins.bottom();
    // Only the rows and titles that meet the viewport are painted: with the
    // one row height the visible rows of a group are plain arithmetic, so a
    // long list costs what it shows.
    int top = 0;
    for (const Group& group : list) {
        const int rowsTop = top + title;
        const int rowsEnd = rowsTop + group.count * itemHeight;
        if (rowsEnd > offset && top < visibleEnd) {
            // With groups of 3 and 2 rows as in indexAt, scrolled by 100 in a viewport of 60, the
            // first group's rows start at 20: (100 - 20) / 30 = 2 and min(2, 140 / 30) = 2, so row
            // 2 alone is painted. In the second, starting at 136, the bounds are 0 and 24 / 30 =
            // 0, which is row 3.
            const int first = std::max(0, (offset - rowsTop) / itemHeight);
            const int last = std::min(group.count - 1, (visibleEnd - rowsTop) / itemHeight);
            for (int r = first; r <= last; ++r) {
                const QModelIndex index = source->index(group.first.row() + r, 0);
                QStyleOptionViewItem option = base;
                option.rect = QRect(0, rowsTop + r * itemHeight - offset, width, itemHeight);
                if (selection && selection->isSelected(index))
                    option.state |= QStyle::State_Selected;
                if ((base.state & QStyle::State_Enabled) && !(source->flags(index) & Qt::ItemIsEnabled)) {
                    option.state &= ~QStyle::State_Enabled;
                    option.palette.setCurrentColorGroup(QPalette::Disabled);
                }
                if (focusShown && index == current) {
                    option.state |= QStyle::State_HasFocus;
                    if (state() == EditingState)
                        option.state |= QStyle::State_Editing;
                }
                if (index == QModelIndex(m_hoveredIndex))
                    option.state |= QStyle::State_MouseOver;
                else
                    option.state &= ~QStyle::State_MouseOver;
                // Tells the delegate whether the rows stand under titles; like the hover flag it
                // is also cleared, so that the base option's own value never shows through.
                if (titles)
                    option.state |= QStyle::State_Sibling;
                else
                    option.state &= ~QStyle::State_Sibling;
                // Rows and titles share one painter, so a delegate has to leave its font and pen
                // as it found them.
                delegate->paint(&painter, option, index);
            }
        }
        if (titles) {
            // Ends where the group's rows begin, which is also the group's top, as titles are in
            // use here.
            const QRect titleRect(0, rowsTop - offset - m_titleHeight, width, m_titleHeight);
            if (titleRect.top() >= availableHeight)
                break;
            if (titleRect.bottom() >= 0) {
                const QString text = painter.fontMetrics().elidedText(group.first.data(m_groupRole).toString(),
                                                                      Qt::ElideRight, titleRect.width());
                painter.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter, text);
            }
        }
        if (top >= visibleEnd)
            break;
        top = rowsEnd + gap;
    }
}
