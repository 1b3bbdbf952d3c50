#pragma once

// The patch page's list of the project's universes, grouped by owner:
// choosing one selects it in the application, which makes the patch view
// show it, and the list follows the universe shown. Universes the fixture
// painter's policy cannot patch to are disabled (greyed); a click on one
// says why in a tip at the pointer, as hovering does. Holding a dragged fixture
// or fixture type over another universe for 250 ms switches to it. The list
// is never narrower than its widest card, so every universe's text reads whole.
// The keys move the focus mark over the universes; Space or Return shows the
// focused one.

#include "pellin_widgets/grouping_list_view.h"

#include <QPersistentModelIndex>
#include <QTimer>

#include <cstdint>

class PatchableOutputTypes;
class QAbstractItemModel;
class VeskoSelectionManager;
class VeskoUniversePatchModel;
class VeskoUniverseSortFilterModel;

class PatchUniverseListView : public GroupingListView
{
    Q_OBJECT

public:
    static constexpr int UniverseIdRole = Qt::UserRole + 1;
    static constexpr int GroupRole = Qt::UserRole + 11;
    static constexpr int HoverMilliseconds = 250;

    PatchUniverseListView(QAbstractItemModel& universes, PatchableOutputTypes& painter,
                          VeskoSelectionManager& selection, QWidget* parent = nullptr);
    ~PatchUniverseListView() override;

    // The patch view shows another universe (-1 none).
    void showUniverse(std::int32_t universeId);
    QTimer& hoverTimer() { return m_hoverTimer; }
    QPersistentModelIndex dragIndex() const { return m_dragIndex; }
    // The width at which the widest universe's card shows its whole text.
    int cardsWidth() const;
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void onSelectionChanged();
    void onHoverTimeout();
    void onCardsChanged();

    VeskoSelectionManager& m_selection;
    VeskoUniverseSortFilterModel* m_sorted = nullptr;
    VeskoUniversePatchModel* m_patchable = nullptr;
    QTimer m_hoverTimer;
    QPersistentModelIndex m_dragIndex;
    bool m_following = false;
    int m_cardsWidth = 0;
};
