/*
 * Places items in wrapping lines and reports the height they need, both through doLayout(), so
 * measuring and placing cannot disagree. heightForWidth() runs it without touching the items, and
 * setGeometry() runs it to move them. The spacing is asked for per item: the layout's own value
 * first, then the parent's, then the style of the item's widget. The layout owns its items, and a
 * caller of takeAt() takes that ownership over.
 */
#include "pellin_widgets/layout/flow_layout.h"

#include <QWidget>
#include <QWidgetItem>

#include <algorithm>

FlowLayout::FlowLayout(QWidget* parent, int margin, int horizontalSpace, int verticalSpace)
    : QLayout(parent)
    , m_horizontalSpace(horizontalSpace)
    , m_verticalSpace(verticalSpace)
{
    setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::FlowLayout(int margin, int horizontalSpace, int verticalSpace)
    : m_horizontalSpace(horizontalSpace)
    , m_verticalSpace(verticalSpace)
{
    setContentsMargins(margin, margin, margin, margin);
}

FlowLayout::~FlowLayout()
{
    // takeAt() returns null once the list is empty, which ends the loop. Deleting a widget's item
    // leaves the widget itself to its parent.
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

void FlowLayout::insertWidget(int index, QWidget* widget)
{
    if (!widget || widget == parentWidget())
        return;
    // Takes the widget out of any layout it is in and gives it this layout's parent widget, if
    // there is one; addItem() alone does neither.
    addChildWidget(widget);
    auto* item = new QWidgetItem(widget);
    if (index < 0 || index > m_items.size())
        m_items.append(item);
    else
        m_items.insert(index, item);
    invalidate();
}

int FlowLayout::horizontalSpacing() const
{
    if (m_horizontalSpace >= 0)
        return m_horizontalSpace;
    return smartSpacing(QStyle::PM_LayoutHorizontalSpacing);
}

int FlowLayout::verticalSpacing() const
{
    if (m_verticalSpace >= 0)
        return m_verticalSpace;
    return smartSpacing(QStyle::PM_LayoutVerticalSpacing);
}

int FlowLayout::count() const
{
    return static_cast<int>(m_items.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    return index >= 0 && index < m_items.size() ? m_items.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return {};
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    // The height passed in may be 0, since only the rectangle's width decides where lines break.
    return doLayout(QRect(0, 0, width, 0), true);
}

QSize FlowLayout::minimumSize() const
{
    int width = -1;
    int height = -1;
    for (const QLayoutItem* item : m_items) {
        const QSize minimum = item->minimumSize();
        width = std::max(width, minimum.width());
        height = std::max(height, minimum.height());
    }
    const QMargins margins = contentsMargins();
    return QSize(width + margins.left() + margins.right(), height + margins.top() + margins.bottom());
}

QSize FlowLayout::sizeHint() const
{
    return minimumSize();
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    doLayout(rect, false);
}

// Returns the height used, margins included. With width 100, no margins, spacing 6 and three items
// of 40x20, the items start at x 0 and 46; the third would end at 132, so it goes to y 26 and the
// result is 46.
int FlowLayout::doLayout(const QRect& rect, bool measureOnly) const
{
    const QMargins margins = contentsMargins();
    const int left = rect.x() + margins.left();
    const int rightLimit = rect.right() - margins.right();
    int x = left;
    int y = rect.y() + margins.top();
    int lineHeight = 0;

    for (QLayoutItem* item : m_items) {
        int spaceX = horizontalSpacing();
        int spaceY = verticalSpacing();
        // Neither this layout nor its parent says: the item's own style does.
        if (const QWidget* widget = item->widget(); widget && (spaceX == -1 || spaceY == -1)) {
            if (spaceX == -1)
                spaceX = widget->style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton,
                                                         Qt::Horizontal);
            if (spaceY == -1)
                spaceY = widget->style()->layoutSpacing(QSizePolicy::PushButton, QSizePolicy::PushButton,
                                                         Qt::Vertical);
        }
        // A style may also answer with a negative spacing, which would make items overlap.
        spaceX = std::max(spaceX, 0);
        spaceY = std::max(spaceY, 0);

        const QSize hint = item->sizeHint();
        // lineHeight is 0 until the line holds an item with some height, so it doubles as the test
        // for a line that has begun.
        if (x + hint.width() > rightLimit && lineHeight > 0) {
            x = left;
            y += lineHeight + spaceY;
            lineHeight = 0;
        }
        if (!measureOnly)
            item->setGeometry(QRect(QPoint(x, y), hint));
        x += hint.width() + spaceX;
        lineHeight = std::max(lineHeight, hint.height());
    }
    // Taking rect.y() off makes the result a height, the same wherever the rectangle lies.
    return y + lineHeight - rect.y() + margins.bottom();
}

// Returns -1 without a parent, which doLayout() takes as a sign to ask the item's style.
int FlowLayout::smartSpacing(QStyle::PixelMetric metric) const
{
    QObject* parentObject = parent();
    if (!parentObject)
        return -1;
    if (parentObject->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(parentObject);
        return widget->style()->pixelMetric(metric, nullptr, widget);
    }
    // A layout's parent is either a widget or another layout, so the cast holds here.
    return static_cast<QLayout*>(parentObject)->spacing();
}
