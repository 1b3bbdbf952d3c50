#include "pellin_core/framework/tree_model_item.h"

#include <algorithm>

TreeModelItem::TreeModelItem(TreeModelItem* parent)
    : m_parent(parent)
{
    if (parent) {
        m_row = parent->childCount();
        parent->m_children.emplace_back(this);
    }
}

TreeModelItem::~TreeModelItem() = default;

void TreeModelItem::appendChild(TreeModelItem* child)
{
    insertChild(child, childCount());
}

void TreeModelItem::insertChild(TreeModelItem* child, int position)
{
    if (!child || child->m_parent || child == this)
        return;
    const std::size_t at = static_cast<std::size_t>(std::clamp(position, 0, childCount()));
    m_children.emplace(m_children.begin() + static_cast<std::ptrdiff_t>(at), child);
    child->m_parent = this;
    renumberFrom(at);
}

void TreeModelItem::removeChild(TreeModelItem* child)
{
    const auto found = std::find_if(m_children.begin(), m_children.end(),
                                    [child](const std::unique_ptr<TreeModelItem>& item) { return item.get() == child; });
    if (found == m_children.end())
        return;
    const auto at = static_cast<std::size_t>(found - m_children.begin());
    m_children.erase(found);
    renumberFrom(at);
}

void TreeModelItem::renumberFrom(std::size_t first)
{
    for (std::size_t i = first; i < m_children.size(); ++i)
        m_children[i]->m_row = static_cast<int>(i);
}

QVariant TreeModelItem::data(int column, int role) const { return storedData(column, role); }

QVariant TreeModelItem::storedData(int column, int role) const
{
    if (column == 0 && role == Qt::DisplayRole)
        return m_display;
    const auto found = m_data.find({column, role});
    return found == m_data.end() ? QVariant() : found->second;
}

bool TreeModelItem::setData(int column, const QVariant& value, int role)
{
    if (column == 0 && role == Qt::DisplayRole)
        m_display = value;
    else
        m_data[{column, role}] = value;
    return true;
}

TreeModelItem* TreeModelItem::child(int row) const
{
    if (row < 0 || row >= childCount())
        return nullptr;
    return m_children[static_cast<std::size_t>(row)].get();
}

TreeModelItem* TreeModelItem::findChild(int column, int role, const QVariant& value) const
{
    for (const auto& item : m_children) {
        if (item->data(column, role) == value)
            return item.get();
    }
    return nullptr;
}
