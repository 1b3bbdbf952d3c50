#pragma once

// The plan mode "EditFixtureOrder" in which the user sets the effect order
// of the fixtures of one space (and the spaces below it): by a scan pattern
// over their positions, by one number for the selected fixtures, or with the
// + and - actions. While the mode runs the orders live in the editor alone,
// each change a step on the editor's own undo stack (the active one of the
// undo group, so Undo and Redo step through them); Commit turns the whole
// edit into one project step, Cancel drops it without a trace.

#include "appengine/services/vesko_state_text.h"
#include "editors/fixture_order_map.h"
#include "pellin_core/id_set.h"
#include "plan/plan_edit_services.h"

#include <QObject>
#include <QUndoStack>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

class GeometryCache;
class QAction;

class FixtureOrderEditor : public QObject
{
    Q_OBJECT

public:
    class SetOrderCommand;

    static constexpr std::size_t FixtureCapacity = 2000;
    static constexpr std::size_t InstanceCapacity = 4000;
    static constexpr std::int32_t NoOrder = FixtureOrderMap::NoOrder;

    // Follows the "EditFixtureOrder" mode of the services' state machine:
    // entering it starts editing the selection's active space, Commit and
    // Cancel end it. The services and the geometry outlive the editor.
    FixtureOrderEditor(const PlanEditServices& services, GeometryCache& geometry, QObject* parent = nullptr);
    ~FixtureOrderEditor() override;

    // Texts follow the language in use.
    void retranslate();

    // Starts editing the space's fixtures (with those of every space below
    // it) and makes the editor's stack the active one; ends it, running the
    // exit action (commit after Commit, else nothing reaches the project).
    void activate(std::uint32_t spaceId);
    void deactivate();
    bool isActive() const { return m_active; }
    std::uint32_t spaceId() const { return m_spaceId; }

    // The mode's Commit and Cancel; "Increment" (+) and "Decrement" (-) on
    // the selected fixtures.
    QAction* commitAction() const;
    QAction* cancelAction() const;
    QAction* incrementAction() const { return m_increment; }
    QAction* decrementAction() const { return m_decrement; }
    QUndoStack& undoStack() { return m_stack; }

    // The fixtures being ordered (2000 bits) and their instances (4000 bits).
    const Pellin::Bitvector& fixturesInScope() const { return m_fixtures; }
    const Pellin::Bitvector& instancesInScope() const { return m_instances; }
    const FixtureOrderMap& orders() const { return m_orders; }

    // Numbering by a scan pattern, as one step; nothing for a corner and
    // direction outside the table or a pattern outside 0 to 19.
    void applyScanOrder(int corner, int direction, std::int32_t firstNumber);
    void applyScanPattern(int pattern, std::int32_t firstNumber);
    // Every selected fixture the editor holds gets the number (0 counts as
    // 1, above 2000 as 2000), as one step.
    void setSelectionOrder(std::int32_t number);
    // Adds the delta to the orders of the fixtures the editor holds, within
    // 1 to 2000 (none goes to 1 on +1, to 2000 on -1), as one step that
    // merges with the next such step on the same fixtures.
    void adjustOrders(const Pellin::Bitvector& fixtureIds, std::int32_t delta, const QString& text);
    void adjustOrder(std::uint32_t fixtureId, std::int32_t delta, const QString& text);
    void incrementOrder(std::uint32_t fixtureId);
    void decrementOrder(std::uint32_t fixtureId);

    // The fixture's order in the editor; -1 when it holds none.
    std::int32_t orderOf(std::uint32_t fixtureId) const { return m_orders.orderOf(fixtureId); }
    // The fixtures with exactly this order (2000 bits).
    Pellin::Bitvector fixturesWithOrder(std::int32_t order) const;
    void selectOrder(std::int32_t order, int flags);
    // Over the selected fixtures the editor holds, compared as unsigned
    // numbers; (-1, 0) when it holds none of them.
    std::pair<std::int32_t, std::int32_t> selectionOrderRange() const;
    // The smallest order above the given one; with wrap the smallest order
    // when none is above, else -1.
    std::int32_t nextOrder(std::int32_t order, bool wrap) const;
    // The largest order below the given one; from the smallest, the largest.
    std::int32_t previousOrder(std::int32_t order) const;
    // Tab and Backtab on the plan: the next or previous order group becomes
    // the selection.
    void selectNext();
    void selectPrevious();
    // The distinct orders ascending (as unsigned numbers), -1 before each
    // order that is not one more than the one before (the first compared
    // with 0); the path through the fixtures breaks at every -1.
    std::vector<std::int32_t> orderSequence() const;

    // The title and tip of the "EditFixtureOrder" mode, set when editing starts.
    VeskoStateText& stateText() { return m_stateText; }

signals:
    // The orders of these fixtures may have changed.
    void orderChanged(const Pellin::Bitvector& fixtureIds);

private:
    friend class SetOrderCommand;

    void connectState();
    void pushStep(const QString& text, FixtureOrderMap orders, const Pellin::Bitvector& affected, bool mergeable);
    void exchange(FixtureOrderMap& orders, const Pellin::Bitvector& affected);
    Pellin::Bitvector selectedFixtures() const;
    void commit();
    void reset();

    PlanEditServices m_services;
    GeometryCache& m_geometry;
    VeskoStateText m_stateText;
    QUndoStack m_stack;
    QAction* m_increment = nullptr;
    QAction* m_decrement = nullptr;
    // Run once when editing ends: commit once the user commits, else reset.
    std::function<void()> m_exitAction;
    bool m_active = false;
    std::uint32_t m_spaceId = 0xFFFFFFFFu;
    Pellin::Bitvector m_fixtures{FixtureCapacity};
    Pellin::Bitvector m_instances{InstanceCapacity};
    FixtureOrderMap m_orders;
};
