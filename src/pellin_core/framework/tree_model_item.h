#pragma once

// A node of a `TreeModel`: a parent, an ordered list of owned children and a
// store of values by (column, role). Subclasses answer their own roles and
// fall back to the store; constructing an item under a parent appends it.
// Destroying an item destroys its whole subtree.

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
    // Position among the parent's children; 0 when there is no parent.
    int row() const { return m_row; }
    // Take ownership of a child that has no parent yet; a child that has one
    // already is left alone.
    void appendChild(TreeModelItem* child);
    void insertChild(TreeModelItem* child, int position);
    // Destroys the child; nothing when it is not a child of this item.
    void removeChild(TreeModelItem* child);
    // The first child whose data (column, role) equals the value, or null.
    TreeModelItem* findChild(int column, int role, const QVariant& value) const;
    void removeChildren() { m_children.clear(); }

private:
    void renumberFrom(std::size_t first);

    TreeModelItem* m_parent;
    int m_row = 0;
    std::vector<std::unique_ptr<TreeModelItem>> m_children;
    // The first column's text, which nearly every item has and which filters
    // and sorts read for every row: kept in the item, not in a node of its own.
    QVariant m_display;
    std::map<std::pair<int, int>, QVariant> m_data;
};
