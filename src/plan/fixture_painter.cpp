/*
 * Runs the placing of fixtures on the plan, one mode at a time, through a policy object that does
 * the actual work. The start and drag methods prepare the context with beginStart() and hand a new
 * policy to install(). Pointer and key input then moves its preview through trackMouse(), and
 * commit() places at the position it holds. endPolicy() closes the mode. Work that changes the
 * policy's state runs inside call(), whose counter keeps the policy alive until that work has
 * returned. attach() has to come before any of this, as it supplies the services and the plan.
 */
#include "plan/fixture_painter.h"

#include "appengine/services/modes/fixture_painter_state.h"
#include "appengine/services/vesko_context_manager.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/services/vesko_state_machine.h"
#include "archive/array_change.h"
#include "operations/operation_messages.h"
#include "plan/clone_fixture_painter_policy.h"
#include "plan/fixture_painter_policy.h"
#include "plan/from_browser_fixture_painter_policy.h"
#include "plan/from_canvas_fixture_painter_policy.h"
#include "plan/from_library_fixture_painter_policy.h"
#include "plan/from_patch_fixture_painter_policy.h"
#include "plan/geometry/item_under_mouse.h"
#include "plan/plan_canvas.h"
#include "style/drag_runner.h"
#include "style/fixture_id_mime_data.h"
#include "style/fixture_instance_selection_mime_data.h"
#include "style/fixture_model_key_mime_data.h"
#include "style/fixture_selection_mime_data.h"
#include "style/patch_records_mime_data.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>

#include <utility>

FixturePainter::FixturePainter(QObject* parent)
    : QObject(parent)
{
}

FixturePainter::~FixturePainter()
{
    // Policies are given a pointer to m_stateText, so the policy goes while the members are still
    // there. Neither finish() nor policyChanged happens on this path.
    m_policy.reset();
}

void FixturePainter::attach(const FixturePainterServices& services, PlanCanvas& plan)
{
    m_services.emplace(services);
    m_plan = &plan;
    // Both connections are renewed, so attaching again does not leave the former state ending
    // policies here.
    disconnect(m_exitConnection);
    disconnect(m_entryConnection);
    if (QAbstractState* state = m_services->modes.fixturePainterState()) {
        m_exitConnection = connect(state, &QAbstractState::exited, this, &FixturePainter::endPolicy);
        // Carries out a request that showAtKeyCursor() put off. It calls moveKeyCursorTo()
        // directly, because showAtKeyCursor() would still find the state inactive and put it off
        // again. The exchange clears the flag even when the policy is gone, so a request cannot
        // leak into a later entry.
        m_entryConnection = connect(state, &QAbstractState::entered, this, [this] {
            // Sent before the state reads as active.
            if (std::exchange(m_showAtKeyCursorOnEntry, false) && m_policy)
                moveKeyCursorTo(m_keyCursor.position(m_plan));
        });
    }
}

void FixturePainter::retranslate()
{
    if (m_policy)
        call([this] { m_policy->retranslate(); });
}

// Policy work can lead back to endPolicy(), for instance through the state's exit or an array
// change. While m_busy is above 0 the end is just noted, and the outermost call carries it out
// once the work has returned; otherwise the policy would be destroyed inside its own method.
// Callers must therefore not assume that m_policy is still set afterwards.
template <class Call>
void FixturePainter::call(Call&& work)
{
    ++m_busy;
    work();
    --m_busy;
    if (m_busy == 0 && m_endPending) {
        m_endPending = false;
        endPolicy();
    }
}

void FixturePainter::beginStart()
{
    if (!m_services)
        return;
    m_services->contexts.setContext(VeskoContext::Fixtures);
    if (ItemUnderMouse* hovered = m_plan ? m_plan->itemUnderMouse() : nullptr)
        hovered->clear();
}

void FixturePainter::install(std::unique_ptr<FixturePainterPolicy> policy)
{
    // The old policy goes without its finish: the new mode replaces it.
    m_endPending = false;
    // Before the policy starts: adding a type clears the selection the
    // cursor starts on.
    m_keyCursor.begin(m_plan);
    // A request made for the previous mode must not move the new one's cursor.
    m_showAtKeyCursorOnEntry = false;
    m_policy = std::move(policy);
    // An end asked for during start() runs as soon as start() returns, so m_policy may already be
    // empty when the signal below is sent.
    if (m_policy)
        call([this] { m_policy->start(); });
    emit policyChanged();
}

void FixturePainter::startPlacingModel(const FixtureModelKey& key)
{
    beginStart();
    install(std::make_unique<FromLibraryFixturePainterPolicy>(services(), m_plan, &m_stateText, key, false));
}

void FixturePainter::dragModel(const FixtureModelKey& key, QObject* source)
{
    // A key that is not a mode key starts nothing and leaves a running mode untouched.
    if (!key.isModeKey())
        return;
    beginStart();
    install(std::make_unique<FromLibraryFixturePainterPolicy>(services(), m_plan, &m_stateText, key, true));
    // A short press is a click: placing goes on by clicks.
    if (execDrag(new FixtureModelKeyMimeData(key), Qt::CopyAction, source))
        endPolicy();
}

void FixturePainter::dragFixture(std::uint32_t fixtureId, QObject* source)
{
    beginStart();
    install(std::make_unique<FromPatchFixturePainterPolicy>(services(), m_plan, &m_stateText, fixtureId));
    // Blocks until the drag is over and then ends the mode, unlike dragModel(), where a short
    // press keeps the policy for placing by clicks.
    runDrag(new FixtureIdMimeData(std::int32_t(fixtureId)), Qt::CopyAction, source);
}

void FixturePainter::dragPatchRecord(std::uint32_t entryKey, std::uint32_t fixtureId, int grabOffset,
                                     QObject* source)
{
    beginStart();
    install(std::make_unique<FromPatchFixturePainterPolicy>(services(), m_plan, &m_stateText, fixtureId,
                                                            FromPatchFixturePainterPolicy::Source::PatchGrid));
    runDrag(new PatchRecordsMimeData(std::int32_t(entryKey), std::int32_t(fixtureId), grabOffset),
            Qt::CopyAction | Qt::MoveAction, source);
}

void FixturePainter::dragSelectedFixtures(QObject* source)
{
    if (!m_services)
        return;
    const Pellin::Bitvector& selected = m_services->selection.selection(VeskoSelectionManager::Fixtures);
    if (!selected.any())
        return;
    // The ids are copied into a list of their own, so the drag keeps them whatever happens to the
    // selection once the mode starts.
    std::vector<std::uint32_t> fixtures;
    for (auto id = selected.find_first(); id != Pellin::Bitvector::npos; id = selected.find_next(id))
        fixtures.push_back(std::uint32_t(id));
    dragFixtures(std::move(fixtures), source);
}

void FixturePainter::dragFixtures(std::vector<std::uint32_t> fixtureIds, QObject* source)
{
    // Returning before beginStart() means an empty list changes neither the context nor the
    // running policy.
    if (!m_services || fixtureIds.empty())
        return;
    beginStart();
    install(std::make_unique<FromBrowserFixturePainterPolicy>(services(), m_plan, &m_stateText, std::move(fixtureIds)));
    runDrag(new FixtureSelectionMimeData, Qt::CopyAction, source);
}

void FixturePainter::dragSelectedInstances(const QPointF& origin, QObject* source)
{
    if (!m_services)
        return;
    VeskoSelectionManager& selection = m_services->selection;
    const Pellin::Bitvector& instances = selection.selection(VeskoSelectionManager::FixtureInstances);
    if (!instances.any())
        return;
    std::vector<std::uint32_t> fixtures;
    const Pellin::Bitvector& selected = selection.selection(VeskoSelectionManager::Fixtures);
    for (auto id = selected.find_first(); id != Pellin::Bitvector::npos; id = selected.find_next(id))
        fixtures.push_back(std::uint32_t(id));
    beginStart();
    install(std::make_unique<FromCanvasFixturePainterPolicy>(services(), m_plan, &m_stateText, origin, instances,
                                                             std::move(fixtures)));
    runDrag(new FixtureInstanceSelectionMimeData, Qt::CopyAction | Qt::MoveAction, source);
}

bool FixturePainter::runDrag(QMimeData* data, Qt::DropActions actions, QObject* source)
{
    // Kept to compare addresses after the drag and not to be dereferenced, since the policy may be
    // gone by then.
    const FixturePainterPolicy* started = m_policy.get();
    // refuseDrop() fills this during the drag. Clearing it first keeps a refusal from an earlier
    // drag from being shown for this one.
    m_refusedDrop.clear();
    const bool longDrag = execDrag(data, actions, source);
    // The message waits until the drag has returned; the exchange empties the member before show()
    // runs.
    if (!m_refusedDrop.isEmpty() && m_services) {
        const QString text = std::exchange(m_refusedDrop, QString());
        m_services->commands.messages().show(
            {tr("Place Fixtures"), text, {}, TarnelOperations::OperationMessages::Icon::None});
    }
    // Dropped or abandoned: the mode the drag started ends with it, unless
    // something else replaced it meanwhile.
    if (m_policy && m_policy.get() == started)
        endPolicy();
    return longDrag;
}

void FixturePainter::startCloning(std::uint32_t instanceId)
{
    beginStart();
    // No drag is run here, so the policy stays installed after the method returns.
    install(std::make_unique<CloneFixturePainterPolicy>(services(), m_plan, &m_stateText, instanceId));
}

// Ends the mode at once, or leaves a note for call() when policy work is under way. Without a
// policy it does nothing, so it may be called repeatedly.
void FixturePainter::endPolicy()
{
    if (!m_policy)
        return;
    if (m_busy > 0) {
        m_endPending = true;
        return;
    }
    // The raised counter turns an endPolicy() reached from within finish() into a note instead of
    // a second finish(). That note is dropped below, as the end is already happening.
    ++m_busy;
    m_policy->finish();
    --m_busy;
    m_endPending = false;
    m_policy.reset();
    // Sent after the reset, so listeners find the painter without a policy.
    emit policyChanged();
}

void FixturePainter::trackMouse(const QPointF& planPoint, Qt::KeyboardModifiers modifiers)
{
    if (m_policy)
        call([&] { m_policy->trackMouse(planPoint, modifiers); });
}

int FixturePainter::dropAction() const
{
    // 0 is Qt::IgnoreAction, so without a policy no drop is accepted.
    return m_policy ? m_policy->dropAction() : 0;
}

void FixturePainter::refuseDrop()
{
    // The text is fetched at the moment of refusal, while the policy that knows the reason still
    // exists; runDrag() shows it later.
    if (m_policy)
        m_refusedDrop = m_policy->refusedDropText();
}

void FixturePainter::commit()
{
    if (!m_policy)
        return;
    QString placed;
    // The placed text is taken in the same call as the commit, because a pending end destroys the
    // policy as soon as the call returns. The signal goes out afterwards, from the local copy.
    call([this, &placed] {
        m_policy->commit(m_policy->position());
        placed = m_policy->takePlacedText();
    });
    if (!placed.isEmpty())
        emit told(placed);
}

bool FixturePainter::press(QGraphicsSceneMouseEvent* event)
{
    // Claims the left button without placing anything; that happens on release.
    return event->button() == Qt::LeftButton;
}

bool FixturePainter::move(QGraphicsSceneMouseEvent* event)
{
    // Movement with a button held is left to others, so the preview stays where it was until the
    // release.
    if (event->buttons() != Qt::NoButton)
        return false;
    // The keys go on from where the pointer left the preview.
    m_keyCursor.follow(m_plan, event->scenePos());
    trackMouse(event->scenePos(), event->modifiers());
    return true;
}

bool FixturePainter::release(QGraphicsSceneMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    // Moves that came with the button held were not tracked, so the policy is brought to the
    // release point before it places there.
    trackMouse(event->scenePos(), event->modifiers());
    commit();
    return true;
}

bool FixturePainter::key(QKeyEvent* event)
{
    if (!m_policy || !m_plan)
        return false;
    // commit() places at the policy's own position and not at the cursor's, so a cursor that has
    // not moved yet is first tracked into the policy.
    if (PlanKeyCursor::isCommitKey(*event)) {
        // A second key at the same point places no second object until
        // the cursor moves, as with the pointer.
        if (!m_keyCursor.hasMoved())
            moveKeyCursorTo(m_keyCursor.position(m_plan));
        commit();
        return true;
    }
    const std::optional<QPointF> direction = PlanKeyCursor::arrowStep(*event);
    // Keys other than commit and arrow keys are reported as not handled.
    if (!direction)
        return false;
    const QPointF point = m_keyCursor.step(m_plan, *direction);
    trackMouse(point, m_keyCursor.modifiers());
    return true;
}

void FixturePainter::showAtKeyCursor()
{
    if (!m_policy || !m_plan)
        return;
    m_plan->workedByKeys();
    // The mode's entry shows the spaces a fixture goes into: before it the
    // preview would find none under the cursor, and Return would place nothing.
    const QAbstractState* state = m_services ? m_services->modes.fixturePainterState() : nullptr;
    // With no state to wait for, or one already active, the preview is shown straight away.
    if (state && !state->active()) {
        m_showAtKeyCursorOnEntry = true;
        return;
    }
    moveKeyCursorTo(m_keyCursor.position(m_plan));
}

void FixturePainter::moveKeyCursorTo(const QPointF& planPoint)
{
    // The point moveTo() returns is the one tracked, not the one asked for, so that preview and
    // key cursor agree.
    const QPointF point = m_keyCursor.moveTo(m_plan, planPoint);
    trackMouse(point, m_keyCursor.modifiers());
}

std::optional<QPointF> FixturePainter::position() const
{
    return m_policy ? std::optional<QPointF>(m_policy->position()) : std::nullopt;
}

void FixturePainter::setPreviewVisible(bool visible)
{
    if (m_policy)
        call([&] { m_policy->setPreviewVisible(visible); });
}

bool FixturePainter::isPreviewItem(const QGraphicsItem* item) const
{
    return m_policy && m_policy->isPreviewItem(item);
}

const FixtureModelKey* FixturePainter::fixtureModelKey() const
{
    return m_policy ? m_policy->fixtureModelKey() : nullptr;
}

const std::vector<std::uint32_t>* FixturePainter::fixtureIds() const
{
    return m_policy ? m_policy->fixtureIds() : nullptr;
}

bool FixturePainter::canPatchTo(std::uint16_t universeKind) const
{
    return m_policy && m_policy->canPatchTo(universeKind);
}

QMetaObject::Connection FixturePainter::onPolicyChanged(QObject* context, std::function<void()> changed)
{
    // Qt drops the connection when the context object is destroyed, so the callback may use that
    // object freely. It runs after an install as well as after an end.
    return connect(this, &FixturePainter::policyChanged, context, std::move(changed));
}

void FixturePainter::onFixtureArrayChanged(const Archive::ArrayChange<Fixture>& changes)
{
    // The policy judges whether the change ends it. If the change arrives during the policy's own
    // commit, endPolicy() waits until that commit has returned; the two handlers below work the
    // same way.
    if (m_policy && m_policy->endsOnFixtureChanges(changes))
        endPolicy();
}

void FixturePainter::onFixtureInstanceArrayChanged(const Archive::ArrayChange<FixtureInstance>& changes)
{
    if (m_policy && m_policy->endsOnInstanceChanges(changes))
        endPolicy();
}

void FixturePainter::onFixtureModelArrayChanged(const Archive::ArrayChange<FixtureModel>& changes)
{
    if (m_policy && m_policy->endsOnModelChanges(changes))
        endPolicy();
}
