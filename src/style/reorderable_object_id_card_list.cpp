/*
 * Keeps a vector of identifiers in step with a row of cards. setIds() fills both; after a drag,
 * the container's signal leads to moveId(), which changes the vector alone and reports it.
 */
#include "style/reorderable_object_id_card_list.h"

#include "style/reorderable_card_widget.h"

#include <algorithm>

ReorderableObjectIdCardList::ReorderableObjectIdCardList(QWidget* parent) : ReorderableWidgetContainer(parent)
{
    setFrameShape(QFrame::NoFrame);
    connect(this, &ReorderableWidgetContainer::widgetReordered, this, &ReorderableObjectIdCardList::moveId);
}

ReorderableObjectIdCardList::~ReorderableObjectIdCardList() = default;

void ReorderableObjectIdCardList::setIds(const std::vector<std::int32_t>& ids, const NameFunction& name)
{
    // Equal identifiers return before any name is asked for, so a changed name alone does not
    // retitle the cards.
    if (ids == m_ids)
        return;
    clear();
    m_ids = ids;
    for (const std::int32_t id : m_ids) {
        auto* card = new ReorderableCardWidget(this);
        card->setText(name(id));
    }
}

void ReorderableObjectIdCardList::moveId(int oldIndex, int newIndex)
{
    const int count = int(m_ids.size());
    if (oldIndex < 0 || oldIndex >= count || newIndex < 0 || newIndex >= count || oldIndex == newIndex)
        return;
    const auto from = m_ids.begin() + oldIndex;
    const auto to = m_ids.begin() + newIndex;
    // newIndex is the place the item ends up in. In {10, 20, 30, 40}, moving 0 to 2 gives {20, 30,
    // 10, 40}, and moving 3 to 1 gives {10, 40, 20, 30}.
    if (oldIndex < newIndex)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
    emit idsChanged(m_ids);
}
