#pragma once

// An accessible item with no object and no children of its own, held by the
// interface of the view it stands in (a list's row, a table's cell or
// header section): the parts of the interface such an item answers the same
// way, whatever it holds.

#include <QAccessibleInterface>

class LeafAccessible : public QAccessibleInterface
{
public:
    explicit LeafAccessible(QAccessibleInterface& holder)
        : m_holder(holder)
    {
    }

    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_holder.window(); }
    QAccessibleInterface* parent() const override { return &m_holder; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

private:
    QAccessibleInterface& m_holder;
};
