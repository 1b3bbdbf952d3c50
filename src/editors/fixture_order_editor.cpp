/*
 * Holds a working copy of the fixtures' effect orders while the mode runs and writes it to the
 * project only on Commit. Entering the state loads the stored orders into m_orders. Each edit then
 * builds a complete new map and pushes it as a command on the local stack, and the command swaps
 * it in through exchange, which emits orderChanged. Leaving the state runs m_exitAction, either
 * commit or reset. The missing order, -1, is compared as unsigned 0xFFFFFFFF in the lookups, so
 * fixtures without an order sort after all others.
 */
#include "editors/fixture_order_editor.h"

#include "appengine/services/deactivate_fixture_order_editor_event.h"
#include "appengine/services/modes/fixture_order_state.h"
#include "appengine/services/undo_framework.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/typed_access.h"
#include "commands/mergeable_command_id.h"
#include "commands/set_fixture_order_command.h"
#include "editors/scan_patterns.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "plan/geometry/geometry_cache.h"
#include "style/action_text.h"
#include "text_utils/text_utils.h"

#include <QAction>
#include <QCoreApplication>
#include <QUndoCommand>

#include <map>
#include <memory>

namespace {

constexpr std::uint32_t LastOrder = 2000;

// A stored order outside 1 to 2000 is no order.
std::int32_t storedOrder(const Fixture& fixture)
{
    const std::uint32_t order = fixture.getFixtureOrder();
    return order >= 1 && order <= LastOrder ? std::int32_t(order) : FixtureOrderMap::NoOrder;
}

// Computed as an unsigned number: real orders stay within 1 to 2000, none
// (-1) becomes 1 on +1 and 2000 on -1.
std::int32_t adjusted(std::int32_t order, std::int32_t delta)
{
    // Unsigned wrapping makes both ends work: none is 0xFFFFFFFF, so +1 gives 0 and returns 1,
    // while -1 gives 0xFFFFFFFE and returns 2000. Order 1 on -1 gives 0 and stays 1; order 2000 on
    // +1 stays 2000.
    const std::uint32_t next = std::uint32_t(order) + std::uint32_t(delta);
    if (next >= LastOrder)
        return std::int32_t(LastOrder);
    return next == 0 ? 1 : std::int32_t(next);
}

// Brings a set to a fixed length, dropping ids at or above it. The affected sets of all steps get
// the same length this way, so mergeWith compares the fixtures in them and not their sizes.
Pellin::Bitvector sized(const Pellin::Bitvector& ids, std::size_t size)
{
    Pellin::Bitvector copy = ids;
    copy.resize(size);
    return copy;
}

} // namespace

// One local step: exchanges its map with the editor's, both ways.
class FixtureOrderEditor::SetOrderCommand : public QUndoCommand
{
public:
    SetOrderCommand(const QString& text, FixtureOrderEditor& editor, FixtureOrderMap orders,
                    const Pellin::Bitvector& affected, bool mergeable)
        : QUndoCommand(text)
        , m_editor(editor)
        , m_orders(std::move(orders))
        , m_affected(affected)
        , m_mergeable(mergeable)
    {
    }

    // Undo and redo can share one body because each swap leaves the command holding the other
    // state. This relies on the stack calling them strictly in turn.
    void undo() override { m_editor.exchange(m_orders, m_affected); }
    void redo() override { m_editor.exchange(m_orders, m_affected); }
    int id() const override { return Commands::mergeableCommandId<SetOrderCommand>(); }
    // Steps on the same fixtures merge; the merged step keeps the orders from
    // before the first of them and takes the text of the last.
    bool mergeWith(const QUndoCommand* other) override
    {
        // QUndoStack offers only commands with the same id, and id() takes its value from this
        // class, which is what the cast depends on.
        const auto* next = static_cast<const SetOrderCommand*>(other);
        if (!m_mergeable || !next->m_mergeable || m_affected != next->m_affected)
            return false;
        // No map is moved here because the stack has already run the other command's redo. With
        // orders going 5, 6, 7, this command holds 5, the editor 7, and the other command's 6 is
        // discarded: one undo gives 5 and a redo gives 7.
        setText(next->text());
        return true;
    }

private:
    FixtureOrderEditor& m_editor;
    // Before the first redo these are the orders to apply; after it, the orders to bring back.
    FixtureOrderMap m_orders;
    Pellin::Bitvector m_affected;
    bool m_mergeable;
};

FixtureOrderEditor::FixtureOrderEditor(const PlanEditServices& services, GeometryCache& geometry, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_geometry(geometry)
{
    m_increment = new QAction(this);
    m_increment->setObjectName(QStringLiteral("incrementEffectOrderAction"));
    m_increment->setShortcut(QKeySequence(Qt::Key_Plus));
    m_decrement = new QAction(this);
    m_decrement->setObjectName(QStringLiteral("decrementEffectOrderAction"));
    m_decrement->setShortcut(QKeySequence(Qt::Key_Minus));
    // The selection is read at each press, so a change of selection between presses is followed.
    connect(m_increment, &QAction::triggered, this,
            [this] { adjustOrders(selectedFixtures(), +1, tr("Increment Effect Order")); });
    connect(m_decrement, &QAction::triggered, this,
            [this] { adjustOrders(selectedFixtures(), -1, tr("Decrement Effect Order")); });
    connectState();
    retranslate();
}

// The services may be gone by now (the engine drops its editors last), so
// a stack still pushed leaves the undo group by the stack's own destructor.
FixtureOrderEditor::~FixtureOrderEditor() = default;

void FixtureOrderEditor::connectState()
{
    FixtureOrderState* state = m_services.modes.editFixtureOrderState();
    // Without the state no signal drives the editor and commitAction and cancelAction return null;
    // activate and deactivate can still be called directly.
    if (!state)
        return;
    // The mode's tool bar offers the + and - steps beside Commit and Cancel;
    // the mode enables them while it runs.
    state->addAction(m_decrement);
    state->addAction(m_increment);
    connect(state, &QState::entered, this, [this] { activate(m_services.selection.activeSpace()); });
    connect(state, &QState::exited, this, &FixtureOrderEditor::deactivate);
    // activate has stored reset as the exit action, and Commit must replace it before posting the
    // event, because deactivate runs whichever action is stored when the state exits. Cancel only
    // posts the event and so keeps reset.
    connect(state, &CommittableState::committed, this, [this] {
        m_exitAction = [this] { commit(); };
        m_services.modes.postEvent(new DeactivateFixtureOrderEditorEvent);
    });
    connect(state, &CommittableState::cancelled, this,
            [this] { m_services.modes.postEvent(new DeactivateFixtureOrderEditorEvent); });
}

void FixtureOrderEditor::retranslate()
{
    setActionText(m_increment, tr("Increment"), tr("Manually move the selected fixtures up the order"));
    setActionText(m_decrement, tr("Decrement"), tr("Manually move the selected fixtures down the order"));
    // The title names the edited space, so both texts are set only during an edit. activate
    // therefore sets m_active before it calls this.
    if (m_active) {
        m_stateText.setTitleText(tr("Setting effect order for %1...").arg(TextUtils::spaceName(m_spaceId)));
        m_stateText.setTipText(tr("Press +/- to increment/decrement. Press Escape to cancel."));
    }
}

QAction* FixtureOrderEditor::commitAction() const
{
    FixtureOrderState* state = m_services.modes.editFixtureOrderState();
    return state ? state->commitAction() : nullptr;
}

QAction* FixtureOrderEditor::cancelAction() const
{
    FixtureOrderState* state = m_services.modes.editFixtureOrderState();
    return state ? state->cancelAction() : nullptr;
}

void FixtureOrderEditor::activate(std::uint32_t spaceId)
{
    // A second call during an edit is ignored, whatever its space, so the orders and local steps
    // in progress survive.
    if (m_active)
        return;
    m_orders.clear();
    m_spaceId = spaceId;
    m_fixtures = sized(UsageTracker::getFixturesInSpace(spaceId, UsageTracker::SubSpaceMode::Descendants),
                       FixtureCapacity);
    // m_orders decides what can be edited, since the later steps test contains. A fixture with no
    // valid stored order is entered with -1 and can still be numbered; one that is gone keeps its
    // bit in m_fixtures but gets no entry.
    for (auto id = m_fixtures.find_first(); id != Pellin::Bitvector::npos; id = m_fixtures.find_next(id)) {
        // A fixture the space still lists but that is gone is left out.
        if (const auto fixture = Archive::findObject<Fixture>(Archive::ObjectId(id)))
            m_orders.set(std::uint32_t(id), storedOrder(*fixture));
    }
    m_instances = Pellin::Bitvector(InstanceCapacity);
    UsageTracker::addInstancesOfFixtures(m_fixtures, m_instances);
    m_active = true;
    emit orderChanged(m_fixtures);
    retranslate();
    m_exitAction = [this] { reset(); };
    m_services.undo.pushStack(&m_stack);
}

void FixtureOrderEditor::deactivate()
{
    if (!m_active)
        return;
    // Cleared first, so a nested call to deactivate returns at once. The local stack is then taken
    // out before the exit action runs, because commit pushes its command to the same undo
    // framework.
    m_active = false;
    m_services.undo.popStack(&m_stack);
    // The local steps are dropped, not undone.
    m_stack.clear();
    // The action is emptied before it runs, so it runs once and a Commit cannot carry over into
    // the next edit. Clearing the stack has left m_orders as it was, which commit needs.
    const std::function<void()> exit = std::exchange(m_exitAction, {});
    if (exit)
        exit();
    else
        reset();
}

void FixtureOrderEditor::commit()
{
    // Takes the orders as they stand after any local undo, so undone steps do not reach the
    // project.
    std::map<std::uint32_t, std::int32_t> orders(m_orders.byFixture().begin(), m_orders.byFixture().end());
    // Only the orders that change stay in the command; without any the
    // undo framework refuses it and the project gains no step.
    auto command = std::make_unique<SetFixtureOrderCommand>(m_services.commands(), orders);
    m_services.undo.push(command);
    reset();
}

// Resetting the bit sets clears their bits but keeps their lengths of 2000 and 4000. No
// orderChanged is emitted here.
void FixtureOrderEditor::reset()
{
    m_spaceId = 0xFFFFFFFFu;
    m_fixtures.reset();
    m_instances.reset();
    m_orders.clear();
}

Pellin::Bitvector FixtureOrderEditor::selectedFixtures() const
{
    return m_services.selection.selection(VeskoSelectionManager::Fixtures);
}

void FixtureOrderEditor::pushStep(const QString& text, FixtureOrderMap orders, const Pellin::Bitvector& affected,
                                  bool mergeable)
{
    // The push runs redo at once, and that is how the new orders reach m_orders; callers prepare a
    // separate map and leave m_orders alone. The stack owns the command and deletes it when it
    // merges into the one before.
    m_stack.push(new SetOrderCommand(text, *this, std::move(orders), sized(affected, FixtureCapacity), mergeable));
}

void FixtureOrderEditor::exchange(FixtureOrderMap& orders, const Pellin::Bitvector& affected)
{
    // The swap comes first so that receivers of the signal read the new orders.
    std::swap(orders, m_orders);
    emit orderChanged(affected);
}

void FixtureOrderEditor::applyScanOrder(int corner, int direction, std::int32_t firstNumber)
{
    if (const std::optional<int> pattern = scanPatternFor(corner, direction))
        applyScanPattern(*pattern, firstNumber);
}

void FixtureOrderEditor::applyScanPattern(int pattern, std::int32_t firstNumber)
{
    if (!m_active || pattern < 0 || pattern >= ScanPatterns::PatternCount)
        return;
    std::vector<ScanRecord> records;
    for (auto id = m_instances.find_first(); id != Pellin::Bitvector::npos; id = m_instances.find_next(id)) {
        const auto instance = Archive::findObject<FixtureInstance>(Archive::ObjectId(id));
        if (!instance)
            continue;
        // Positions are taken relative to the edited space, so that fixtures in the spaces below
        // it can be compared with its own. A fixture with several instances contributes one record
        // for each.
        const QPointF at = m_geometry.relocate(instance->getLocation(), m_spaceId).position;
        records.push_back({std::uint32_t(instance->getFixtureId()), at.x(), at.y()});
    }
    ScanPatterns::Numbering numbering = numberByScanPattern(std::move(records), pattern, firstNumber);
    // Starts empty and not as a copy of m_orders, so afterwards the editor holds just the fixtures
    // the numbering returned. Undo brings back the whole earlier map.
    FixtureOrderMap orders;
    for (const auto& [fixture, number] : numbering.numbers)
        orders.set(fixture, number);
    // Not mergeable, so each pattern tried can be undone by itself.
    pushStep(tr("Set Effect Order to %1").arg(scanPatternName(pattern)), std::move(orders), numbering.touched, false);
}

void FixtureOrderEditor::setSelectionOrder(std::int32_t number)
{
    const std::int32_t order = std::clamp<std::int32_t>(number, 1, std::int32_t(LastOrder));
    const Pellin::Bitvector selection = selectedFixtures();
    // Works on a copy and skips selected fixtures the editor does not hold. Entering 1, 12 and 120
    // in turn for the same selection merges into one step, and undoing it restores the orders from
    // before the 1.
    FixtureOrderMap orders = m_orders;
    for (auto id = selection.find_first(); id != Pellin::Bitvector::npos; id = selection.find_next(id))
        if (orders.contains(std::uint32_t(id)))
            orders.set(std::uint32_t(id), order);
    pushStep(tr("Set Effect Order"), std::move(orders), selection, true);
}

// Each fixture moves by itself, so the limits can close gaps: orders 1999 and 2000 both become
// 2000 on +1, and both become 1999 on a following -1. Only undo restores the difference.
void FixtureOrderEditor::adjustOrders(const Pellin::Bitvector& fixtureIds, std::int32_t delta, const QString& text)
{
    FixtureOrderMap orders = m_orders;
    for (auto id = fixtureIds.find_first(); id != Pellin::Bitvector::npos; id = fixtureIds.find_next(id))
        if (orders.contains(std::uint32_t(id)))
            orders.set(std::uint32_t(id), adjusted(orders.orderOf(std::uint32_t(id)), delta));
    // Pushed even when it changes nothing: a step per press, as the user sees it.
    pushStep(text, std::move(orders), fixtureIds, true);
}

void FixtureOrderEditor::adjustOrder(std::uint32_t fixtureId, std::int32_t delta, const QString& text)
{
    // An id of 2000 or more is replaced by NoId before it could index the 2000-bit set.
    adjustOrders(Pellin::makeBitvector(FixtureCapacity, fixtureId < FixtureCapacity ? fixtureId : Pellin::NoId),
                 delta, text);
}

void FixtureOrderEditor::incrementOrder(std::uint32_t fixtureId)
{
    adjustOrder(fixtureId, +1, tr("Increment Effect Order"));
}

void FixtureOrderEditor::decrementOrder(std::uint32_t fixtureId)
{
    adjustOrder(fixtureId, -1, tr("Decrement Effect Order"));
}

Pellin::Bitvector FixtureOrderEditor::fixturesWithOrder(std::int32_t order) const
{
    Pellin::Bitvector fixtures(FixtureCapacity);
    // The index is keyed by the unsigned order, so passing -1 finds the fixtures without an order.
    const auto [from, to] = m_orders.byOrder().equal_range(std::uint32_t(order));
    for (auto entry = from; entry != to; ++entry)
        if (entry->second < FixtureCapacity)
            fixtures.set(entry->second);
    return fixtures;
}

void FixtureOrderEditor::selectOrder(std::int32_t order, int flags)
{
    m_services.selection.selectFixtures(fixturesWithOrder(order), flags);
}

std::pair<std::int32_t, std::int32_t> FixtureOrderEditor::selectionOrderRange() const
{
    // These starting values are themselves the answer when nothing matches: all ones reads back as
    // -1, and the highest stays 0. Orders 3, 8 and none give (3, -1), since none counts as the
    // highest.
    std::uint32_t lowest = 0xFFFFFFFFu;
    std::uint32_t highest = 0;
    const Pellin::Bitvector selection = selectedFixtures();
    for (auto id = selection.find_first(); id != Pellin::Bitvector::npos; id = selection.find_next(id)) {
        if (!m_orders.contains(std::uint32_t(id)))
            continue;
        const auto order = std::uint32_t(m_orders.orderOf(std::uint32_t(id)));
        lowest = std::min(lowest, order);
        highest = std::max(highest, order);
    }
    return {std::int32_t(lowest), std::int32_t(highest)};
}

std::int32_t FixtureOrderEditor::nextOrder(std::int32_t order, bool wrap) const
{
    const FixtureOrderMap::ByOrder& byOrder = m_orders.byOrder();
    // With orders 1, 1, 4 and none, 1 leads to 4, 4 leads to the fixtures without an order, and
    // from there wrap leads back to 1. Without wrap, -1 can mean either that group or that nothing
    // is above.
    const auto above = byOrder.upper_bound(std::uint32_t(order));
    if (above != byOrder.end())
        return std::int32_t(above->first);
    return wrap && !byOrder.empty() ? std::int32_t(byOrder.begin()->first) : NoOrder;
}

std::int32_t FixtureOrderEditor::previousOrder(std::int32_t order) const
{
    const FixtureOrderMap::ByOrder& byOrder = m_orders.byOrder();
    if (byOrder.empty())
        return NoOrder;
    // Finds the first entry not below the order, so the one before it has the largest smaller
    // order, even if the given order is not in use. With 2, 5 and 9, both 7 and 9 lead to 5, and 2
    // leads to 9.
    const auto atOrAbove = byOrder.lower_bound(std::uint32_t(order));
    if (atOrAbove == byOrder.begin())
        return std::int32_t(byOrder.rbegin()->first);
    return std::int32_t(std::prev(atOrAbove)->first);
}

void FixtureOrderEditor::selectNext()
{
    if (m_orders.empty())
        return;
    const auto [lowest, highest] = selectionOrderRange();
    const auto top = std::uint32_t(highest);
    // A highest of 0 means no held fixture is selected, and all ones means one without an order
    // is; both start at the smallest order. Otherwise the step goes on from the highest, past
    // every group in the selection.
    const std::int32_t target = top >= 1 && top != 0xFFFFFFFFu
        ? nextOrder(highest, true)
        : std::int32_t(m_orders.byOrder().begin()->first);
    selectOrder(target, VeskoSelectionManager::ClearAndSelect);
}

void FixtureOrderEditor::selectPrevious()
{
    if (m_orders.empty())
        return;
    const std::int32_t lowest = selectionOrderRange().first;
    const std::int32_t target =
        lowest == NoOrder ? std::int32_t(m_orders.byOrder().rbegin()->first) : previousOrder(lowest);
    selectOrder(target, VeskoSelectionManager::ClearAndSelect);
}

std::vector<std::int32_t> FixtureOrderEditor::orderSequence() const
{
    // Orders 1, 1, 2, 5 and none give 1, 2, -1, 5, -1, -1: the repeated 1 is skipped, the gap
    // before 5 adds a break, and the last group adds a break followed by its own -1.
    std::vector<std::int32_t> sequence;
    std::uint32_t last = 0;
    for (const auto& entry : m_orders.byOrder()) {
        const std::uint32_t order = entry.first;
        // The test for an empty sequence keeps a first order of 0 from passing for a repeat of the
        // starting value of last.
        if (!sequence.empty() && order == last)
            continue;
        if (order != last + 1)
            sequence.push_back(NoOrder);
        sequence.push_back(std::int32_t(order));
        last = order;
    }
    return sequence;
}
