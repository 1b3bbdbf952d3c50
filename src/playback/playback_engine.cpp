#include "playback/playback_engine.h"

#include "archive/access.h"
#include "archive/archive_error.h"
#include "archive/committed_objects.h"
#include "interactions/controller_input_endpoints.h"
#include "io/schedule_engine_refresher.h"
#include "io/trigger_manager.h"
#include "io_modules/iom_engine_requests.h"
#include "model/core/configure_astronomical_calculator.h"
#include "model/core/group.h"
#include "model/core/pixel_matrix.h"
#include "model/core/project_properties.h"
#include "model/core/space.h"
#include "model/core/tag.h"
#include "model/core/tag_set.h"
#include "model/output/controller.h"
#include "model/output/patch_record.h"
#include "model/output/universe.h"
#include "model/programming/crossfade_path.h"
#include "model/programming/cuelist.h"
#include "model/programming/dimmer_curve.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_model_element.h"
#include "model/programming/fx_table.h"
#include "model/programming/playback_group.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/timeline.h"
#include "output/controller_output_drivers.h"
#include "output/dmx_output_batch.h"
#include "output/output_live_mask.h"
#include "pellin_core/diagnostics.h"
#include "pellin_core/log_message.h"
#include "pellin_core/thread.h"
#include "playback/dali_play_fix_element.h"
#include "playback/engine_clock.h"
#include "playback/engine_limits.h"
#include "playback/engine_lookups.h"
#include "playback/frame_array_registry.h"
#include "playback/override_playback.h"
#include "playback/play_fix_element.h"
#include "playback/playback_base.h"
#include "playback/playback_command.h"
#include "playback/static_scene_playback.h"
#include "playback/text_generator.h"
#include "playback/timeline_playback.h"
#include "playback/wait_limit.h"
#include "scheduling/astro/astronomical_event_calculator.h"
#include "scheduling/astro/lunar_event_cache.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

#include <algorithm>
#include <limits>

namespace {

std::int64_t lookup(const std::map<std::uint32_t, std::uint32_t>& directory, std::uint32_t number)
{
    auto it = directory.find(number);
    return it == directory.end() ? -1 : static_cast<std::int64_t>(it->second);
}

// The given service, or one made for this engine when none is given.
template <typename Service>
Service& givenOrOwn(Service* given, std::unique_ptr<Service>& own)
{
    if (given)
        return *given;
    own = std::make_unique<Service>();
    return *own;
}

} // namespace

const FixtureModelElement* findModelElement(const FixtureModel& model, std::uint16_t index)
{
    for (const FixtureModelElement& element : model.getElements())
        if (element.elementIndex == index)
            return &element;
    return nullptr;
}

bool fitsEngineTable(std::uint64_t id, std::uint64_t size, const char* what)
{
    if (id < size)
        return true;
    logMessage(LogCategory::Project, LogLevel::Normal, "[playback] %s %llu is beyond the engine's table of %llu, skipped\n",
               what, static_cast<unsigned long long>(id), static_cast<unsigned long long>(size));
    return false;
}

PlaybackEngine::PlaybackEngine() : PlaybackEngine(Context()) {}

PlaybackEngine::PlaybackEngine(const Context& context)
    : m_clock(context.clock ? *context.clock : EngineClock::system())
    , m_driverFactory(context.driverFactory)
    , m_triggers(givenOrOwn(context.triggers, m_ownTriggers))
    , m_lunarEvents(givenOrOwn(context.lunarEvents, m_ownLunarEvents))
    , m_frameArrays(givenOrOwn(context.frameArrays, m_ownFrameArrays))
    , m_contextTextGenerator(givenOrOwn(context.textGenerator, m_ownTextGenerator))
    , m_liveMask(givenOrOwn(context.liveMask, m_ownLiveMask))
    , m_localDateTime(context.localDateTime)
    , m_beforeChangeStep(context.beforeChangeStep)
    , m_waitLimit(context.waitLimit)
    , m_beforeCommand(context.beforeCommand)
    , m_realTimeLoop(context.realTimeLoop)
    , m_timelines(Tarnel::MAX_CUELIST_PLAYBACKS)
    , m_staticScenes(Tarnel::MAX_STATIC_SCENE_PLAYBACKS)
    , m_controllers(Tarnel::MAX_CONTROLLER_OUTPUTS)
    , m_fixElements(Tarnel::MAX_PLAY_FIX_ELEMENTS)
    , m_astronomicalCalculator(std::make_unique<AstronomicalEventCalculator>())
    , m_lunarTriggers([this](int kind, const QDateTime& after) { return nextLunarEvent(kind, after); },
                      [this](const QDateTime& utc) { return projectWallTime(utc); })
    , m_spaces(*this, m_interactions)
    , m_tags(m_spaces, m_interactions, [this] { return getEngineTime(); })
    , m_schedule(m_tags, *m_astronomicalCalculator, m_interactions, [this] { return getEngineTime(); })
{
    m_triggers.attachEngine(this);
    m_layers[0] = std::make_unique<OverridePlayback>(*this);
    for (std::size_t i = 1; i < m_layers.size(); ++i)
        m_layers[i] = std::make_unique<PlaybackBase>(*this);
    m_layers[1]->setFlags(PlaybackBase::MeasureRawTime);
    m_layers[1]->setPriority(10);
}

PlaybackEngine::~PlaybackEngine()
{
    if (isRunning())
        stop();
    unload();
    m_triggers.attachEngine(nullptr);
}

// ---- life cycle ----

void PlaybackEngine::activateProject(Archive::DatabaseId /*databaseId*/, const QString& workingFolder,
                                     bool keepGroupFaders)
{
    PELLIN_TRAP(isRunning());
    m_frameArrayFolder = workingFolder + "/" + "framearrays" + "/";
    m_period = Period;
    m_time.setRate(EngineTime::RealTime);
    publishTime();
    m_skipOutputOnce = true;
    m_paused = true;
    {
        // Activation reads the committed project, which holds every change
        // recorded so far: applied again, a recorded removal would take
        // objects of this project away.
        std::lock_guard<std::mutex> lock(m_recordMutex);
        m_changeFlags &= EditInProgress;
        m_pendingChanges.clear();
        m_spentChanges.clear();
    }
    m_awaitedStart.reset();
    loadProject();
    // Kept masters attach to the new play elements with their counts restarted.
    if (keepGroupFaders)
        reattachGroupFaders();
    else
        removeAllGroupFaders();
    publishChannelValues();
}

void PlaybackEngine::publishChannelValues()
{
    PublishedChannelValues::Publication publication(m_publishedChannels);
    for (const auto& outputs : m_controllers.list())
        outputs->publishAll(publication);
}

bool PlaybackEngine::getPublishedChannelValue(Archive::ObjectId universeId, std::uint32_t channel,
                                              std::uint8_t& value) const
{
    return m_publishedChannels.get(universeId, channel, value);
}

void PlaybackEngine::loadProject()
{
    // The application passes -1 for the database: the engine always plays the current one.
    const Archive::DatabaseId db = 0;

    forEachCommittedObject<Fixture>(db, [&](Archive::ObjectId id, const Fixture& fixture) {
        m_fixtureNumbers.emplace(fixture.getUserId().userNumber, id);
    });
    forEachCommittedObject<Group>(db, [&](Archive::ObjectId id, const Group& group) {
        if (id != 0)
            m_groupNumbers.emplace(group.getUserNumber(), id);
    });
    forEachCommittedObject<Timeline>(db, [&](Archive::ObjectId id, const Timeline& timeline) {
        m_timelineNumbers.emplace(timeline.userObjectId.userNumber, id);
    });
    forEachCommittedObject<StaticScene>(db, [&](Archive::ObjectId id, const StaticScene& scene) {
        m_sceneNumbers.emplace(scene.getUserNumber(), id);
    });
    rebuildPlaybackGroupIndexes();

    forEachCommittedObject<Controller>(db, [&](Archive::ObjectId id, const Controller&) {
        if (fitsEngineTable(id, m_controllers.slotCount(), "controller"))
            m_controllers.put(id, std::make_unique<ControllerOutputDrivers>(id, m_driverFactory, m_liveMask));
    });
    forEachCommittedObject<Universe>(db, [&](Archive::ObjectId, const Universe& universe) {
        if (ControllerOutputDrivers* outputs = m_controllers.get(universe.getControllerId()))
            outputs->addUniverse(universe, 0);
    });

    forEachCommittedObject<FixtureElement>(db, [&](Archive::ObjectId id, const FixtureElement&) {
        createPlayFixElement(id);
    });

    // The channels of every universe read their fixture elements' parameters;
    // the drivers go before the play elements they point into (clearProject).
    forEachCommittedObject<Universe>(db, [&](Archive::ObjectId, const Universe& universe) {
        for (const PatchRecord& record : universe.getPatchRecords())
            applyPatchRecord(universe, record, true);
    });

    forEachCommittedObject<Cuelist>(db, [&](Archive::ObjectId id, const Cuelist&) {
        if (!fitsEngineTable(id, m_timelines.slotCount(), "cuelist"))
            return;
        m_timelines.put(id, std::make_unique<TimelinePlayback>(*this, findCommittedObject<Cuelist>(id, db)));
    });
    forEachCommittedObject<StaticScene>(db, [&](Archive::ObjectId id, const StaticScene&) {
        if (fitsEngineTable(id, m_staticScenes.slotCount(), "static scene"))
            m_staticScenes.put(id,
                               std::make_unique<StaticScenePlayback>(*this, findCommittedObject<StaticScene>(id, db)));
    });

    forEachCommittedObject<PixelMatrix>(db, [&](Archive::ObjectId id, const PixelMatrix& matrix) {
        buildPixelMatrixMap(id, matrix);
    });

    m_buses.loadSettings(db);
    loadReferenceTables(CrossfadePathsChanged | DimmerCurvesChanged | FxTablesChanged);
    applyLayerZeroPriority();

    try {
        configureAstronomicalCalculator(*m_astronomicalCalculator, db);
    } catch (const Archive::archive_exception&) {
        m_astronomicalCalculator->clearLocation();
    }
    // The text slots start from the project's values.
    getTextGenerator().loadSlotValues(db);
    m_spaces.activate();
    m_tags.load();
    m_tags.applyDefaultTags();
    m_schedule.activate();
    // The project's controller (controller 0) is the one whose inputs its
    // bindings read.
    m_controllerInputs = std::make_unique<ControllerInputEndpoints>(m_interactions, 0);
}

PlayFixElement* PlaybackEngine::createPlayFixElement(Archive::ObjectId id)
{
    if (!fitsEngineTable(id, m_fixElements.slotCount(), "fixture element"))
        return nullptr;
    const auto element = findCommittedObject<FixtureElement>(id);
    const auto fixture = element ? findCommittedObject<Fixture>(element->getFixtureId()) : Archive::ConstObjectPtr<Fixture>();
    if (!fixture)
        return nullptr;
    const FixtureModel* model = engineModel(fixture->getModelId());
    const FixtureModelElement* modelElement = model ? findModelElement(*model, element->getElementIndex()) : nullptr;
    std::unique_ptr<PlayFixElement> playElement;
    if (modelElement && fixture->getDaliColourKind() != Fixture::NotDali)
        playElement = DaliPlayFixElement::create(*this, static_cast<std::int32_t>(id), *fixture, *model, *modelElement);
    else if (modelElement)
        playElement = PlayFixElement::create(*this, static_cast<std::int32_t>(id), *fixture, *model, *modelElement);
    else {
        // A crafted model whose element list does not hold this element's index.
        if (model)
            logMessage(LogCategory::Project, LogLevel::Normal,
                       "[playback] fixture element %u has no element %u in its model, left without parameters\n",
                       static_cast<unsigned>(id), static_cast<unsigned>(element->getElementIndex()));
        playElement = std::make_unique<PlayFixElement>(*this, static_cast<std::int32_t>(id));
    }
    playElement->setElement(element);
    return m_fixElements.put(id, std::move(playElement));
}

const FixtureModel* PlaybackEngine::engineModel(Archive::ObjectId modelId)
{
    // One revision of a model for all its elements: the parameters point
    // into its definitions, so the engine keeps it.
    auto model = m_fixtureModels.find(modelId);
    if (model == m_fixtureModels.end() || !model->second)
        model = m_fixtureModels.insert_or_assign(modelId, findCommittedObject<FixtureModel>(modelId)).first;
    return model->second.get();
}

void PlaybackEngine::loadReferenceTables(std::uint32_t flags)
{
    // The tables hold the committed objects themselves, shared; the slot of
    // an object that went keeps its last one.
    auto loadTable = [&](auto& table, const char* what) {
        using T = typename std::decay_t<decltype(table)>::value_type::element_type;
        using Object = std::remove_const_t<T>;
        forEachCommittedObject<Object>(0, [&](Archive::ObjectId id, const Object&) {
            if (!fitsEngineTable(id, table.size(), what))
                return;
            const auto object = findCommittedObject<Object>(id);
            table[id] = std::shared_ptr<const T>(object.shared(), object.get());
        });
    };
    if (flags & CrossfadePathsChanged)
        loadTable(m_crossfadePaths, "crossfade path");
    if (flags & DimmerCurvesChanged)
        loadTable(m_dimmerCurves, "dimmer curve");
    if (flags & FxTablesChanged)
        loadTable(m_fxTables, "effect table");
}

void PlaybackEngine::rebuildPlaybackGroupIndexes()
{
    m_playbackGroupNumbers.clear();
    m_playbackGroupNames.clear();
    forEachCommittedObject<PlaybackGroup>(0, [&](Archive::ObjectId id, const PlaybackGroup& group) {
        m_playbackGroupNumbers.emplace(group.getUserNumber(), id);
        m_playbackGroupNames.emplace(group.getDisplayName(false).toUtf8(), id);
    });
}

void PlaybackEngine::applyLayerZeroPriority()
{
    // The override layer's priority is the low half of the project's playback
    // word (the scheme number next to it only travels with the file); a new
    // priority re-sorts the layer's elements on every stack.
    if (const auto properties = findCommittedObject<ProjectProperties>(0))
        m_layers[0]->setPriority(static_cast<std::int16_t>(properties->getPlaybackWord() & 0xFFFF));
}

void PlaybackEngine::buildInteractionBindings()
{
    m_interactions.addAllBindings();
}

void PlaybackEngine::startSpaceAndSceneSupport()
{
    m_tags.start([this] {
        const QDateTime now = QDateTime::currentDateTime();
        const QTime time = now.time();
        m_schedule.setLocalDateTime(now.date(), QTime(time.hour(), time.minute(), time.second()));
    });
}

void PlaybackEngine::stopSpaceAndSceneSupport()
{
    m_schedule.reset();
    m_tags.stop();
}

void PlaybackEngine::startThread()
{
    PELLIN_TRAP(isRunning());
    auto* thread = new Thread;
    m_stopped = false;
    m_thread = thread;
    thread->start(&PlaybackEngine::threadEntry, this, "playback", Thread::MiddleLevel);
    if (thread->getId() == 0) {
        // No thread: the engine stays "not running", so callers act directly
        // and no poster waits for a loop that never comes.
        {
            std::lock_guard<std::mutex> lock(m_queueMutex);
            m_stopped = true;
            m_queueCondition.notify_all();
        }
        m_thread = nullptr;
        delete thread;
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_takenCommands += m_queue.size();
        m_queue.clear();
    }
}

void PlaybackEngine::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_stopped = true;
        m_queueCondition.notify_all();
    }
    if (Thread* thread = m_thread.load()) {
        // The loop may be asleep until its next pass: up to a whole period
        // the joining caller (a project's deactivation) would wait for nothing.
        m_clock.wake();
        thread->stop();
        m_thread = nullptr;
        delete thread;
    }
    std::deque<PlaybackAPI::Command> discarded;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_takenCommands += m_queue.size();
        discarded.swap(m_queue);
        m_passAsked = false;
        m_passWanted = 0;
        m_refreshWanted = false;
    }
}

std::shared_ptr<ScheduleEngineRefresher> PlaybackEngine::makeScheduleRefresher()
{
    return std::make_shared<ScheduleEngineRefresher>(m_schedule, [this] { return getEngineTime(); });
}

void PlaybackEngine::unload()
{
    PELLIN_TRAP(isRunning());
    m_schedule.deactivate();
    m_tags.unload();
    m_spaces.unload();
    m_controllerInputs.reset();
    m_interactions.clear();
    clearProject();
}

void PlaybackEngine::clearProject()
{
    m_controllers.clear();
    m_fixElements.clear();
    m_timelines.clear();
    m_staticScenes.clear();
    m_fixtureModels.clear();
    m_crossfadePaths = {};
    m_dimmerCurves = {};
    m_fxTables = {};
    m_pixelIndexes.clear();
    m_fixtureNumbers.clear();
    m_groupNumbers.clear();
    m_timelineNumbers.clear();
    m_sceneNumbers.clear();
    m_playbackGroupNumbers.clear();
    m_playbackGroupNames.clear();
    m_astronomicalCalculator->clearLocation();
    m_astronomicalCalculator->clearTimeZoneRule();
    m_lunarTriggers.reset();
    getTextGenerator().clear();
}

void PlaybackEngine::fireLunarTriggers(const QDateTime& wallTime)
{
    const std::vector<LunarTriggerClock::Trigger> triggers = m_triggers.getLunarTriggers();
    for (std::int32_t id : m_lunarTriggers.step(wallTime, triggers, m_lunarEvents.placeGeneration()))
        m_triggers.postLunarTrigger(id);
}

QDateTime PlaybackEngine::nextLunarEvent(int kind, const QDateTime& afterUtc) const
{
    const DateTime after = DateTime::localFromUTC(static_cast<long>(afterUtc.toSecsSinceEpoch()));
    const DateTime event = m_lunarEvents.nextEvent(kind, after);
    const long utc = event.isValid() ? event.toUTC() : -1;
    return utc == -1 ? QDateTime() : QDateTime::fromSecsSinceEpoch(utc, QTimeZone::utc());
}

QDateTime PlaybackEngine::projectWallTime(const QDateTime& utc) const
{
    // The project's own zone gives its wall time as UTC; without one it is
    // the computer's local time, read the same way.
    const QDateTime local = m_astronomicalCalculator->toLocalTime(utc);
    return QDateTime(local.date(), local.time(), QTimeZone::utc());
}

void PlaybackEngine::setWorkingFolder(const QString& workingFolder)
{
    m_frameArrayFolder = workingFolder + "/" + "framearrays" + "/";
}

// ---- the loop ----

std::uint32_t PlaybackEngine::threadEntry(void* engine)
{
    static_cast<PlaybackEngine*>(engine)->run();
    return 0;
}

void PlaybackEngine::run()
{
    setEngineThread(std::this_thread::get_id());
    // Each pass is a short burst once a period: woken at its deadline it
    // takes the processor at once, even from other busy programs, instead of
    // waiting out one of their slices, which would delay the tick's frames.
    // Real-time scheduling does so even on a machine whose every processor
    // is busy; where the process may not have it, a short slice of the
    // normal policy comes closest.
    Thread::_setTimerSlackMe(LoopTimerSlackNanoseconds);
    if (!m_realTimeLoop || !Thread::_setRealTimeMe(LoopRealTimeStep))
        Thread::_setTimeSliceMe(ShortTimeSliceMicroseconds);
    while (!m_stopped) {
        {
            // A poster waiting for a pass begun after its call counts on it.
            std::lock_guard<std::mutex> lock(m_queueMutex);
            ++m_passesBegun;
        }
        const std::uint32_t t = m_clock.milliseconds();
        m_passMilliseconds.store(t, std::memory_order_relaxed);
        {
            std::lock_guard<std::mutex> pass(m_passMutex);
            if (!m_paused)
                tick(t / 10);
            processArchiveChanges();
            std::lock_guard<std::mutex> lock(m_queueMutex);
            ++m_updateCounter;
            ++m_passesDone;
            // A refresh left to the pass is done with it.
            m_refreshesDone = m_refreshesBegun;
            executeQueue();
            // Before a waiting poster returns, so that it reads its commands' effect.
            publishChannelValues();
        }
        m_tags.postActiveTagsChange();
        m_spaces.postPendingEvents();
        rest(t);
    }
    setEngineThread(std::thread::id());
}

void PlaybackEngine::rest(std::uint32_t passStart)
{
    // Once a hand-over woke the rest, a sleep may also have ended early by a
    // wake that came after the last look at the request, so the clock
    // decides when the rest is over.
    bool woken = false;
    // Each cue advance moves on by a hundredth at least, so a rest holds a
    // few of them at most; the bound keeps a clock that stands still from
    // spinning.
    int cueAdvances = 0;
    for (;;) {
        const auto elapsed = static_cast<std::int32_t>(m_clock.milliseconds() - passStart);
        const std::int32_t wait = static_cast<std::int32_t>(m_period) - std::max(0, elapsed);
        if (wait <= 0) {
            // A zero sleep takes up such a late wake, so that it cannot cut
            // the next rest short.
            if (woken)
                m_clock.sleep(0);
            else
                m_clock.yield();
            return;
        }
        const std::optional<std::int64_t> toTheCue = cueAdvances < MaxCueAdvances ? msToTheNextCue() : std::nullopt;
        const bool forTheCue = toTheCue && *toTheCue < wait;
        m_clock.sleep(static_cast<std::uint32_t>(forTheCue ? *toTheCue : wait));
        if (m_stopped)
            return;
        const PassRequest request = takePassRequest();
        if (request == PassRequest::Due)
            return;
        const bool handedOver = executeHandedOverCommands();
        const Refresh refresh = refreshBetweenPasses();
        // Even after an earlier wake of this rest: such changes must not wait
        // out the period.
        if (refresh == Refresh::LeftToThePass)
            return;
        const bool refreshed = refresh == Refresh::Done;
        if (forTheCue && advanceToTheDueCue())
            ++cueAdvances;
        if (!handedOver && !refreshed && !forTheCue && request == PassRequest::None && !woken)
            return;
        woken = true;
    }
}

PlaybackEngine::PassRequest PlaybackEngine::takePassRequest()
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    if (!std::exchange(m_passAsked, false))
        return PassRequest::None;
    // A request that a pass begun after it has served already still woke
    // the loop: the rest goes on.
    return m_passesBegun < m_passWanted ? PassRequest::Due : PassRequest::Served;
}

bool PlaybackEngine::executeHandedOverCommands()
{
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        if (!m_handOverWanted)
            return false;
    }
    {
        // As in a pass, without its tick: the project's changes recorded
        // before the commands apply first.
        std::lock_guard<std::mutex> pass(m_passMutex);
        processArchiveChanges();
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_handOverWanted = false;
        executeQueue();
        publishChannelValues();
    }
    m_tags.postActiveTagsChange();
    m_spaces.postPendingEvents();
    return true;
}

PlaybackEngine::Refresh PlaybackEngine::refreshBetweenPasses()
{
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        if (!std::exchange(m_refreshWanted, false))
            return Refresh::None;
        ++m_refreshesBegun;
    }
    if (changesWaitForThePass()) {
        // Changes that make play elements, patches or drivers anew are left to
        // the pass, whose order (its output, the changes, the commands, the
        // published values) they were made for. The rest ends, so the pass
        // comes now rather than at its period (one frame early, after such an
        // edit only), and counts this refresh done.
        return Refresh::LeftToThePass;
    }
    {
        // The changes and the commands first, so that the playbacks and
        // elements the refresh brings up to the clock show them.
        std::lock_guard<std::mutex> pass(m_passMutex);
        processArchiveChanges();
        {
            std::lock_guard<std::mutex> lock(m_queueMutex);
            executeQueue();
        }
        if (!m_paused)
            advance(m_clock.milliseconds() / 10);
        std::lock_guard<std::mutex> lock(m_queueMutex);
        ++m_refreshesDone;
        publishChannelValues();
        m_queueCondition.notify_all();
    }
    m_tags.postActiveTagsChange();
    m_spaces.postPendingEvents();
    return Refresh::Done;
}

bool PlaybackEngine::changesWaitForThePass() const
{
    constexpr std::uint32_t structural = ControllersChanged | UniversesChanged | FixtureElementsChanged
                                         | FixturesChanged | FixtureModelsChanged | FixtureInstancesChanged
                                         | PixelMatricesChanged | PixtureContainersChanged | LayoutsChanged
                                         | DimmerCurvesChanged | CrossfadePathsChanged;
    std::lock_guard<std::mutex> lock(m_recordMutex);
    return (m_changeFlags & structural) != 0;
}

void PlaybackEngine::executeQueue()
{
    while (!m_queue.empty()) {
        executeCommand(m_queue.front());
        m_queue.pop_front();
        ++m_takenCommands;
    }
    // The posters test their condition once the pass lets go of the queue.
    m_queueCondition.notify_all();
}

void PlaybackEngine::tick(std::int64_t rawCentiseconds)
{
    if (m_skipOutputOnce) {
        m_skipOutputOnce = false;
    } else {
        DmxOutputBatch frames;
        for (const auto& outputs : m_controllers.list())
            outputs->sendAll();
        ++m_outputPasses;
    }
    advance(rawCentiseconds);
}

void PlaybackEngine::advance(std::int64_t rawCentiseconds)
{
    m_interactions.propagate();
    m_time.advance(rawCentiseconds);
    publishTime();
    IoM::refresh(m_time.getTime());
    m_triggers.processEvents(false);
    updateGroupFaders(m_time.getTime());
    for (const auto& layer : m_layers)
        layer->tick();
    m_spaces.servicePlaybacks();
    std::optional<std::int32_t> nextCue;
    for (const auto& playback : m_timelines.list()) {
        playback->tick();
        if (const auto due = playback->hundredthsToNextCue(); due && (!nextCue || *due < *nextCue))
            nextCue = due;
    }
    for (const auto& playback : m_staticScenes.list())
        playback->tick();
    refreshPlayFixElements();
    // Engine time runs as the clock does only at its real-time rate.
    const bool realTime = !m_time.isFrozen() && m_time.getRate() == EngineTime::RealTime;
    m_cueDueAt = nextCue && realTime ? (rawCentiseconds + *nextCue) * 10 : -1;
}

std::optional<std::int64_t> PlaybackEngine::msToTheNextCue() const
{
    if (m_cueDueAt < 0 || m_paused)
        return std::nullopt;
    return std::max<std::int64_t>(0, m_cueDueAt - std::int64_t(m_clock.milliseconds()));
}

bool PlaybackEngine::advanceToTheDueCue()
{
    const std::uint32_t now = m_clock.milliseconds();
    if (m_cueDueAt < 0 || std::int64_t(now) < m_cueDueAt)
        return false;
    {
        std::lock_guard<std::mutex> pass(m_passMutex);
        if (!m_paused)
            advance(now / 10);
        std::lock_guard<std::mutex> lock(m_queueMutex);
        publishChannelValues();
    }
    m_tags.postActiveTagsChange();
    m_spaces.postPendingEvents();
    return true;
}

void PlaybackEngine::refreshPlayFixElements()
{
    // Text elements read buffers other threads re-render under this lock.
    std::lock_guard<std::recursive_mutex> textLock(getTextGenerator().getTextLock());
    ParameterChangeHook::Pass pass(m_changeHook);
    for (const auto& element : m_fixElements.list())
        element->refresh();
}

void PlaybackEngine::step(std::int64_t rawCentiseconds)
{
    PELLIN_TRAP(isRunning());
    tick(rawCentiseconds);
}

// ---- commands ----

bool PlaybackEngine::enqueue(PlaybackAPI::Command& command, std::string* refusal)
{
    const auto refuse = [&](std::string reason) {
        if (refusal)
            *refusal = std::move(reason);
        return false;
    };
    if (m_stopped)
        return refuse("The engine is stopping: the command was dropped.");
    m_queue.push_back(std::move(command));
    ++m_queuedCommands;
    return true;
}

bool PlaybackEngine::awaitQueue(std::unique_lock<std::mutex>& lock, const std::function<bool()>& done,
                                std::string* refusal)
{
    // Every wait gives up at its bound, so that a stalled engine thread
    // cannot hold the poster (the GUI thread, mostly) for ever; the command
    // stays queued and runs when the engine gets to it.
    PlaybackAPI::WaitLimit* limit = PlaybackAPI::WaitLimit::current();
    const std::chrono::milliseconds bound = limit ? limit->limit() : m_waitLimit;
    if (m_queueCondition.wait_for(lock, bound, [&] { return m_stopped || done(); }))
        return true;
    if (limit)
        limit->markTimedOut();
    if (refusal)
        *refusal = "The engine did not execute the command within " + std::to_string(bound.count())
                   + " ms; it stays queued and runs when the engine gets to it.";
    return false;
}

namespace {

// Whether a command from this thread can be queued; when not, says why.
bool queueable(bool running, bool engineThread, std::string* refusal)
{
    const char* reason = nullptr;
    if (!running)
        reason = "No engine thread takes the command: it was dropped.";
    else if (engineThread)
        reason = "The engine thread cannot queue a command for itself: it was dropped.";
    if (reason && refusal)
        *refusal = reason;
    return !reason;
}

} // namespace

bool PlaybackEngine::postCommand(PlaybackAPI::Command& command, bool wait, std::string* refusal)
{
    if (!queueable(isRunning(), isEngineThread(), refusal))
        return false;
    std::unique_lock<std::mutex> lock(m_queueMutex);
    const std::uint32_t c0 = m_updateCounter;
    if (!enqueue(command, refusal))
        return false;
    if (!wait)
        return true;
    // Paused, the pass that executes the command is the one to wait for;
    // running, also the pass after it, whose tick saw the command's effect.
    const std::uint32_t passes = m_paused ? 1 : 2;
    const auto seen = [&] { return m_updateCounter - c0 >= passes; };
    return awaitQueue(lock, seen, refusal);
}

bool PlaybackEngine::handOverCommand(PlaybackAPI::Command& command, std::string* refusal)
{
    if (!queueable(isRunning(), isEngineThread(), refusal))
        return false;
    std::unique_lock<std::mutex> lock(m_queueMutex);
    if (!enqueue(command, refusal))
        return false;
    const std::uint64_t mine = m_queuedCommands;
    m_handOverWanted = true;
    m_clock.wake();
    const auto taken = [&] { return m_takenCommands >= mine; };
    return awaitQueue(lock, taken, refusal);
}

bool PlaybackEngine::passCommand(PlaybackAPI::Command& command, std::string* refusal)
{
    if (!queueable(isRunning(), isEngineThread(), refusal))
        return false;
    std::unique_lock<std::mutex> lock(m_queueMutex);
    if (!enqueue(command, refusal))
        return false;
    // A pass under way may have read the clock and its pause before the call:
    // only one begun after it ticks on what the caller set.
    const std::uint64_t mine = m_passesBegun + 1;
    m_passWanted = std::max(m_passWanted, mine);
    m_passAsked = true;
    m_clock.wake();
    const auto passed = [&] { return m_passesDone >= mine; };
    return awaitQueue(lock, passed, refusal);
}

bool PlaybackEngine::refreshCommand(PlaybackAPI::Command& command, std::string* refusal)
{
    if (!queueable(isRunning(), isEngineThread(), refusal))
        return false;
    std::unique_lock<std::mutex> lock(m_queueMutex);
    if (!enqueue(command, refusal))
        return false;
    const std::uint64_t mine = m_refreshesBegun + 1;
    m_refreshWanted = true;
    m_clock.wake();
    const auto refreshed = [&] { return m_refreshesDone >= mine; };
    return awaitQueue(lock, refreshed, refusal);
}

void PlaybackEngine::requestRefresh()
{
    if (!isRunning() || isEngineThread())
        return;
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_refreshWanted = true;
    }
    m_clock.wake();
}

std::uint64_t PlaybackEngine::getRefreshCount() const
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    return m_refreshesDone;
}

std::uint32_t PlaybackEngine::getUpdateCounter() const
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    return m_updateCounter;
}

void PlaybackEngine::perform(PlaybackAPI::Command& command)
{
    executeCommand(command);
}

// ---- time ----

void PlaybackEngine::freeze()
{
    m_time.freeze();
}

void PlaybackEngine::unfreeze()
{
    m_time.unfreeze();
}

void PlaybackEngine::setRate(std::int32_t rate)
{
    m_time.setRate(rate);
}

void PlaybackEngine::jump(std::int64_t delta, std::int64_t timelineId)
{
    if (m_simulation && timelineId >= 0)
        if (TimelinePlayback* timeline = getTimelinePlayback(static_cast<std::uint64_t>(timelineId)))
            if (delta >= std::numeric_limits<std::int32_t>::min())
                delta = timeline->clampTimeShift(static_cast<std::int32_t>(delta));
    m_time.jump(delta);
    publishTime();
}

void PlaybackEngine::resetPlaybacks()
{
    m_awaitedStart.reset();
    for (const auto& timeline : m_timelines.list()) {
        timeline->kill();
        timeline->stopStepping();
    }
    for (const auto& scene : m_staticScenes.list())
        scene->kill();
    for (const auto& layer : m_layers)
        layer->kill();
    for (const auto& element : m_fixElements.list())
        element->clearMasters();
    m_spaces.reset();
    removeAllGroupFaders();
    // Zero is now on the clock: a reset while the ticks are suspended would
    // otherwise count from the last tick before the suspension, and the
    // first tick after it would start the run that much later.
    m_time.advance(m_clock.milliseconds() / 10);
    m_time.resetToZero();
    publishTime();
    for (const auto& timeline : m_timelines.list())
        timeline->resetClock();
    for (const auto& scene : m_staticScenes.list())
        scene->resetClock();
    // The spaces rewind their playbacks at time 0 like the others.
    m_spaces.afterReset();
    for (const auto& layer : m_layers)
        layer->resetClock();
}

std::int64_t PlaybackEngine::getTimecodeTime(unsigned bus) const
{
    const TimecodeBusTable::Time time = m_buses.getTime(bus);
    return ((std::int64_t(time.hours) * 60 + time.minutes) * 60 + time.seconds) * 100
           + std::int64_t(time.frames) * 100 / m_buses.getFramesPerSecond(bus);
}

std::uint32_t PlaybackEngine::getAudioLevel(unsigned bus, unsigned band, unsigned channel, bool peak) const
{
    return std::uint32_t(m_buses.getAudioLevel(bus, band, channel, peak ? 1 : 0)) * 257;
}

std::int32_t PlaybackEngine::getAudioFraction(unsigned bus, unsigned band, unsigned channel, bool peak) const
{
    return static_cast<std::int32_t>((std::int64_t(m_buses.getAudioLevel(bus, band, channel, peak ? 1 : 0)) * 8421505)
                                     >> 15);
}

bool PlaybackEngine::isTimecodeRunning(unsigned bus) const
{
    const TimecodeBusTable::State state = m_buses.getState(bus);
    return state == TimecodeBusTable::Locked || state == TimecodeBusTable::Freewheeling;
}

QDateTime PlaybackEngine::getLocalDateTime() const
{
    return m_localDateTime ? m_localDateTime() : QDateTime::currentDateTime();
}

std::int64_t PlaybackEngine::getLocalTimeOfDay() const
{
    return getLocalDateTime().time().msecsSinceStartOfDay() / 10;
}

// ---- tables ----

TimelinePlayback* PlaybackEngine::getTimelinePlayback(std::uint64_t id) const
{
    return m_timelines.get(id);
}

StaticScenePlayback* PlaybackEngine::getStaticScenePlayback(std::uint64_t id) const
{
    return m_staticScenes.get(id);
}

PlayFixElement* PlaybackEngine::getPlayFixElement(std::uint64_t id) const
{
    return m_fixElements.get(id);
}

void PlaybackEngine::applyPatchRecord(const Universe& universe, const PatchRecord& record, bool patch)
{
    if (std::uint32_t(record.startChannel) + record.channelCount > universe.getChannelCapacity()) {
        logMessage(LogCategory::Project, LogLevel::Normal,
                   "[playback] patch entry of fixture element %u at channel %u (%u channels) is beyond universe %u, skipped\n",
                   static_cast<unsigned>(record.objectId), static_cast<unsigned>(record.startChannel),
                   static_cast<unsigned>(record.channelCount), static_cast<unsigned>(universe.getObjectId()));
        return;
    }
    if (universe.getProtocol() == OutputProtocol::Dali) {
        // DALI devices are not channels: the record names a short address of
        // the interface, and the element sends commands to it.
        constexpr std::uint16_t ShortAddresses = 64;
        auto* element = dynamic_cast<DaliPlayFixElement*>(m_fixElements.get(record.objectId));
        if (!element || record.startChannel >= ShortAddresses)
            return;
        const auto interfaceId = static_cast<std::int32_t>(universe.getAddress().getNumber());
        const auto address = static_cast<std::uint8_t>(record.startChannel);
        if (patch)
            element->addDaliDevice(interfaceId, address, record.value);
        else
            element->removeDaliDevice(interfaceId, address, record.value);
        return;
    }
    ControllerOutputDrivers* outputs = m_controllers.get(universe.getControllerId());
    if (!outputs)
        return;
    if (!patch) {
        outputs->unpatchElement(universe, record);
        return;
    }
    const PlayFixElement* element = m_fixElements.get(record.objectId);
    if (element && element->getModelElement())
        outputs->patchElement(universe, static_cast<std::int32_t>(record.objectId), *element->getModelElement(), record,
                              *element);
}

void PlaybackEngine::controllerOutputModeChanged(Archive::ObjectId controllerId)
{
    if (ControllerOutputDrivers* outputs = m_controllers.get(controllerId))
        outputs->refreshAll();
}

bool PlaybackEngine::getChannelValues(Archive::ObjectId universeId, std::vector<std::uint8_t>& values) const
{
    values.clear();
    const auto universe = findCommittedObject<Universe>(universeId);
    ControllerOutputDrivers* outputs = universe ? m_controllers.get(universe->getControllerId()) : nullptr;
    const OutputChannel* first = nullptr;
    const OutputChannel* end = nullptr;
    if (!outputs || !outputs->getChannels(*universe, first, end))
        return false;
    values.reserve(static_cast<std::size_t>(end - first));
    for (const OutputChannel* channel = first; channel != end; ++channel)
        values.push_back(channel->value());
    return true;
}

bool PlaybackEngine::parkChannel(Archive::ObjectId universeId, std::uint32_t channel, std::uint8_t value)
{
    const auto universe = findCommittedObject<Universe>(universeId);
    ControllerOutputDrivers* outputs = universe ? m_controllers.get(universe->getControllerId()) : nullptr;
    return outputs && outputs->park(*universe, channel, value);
}

void PlaybackEngine::unparkChannel(Archive::ObjectId universeId, std::uint32_t channel)
{
    const auto universe = findCommittedObject<Universe>(universeId);
    if (ControllerOutputDrivers* outputs = universe ? m_controllers.get(universe->getControllerId()) : nullptr)
        outputs->unpark(*universe, channel);
}

ControllerOutputDrivers* PlaybackEngine::getControllerOutputDrivers(std::uint64_t id) const
{
    return m_controllers.get(id);
}

std::size_t PlaybackEngine::getTimelinePlaybackCount() const
{
    return m_timelines.list().size();
}

std::size_t PlaybackEngine::getStaticScenePlaybackCount() const
{
    return m_staticScenes.list().size();
}

std::size_t PlaybackEngine::getPlayFixElementCount() const
{
    return m_fixElements.list().size();
}

std::size_t PlaybackEngine::getControllerOutputDriversCount() const
{
    return m_controllers.list().size();
}

std::int32_t PlaybackEngine::getPixelIndex(std::uint32_t matrixId, std::uint32_t elementId) const
{
    const auto matrix = m_pixelIndexes.find(matrixId);
    if (matrix == m_pixelIndexes.end())
        return -1;
    const auto pixel = matrix->second.find(elementId);
    return pixel == matrix->second.end() ? -1 : pixel->second;
}

void PlaybackEngine::buildPixelMatrixMap(std::uint32_t matrixId, const PixelMatrix& matrix)
{
    auto& indexes = m_pixelIndexes[matrixId];
    std::int32_t counter = 0;
    const PixelMatrix::CellMap& cells = matrix.getInsideCells();
    for (auto row = cells.begin(); row != cells.end();) {
        const int y = row->first.y();
        std::vector<std::uint32_t> fixtures;
        std::int32_t base = 0;
        for (; row != cells.end() && row->first.y() == y; ++row) {
            for (const auto& [fixtureId, elementId] : row->second) {
                const PlayFixElement* element = getPlayFixElement(elementId);
                const FixtureModelElement* model = element ? element->getModelElement() : nullptr;
                // Colour elements only: their pixels carry the frame's colour.
                if (!model || !(model->flags & (0x1 | PlayFixElement::VirtualRgb)))
                    continue;
                auto it = std::find(fixtures.begin(), fixtures.end(), fixtureId);
                if (it == fixtures.end()) {
                    if (fixtures.empty())
                        base = counter;
                    fixtures.push_back(fixtureId);
                    ++counter;
                    it = fixtures.end() - 1;
                }
                indexes.emplace(elementId, base + static_cast<std::int32_t>(it - fixtures.begin()));
            }
        }
    }
}

std::int64_t PlaybackEngine::getFixtureIdFromNumber(std::uint32_t number) const
{
    return lookup(m_fixtureNumbers, number);
}

std::int64_t PlaybackEngine::getGroupIdFromNumber(std::uint32_t number) const
{
    return lookup(m_groupNumbers, number);
}

TextGenerator& PlaybackEngine::getTextGenerator() const
{
    return m_textGenerator ? *m_textGenerator : m_contextTextGenerator;
}

std::int64_t PlaybackEngine::getTimelineIdFromNumber(std::uint32_t number) const
{
    return lookup(m_timelineNumbers, number);
}

std::int64_t PlaybackEngine::getSceneIdFromNumber(std::uint32_t number) const
{
    return lookup(m_sceneNumbers, number);
}

std::int64_t PlaybackEngine::getPlaybackGroupIdFromNumber(std::uint32_t number) const
{
    return lookup(m_playbackGroupNumbers, number);
}

// Spaces, their scenes and tag sets are numbered by the space engine, which
// keeps its tables current with the project's changes.
std::int64_t PlaybackEngine::getSpaceIdFromNumber(std::uint32_t number) const
{
    return m_spaces.getSpaceIdFromNumber(number);
}

std::int64_t PlaybackEngine::getSpaceSceneIdFromNumber(std::uint32_t number) const
{
    return m_spaces.getSceneIdFromNumber(number);
}

std::int64_t PlaybackEngine::getTagSetIdFromNumber(std::uint32_t number) const
{
    return m_spaces.getTagSetIdFromNumber(number);
}

std::int64_t PlaybackEngine::getTagIdFromTagSetIdAndNumber(std::uint32_t tagSetId, std::uint32_t number) const
{
    return m_spaces.findTagId(tagSetId, number);
}

std::int64_t PlaybackEngine::getPlaybackGroupIdFromName(const QByteArray& utf8Name) const
{
    auto it = m_playbackGroupNames.find(utf8Name);
    return it == m_playbackGroupNames.end() ? -1 : static_cast<std::int64_t>(it->second);
}

// ---- services of the playbacks ----

void PlaybackEngine::removePlaybackFromElements(PlaybackBase& playback)
{
    for (const auto& element : m_fixElements.list())
        element->removePlayback(playback);
}

void PlaybackEngine::releasePlaybackOnElements(PlaybackBase& playback, std::int32_t position, std::int32_t fade)
{
    if (fade == DefaultFade)
        fade = DefaultReleaseFade;
    for (const auto& element : m_fixElements.list())
        element->releasePlayback(playback, position, fade);
}

void PlaybackEngine::postSceneStarted(std::int32_t sceneId, std::int64_t age)
{
    m_triggers.postSceneStarted(sceneId, age);
}

void PlaybackEngine::postSceneReleased(std::int32_t sceneId, std::int64_t age)
{
    m_triggers.postSceneReleased(sceneId, age);
}

void PlaybackEngine::postTimelineStarted(std::int32_t timelineId, std::int64_t age, bool loop)
{
    m_triggers.postTimelineStarted(timelineId, age, loop);
}

void PlaybackEngine::handleTimelineEnded(std::int32_t timelineId, std::int64_t age)
{
    m_triggers.handleTimelineEnded(timelineId, age);
}

void PlaybackEngine::postFlag(std::int32_t timelineId, std::uint32_t flagIndex, std::int64_t time)
{
    m_triggers.postFlag(timelineId, flagIndex, time);
}

void PlaybackEngine::postTimelineReleased(std::int32_t timelineId, std::int64_t age, bool loop)
{
    m_triggers.postTimelineReleased(timelineId, age, loop);
}

void PlaybackEngine::sendDaliCommand(const Dali::Command& command)
{
    m_triggers.sendDaliCommand(command);
}

void PlaybackEngine::playbackPriorityChanged(PlaybackBase& playback)
{
    for (const auto& element : m_fixElements.list())
        element->reorderPlayback(playback);
}
