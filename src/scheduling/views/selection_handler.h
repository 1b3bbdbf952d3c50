#pragma once

// What is selected in a schedule view: occurrence items with the set of their
// event ids, or a single guide, never both. It marks the selected objects
// through their own flags and tells the view through `selectionChanged`. The
// mouse handler reports presses and releases; a press on a selected item
// waits for the release, so that dragging one item of a selection moves the
// whole selection.

#include "pellin_core/id_set.h"

#include <QObject>

#include <optional>
#include <vector>

class MouseAreaGuide;

namespace Scheduling::Views {
class Item;
}

namespace Scheduling {

class SelectionHandler : public QObject
{
    Q_OBJECT

public:
    enum SelectionMode {
        Select = 1,    // absent: deselect
        Deselect = 2,
        Replace = 4,   // clear everything first
        ReplaceBy = Select | Replace,
    };

    explicit SelectionHandler(QObject* parent = nullptr);
    ~SelectionHandler() override;

    // Selects or deselects the items alone (not their parts); emits
    // `selectionChanged` even when nothing changed. A null item does nothing.
    void select(const std::vector<Views::Item*>& items, int mode);
    void select(Views::Item* item, int mode);
    // The item together with its parts.
    void setItemSelected(Views::Item* item, int mode);

    // A press on an item, or on empty space (null).
    void press(Views::Item* item, Qt::KeyboardModifiers modifiers);
    // The release: applies what a press left pending.
    void applyPending();
    bool hasPending() const { return m_pending.has_value(); }

    void selectGuide(MouseAreaGuide* guide);
    void clearGuideSelection();
    void clear();
    void clearItemsQuietly();
    void clearGuideQuietly();
    bool hasSelection() const { return !m_selectedItems.empty() || m_selectedGuide; }

    const Pellin::Bitvector& selectedIds() const { return m_selectedIds; }
    const std::vector<Views::Item*>& selectedItems() const { return m_selectedItems; }
    MouseAreaGuide* selectedGuide() const { return m_selectedGuide; }
    bool isMultiSelection() const { return m_multiSelection; }
    void setMultiSelection(bool on) { m_multiSelection = on; }

signals:
    void selectionChanged();

private:
    struct Pending
    {
        std::vector<Views::Item*> items;
        int mode = Select;
    };

    void clearQuietly();
    void insertId(int eventId);
    void removeId(int eventId);
    void unlist(const Views::Item* item);
    void list(Views::Item* item);

    Pellin::Bitvector m_selectedIds;
    std::vector<Views::Item*> m_selectedItems;
    MouseAreaGuide* m_selectedGuide = nullptr;
    std::optional<Pending> m_pending;
    bool m_multiSelection = false;
};

} // namespace Scheduling
