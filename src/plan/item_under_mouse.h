#pragma once

// The plan item the pointer is over (kind and id, -1 for none), for the panels
// that highlight it.

#include <QObject>

namespace Archive {
template <class T>
class ArrayChange;
} // namespace Archive
class Group;
class ItemUnderMouse : public QObject
{
    Q_OBJECT

public:
    explicit ItemUnderMouse(QObject* parent = nullptr);
    ~ItemUnderMouse() override;

    int kind() const { return m_kind; }
    int id() const { return m_id; }

    // Follow the open project's edits.
    void onGroupArrayChanged(const Archive::ArrayChange<Group>& changes);

private:
    int m_kind = -1;
    int m_id = -1;
};
