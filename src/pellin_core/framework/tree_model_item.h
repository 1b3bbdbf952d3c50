#pragma once

// A node of a `TreeModel`: a parent, an ordered list of owned children and a
// store of values by (column, role). Subclasses answer their own roles and
// fall back to the store; constructing an item under a parent appends it.

#include <QVariant>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <Qt>

class TreeModelItem
{
public:
    explicit TreeModelItem(TreeModelItem* parent = nullptr);
    virtual ~TreeModelItem();
    TreeModelItem(const TreeModelItem&) = delete;
    TreeModelItem& operator=(const TreeModelItem&) = delete;

    virtual Qt::ItemFlags flags() const { return Qt::ItemIsEnabled; }
    // The stored value, or no value.
    virtual QVariant data(int column, int role) const;
    bool setData(int column, const QVariant& value, int role);
    // The stored value only, whatever a subclass answers.
    QVariant storedData(int column, int role) const;

    TreeModelItem* parent() const { return m_parent; }
    int childCount() const { return static_cast<int>(m_children.size()); }
    TreeModelItem* child(int row) const;
    // Position among the parent's children (kept on append: children are only
    // ever appended or removed all at once); 0 when there is no parent.
    int row() const { return m_row; }
    // The first child whose data (column, role) equals the value, or null.
    TreeModelItem* findChild(int column, int role, const QVariant& value) const;
    void removeChildren() { m_children.clear(); }

private:
    TreeModelItem* m_parent;
    int m_row = 0;
    std::vector<std::unique_ptr<TreeModelItem>> m_children;
    std::map<std::pair<int, int>, QVariant> m_data;
};
