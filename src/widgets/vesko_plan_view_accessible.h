#pragma once

// What a reader of the screen hears of the plan: a list of its spaces, then
// its fixtures, in ascending ids. A space is named by its number and name,
// a fixture by its number and name as its tool tip on the plan shows them
// (a fixture without a name of its own by its type); each is described by
// its kind, the space that holds it and its position there in the project's
// unit, and is selected as the application's selection holds it, hidden
// where the plan's filter hides it. The press action selects it alone, as a
// click does. The list follows the selection: each change of an item's
// selected state is told to the readers, and the item selected last holds
// the focus while the plan has it. The list itself is rebuilt only when the
// plan's spaces or fixtures change; names, states and places are asked of
// the project on each question. The factory gives this interface to every
// VeskoPlanView.

#include "pellin_widgets/accessibility/virtual_items_accessible.h"

#include <cstdint>
#include <optional>
#include <vector>

class IdChangeSet;
class PlanCanvas;
class QGraphicsItem;
class QObject;
class VeskoPlanView;

class VeskoPlanViewAccessible : public VirtualItemsAccessible
{
public:
    explicit VeskoPlanViewAccessible(VeskoPlanView* view);
    ~VeskoPlanViewAccessible() override;

    static QAccessibleInterface* create(const QString& className, QObject* object);

    VeskoPlanView* view() const;

    QString text(QAccessible::Text kind) const override;
    int itemCount() const override;
    QString itemText(int item, QAccessible::Text kind) const override;
    QAccessible::State itemState(int item) const override;
    QAccessible::Role itemRole(int) const override { return QAccessible::ListItem; }
    QRect itemRect(int item) const override;
    int focusItem() const override;
    bool canPressItem(int item) const override;
    void pressItem(int item) override;

    // The item of a space or fixture instance, -1 for none.
    int itemOfSpace(std::uint32_t spaceId) const;
    int itemOfFixtureInstance(std::uint32_t instanceId) const;

private:
    struct Entry
    {
        bool space = false;
        std::uint32_t id = 0;
    };

    PlanCanvas* canvas() const;
    // Rebuilds the list when the plan's contents changed since it was made.
    void refresh() const;
    std::optional<Entry> entry(int item) const;
    QGraphicsItem* graphicsItem(const Entry& entry) const;
    QString positionText(std::uint32_t spaceId, double x, double y) const;
    void followSelection();
    void onSelectionChanged(const IdChangeSet& deselected, const IdChangeSet& selected);

    mutable std::vector<int> m_spaces;
    mutable std::vector<int> m_fixtures;
    mutable std::uint64_t m_generation = 0;
    mutable bool m_built = false;
    mutable const PlanCanvas* m_builtFor = nullptr;
    // The item selected last, kept as its kind and id.
    Entry m_current;
    bool m_hasCurrent = false;
};
