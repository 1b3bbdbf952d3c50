/*
 * Matches posted events against the project's triggers and runs the actions of those that fit.
 * Events wait in a bounded queue until processEvents takes them out one by one; handleEvent then
 * goes straight to a directed event's trigger or walks the list filed for its type, matching,
 * testing conditions and running actions. The tables' lock guards the lists, the index mutex the
 * lookups by number and name, the queue mutex the queue. Where tables' lock and index mutex are
 * both needed, the tables' lock comes first. activate must run first: it fills the tables and sets
 * the database.
 */
#include "io/trigger_manager.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "io/log_name.h"
#include "io/trigger_manager_lookups.h"
#include "io_modules/iom_engine_requests.h"
#include "model/core/dali_command.h"
#include "model/core/project_arrays.h"
#include "model/core/triggers.h"
#include "model/interfaces/io_module.h"
#include "model/interfaces/io_module_instance.h"
#include "model/output/controller.h"
#include "model/programming/playback_group.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "output/live_output.h"
#include "output/output_live_mask.h"
#include "pellin_core/log_message.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"
#include "script/lua_controller.h"
#include "text_utils/text_utils.h"

#include <limits>

namespace {

// Events of type 29 are posted by older callers and ignored.
constexpr std::int32_t ignoredEventType = 29;

// Stored ids are unsigned, so the wildcard -1 is kept as 0xFFFFFFFF and has to be cast back before
// comparing. selects(7, 7) and selects(0xFFFFFFFF, 7) hold, selects(8, 7) does not.
bool selects(std::uint32_t stored, std::int32_t actual)
{
    return static_cast<std::int32_t>(stored) == -1 || static_cast<std::int32_t>(stored) == actual;
}

ScriptApi::Variant intVariant(std::int32_t value, std::int32_t range = -1)
{
    ScriptApi::Variant variant;
    variant.setInt(value, range);
    return variant;
}

ScriptApi::Variant stringVariant(const QByteArray& text)
{
    ScriptApi::Variant variant;
    variant.setString(text.constData(), static_cast<std::int32_t>(text.size()));
    return variant;
}

} // namespace

// m_liveMask is initialised from m_ownLiveMask, so the class has to declare the owned mask first.
// Without a mask from outside the manager reads its own default-built one.
TriggerManager::TriggerManager(LuaController* scripts, const OutputLiveMask* liveMask)
    : m_ownLiveMask(liveMask ? nullptr : std::make_unique<OutputLiveMask>())
    , m_liveMask(liveMask ? liveMask : m_ownLiveMask.get())
{
    setScriptRunner(scripts);
}

TriggerManager::~TriggerManager()
{
    // The runner outlives a manager (the program's lives to the end): it
    // must not keep reaching this one's services.
    scripts().releaseEngineServices(&m_scriptServices);
}

// Null selects the manager's own runner, built on first need and kept for later calls. A runner
// passed in is not owned and must stay valid until it is replaced or the manager is gone, whose
// destructor still calls it.
void TriggerManager::setScriptRunner(LuaController* runner)
{
    if (!runner && !m_ownScripts)
        m_ownScripts = std::make_unique<LuaController>();
    m_scripts = runner ? runner : m_ownScripts.get();
}

void TriggerManager::attachEngine(PlaybackEngine* engine)
{
    m_engine = engine;
}

std::int64_t TriggerManager::now() const
{
    return m_engine ? m_engine->getEngineTime() : 0;
}

// ---- tables ----

void TriggerManager::activate(Archive::DatabaseId databaseId)
{
    m_databaseId = databaseId;
    scripts().setEngineServices(&m_scriptServices);
    {
        // The index is cleared and refilled under both locks, so no lookup sees it half filled.
        // The scope ends before buildTriggerTables, which takes the tables' lock again for each
        // trigger.
        TriggerTablesLock::Exclusive lists(m_tablesLock);
        std::lock_guard index(m_indexMutex);
        m_tables.clear();
        try {
            for (auto it = Archive::ObjectIterator<Trigger>::begin(databaseId); it.next();) {
                const Trigger& trigger = *it.get();
                m_tables.index(static_cast<std::int32_t>(trigger.getObjectId()), trigger.getUserNumber(),
                               TextUtils::triggerName(trigger));
            }
        } catch (const Archive::archive_exception&) {
            // No trigger array (a project without triggers): nothing to file.
        }
    }
    buildTriggerTables();
    std::size_t controllers = 0;
    try {
        for (auto it = Archive::ObjectIterator<Controller>::begin(databaseId); it.next() && controllers < 2;)
            ++controllers;
    } catch (const Archive::archive_exception&) {
    }
    m_severalControllers = controllers > 1;
}

void TriggerManager::deactivate()
{
    // One lock at a time: a script handled under the tables' lock enqueues
    // under the queue's, so holding both here in the other order could
    // deadlock with a thread still handling events.
    {
        std::lock_guard queueLock(m_queueMutex);
        m_queue.clear();
        m_refusing = false;
    }
    TriggerTablesLock::Exclusive lists(m_tablesLock);
    std::lock_guard index(m_indexMutex);
    m_tables.clear();
    m_severalControllers = false;
}

// Files the triggers in ascending directory number. Numbers 2, none and 1 come out as 1, 2,
// infinity: a trigger without a number goes to the end, and the stable sort keeps the archive's
// order among equals. The order matters because walk goes through a list from the front and a
// firing trigger may end it.
void TriggerManager::buildTriggerTables()
{
    const auto directory = TriggerLookups::findDirectory(m_databaseId);
    std::vector<std::pair<double, Archive::ConstObjectPtr<Trigger>>> ordered;
    try {
        for (auto it = Archive::ObjectIterator<Trigger>::begin(m_databaseId); it.next();) {
            std::optional<double> number = directory ? directory->getNumber(it.getObjectId()) : std::nullopt;
            ordered.emplace_back(number ? *number : std::numeric_limits<double>::infinity(), it.get());
        }
    } catch (const Archive::archive_exception&) {
        return;
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [position, trigger] : ordered)
        addTriggerToTables(*trigger, position);
}

void TriggerManager::addTriggerToTables(const Trigger& trigger, double position)
{
    TriggerTablesLock::Exclusive lists(m_tablesLock);
    m_tables.add(static_cast<std::int32_t>(trigger.getObjectId()), trigger.getData().getType(),
                 trigger.getIoModuleTypeKey(), position);
}

// Returns the position the trigger was filed at, which lets a caller file it again in the same
// place. The trigger passed must still carry the type and module key it was filed under, as these
// are handed to the tables to find it.
double TriggerManager::removeTriggerFromTables(const Trigger& trigger)
{
    TriggerTablesLock::Exclusive lists(m_tablesLock);
    return m_tables.remove(static_cast<std::int32_t>(trigger.getObjectId()), trigger.getData().getType(),
                           trigger.getIoModuleTypeKey());
}

// Brings lists and index in line with an archive edit. A null before means added, a null after
// removed, both present changed; of a change only type, module key, number and name matter here.
void TriggerManager::onTriggersChanged(const Archive::ArrayChangeSet& changes)
{
    const auto directory = TriggerLookups::findDirectory(m_databaseId);
    for (const Archive::ArrayObjectChange& change : changes) {
        const Archive::ConstObjectPtr<Trigger> before(change.before);
        const Archive::ConstObjectPtr<Trigger> after(change.after);
        const auto id = static_cast<std::int32_t>(change.objectId);
        if (!before && after) {
            const QString name = TextUtils::triggerName(*after);
            std::optional<double> number = directory ? directory->getNumber(change.objectId) : std::nullopt;
            // Name and number are worked out before this lock, so running events wait only for the
            // table edits. Taking the tables' lock before indexTrigger's mutex keeps the same
            // order as activate.
            TriggerTablesLock::Exclusive lists(m_tablesLock);
            indexTrigger(id, after->getUserNumber(), name);
            m_tables.add(id, after->getData().getType(), after->getIoModuleTypeKey(),
                         number ? *number : std::numeric_limits<double>::infinity());
        } else if (before && !after) {
            TriggerTablesLock::Exclusive lists(m_tablesLock);
            unindexTrigger(id);
            m_tables.remove(id, before->getData().getType(), before->getIoModuleTypeKey());
        } else if (before && after) {
            if (before->getData().getType() != after->getData().getType()
                || before->getIoModuleTypeKey() != after->getIoModuleTypeKey()) {
                // Removal and refiling share one lock, so no walk can miss the trigger in between.
                // The old position goes back in: a trigger at 3 that turns from a timeline type
                // into a scene type stays at 3 in its new list.
                TriggerTablesLock::Exclusive lists(m_tablesLock);
                const double position =
                    m_tables.remove(id, before->getData().getType(), before->getIoModuleTypeKey());
                m_tables.add(id, after->getData().getType(), after->getIoModuleTypeKey(), position);
            }
            if (before->getUserNumber() != after->getUserNumber()
                || before->getUserName() != after->getUserName())
                indexTrigger(id, after->getUserNumber(), TextUtils::triggerName(*after));
        }
    }
}

void TriggerManager::indexTrigger(std::int32_t id, std::uint32_t number, const QString& name)
{
    std::lock_guard index(m_indexMutex);
    m_tables.index(id, number, name);
}

void TriggerManager::unindexTrigger(std::int32_t id)
{
    std::lock_guard index(m_indexMutex);
    m_tables.unindex(id);
}

// Takes the index mutex and not the tables' lock, so it can be called while this thread holds the
// latter, which is the case for actions run by handleEvent.
std::int32_t TriggerManager::idFromNumberHeld(std::uint32_t number) const
{
    std::lock_guard index(m_indexMutex);
    return m_tables.idFromNumber(number);
}

std::int32_t TriggerManager::getTriggerIdFromNumber(std::uint32_t number) const
{
    return idFromNumberHeld(number);
}

std::int32_t TriggerManager::getTriggerIdFromName(const QString& name) const
{
    std::lock_guard index(m_indexMutex);
    return m_tables.idFromName(name);
}

std::vector<std::int32_t> TriggerManager::getTypeList(std::int32_t type) const
{
    TriggerTablesLock::Shared lists(m_tablesLock);
    std::vector<std::int32_t> ids;
    for (const TriggerTables::Entry& entry : m_tables.typeList(type))
        ids.push_back(entry.triggerId);
    return ids;
}

std::vector<std::int32_t> TriggerManager::getIoModuleList(std::uint16_t key) const
{
    TriggerTablesLock::Shared lists(m_tablesLock);
    std::vector<std::int32_t> ids;
    if (const TriggerTables::List* list = m_tables.ioModuleList(key))
        for (const TriggerTables::Entry& entry : *list)
            ids.push_back(entry.triggerId);
    return ids;
}

void TriggerManager::setTableEditWaitsObserver(std::function<void()> observer)
{
    m_tablesLock.setEditWaitsObserver(std::move(observer));
}

// Collects id, phase and offset of the enabled lunar triggers. The result is a copy: after a
// trigger is edited, enabled or disabled it has to be fetched again.
std::vector<LunarTriggerClock::Trigger> TriggerManager::getLunarTriggers() const
{
    TriggerTablesLock::Shared lists(m_tablesLock);
    std::vector<LunarTriggerClock::Trigger> lunar;
    // Lunar triggers are looked for in the real-time type's list, whose entries keep their own
    // type; the check below picks them out.
    for (const TriggerTables::Entry& entry : m_tables.typeList(TRIGGER_REAL_TIME)) {
        if (entry.type != TRIGGER_LUNAR)
            continue;
        const auto trigger = TriggerLookups::find<Trigger>(entry.triggerId, m_databaseId);
        const auto* record = trigger ? trigger->getData().as<TriggerEvents::LunarEvent>() : nullptr;
        if (!record || !trigger->enabled)
            continue;
        lunar.push_back({entry.triggerId, record->phase, record->offsetMinutes});
    }
    return lunar;
}

// ---- posting ----

TriggerManager::EventPtr TriggerManager::makeEvent(std::int32_t type) const
{
    // A fresh event has flags 0xDFFF: all bits but Directed, so no tag, conditions tested and
    // propagate set. handleEvent accepts it as an undirected event without further setup.
    auto event = std::make_unique<TriggerEvent>();
    event->type = type;
    event->time = now();
    return event;
}

void TriggerManager::postStartup()
{
    enqueueEvent(makeEvent(TRIGGER_STARTUP));
}

namespace {

// Sets the id and moves the time back by age: an event made at 5000 with age 40 is stamped 4960,
// when it happened rather than when it was posted.
TriggerManager::EventPtr aged(TriggerManager::EventPtr event, std::int32_t id, std::int64_t age)
{
    event->id = id;
    event->time -= age;
    return event;
}

} // namespace

void TriggerManager::postTimelineStarted(std::int32_t timelineId, std::int64_t age, bool loop)
{
    EventPtr event = aged(makeEvent(TRIGGER_TIMELINE_STARTED), timelineId, age);
    event->payload[0] = loop ? 1 : 0;
    enqueueEvent(std::move(event));
}

// The end of a timeline is not queued: its triggers are matched and their actions run on the
// caller's thread before this returns, ahead of events still waiting in the queue.
void TriggerManager::handleTimelineEnded(std::int32_t timelineId, std::int64_t age)
{
    EventPtr event = aged(makeEvent(TRIGGER_TIMELINE_ENDED), timelineId, age);
    handleEvent(*event, false);
}

// Takes the flag's own time in place of an age. The index is cut to 16 bits, so 0x10002 would be
// posted as flag 2.
void TriggerManager::postFlag(std::int32_t timelineId, std::uint32_t flagIndex, std::int64_t time)
{
    EventPtr event = makeEvent(TRIGGER_TIMELINE_FLAG);
    event->id = timelineId;
    event->payload[0] = static_cast<std::int32_t>(flagIndex & 0xFFFF);
    event->time = time;
    enqueueEvent(std::move(event));
}

void TriggerManager::postTimelineReleased(std::int32_t timelineId, std::int64_t age, bool loop)
{
    EventPtr event = aged(makeEvent(TRIGGER_TIMELINE_RELEASED), timelineId, age);
    event->payload[0] = loop ? 1 : 0;
    enqueueEvent(std::move(event));
}

void TriggerManager::postSceneStarted(std::int32_t sceneId, std::int64_t age)
{
    enqueueEvent(aged(makeEvent(TRIGGER_SCENE_STARTED), sceneId, age));
}

void TriggerManager::postSceneReleased(std::int32_t sceneId, std::int64_t age)
{
    enqueueEvent(aged(makeEvent(TRIGGER_SCENE_RELEASED), sceneId, age));
}

void TriggerManager::postLiveVideoSignal(std::int32_t id)
{
    EventPtr event = makeEvent(TRIGGER_LIVE_VIDEO);
    event->id = id;
    enqueueEvent(std::move(event));
}

void TriggerManager::enqueueTrigger(std::int32_t triggerId, bool testConditions, bool propagate)
{
    enqueueTrigger(triggerId, TriggerEvent::NoTag, Variables(), testConditions, propagate);
}

void TriggerManager::enqueueTrigger(std::int32_t triggerId, const ScriptApi::Variant& variable, bool testConditions,
                                    bool propagate)
{
    enqueueTrigger(triggerId, TriggerEvent::NoTag, Variables{variable}, testConditions, propagate);
}

void TriggerManager::enqueueTrigger(std::int32_t triggerId, const Variables& variables, bool testConditions,
                                    bool propagate)
{
    enqueueTrigger(triggerId, TriggerEvent::NoTag, variables, testConditions, propagate);
}

// Posts an event aimed at one trigger. It skips matching, so the variables given here are the ones
// its conditions and actions see. Id -3 gives an IO module event, and -2 yields the type
// handleEvent ignores; any other id must exist now or nothing is queued.
void TriggerManager::enqueueTrigger(std::int32_t triggerId, std::uint16_t tag, const Variables& variables,
                                    bool testConditions, bool propagate)
{
    std::int32_t type = 0;
    if (triggerId == -3) {
        type = TRIGGER_IO_MODULE;
    } else if (triggerId == -2) {
        type = ignoredEventType;
    } else {
        const auto trigger = TriggerLookups::find<Trigger>(triggerId, m_databaseId);
        if (!trigger)
            return;
        type = trigger->getData().getType();
    }
    auto event = std::make_unique<TriggerEvent>();
    event->type = type;
    // NoTag doubles as the tag's mask. With no tag, conditions tested and no propagation the flags
    // are 0x1FFF | 0x2000 | 0x4000 = 0x7FFF; propagation adds 0x8000.
    event->flags = static_cast<std::uint16_t>((tag & TriggerEvent::NoTag) | TriggerEvent::Directed
                                              | (testConditions ? TriggerEvent::TestConditions : 0)
                                              | (propagate ? TriggerEvent::Propagate : 0));
    // Only the low 16 bits are kept: -3 becomes 65533, and a real trigger's id has to fit in them
    // for handleEvent to find it.
    event->id = triggerId & 0xFFFF;
    event->variables = variables;
    event->time = now();
    enqueueEvent(std::move(event));
}

// Posts a directed event for a lunar trigger. An id that is gone or has another kind of record is
// dropped here; whether the trigger is enabled and its conditions hold is decided only when the
// event is handled.
void TriggerManager::postLunarTrigger(std::int32_t triggerId)
{
    const auto trigger = TriggerLookups::find<Trigger>(triggerId, m_databaseId);
    const auto* record = trigger ? trigger->getData().as<TriggerEvents::LunarEvent>() : nullptr;
    if (!record)
        return;
    // The log speaks English whatever the interface's language.
    static constexpr const char* events[] = {"New Moon", "First Quarter", "Full Moon",
                                             "Third Quarter", "Moonrise", "Moonset"};
    logMessage(LogCategory::Trigger, LogLevel::Verbose, "Trigger %d (Lunar): %s %+d min",
               static_cast<int>(trigger->getUserNumber()), record->phase < 6 ? events[record->phase] : "?",
               static_cast<int>(record->offsetMinutes));
    enqueueTrigger(triggerId, true, false);
}

// The caller must hold m_queueMutex. On refusal the event stays with the caller, whose pointer
// then destroys it. The refusal is logged once per full spell: m_refusing stays set until an event
// is accepted again, while m_refused counts each one.
bool TriggerManager::append(EventPtr& event)
{
    if (m_queue.size() >= MaxQueuedEvents) {
        ++m_refused;
        if (!m_refusing) {
            m_refusing = true;
            logMessage(LogCategory::Trigger, LogLevel::Terse,
                       "Trigger queue full (%zu events): new events are dropped until it drains", m_queue.size());
        }
        return false;
    }
    m_refusing = false;
    m_queue.push_back(std::move(event));
    return true;
}

bool TriggerManager::enqueueEvent(EventPtr event)
{
    if (!event)
        return false;
    std::lock_guard<std::mutex> lock(m_queueMutex);
    return append(event);
}

namespace {

// Only these types ever merge; any other is appended at once.
bool mayMerge(std::int32_t type)
{
    switch (type) {
    case TRIGGER_REAL_TIME:
    case TRIGGER_SERIAL_INPUT:
    case TRIGGER_DMX_INPUT:
    case TRIGGER_MIDI_INPUT:
    case TRIGGER_AUDIO_INPUT:
    case TRIGGER_WJX_SLIDER:
    case TRIGGER_WJX_COLOUR:
        return true;
    default:
        return false;
    }
}

// Whether N merges into P; P takes N's payload and time where the type says.
bool mergeInto(TriggerEvent& pending, const TriggerEvent& incoming)
{
    if (pending.type != incoming.type || pending.getTag() != incoming.getTag()
        || pending.reserved[0] != incoming.reserved[0] || pending.reserved[1] != incoming.reserved[1])
        return false;
    // For types other than slider and colour this agreement is enough: the incoming event is
    // dropped and the pending one keeps its payload and time.
    if (pending.type != TRIGGER_WJX_SLIDER && pending.type != TRIGGER_WJX_COLOUR)
        return true;
    // Slider and colour events merge only with the same first text; an event without one stays
    // separate.
    if (pending.texts.empty() || incoming.texts.empty() || pending.texts.front() != incoming.texts.front())
        return false;
    // An older event that arrives late is swallowed, so it cannot put back a value already
    // replaced by a newer one.
    if (incoming.time < pending.time)
        return true;
    // A slider replaces the whole value, a colour only the low three bytes of the id. Pending
    // 0x11223344 with incoming 0xAABBCCDD gives 0x11BBCCDD, the top byte staying as it was.
    if (pending.type == TRIGGER_WJX_SLIDER) {
        pending.id = incoming.id;
        pending.payload[0] = incoming.payload[0];
    } else {
        // The first three bytes of the payload.
        pending.id = static_cast<std::int32_t>((static_cast<std::uint32_t>(pending.id) & 0xFF000000u)
                                               | (static_cast<std::uint32_t>(incoming.id) & 0x00FFFFFFu));
    }
    pending.time = incoming.time;
    return true;
}

} // namespace

// Like enqueueEvent, but an event that repeats a waiting one is merged into it instead of taking a
// place of its own, which also works while the queue is full. Returns true for a merged event,
// which is then destroyed.
bool TriggerManager::enqueueEventCoalesced(EventPtr event)
{
    if (!event)
        return false;
    std::lock_guard<std::mutex> lock(m_queueMutex);
    if (mayMerge(event->type)) {
        for (auto it = m_queue.rbegin(); it != m_queue.rend(); ++it) {
            TriggerEvent& pending = **it;
            // The search runs from the newest back and ends at an event without propagate. Merging
            // past that one would move the new input ahead of it.
            if (!pending.isPropagated())
                break;
            if (mergeInto(pending, *event))
                return true;
        }
    }
    return append(event);
}

// ---- handling ----

void TriggerManager::processEvents(bool startup)
{
    // 0 means the budget is not set yet. It is fixed from the queue's length at the first event,
    // so actions that enqueue more events cannot keep this loop running for ever; what exceeds it
    // waits for the next call.
    std::size_t budget = 0;
    std::size_t handled = 0;
    for (;;) {
        EventPtr event;
        {
            std::lock_guard<std::mutex> lock(m_queueMutex);
            if (m_queue.empty())
                return;
            if (budget == 0)
                budget = m_queue.size() + ExtraBudget;
            event = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // Handled without the queue mutex: actions may enqueue further events.
        handleEvent(*event, startup);
        if (++handled == budget)
            return;
    }
}

// Decides who sees the event. A directed event reaches its one trigger without matching; an
// undirected one is compared with the triggers in its type's list. Refused and ignored events
// leave before m_handled is counted.
void TriggerManager::handleEvent(TriggerEvent& event, bool startup)
{
    // Types beyond the table and undirected events without propagation break
    // the queue's rules; they are refused unhandled.
    if (event.type < 0 || event.type >= TRIGGER_NUM_TYPES) {
        logMessage(LogCategory::Trigger, LogLevel::Normal, "Trap: 'ev.type >= TRIGGER_NUM_TYPES' is TRUE");
        return;
    }
    if (!event.isDirected() && !event.isPropagated()) {
        logMessage(LogCategory::Trigger, LogLevel::Normal, "Assert: 'ev.propagate' is FALSE");
        return;
    }
    if (event.type == ignoredEventType)
        return;
    ++m_handled;
    // Held for the whole event, so no edit changes a list this walk is in.
    // Actions and scripts look triggers up under the index's own lock.
    TriggerTablesLock::Shared lists(m_tablesLock);
    if (event.isDirected()) {
        if (event.type == TRIGGER_IO_MODULE && event.id == TriggerEvent::IoModuleDirected) {
            handleIoModuleEvent(event, startup);
            return;
        }
        // Looked up at handling time, since the trigger may have been removed or disabled after
        // the event was queued. Conditions are tested only if the poster asked for it.
        const auto trigger = TriggerLookups::find<Trigger>(event.id, m_databaseId);
        if (trigger && trigger->enabled && (!event.testsConditions() || testConditions(*trigger, event)))
            runActions(*trigger, event, false);
        return;
    }
    if (event.type == TRIGGER_IO_MODULE) {
        handleIoModuleEvent(event, startup);
        return;
    }
    walk(m_tables.typeList(event.type), event, startup);
}

// Matching comes before the conditions and actions because it fills event.variables, which both
// can use. The trigger is fetched anew for each entry, and an id that no longer resolves is passed
// over.
void TriggerManager::walk(const TriggerTables::List& list, TriggerEvent& event, bool startup)
{
    for (const TriggerTables::Entry& entry : list) {
        const auto trigger = TriggerLookups::find<Trigger>(entry.triggerId, m_databaseId);
        if (!trigger || !trigger->enabled || !matchTrigger(event, *trigger, true))
            continue;
        if (!testConditions(*trigger, event))
            continue;
        runActions(*trigger, event, startup);
        // Ends the walk for the triggers further down the list, but only after this one has fired
        // and when its target is the local controller.
        if (trigger->stopAfterFire && trigger->getData().targetController == ControllerSelector::Local)
            break;
    }
}

// A broadcast key or a directed event hands the variables to the modules and touches no trigger.
// Other keys, the low 16 bits of the id, walk the list filed for their module type.
void TriggerManager::handleIoModuleEvent(TriggerEvent& event, bool startup)
{
    const auto key = static_cast<std::uint16_t>(event.id & 0xFFFF);
    if (key == TriggerEvent::IoModuleBroadcast || event.isDirected()) {
        IoM::broadcast(event.variables);
        return;
    }
    if (const TriggerTables::List* list = m_tables.ioModuleList(key))
        walk(*list, event, startup);
    // IoM::match gets the same instance and payload[1] for each trigger of the walk, so their data
    // may be cleared only after it; this also happens when the key had no list.
    IoM::clearMatchData(event.payload[0], event.payload[1], key);
}

bool TriggerManager::matchTrigger(TriggerEvent& event, const Trigger& trigger, bool log)
{
    // The same event is offered to several triggers in turn; without the clear, captures of an
    // earlier one would shift the indexes of the next.
    event.variables.clear();
    const auto number = static_cast<int>(trigger.getUserNumber());
    const TriggerData& data = trigger.getData();
    switch (event.type) {
    case TRIGGER_STARTUP:
        if (log)
            logMessage(LogCategory::Trigger, LogLevel::Verbose, "Trigger %d (Startup): Matched", number);
        return true;
    case TRIGGER_TIMELINE_STARTED:
    case TRIGGER_TIMELINE_ENDED:
    case TRIGGER_TIMELINE_RELEASED:
    case TRIGGER_TIMELINE_FLAG: {
        const auto* record = data.as<TriggerEvents::TimelineEvent>();
        if (!record)
            return false;
        // For a chosen timeline the id must be equal. For any timeline the playback group filters
        // instead and the timeline's number is captured; a timeline that cannot be found still
        // passes, with nothing captured.
        const bool anyTimeline = static_cast<std::int32_t>(record->timelineId) == -1;
        if (!anyTimeline && static_cast<std::int32_t>(record->timelineId) != event.id)
            return false;
        const bool isFlag = event.type == TRIGGER_TIMELINE_FLAG;
        // Loops are marked in the low byte of payload[0]. For flag events that field holds the
        // flag index, so they must be kept out of this test.
        if (!isFlag && record->ignoreLoops && (event.payload[0] & 0xFF) != 0)
            return false;
        if (isFlag && !anyTimeline && !selects(record->flagId, event.payload[0]))
            return false;
        const auto timeline = TriggerLookups::find<Timeline>(event.id, m_databaseId);
        if (anyTimeline && timeline) {
            if (!selects(record->playbackGroupId, static_cast<std::int32_t>(timeline->playbackValue)))
                return false;
            event.variables.push_back(intVariant(static_cast<std::int32_t>(timeline->userObjectId.userNumber)));
        }
        if (isFlag) {
            // With any timeline and any flag the variables are timeline number, flag time, flag
            // name, flag number, at 0 to 3; with a chosen timeline the flag's values start at 0.
            if (static_cast<std::int32_t>(record->flagId) == -1 && timeline) {
                const auto flag = static_cast<std::uint32_t>(event.payload[0]);
                event.variables.push_back(intVariant(timeline->getFlagTime(flag)));
                event.variables.push_back(stringVariant(timeline->getFlagName(flag).toUtf8()));
                event.variables.push_back(intVariant(static_cast<std::int32_t>(timeline->getFlagUserNumber(flag))));
            }
            if (log)
                logMessage(LogCategory::Trigger, LogLevel::Verbose, "Trigger %d (Flag): Matched", number);
            return true;
        }
        if (log) {
            const char* what = event.type == TRIGGER_TIMELINE_STARTED ? "Start"
                               : event.type == TRIGGER_TIMELINE_ENDED ? "End"
                                                                       : "Release";
            logMessage(LogCategory::Trigger, LogLevel::Verbose, "Trigger %d (Timeline %s): Matched", number, what);
        }
        return true;
    }
    case TRIGGER_SCENE_STARTED:
    case TRIGGER_SCENE_RELEASED: {
        const auto* record = data.as<TriggerEvents::SceneEvent>();
        if (!record)
            return false;
        // -1 means any scene: the playback group then filters and the scene's number is captured.
        // A scene no longer found skips both and matches.
        if (static_cast<std::int32_t>(record->sceneId) == -1) {
            if (const auto scene = TriggerLookups::find<StaticScene>(event.id, m_databaseId)) {
                if (!selects(record->playbackGroupId, static_cast<std::int32_t>(scene->getPlaybackGroup())))
                    return false;
                event.variables.push_back(intVariant(static_cast<std::int32_t>(scene->getUserNumber())));
            }
        } else if (static_cast<std::int32_t>(record->sceneId) != event.id) {
            return false;
        }
        if (log)
            logMessage(LogCategory::Trigger, LogLevel::Verbose, "Trigger %d (Scene %s): Matched", number,
                       event.type == TRIGGER_SCENE_STARTED ? "Started" : "Release");
        return true;
    }
    case TRIGGER_IO_MODULE: {
        const auto* record = data.as<TriggerEvents::IoModuleEvent>();
        const IoMTriggerData* ioData = record ? record->ioModuleData.get() : nullptr;
        if (!ioData || ioData->typeKey != static_cast<std::uint16_t>(event.id & 0xFFFF))
            return false;
        const std::int32_t instanceId = event.payload[0];
        // A trigger for any instance needs the module's consent, found by way of instance, module
        // and triggersCanMatchAnyInstance. If one of the two objects is missing the trigger does
        // not match.
        if (ioData->instance == IoMTriggerData::NoInstance) {
            const auto instance = TriggerLookups::find<IoMInstance>(instanceId, m_databaseId);
            const auto module =
                instance ? TriggerLookups::find<IoModule>(instance->getModuleId(), m_databaseId)
                         : Archive::ConstObjectPtr<IoModule>();
            if (!module || !module->getConfiguration().triggersCanMatchAnyInstance)
                return false;
        } else if (ioData->instance != instanceId) {
            return false;
        }
        if (!IoM::match(instanceId, event.payload[1], *ioData, event.variables))
            return false;
        if (log)
            logMessage(LogCategory::Trigger, LogLevel::Debug, "Trigger %d (IO Module): Matched", number);
        return true;
    }
    case TRIGGER_DMX_INPUT_STATE:
    case TRIGGER_REMOTE_SITE_CONNECTION: {
        const bool dmx = event.type == TRIGGER_DMX_INPUT_STATE;
        bool wanted = false;
        if (dmx) {
            const auto* record = data.as<TriggerEvents::DmxInputStateEvent>();
            if (!record)
                return false;
            wanted = record->detected;
        } else {
            const auto* record = data.as<TriggerEvents::RemoteSiteConnectionEvent>();
            if (!record)
                return false;
            wanted = record->connected;
        }
        const int eventState = event.payload[0] & 0xFF;
        // Exact comparison with 0 or 1: a state byte of 2 matches neither kind of trigger.
        if ((wanted ? 1 : 0) != eventState)
            return false;
        const bool state = eventState == 1;
        if (log) {
            if (dmx)
                logMessage(LogCategory::Trigger, LogLevel::Verbose, "Trigger %d (DMX Input State): %s", number,
                           state ? "Input detected" : "Input lost");
            else
                logMessage(LogCategory::Trigger, LogLevel::Verbose, "Trigger %d (Remote Site Connection State): %s",
                           number, state ? "Remote Site connected" : "Remote Site disconnected");
        }
        return true;
    }
    case TRIGGER_CONTROLLER_ONLINE:
    case TRIGGER_CONTROLLER_OFFLINE: {
        const auto* record = data.as<TriggerEvents::ControllerEvent>();
        if (!record)
            return false;
        // 1 to 99999 name one controller; a stored 0 or 100000 lies outside and means any. Only
        // then is the number captured, as a fixed one is known to the project already.
        const bool anyController = record->controller < 1 || record->controller > 99999;
        if (!anyController && static_cast<std::int32_t>(record->controller) != event.id)
            return false;
        if (anyController)
            event.variables.push_back(intVariant(event.id, 99999));
        if (log)
            logMessage(LogCategory::Trigger, LogLevel::Normal, "Trigger %d (%s): %d", number,
                       event.type == TRIGGER_CONTROLLER_ONLINE ? "Controller online" : "Controller offline", event.id);
        return true;
    }
    case TRIGGER_RDM_POLL_FINISHED:
        event.variables.push_back(intVariant(event.id));
        event.variables.push_back(intVariant(event.payload[0]));
        event.variables.push_back(intVariant(event.payload[1]));
        if (log)
            logMessage(LogCategory::Trigger, LogLevel::Normal, "Trigger %d (RDM Poll Finished): %d", number, event.id);
        return true;
    // Triggers of other types do not match an undirected event; they run through directed ones,
    // which skip this method.
    default:
        return false;
    }
}

// ---- conditions ----

bool TriggerManager::testConditions(const Trigger& trigger, TriggerEvent& event)
{
    const auto number = static_cast<std::int32_t>(trigger.getUserNumber());
    // All conditions must hold. The first that fails ends the test, so scripts of later conditions
    // are not run; an id whose condition no longer exists counts as fulfilled.
    for (std::uint32_t id : trigger.getConditionIds()) {
        const auto condition = TriggerLookups::find<TriggerCondition>(id, m_databaseId);
        if (!condition || testCondition(*condition, event, number))
            continue;
        logMessage(LogCategory::Trigger, LogLevel::Normal, "Trigger %d rejected - conditions were not satisfied",
                   number);
        return false;
    }
    return true;
}

// Returns whether the condition holds with its negation already applied, so callers must not
// invert the result again.
bool TriggerManager::testCondition(const TriggerCondition& condition, TriggerEvent& event, std::int32_t triggerNumber)
{
    const TriggerConditionData& data = condition.getData();
    const bool negate = condition.negated;
    switch (data.getType()) {
    case CONDITION_TIMELINE_RUNNING:
        return testTimelineRunning(data, negate);
    case CONDITION_TIMELINE_ONSTAGE:
        return testTimelineOnstage(data, negate);
    case CONDITION_SCENE_ONSTAGE:
        return testSceneOnstage(data, negate);
    case CONDITION_SCRIPT:
        return testScriptCondition(condition, event, triggerNumber, negate);
    case CONDITION_IO_MODULE: {
        const IoMTriggerData* ioData = data.getIoModuleData();
        return !ioData || IoM::testCondition(*ioData, event, negate);
    }
    default:
        // Kinds that hold in this engine (the controller's inputs and clocks).
        return true;
    }
}

namespace {

const char* runningSuffix(bool holding, bool paused)
{
    if (holding && paused)
        return " or paused or holding at end";
    if (holding)
        return " or holding at end";
    if (paused)
        return " or paused";
    return "";
}

} // namespace

// Holds when the playback state differs from negate: running and not negated, or not running and
// negated. A timeline takes precedence over the group, which counts only when the timeline is -1.
// With neither set the condition holds, even if negated.
bool TriggerManager::testTimelineRunning(const TriggerConditionData& data, bool negate)
{
    const auto timeline = static_cast<std::int32_t>(data.timelineId);
    const auto group = static_cast<std::int32_t>(data.playbackGroupId);
    if (timeline == -1 && group == -1)
        return true;
    // Without an engine nothing runs, so state stays false: the plain condition fails and the
    // negated one holds.
    bool state = false;
    if (m_engine) {
        if (timeline != -1) {
            state = data.includeHolding ? PlaybackAPI::isTimelineRunningOrHolding(*m_engine, data.timelineId)
                                        : PlaybackAPI::isTimelineRunning(*m_engine, data.timelineId);
            state = state || (data.includePaused && PlaybackAPI::isTimelineHalted(*m_engine, data.timelineId));
        } else {
            state = data.includeHolding ? PlaybackAPI::isAnyTimelineRunningOrHolding(*m_engine, group)
                                        : PlaybackAPI::isAnyTimelineRunning(*m_engine, group);
            state = state || (data.includePaused && PlaybackAPI::isAnyTimelineHalted(*m_engine, group));
        }
    }
    if (state != negate)
        return true;
    const char* suffix = runningSuffix(data.includeHolding, data.includePaused);
    if (timeline != -1)
        logMessage(LogCategory::Trigger, LogLevel::Normal, "CONDITION Timeline Running: %s is %srunning%s",
                   logName(TextUtils::timelineName(data.timelineId, false, nullptr, m_databaseId)).constData(),
                   negate ? "" : "not ", suffix);
    else
        logMessage(LogCategory::Trigger, LogLevel::Normal, "CONDITION Timeline Running: %s timeline in group %s is running%s",
                   negate ? "a" : "no", logName(PlaybackGroup::getDisplayName(data.playbackGroupId, false)).constData(),
                   suffix);
    return false;
}

// Follows testTimelineRunning's rules for -1, negation and a missing engine, with no extra states
// to include.
bool TriggerManager::testTimelineOnstage(const TriggerConditionData& data, bool negate)
{
    const auto timeline = static_cast<std::int32_t>(data.timelineId);
    const auto group = static_cast<std::int32_t>(data.playbackGroupId);
    if (timeline == -1 && group == -1)
        return true;
    bool state = false;
    if (m_engine)
        state = timeline != -1 ? PlaybackAPI::isTimelineOnstage(*m_engine, data.timelineId)
                               : PlaybackAPI::isAnyTimelineOnstage(*m_engine, group);
    if (state != negate)
        return true;
    if (timeline != -1)
        logMessage(LogCategory::Trigger, LogLevel::Normal, "CONDITION Timeline Onstage: %s is %sonstage",
                   logName(TextUtils::timelineName(data.timelineId, false, nullptr, m_databaseId)).constData(),
                   negate ? "" : "not ");
    else
        logMessage(LogCategory::Trigger, LogLevel::Normal, "CONDITION Timeline Onstage: %s timeline in group %s is onstage",
                   negate ? "a" : "no", logName(PlaybackGroup::getDisplayName(data.playbackGroupId, false)).constData());
    return false;
}

bool TriggerManager::testSceneOnstage(const TriggerConditionData& data, bool negate)
{
    const auto scene = static_cast<std::int32_t>(data.sceneId);
    const auto group = static_cast<std::int32_t>(data.playbackGroupId);
    if (scene == -1 && group == -1)
        return true;
    bool state = false;
    if (m_engine)
        state = scene != -1 ? PlaybackAPI::isStaticSceneOnstage(*m_engine, data.sceneId)
                            : PlaybackAPI::isAnyStaticSceneOnstage(*m_engine, group);
    if (state != negate)
        return true;
    if (scene != -1)
        logMessage(LogCategory::Trigger, LogLevel::Normal, "CONDITION Scene Onstage: %s is %sonstage",
                   logName(TextUtils::staticSceneName(data.sceneId, false, nullptr, m_databaseId)).constData(),
                   negate ? "" : "not ");
    else
        logMessage(LogCategory::Trigger, LogLevel::Normal, "CONDITION Scene Onstage: %s scene in group %s is onstage",
                   negate ? "a" : "no", logName(PlaybackGroup::getDisplayName(data.playbackGroupId, false)).constData());
    return false;
}

bool TriggerManager::testScriptCondition(const TriggerCondition& condition, TriggerEvent& event,
                                         std::int32_t triggerNumber, bool negate)
{
    static constexpr const char* label = "CONDITION Script";
    const TriggerConditionData& data = condition.getData();
    bool state = false;
    // A script of the project goes before text written in the condition itself, which runs under
    // the condition's own id. With neither the condition holds, even if negated.
    if (static_cast<std::int32_t>(data.scriptId) != -1)
        state = scripts().runQuickScript(ProjectArrays::TriggerScript, data.scriptId, &event, triggerNumber, label);
    else if (!data.text.isEmpty())
        state =
            scripts().runQuickScript(ProjectArrays::Condition, condition.getObjectId(), &event, triggerNumber, label);
    else
        return true;
    if (state != negate)
        return true;
    logMessage(LogCategory::Trigger, LogLevel::Normal, "%s: script returned %s", label, state ? "true" : "false");
    return false;
}

// ---- output ----

void TriggerManager::sendDaliCommand(const Dali::Command& command)
{
    // The last gate for doDaliAction's finished command. Both refusals are silent; live output is
    // checked first, which spares the lookup of group members while it is off.
    if (!OutputLive::isLiveOutputOn())
        return;
    if (!isDaliAddressLive(command, *m_liveMask, m_databaseId))
        return;
    OutputLive::postDaliOutput(command);
}

std::size_t TriggerManager::getQueuedCount() const
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    return m_queue.size();
}

std::vector<TriggerEvent> TriggerManager::getQueuedEvents() const
{
    // The events are copied under the mutex and the queue is left as it is, so the result shows
    // one moment and changes to it do not reach the queue.
    std::lock_guard<std::mutex> lock(m_queueMutex);
    std::vector<TriggerEvent> events;
    events.reserve(m_queue.size());
    for (const EventPtr& event : m_queue)
        events.push_back(*event);
    return events;
}
