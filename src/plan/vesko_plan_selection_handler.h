#pragma once

// The plan's side of the shared selection, both ways: presses, releases, Tab
// and the rubber band on the plan become selection calls (by the kind of
// item under the pointer, the modifiers and what is being edited), and every
// change of the shared selection sets the selected state of the plan's
// items. Items never select themselves.

#include "plan/rubber_band_selector.h"

#include <QPointF>
#include <QPointer>
#include <QRectF>

#include <cstdint>
#include <memory>
#include <optional>

class FixtureOrderEditor;
class IdChangeSet;
class QGraphicsItem;
class QGraphicsSceneMouseEvent;
class SceneEditor;
class VeskoPlanItemProvider;
class VeskoSelectionManager;

class VeskoPlanSelectionHandler
{
public:
    VeskoPlanSelectionHandler(VeskoSelectionManager& selection, SceneEditor* sceneEditor,
                              const VeskoPlanItemProvider& items);
    ~VeskoPlanSelectionHandler();

    // The item kinds presses act on (the plan scene's mask).
    void setSelectableKinds(int kinds) { m_selectableKinds = kinds; }
    // While the effect order is edited, a fixture press selects the fixture.
    void setOrderEditing(bool editing) { m_orderEditing = editing; }
    // The fixture-order editor at work: Tab walks its order groups.
    bool orderEditing() const;
    // While the effect order is edited, Tab and Backtab step through its
    // order groups; not owned, null for none.
    void setOrderEditor(FixtureOrderEditor* editor) { m_orderEditor = editor; }

    // A press in the idle state: applies the click selection or defers it to
    // the release; the pressed item of a selectable kind, or null.
    QGraphicsItem* mousePress(QGraphicsSceneMouseEvent* event);
    // What a click on the empty plan does: the fixtures, scenes and
    // stations deselected. False when none was selected (nothing changed).
    bool clearSelection();
    // Every left release: applies the deferred selection.
    void mouseRelease();
    void cancelPendingSelection() { m_pending.reset(); }
    QGraphicsItem* pressedItem() const { return m_pressedItem; }

    bool selectNext() { return step(+1); }
    bool selectPrevious() { return step(-1); }

    void handleSelectionChange(const IdChangeSet& deselected, const IdChangeSet& selected);
    void objectRemoved(std::uint32_t arrayId, std::uint32_t objectId);
    void rubberBandChanged(const QPointF& start, const QPointF& end, int modifiers, int phase);
    void endRubberBand() { m_band->reset(); }
    // Select All: what a band over the whole plan would select, of the kind
    // a band selects in the running mode.
    void selectAll(const QRectF& plan);
    RubberBandSelector& rubberBand() { return *m_band; }

private:
    struct Pending
    {
        std::uint32_t arrayId;
        std::uint32_t id;
        int flags;
    };

    // 255 when no scene is edited.
    std::uint8_t editedSceneType() const;
    // The shared rule of a press on an object of array A.
    void pressObject(std::uint32_t arrayId, int id, bool ctrl);
    void pressSpace(std::uint32_t spaceId, bool ctrl);
    void select(std::uint32_t arrayId, std::uint32_t id, int flags);
    bool step(int direction);
    void mirror(const IdChangeSet& changes, bool selected);

    VeskoSelectionManager& m_selection;
    // Weak: the engine takes the scene editor down before the plan.
    QPointer<SceneEditor> m_sceneEditor;
    const VeskoPlanItemProvider& m_items;
    std::unique_ptr<RubberBandSelector> m_band;
    int m_selectableKinds = 31;
    bool m_orderEditing = false;
    FixtureOrderEditor* m_orderEditor = nullptr;
    QGraphicsItem* m_pressedItem = nullptr;
    std::optional<Pending> m_pending;
};
