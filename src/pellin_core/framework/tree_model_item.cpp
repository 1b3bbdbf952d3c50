#include "pellin_core/framework/tree_model_item.h"

TreeModelItem::TreeModelItem(TreeModelItem* parent)
    : m_parent(parent)
{
    if (parent) {
        m_row = parent->childCount();
        parent->m_children.emplace_back(this);
    }
}

TreeModelItem::~TreeModelItem() = default;

QVariant TreeModelItem::data(int column, int role) const { return storedData(column, role); }

QVariant TreeModelItem::storedData(int column, int role) const
{
    const auto found = m_data.find({column, role});
    return found == m_data.end() ? QVariant() : found->second;
}

bool TreeModelItem::setData(int column, const QVariant& value, int role)
{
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
