/*
 * Sizes one owned item and centres it in the layout's rectangle. The size queries and
 * setGeometry() share a cache that is filled on demand and marked stale by invalidate(), which a
 * change of item or fraction calls. setGeometry() then works out width and height separately from
 * the widget's size policy, the cached hint and maximum, and the fraction for that direction.
 */
#include "pellin_widgets/layout/center_layout.h"

#include <QSizePolicy>
#include <QWidget>

#include <algorithm>

namespace {

bool grows(QSizePolicy::Policy policy)
{
    // Expanding, MinimumExpanding and Ignored count as growing; Preferred can grow but lacks both
    // flags, so it keeps its hint.
    return (policy & (QSizePolicy::ExpandFlag | QSizePolicy::IgnoreFlag)) != 0;
}

// The item's extent along one direction: a growing widget takes its share of
// the room but never less than its hint; anything else its hint, squeezed into
// the room when that is smaller.
int extent(bool growing, int hint, int available, double fraction)
{
    // With 800 of room and a fraction of 0.5, a hint of 300 gives 400 and a hint of 500 stays 500.
    // A hint above the room is kept, so the result can overhang.
    if (growing)
        return std::max(hint, static_cast<int>(available * fraction));
    return std::min(available, hint);
}

} // namespace

CenterLayout::CenterLayout(QWidget* parent)
    : QLayout(parent)
{
}

CenterLayout::~CenterLayout()
{
    delete m_item;
}

void CenterLayout::setHorizontalFraction(double fraction)
{
    // Clamped before the comparison, so setting 1.5 when 1.0 is held causes no new layout.
    fraction = std::clamp(fraction, 0.0, 1.0);
    if (fraction == m_horizontalFraction)
        return;
    m_horizontalFraction = fraction;
    invalidate();
}

void CenterLayout::setVerticalFraction(double fraction)
{
    fraction = std::clamp(fraction, 0.0, 1.0);
    if (fraction == m_verticalFraction)
        return;
    m_verticalFraction = fraction;
    invalidate();
}

void CenterLayout::addItem(QLayoutItem* item)
{
    // Adding the held item again must stop here, or it would be deleted and then kept.
    if (item == m_item)
        return;
    delete m_item;
    m_item = item;
    invalidate();
}

QLayoutItem* CenterLayout::itemAt(int index) const
{
    return index == 0 ? m_item : nullptr;
}

QLayoutItem* CenterLayout::takeAt(int index)
{
    if (index != 0 || !m_item)
        return nullptr;
    // Ownership passes to the caller, so the member is cleared before the destructor could delete
    // the item.
    QLayoutItem* item = m_item;
    m_item = nullptr;
    invalidate();
    return item;
}

int CenterLayout::count() const
{
    return m_item ? 1 : 0;
}

Qt::Orientations CenterLayout::expandingDirections() const
{
    return {};
}

void CenterLayout::invalidate()
{
    m_cacheValid = false;
    QLayout::invalidate();
}

QSize CenterLayout::minimumSize() const
{
    updateCache();
    return m_minimumSize;
}

QSize CenterLayout::sizeHint() const
{
    updateCache();
    return m_sizeHint;
}

void CenterLayout::updateCache() const
{
    if (m_cacheValid || !m_item)
        return;
    const QSize minimum = m_item->minimumSize();
    // The minimum wins over the maximum: a minimum of 200, a maximum of 150 and a hint of 120 all
    // end up as 200.
    m_itemMaximumSize = m_item->maximumSize().expandedTo(minimum);
    m_itemSizeHint = m_item->sizeHint().expandedTo(minimum).boundedTo(m_itemMaximumSize);
    const QMargins margins = contentsMargins();
    const QSize marginSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    m_minimumSize = minimum + marginSize;
    m_sizeHint = m_itemSizeHint + marginSize;
    m_cacheValid = true;
}

void CenterLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    if (!m_item)
        return;
    updateCache();
    const QMargins margins = contentsMargins();
    const int availableWidth = rect.width() - margins.left() - margins.right();
    const int availableHeight = rect.height() - margins.top() - margins.bottom();

    const QWidget* widget = m_item->widget();
    // An item without a widget, such as a nested layout, is treated as fixed and never gets a
    // share.
    const QSizePolicy policy = widget ? widget->sizePolicy() : QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    int width = extent(widget && grows(policy.horizontalPolicy()), m_itemSizeHint.width(), availableWidth,
                       m_horizontalFraction);
    int height = extent(widget && grows(policy.verticalPolicy()), m_itemSizeHint.height(), availableHeight,
                        m_verticalFraction);
    // The maximum comes last, so it also caps a growing item's share.
    width = std::min(width, m_itemMaximumSize.width());
    height = std::min(height, m_itemMaximumSize.height());

    // A width of 400 in 1000 starts 300 from the left; a width of 300 in 200 starts at -50.
    const QRect placed(rect.left() + (rect.width() - width) / 2, rect.top() + (rect.height() - height) / 2, width,
                       height);
    // A widget item would cut an overhang at the parent's left or top edge;
    // an item wider than the room overhangs both sides equally instead.
    if (QWidget* child = m_item->widget()) {
        if (!m_item->isEmpty())
            child->setGeometry(placed);
        return;
    }
    m_item->setGeometry(placed);
}
