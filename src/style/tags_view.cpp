/*
 * Lays out a two-level model, tag sets and their tags, as blocks of a heading and wrapped chips.
 * ensureLayout rebuilds m_blocks when m_layoutDirty is set, with sizes from the delegate, and the
 * rectangles are in content coordinates; visualRect and indexAt convert to and from the viewport
 * with the scroll offsets. A changed content size sets m_geometryDirty, and updateGeometries then
 * brings the scroll bars up to date. Painting, hit testing and keyboard movement all read the same
 * rectangles, so whatever changes sizes or rows must mark the layout dirty.
 */
#include "style/tags_view.h"

#include "pellin_core/gui/interface_scale.h"
#include "style/tagging_item_delegate.h"
#include "style/vesko_style.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

TagsView::TagsView(QWidget* parent) : QAbstractItemView(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    horizontalScrollBar()->setRange(0, 0);
    verticalScrollBar()->setRange(0, 0);
}

TagsView::~TagsView() = default;

void TagsView::setLayoutMode(int mode)
{
    if (mode == m_layoutMode)
        return;
    m_layoutMode = mode;
    // The delegate's size hints depend on the mode, so both copies must agree before the next
    // layout.
    if (m_delegate)
        m_delegate->layoutMode = mode;
    m_layoutDirty = true;
}

QSize TagsView::minimumSizeHint() const
{
    const QSize base = QAbstractItemView::minimumSizeHint();
    // The width leaves out the content, so the view can be made narrow and wraps its chips.
    return {2 * frameWidth() + verticalScrollBar()->sizeHint().width(), base.height()};
}

// This hides the base class's setter, which is not virtual: a delegate set through a base pointer
// would not reach m_delegate or receive the layout mode.
void TagsView::setItemDelegate(TaggingItemDelegate* delegate)
{
    if (delegate)
        delegate->layoutMode = m_layoutMode;
    m_delegate = delegate;
    m_layoutDirty = true;
    QAbstractItemView::setItemDelegate(delegate);
}

void TagsView::setModel(QAbstractItemModel* model)
{
    QAbstractItemView::setModel(model);
    // Set after the base call, so that a layout made during it is not kept.
    m_layoutDirty = true;
}

void TagsView::ensureLayout()
{
    if (!m_layoutDirty)
        return;
    m_blocks.clear();
    if (model())
        layoutBlocks();
    m_layoutDirty = false;
    // When this runs inside a paint it asks for one more; that one finds the flag clear and the
    // chain ends.
    viewport()->update();
}

// Places one block's chips from (x0, y0) and returns the height they take, 0 without chips. It
// appends to the block, which must be empty, and raises widest to the widest single chip.
int TagsView::layoutChips(Block& block, const QModelIndex& parent, const QStyleOptionViewItem& option, double x0,
                          double y0, int available, int& widest)
{
    QAbstractItemDelegate* delegate = itemDelegate();
    const int rows = model()->rowCount(parent);
    block.itemRects.reserve(std::size_t(std::max(rows, 0)));
    int x = 0;
    int lineHeight = 0;
    int linesAbove = 0;
    for (int row = 0; row < rows; ++row) {
        const QSize size = delegate ? delegate->sizeHint(option, model()->index(row, 0, parent)) : QSize();
        const int w = size.width();
        const int h = size.height();
        widest = std::max(widest, w);
        lineHeight = std::max(lineHeight, h);
        // The scroll step ends up as the smallest line height met in the layout.
        m_lineStep = std::min(m_lineStep, lineHeight);
        // With 300 available, three chips of 100 give two on the first line: 200 + 100 reaches the
        // edge and wraps. The test for x > 0 puts a chip wider than the line on a line of its own
        // instead of wrapping without end.
        if (x > 0 && x + w >= available) {
            block.lineCount += 1;
            linesAbove += lineHeight;
            lineHeight = h;
            x = 0;
        }
        block.itemRects.emplace_back(x0 + x, y0 + linesAbove, w, h);
        x += w;
    }
    return rows > 0 ? linesAbove + lineHeight : 0;
}

// All headings are measured before a chip is placed, because the widest heading decides where
// every block's chips begin. The blocks have to be empty here, which ensureLayout sees to by
// clearing them.
void TagsView::layoutBlocks()
{
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    QAbstractItemDelegate* delegate = itemDelegate();
    const int spacing = int(Pellin::dpiScaled(10));
    const int viewportWidth = viewport()->width();
    m_lineStep = viewportWidth;
    int widest = 0;
    const QModelIndex root = rootIndex();
    const int count = model()->rowCount(root);
    m_blocks.resize(std::size_t(std::max(count, 0)));
    std::vector<QSize> headings;
    headings.reserve(m_blocks.size());
    for (int row = 0; row < count; ++row)
        headings.push_back(delegate ? delegate->sizeHint(option, model()->index(row, 0, root)) : QSize());
    int y = 0;
    if (m_layoutMode == HeadingBeside) {
        int headingWidth = 0;
        for (const QSize& size : headings)
            headingWidth = std::max(headingWidth, size.width());
        // At a scale of 1, headings 200 wide put the chips at 210, and a 500-pixel viewport leaves
        // them 290.
        const int x = headingWidth + spacing;
        const int available = viewportWidth - x;
        for (int row = 0; row < count; ++row) {
            Block& block = m_blocks[std::size_t(row)];
            block.headerRect = QRectF(0, y, headings[std::size_t(row)].width(), headings[std::size_t(row)].height());
            y += layoutChips(block, model()->index(row, 0, root), option, x, y, available, widest);
        }
        // Lines of several chips end before the available width, so a single chip that is too wide
        // is what makes the content wider than the viewport.
        setContentSize(x + widest, y);
        return;
    }
    for (int row = 0; row < count; ++row) {
        Block& block = m_blocks[std::size_t(row)];
        const QSize heading = headings[std::size_t(row)];
        block.headerRect = QRectF(0, y, std::max(viewportWidth, heading.width()), heading.height());
        y += heading.height();
        y += layoutChips(block, model()->index(row, 0, root), option, 0, y, viewportWidth, widest) + spacing;
    }
    // The spacing after the last block is taken off again. Two blocks with 34-pixel headings and
    // one 44-pixel line each reach 176, less 10 is 166; without blocks the result would be
    // negative, hence the 0.
    setContentSize(widest, std::max(y - spacing, 0));
}

void TagsView::setContentSize(int width, int height)
{
    if (width == m_contentWidth && height == m_contentHeight)
        return;
    m_contentWidth = width;
    m_contentHeight = height;
    // The scroll bars are left alone here, as a layout can start inside a const query such as
    // visualRect; paintEvent and scrollTo act on the flag.
    m_geometryDirty = true;
}

// Uses the sizes of the last layout without checking that it is current, so callers run
// ensureLayout first. Content 166 high in a 100-pixel viewport gives a range of 0 to 66.
void TagsView::updateGeometries()
{
    m_geometryDirty = false;
    const QSize area = viewport()->size();
    horizontalScrollBar()->setSingleStep(fontMetrics().horizontalAdvance(QLatin1Char('n')));
    horizontalScrollBar()->setPageStep(area.width());
    horizontalScrollBar()->setRange(0, std::max(m_contentWidth - area.width(), 0));
    verticalScrollBar()->setSingleStep(m_lineStep);
    verticalScrollBar()->setPageStep(area.height());
    verticalScrollBar()->setRange(0, std::max(m_contentHeight - area.height(), 0));
}

QRect TagsView::visualRect(const QModelIndex& index) const
{
    // The layout is a cache, so const queries may rebuild it.
    const_cast<TagsView*>(this)->ensureLayout();
    if (!index.isValid() || index.model() != model())
        return {};
    QRectF rect;
    const QModelIndex parent = index.parent();
    if (parent == rootIndex()) {
        // Row numbers are checked against the layout rather than the model, as the two can differ
        // while rows change.
        if (index.row() >= int(m_blocks.size()))
            return {};
        rect = m_blocks[std::size_t(index.row())].headerRect;
    } else if (parent.isValid() && parent.parent() == rootIndex()) {
        if (parent.row() >= int(m_blocks.size()))
            return {};
        const Block& block = m_blocks[std::size_t(parent.row())];
        if (index.row() >= int(block.itemRects.size()))
            return {};
        rect = block.itemRects[std::size_t(index.row())];
    } else {
        // Deeper levels have no place in the layout and get an empty rectangle.
        return {};
    }
    return rect.translated(-horizontalOffset(), -verticalOffset()).toRect();
}

QModelIndex TagsView::indexAt(const QPoint& point) const
{
    const_cast<TagsView*>(this)->ensureLayout();
    if (!model())
        return {};
    // The rectangles are in content coordinates, so the offsets visualRect subtracts are added
    // here.
    const QPointF p = QPointF(point) + QPointF(horizontalOffset(), verticalOffset());
    const QModelIndex root = rootIndex();
    for (std::size_t i = 0; i < m_blocks.size(); ++i) {
        const Block& block = m_blocks[i];
        if (block.headerRect.contains(p))
            return model()->index(int(i), 0, root);
        for (std::size_t j = 0; j < block.itemRects.size(); ++j)
            if (block.itemRects[j].contains(p))
                return model()->index(int(j), 0, model()->index(int(i), 0, root));
    }
    return {};
}

// Moves by the least distance that shows the item, whatever the hint. An invalid index gives an
// empty rectangle at the origin, which meets none of the conditions.
void TagsView::scrollTo(const QModelIndex& index, ScrollHint)
{
    const QRect r = visualRect(index);
    // visualRect may just have made a new layout. With the old ranges the scroll bars would clamp
    // the values set below.
    if (m_geometryDirty)
        updateGeometries();
    const QSize area = viewport()->size();
    if (r.left() < 0)
        horizontalScrollBar()->setValue(r.left() + horizontalOffset());
    else if (r.right() > area.width() - 1)
        horizontalScrollBar()->setValue(horizontalOffset() + std::min(r.right() - (area.width() - 1), r.left()));
    // In a 100-pixel viewport an item from 90 to 133 scrolls by min(133 - 99, 90) = 34 and ends at
    // the lower edge. For an item taller than the viewport the minimum is its top, so its
    // beginning shows.
    if (r.top() < 0)
        verticalScrollBar()->setValue(r.top() + verticalOffset());
    else if (r.bottom() > area.height() - 1)
        verticalScrollBar()->setValue(verticalOffset() + std::min(r.bottom() - (area.height() - 1), r.top()));
    viewport()->update();
}

void TagsView::paintIndex(QPainter& painter, const QModelIndex& index)
{
    const QRect r = visualRect(index);
    if (r.isEmpty() || r.bottom() < 0 || r.top() >= viewport()->height())
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = r;
    if (selectionModel() && selectionModel()->isSelected(index))
        option.state |= QStyle::State_Selected;
    // The option starts with the widget's own state, where focus means the whole view, so the flag
    // has to be cleared for every index but the current one.
    if ((hasFocus() || viewport()->hasFocus()) && index == currentIndex())
        option.state |= QStyle::State_HasFocus;
    else
        option.state &= ~QStyle::State_HasFocus;
    if (index == m_hoveredIndex)
        option.state |= QStyle::State_MouseOver;
    else
        option.state &= ~QStyle::State_MouseOver;
    if (QAbstractItemDelegate* delegate = itemDelegate())
        delegate->paint(&painter, option, index);
}

void TagsView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    // Layout first, then scroll bars, then items: the scroll offsets must be settled before
    // visualRect uses them.
    ensureLayout();
    if (m_geometryDirty)
        updateGeometries();
    if (!model())
        return;
    const QModelIndex root = rootIndex();
    for (std::size_t i = 0; i < m_blocks.size(); ++i) {
        const QModelIndex tagSet = model()->index(int(i), 0, root);
        paintIndex(painter, tagSet);
        for (std::size_t j = 0; j < m_blocks[i].itemRects.size(); ++j)
            paintIndex(painter, model()->index(int(j), 0, tagSet));
    }
}

void TagsView::mousePressEvent(QMouseEvent* event)
{
    QAbstractItemView::mousePressEvent(event);
    const QModelIndex at = indexAt(event->position().toPoint());
    // Sets the current index without touching the selection. A press on empty space leaves no
    // current index.
    if (selectionModel())
        selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
}

void TagsView::mouseMoveEvent(QMouseEvent* event)
{
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at != QModelIndex(m_hoveredIndex)) {
        const QModelIndex old = m_hoveredIndex;
        // Stored before the repaints and the signal, so the old item is drawn without its hover
        // and a slot already sees the new state.
        m_hoveredIndex = at;
        if (old.isValid()) {
            viewport()->update(visualRect(old));
            emit exited(old);
        }
        if (at.isValid())
            viewport()->update(visualRect(at));
    }
    QAbstractItemView::mouseMoveEvent(event);
}

void TagsView::leaveEvent(QEvent* event)
{
    if (m_hoveredIndex.isValid()) {
        const QModelIndex old = m_hoveredIndex;
        // Cleared first, so that the repaint draws the item without its hover.
        m_hoveredIndex = QPersistentModelIndex();
        viewport()->update(visualRect(old));
        emit exited(old);
    }
    QAbstractItemView::leaveEvent(event);
}

void TagsView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space: {
        const QModelIndex current = currentIndex();
        // An index with a parent is a tag; Space on a heading goes on to the base class.
        if (current.isValid() && current.parent().isValid()) {
            emit activated(current);
            event->accept();
            return;
        }
        break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Ignored, so the key travels on to the parent widget, where a dialog can use it for its
        // default button.
        event->ignore();
        return;
    default:
        break;
    }
    QAbstractItemView::keyPressEvent(event);
}

void TagsView::focusInEvent(QFocusEvent* event)
{
    // moveCursor needs a current tag to start from, so the first tag becomes current when there is
    // none. If the first tag set is empty, nothing does.
    if (!currentIndex().isValid() && model() && selectionModel()) {
        const QModelIndex first = firstTagOf(0);
        if (first.isValid()) {
            selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
            scrollTo(first, EnsureVisible);
        }
    }
    QAbstractItemView::focusInEvent(event);
}

void TagsView::resizeEvent(QResizeEvent* event)
{
    QAbstractItemView::resizeEvent(event);
    // The lines wrap at the viewport's width, so a resize needs a new layout before the scroll
    // ranges are worked out.
    m_layoutDirty = true;
    ensureLayout();
    updateGeometries();
}

void TagsView::showEvent(QShowEvent* event)
{
    QAbstractItemView::showEvent(event);
    m_layoutDirty = true;
    ensureLayout();
    updateGeometries();
}

void TagsView::scrollContentsBy(int dx, int dy)
{
    // Carries areas still waiting for a repaint along with the pixels moved below; otherwise the
    // repaint would hit their old place.
    scrollDirtyRegion(dx, dy);
    viewport()->scroll(dx, dy);
}

void TagsView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles)
{
    // A new text can change a chip's width and so the wrapping after it. The flag is set first
    // because the base class may ask for rectangles.
    m_layoutDirty = true;
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

void TagsView::rowsInserted(const QModelIndex& parent, int start, int end)
{
    m_layoutDirty = true;
    QAbstractItemView::rowsInserted(parent, start, end);
    scheduleDelayedItemsLayout();
}

void TagsView::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    m_layoutDirty = true;
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    scheduleDelayedItemsLayout();
}

int TagsView::horizontalOffset() const
{
    return horizontalScrollBar()->value();
}

int TagsView::verticalOffset() const
{
    return verticalScrollBar()->value();
}

bool TagsView::isIndexHidden(const QModelIndex&) const
{
    return false;
}

// Empty on purpose of the interface: the base class calls this for clicks and drags, and so
// neither selects anything here.
void TagsView::setSelection(const QRect&, QItemSelectionModel::SelectionFlags)
{
}

QRegion TagsView::visualRegionForSelection(const QItemSelection& selection) const
{
    QRegion region;
    for (const QItemSelectionRange& range : selection)
        for (const QModelIndex& index : range.indexes())
            region += visualRect(index);
    return region;
}

void TagsView::initViewItemOption(QStyleOptionViewItem* option) const
{
    QAbstractItemView::initViewItemOption(option);
    // Measuring and painting both take their option from here; with different fonts the texts
    // would not fit their chips.
    option->font = VeskoStyle::subtitleFont();
}

QModelIndex TagsView::tagSetIndex(int block) const
{
    if (!model() || block < 0 || block >= int(m_blocks.size()))
        return {};
    return model()->index(block, 0, rootIndex());
}

QModelIndex TagsView::firstTagOf(int block) const
{
    const_cast<TagsView*>(this)->ensureLayout();
    if (block < 0 || block >= int(m_blocks.size()) || m_blocks[std::size_t(block)].itemRects.empty())
        return {};
    // Unlike lastTagOf, this brings the layout up to date itself, so focusInEvent can call it
    // before the first layout.
    return model()->index(0, 0, tagSetIndex(block));
}

QModelIndex TagsView::lastTagOf(int block) const
{
    if (block < 0 || block >= int(m_blocks.size()) || m_blocks[std::size_t(block)].itemRects.empty())
        return {};
    return model()->index(int(m_blocks[std::size_t(block)].itemRects.size()) - 1, 0, tagSetIndex(block));
}

// The point is in content coordinates, and tagSet must be a valid index whose row is in the
// layout, as that is not checked.
QModelIndex TagsView::tagAt(const QModelIndex& tagSet, const QPointF& point) const
{
    const Block& block = m_blocks[std::size_t(tagSet.row())];
    for (std::size_t j = 0; j < block.itemRects.size(); ++j)
        if (block.itemRects[j].contains(point))
            return model()->index(int(j), 0, tagSet);
    return {};
}

// Moves between tags alone. With a heading or nothing current, the result is invalid and the base
// class leaves the current index where it is.
QModelIndex TagsView::moveCursor(CursorAction action, Qt::KeyboardModifiers)
{
    ensureLayout();
    const QModelIndex current = currentIndex();
    if (!model() || !current.isValid() || !current.parent().isValid() || current.parent().parent() != rootIndex())
        return {};
    const int p = current.parent().row();
    if (p >= int(m_blocks.size()))
        return {};
    // The reference stays good because the layout is current: ensureLayout in the helpers returns
    // at once and does not rebuild the blocks.
    const Block& block = m_blocks[std::size_t(p)];
    const int c = current.row();
    if (c >= int(block.itemRects.size()))
        return {};
    const QRectF rect = block.itemRects[std::size_t(c)];
    const QModelIndex tagSet = current.parent();
    const int blockCount = int(m_blocks.size());
    // A probe that lands beyond the end of a shorter line finds no chip; the block's last tag is
    // taken instead.
    const auto orLast = [&](const QModelIndex& found, int inBlock) { return found.isValid() ? found : lastTagOf(inBlock); };
    switch (action) {
    case MoveUp:
        // Inside the block the probe goes up by the chip's own height: a 100 x 44 chip at (100,
        // 44) looks from its centre (150, 66) to (150, 22).
        if (rect.y() != block.itemRects.front().y())
            return orLast(tagAt(tagSet, rect.center() - QPointF(0, rect.height())), p);
        if (p == 0 || m_blocks[std::size_t(p - 1)].itemRects.empty())
            return {};
        // Leaving the block upwards keeps the horizontal centre and aims at the last line of the
        // block above. An empty block stops the movement.
        return orLast(tagAt(tagSetIndex(p - 1), QPointF(rect.center().x(),
                                                        m_blocks[std::size_t(p - 1)].itemRects.back().center().y())),
                      p - 1);
    case MoveDown:
        if (rect.bottom() != block.itemRects.back().bottom())
            return orLast(tagAt(tagSet, rect.center() + QPointF(0, rect.height())), p);
        if (p + 1 >= blockCount || m_blocks[std::size_t(p + 1)].itemRects.empty())
            return {};
        return orLast(tagAt(tagSetIndex(p + 1), QPointF(rect.center().x(),
                                                        m_blocks[std::size_t(p + 1)].itemRects.front().center().y())),
                      p + 1);
    case MoveLeft:
    case MovePrevious:
        if (c > 0)
            return model()->index(c - 1, 0, tagSet);
        // Past the first tag the step goes to the end of the block before; if that one is empty
        // the result is invalid and the cursor stays.
        return p > 0 ? lastTagOf(p - 1) : QModelIndex();
    case MoveRight:
    case MoveNext:
        if (c + 1 < int(block.itemRects.size()))
            return model()->index(c + 1, 0, tagSet);
        return p + 1 < blockCount ? firstTagOf(p + 1) : QModelIndex();
    case MoveHome:
        return firstTagOf(0);
    case MoveEnd:
        return lastTagOf(blockCount - 1);
    case MovePageUp:
    case MovePageDown: {
        // A page is one tag set, and the tag's position in it is kept where possible: from
        // position 5 into a set of 3 tags the cursor goes to the last, position 2.
        const int target = action == MovePageUp ? p - 1 : p + 1;
        if (target < 0 || target >= blockCount || m_blocks[std::size_t(target)].itemRects.empty())
            return {};
        const int count = int(m_blocks[std::size_t(target)].itemRects.size());
        return c < count ? model()->index(c, 0, tagSetIndex(target)) : lastTagOf(target);
    }
    }
    return {};
}
