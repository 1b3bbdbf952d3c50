// How edits of the open project reach the running engine: the committing
// thread records each change set under the record mutex, and the engine
// thread takes what was recorded once per pass and applies it under the
// change mutex, in a fixed order of steps, each step only for the arrays
// that changed.

#include "model/core/project_arrays.h"
#include "playback/playback_engine.h"
#include "pellin_core/idle_release.h"

#include "io/trigger_manager.h"
#include "model/core/trigger.h"

#include "archive/archive_error.h"
#include "archive/committed_objects.h"
#include "model/core/configure_astronomical_calculator.h"
#include "model/core/group.h"
#include "model/core/pixel_matrix.h"
#include "model/core/project_properties.h"
#include "model/core/space.h"
#include "model/output/controller.h"
#include "model/output/patch_record.h"
#include "model/output/universe.h"
#include "model/programming/crossfade_path.h"
#include "model/programming/cuelist.h"
#include "model/programming/dimmer_curve.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fx_table.h"
#include "model/programming/playback_group.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "model/programming/text_slot_values.h"
#include "model/programming/timeline.h"
#include "output/controller_output_drivers.h"
#include "pellin_core/id_set.h"
#include "pellin_core/log_message.h"
#include "playback/engine_limits.h"
#include "playback/engine_lookups.h"
#include "playback/patch_change.h"
#include "playback/play_fix_element.h"
#include "playback/play_param.h"
#include "playback/static_scene_playback.h"
#include "playback/text_generator.h"
#include "playback/timeline_playback.h"
#include "scheduling/astro/astronomical_event_calculator.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <set>
#include <utility>

namespace {

// The arrays whose changes the engine follows, with their flag; those with
// a pending map keep the objects, the others only make their step run.
struct RecordedArray
{
    Archive::ArrayId arrayId;
    std::uint32_t flag;
    bool pending;
};

constexpr RecordedArray RecordedArrays[] = {
    {Fixture::_getArrayId(), PlaybackEngine::FixturesChanged, true},
    {FixtureModel::_getArrayId(), PlaybackEngine::FixtureModelsChanged, true},
    {FixtureElement::_getArrayId(), PlaybackEngine::FixtureElementsChanged, true},
    {4, PlaybackEngine::FixtureInstancesChanged, false},
    {Group::_getArrayId(), PlaybackEngine::GroupsChanged, true},
    {StaticScene::_getArrayId(), PlaybackEngine::StaticScenesChanged, true},
    {PixelMatrix::_getArrayId(), PlaybackEngine::PixelMatricesChanged, true},
    {9, PlaybackEngine::FrameArraysChanged, false},
    {Timeline::_getArrayId(), PlaybackEngine::TimelinesChanged, true},
    {Cuelist::_getArrayId(), PlaybackEngine::CuelistsChanged, true},
    {Controller::_getArrayId(), PlaybackEngine::ControllersChanged, true},
    {23, PlaybackEngine::LayoutsChanged, false},
    {Universe::_getArrayId(), PlaybackEngine::UniversesChanged, true},
    {DimmerCurve::_getArrayId(), PlaybackEngine::DimmerCurvesChanged, false},
    {CrossfadePath::_getArrayId(), PlaybackEngine::CrossfadePathsChanged, false},
    {FxTable::_getArrayId(), PlaybackEngine::FxTablesChanged, false},
    {36, PlaybackEngine::Array36Changed, false},
    {38, PlaybackEngine::PixtureContainersChanged, false},
    {43, PlaybackEngine::Array43Changed, false},
    {Space::_getArrayId(), PlaybackEngine::SpacesChanged, true},
    {46, PlaybackEngine::TagSetsChanged, true},
    {47, PlaybackEngine::TagsChanged, true},
    {Scene::_getArrayId(), PlaybackEngine::ScenesChanged, true},
    {52, PlaybackEngine::SchedulingEventsChanged, false},
    {53, PlaybackEngine::InteractionBindingsChanged, true},
    {PlaybackGroup::_getArrayId(), PlaybackEngine::PlaybackGroupsChanged, false},
};

constexpr Archive::ObjectId ProjectPropertiesObject = 0;
constexpr Archive::ObjectId TextSlotValuesObject = 11;
constexpr Archive::ObjectId UsageChangeObject = 1;

// Flags that make a pass run without a step of their own.
constexpr std::uint32_t FlagsWithoutStep = PlaybackEngine::UsageObjectChanged | PlaybackEngine::PixtureContainersChanged
                                           | PlaybackEngine::Array36Changed | PlaybackEngine::LayoutsChanged
                                           | PlaybackEngine::Array43Changed;

const RecordedArray* findRecordedArray(Archive::ArrayId arrayId)
{
    for (const RecordedArray& array : RecordedArrays)
        if (array.arrayId == arrayId)
            return &array;
    return nullptr;
}

template <class T>
Archive::ConstObjectPtr<T> typed(const Archive::PointerBase& pointer)
{
    return Archive::ConstObjectPtr<T>(pointer);
}

// The entries of the patch maps that are only in the first.
std::vector<PatchRecord> onlyIn(const std::set<PatchRecord>& first, const std::set<PatchRecord>& second)
{
    std::vector<PatchRecord> result;
    std::set_difference(first.begin(), first.end(), second.begin(), second.end(), std::back_inserter(result));
    return result;
}

// Number → id directories: a number keeps the first id that took it.
void eraseNumber(std::map<std::uint32_t, std::uint32_t>& directory, std::uint32_t number, std::uint32_t id)
{
    auto it = directory.find(number);
    if (it != directory.end() && it->second == id)
        directory.erase(it);
}

void eraseId(std::map<std::uint32_t, std::uint32_t>& directory, std::uint32_t id)
{
    std::erase_if(directory, [id](const auto& entry) { return entry.second == id; });
}

// Added, removed or renumbered objects of a plain number directory.
template <class T, class Number>
void followNumbers(std::map<std::uint32_t, std::uint32_t>& directory, const Archive::ArrayChangeSet& changes,
                   Number number)
{
    for (const Archive::ArrayObjectChange& change : changes) {
        const auto id = static_cast<std::uint32_t>(change.objectId);
        const auto after = typed<T>(change.after);
        const auto before = typed<T>(change.before);
        if (before && (!after || number(*before) != number(*after)))
            eraseNumber(directory, number(*before), id);
        if (after && (!before || number(*before) != number(*after)))
            directory.emplace(number(*after), id);
    }
}

} // namespace

// What one pass carries from step to step.
struct PlaybackEngine::ChangePass
{
    // Output sets of controllers removed in this pass; their universes may
    // still move out of them in the universe step.
    std::map<std::uint32_t, std::unique_ptr<ControllerOutputDrivers>> removedControllers;
    // Elements whose play element went in the element step.
    std::vector<std::uint32_t> removedElements;
    // Elements the element step bound afresh or made anew: their channels may
    // point into parameters that went with the old binding, so they are
    // patched again before anything reads the channels.
    std::vector<std::uint32_t> reboundElements;
    std::int64_t time = 0;
};

// ---- recording (committing thread) ----

void PlaybackEngine::notifyArrayChanged(Archive::ArrayId arrayId, const Archive::ArrayChangeSet& changes)
{
    // The trigger tables follow at once, under their own lock.
    if (arrayId == Trigger::_getArrayId())
        m_triggers.onTriggersChanged(changes);
    std::lock_guard<std::mutex> lock(m_recordMutex);
    m_changeFlags |= EditInProgress;
    if (arrayId == ProjectArrays::Misc) {
        if (changes.contains(ProjectPropertiesObject))
            m_changeFlags |= ProjectPropertiesChanged;
        return;
    }
    const RecordedArray* array = findRecordedArray(arrayId);
    if (!array)
        return;
    m_changeFlags |= array->flag;
    if (array->pending)
        Archive::mergeArrayChanges(m_pendingChanges[arrayId], changes);
}

void PlaybackEngine::notifyObjectChanged(Archive::ArrayId arrayId, Archive::ObjectId objectId,
                                   const Archive::PointerBase& after, const Archive::PointerBase& before)
{
    {
        std::lock_guard<std::mutex> lock(m_recordMutex);
        m_changeFlags |= EditInProgress;
        if (arrayId == ProjectArrays::UsageTracker && objectId == UsageChangeObject)
            m_changeFlags |= UsageObjectChanged;
        else if (arrayId == ProjectArrays::Misc && objectId == ProjectPropertiesObject)
            // Layer 0's priority orders the stacks the tick walks: it changes
            // in the engine's pass, not here.
            m_changeFlags |= ProjectPropertiesChanged;
    }
    if (arrayId == ProjectArrays::Misc && objectId == TextSlotValuesObject) {
        // Text slots are read by other threads under the text generator's
        // own lock: they follow at once.
        const auto previous = typed<TextSlotValues>(before);
        const auto current = typed<TextSlotValues>(after);
        if (previous && current)
            getTextGenerator().onTextSlotValuesChange(*previous, *current);
    }
}

void PlaybackEngine::endChangeHold(IdleRelease* release)
{
    bool recorded = false;
    std::deque<Archive::ArrayChangeSet> spent;
    {
        std::lock_guard<std::mutex> lock(m_recordMutex);
        m_changeFlags &= ~std::uint32_t(EditInProgress);
        recorded = m_changeFlags != 0;
        spent.swap(m_spentChanges);
    }
    // Freed on this thread, whose allocator they came from, outside the lock;
    // the object revisions they may hold last (a large edit's replaced
    // cues: tens of milliseconds to free) once the thread is idle.
    if (release)
        keepRevisions(spent, *release);
    spent.clear();
    // What was just edited (an element painted, its cues built) shows at
    // once instead of after the next pass's tick.
    if (recorded)
        requestRefresh();
}

void PlaybackEngine::keepRevisions(const std::deque<Archive::ArrayChangeSet>& spent, IdleRelease& release)
{
    for (const Archive::ArrayChangeSet& changes : spent) {
        for (const Archive::ArrayObjectChange& change : changes) {
            if (change.before.holdsObject())
                release.keep(change.before.shared());
            if (change.after.holdsObject())
                release.keep(change.after.shared());
        }
    }
}

std::uint32_t PlaybackEngine::getChangeFlags() const
{
    std::lock_guard<std::mutex> lock(m_recordMutex);
    return m_changeFlags;
}

const Archive::ArrayChangeSet& PlaybackEngine::takePending(Archive::ArrayId arrayId)
{
    auto it = m_passPending.find(arrayId);
    if (it == m_passPending.end()) {
        static const Archive::ArrayChangeSet none;
        return none;
    }
    m_passTaken.push_back(std::move(it->second));
    m_passPending.erase(it);
    return m_passTaken.back();
}

void PlaybackEngine::handBackTaken()
{
    if (m_passTaken.empty())
        return;
    std::lock_guard<std::mutex> lock(m_recordMutex);
    for (Archive::ArrayChangeSet& changes : m_passTaken)
        m_spentChanges.push_back(std::move(changes));
    m_passTaken.clear();
}

// ---- the pass (engine thread) ----

void PlaybackEngine::processArchiveChanges()
{
    struct Step
    {
        const char* name;
        std::uint32_t runWhen; // 0: every pass
        std::uint32_t clears;  // the flags it consumes
        void (PlaybackEngine::*apply)(ChangePass&);
    };
    static constexpr Step Steps[] = {
        {"controllers", ControllersChanged, ControllersChanged, &PlaybackEngine::applyControllerChanges},
        {"fixture elements", FixtureElementsChanged, FixtureElementsChanged, &PlaybackEngine::applyFixtureElementChanges},
        {"universes", UniversesChanged, UniversesChanged, &PlaybackEngine::applyUniverseChanges},
        {"fixtures", FixturesChanged, FixturesChanged, &PlaybackEngine::applyFixtureChanges},
        // After the fixtures: a fixture that took another model in the same
        // edit is already bound to it.
        {"fixture models", FixtureModelsChanged, FixtureModelsChanged, &PlaybackEngine::applyFixtureModelChanges},
        {"groups", GroupsChanged, GroupsChanged, &PlaybackEngine::applyGroupChanges},
        {"cuelists", CuelistsChanged, CuelistsChanged, &PlaybackEngine::applyCuelistChanges},
        {"timelines", TimelinesChanged, TimelinesChanged, &PlaybackEngine::applyTimelineChanges},
        {"static scenes", StaticScenesChanged, StaticScenesChanged, &PlaybackEngine::applyStaticSceneChanges},
        {"reference tables", CrossfadePathsChanged | DimmerCurvesChanged | FxTablesChanged,
         CrossfadePathsChanged | DimmerCurvesChanged | FxTablesChanged, &PlaybackEngine::applyReferenceTableChanges},
        {"pixel matrices", PixelMatricesChanged, PixelMatricesChanged, &PlaybackEngine::applyPixelMatrixChanges},
        {"playback groups", PlaybackGroupsChanged, PlaybackGroupsChanged, &PlaybackEngine::applyPlaybackGroupChanges},
        {"frame arrays", FrameArraysChanged, FrameArraysChanged, &PlaybackEngine::applyFrameArrayChanges},
        {"project properties", ProjectPropertiesChanged, ProjectPropertiesChanged,
         &PlaybackEngine::applyProjectPropertyChanges},
        {"scenes", ScenesChanged, ScenesChanged, &PlaybackEngine::applySceneChanges},
        // The space flag stays for the fixture sets below.
        {"spaces", SpacesChanged, 0, &PlaybackEngine::applySpaceChanges},
        {"tag sets", TagSetsChanged, TagSetsChanged, &PlaybackEngine::applyTagSetChanges},
        {"tags", TagsChanged, TagsChanged, &PlaybackEngine::applyTagChanges},
        {"fixture sets", SpacesChanged | FixtureInstancesChanged, SpacesChanged | FixtureInstancesChanged,
         &PlaybackEngine::applyFixtureSetChanges},
        {"tag refresh", 0, 0, &PlaybackEngine::refreshTags},
        {"interaction bindings", 0, InteractionBindingsChanged, &PlaybackEngine::applyBindingChanges},
        {"scheduling events", SchedulingEventsChanged, SchedulingEventsChanged, &PlaybackEngine::applySchedulingChanges},
    };

    {
        // Recording goes on while the pass applies what it took.
        std::lock_guard<std::mutex> lock(m_recordMutex);
        if (m_changeFlags == 0 || (m_changeFlags & EditInProgress))
            return;
        m_passFlags = std::exchange(m_changeFlags, 0) & ~FlagsWithoutStep;
        m_passPending = std::exchange(m_pendingChanges, {});
    }
    // Readers on other threads wait for the whole pass.
    std::lock_guard<std::mutex> lock(getChangeMutex());
    ChangePass pass;
    pass.time = getEngineTime();
    for (const Step& step : Steps) {
        if (step.runWhen != 0 && !(m_passFlags & step.runWhen))
            continue;
        try {
            if (m_beforeChangeStep)
                m_beforeChangeStep(step.name);
            (this->*step.apply)(pass);
        } catch (const std::exception& e) {
            // The failing step's changes are dropped (its map was taken at its
            // start); the later steps keep their flags and maps for the next
            // pass, older than anything recorded since.
            m_passFlags &= ~step.clears;
            logMessage(LogCategory::Project, LogLevel::Terse,
                       "[playback] applying project changes failed at %s: %s; the rest follows in the next pass\n",
                       step.name, e.what());
            std::lock_guard<std::mutex> record(m_recordMutex);
            m_changeFlags |= m_passFlags;
            for (auto& [arrayId, older] : m_passPending) {
                auto newer = m_pendingChanges.find(arrayId);
                if (newer != m_pendingChanges.end())
                    Archive::mergeArrayChanges(older, newer->second);
                m_pendingChanges[arrayId] = std::move(older);
            }
            m_passPending.clear();
            m_passFlags = 0;
            handBackTaken();
            releaseRetired();
            return;
        }
        m_passFlags &= ~step.clears;
    }
    m_passFlags = 0;
    m_passPending.clear();
    handBackTaken();
    releaseRetired();
}

void PlaybackEngine::releaseRetired()
{
    if (m_retiredElements.empty() && m_retiredParams.empty() && m_retiredModels.empty())
        return;
    // By address, not by patch record: the records a universe has now may
    // be a newer edit's than the changes this pass applied.
    std::vector<const std::uint8_t*> bytes;
    const auto add = [&](const PlayParam& param) {
        const auto* output = reinterpret_cast<const std::uint8_t*>(param.getOutputAddress());
        bytes.insert(bytes.end(), {output, output + 1});
    };
    for (const auto& param : m_retiredParams)
        add(*param);
    for (const auto& element : m_retiredElements)
        for (const auto& param : element->getParams())
            add(*param);
    std::sort(bytes.begin(), bytes.end(), std::less<>());
    const auto retired = [&](const std::uint8_t* byte) {
        return std::binary_search(bytes.begin(), bytes.end(), byte, std::less<>());
    };
    if (!bytes.empty())
        for (const auto& outputs : m_controllers.list())
            outputs->unlinkSources(retired);
    m_retiredParams.clear();
    m_retiredElements.clear();
    m_retiredModels.clear();
}

// ---- step 1: controllers ----

void PlaybackEngine::applyControllerChanges(ChangePass& pass)
{
    for (const Archive::ArrayObjectChange& change : takePending(Controller::_getArrayId())) {
        const Archive::ObjectId id = change.objectId;
        if (!fitsEngineTable(id, m_controllers.slotCount(), "controller"))
            continue;
        const auto after = typed<Controller>(change.after);
        const auto before = typed<Controller>(change.before);
        if (!after) {
            if (auto outputs = m_controllers.take(id))
                pass.removedControllers[static_cast<std::uint32_t>(id)] = std::move(outputs);
        } else if (!m_controllers.get(id)) {
            m_controllers.put(id, std::make_unique<ControllerOutputDrivers>(static_cast<std::int32_t>(id),
                                                                            m_driverFactory, m_liveMask));
        } else if (before && before->getDmxOutputMode() != after->getDmxOutputMode()) {
            m_controllers.get(id)->refreshAll();
        }
    }
}

// ---- step 2: fixture elements ----

void PlaybackEngine::applyFixtureElementChanges(ChangePass& pass)
{
    for (const Archive::ArrayObjectChange& change : takePending(FixtureElement::_getArrayId())) {
        const Archive::ObjectId id = change.objectId;
        if (!fitsEngineTable(id, m_fixElements.slotCount(), "fixture element"))
            continue;
        const auto after = typed<FixtureElement>(change.after);
        PlayFixElement* element = m_fixElements.get(id);
        if (!after) {
            if (auto removed = m_fixElements.take(id)) {
                removed->clearMasters();
                pass.removedElements.push_back(static_cast<std::uint32_t>(id));
                m_retiredElements.push_back(std::move(removed));
            }
            continue;
        }
        if (!element) {
            createPlayFixElement(id);
            continue;
        }
        const auto fixture = findCommittedObject<Fixture>(after->getFixtureId());
        const FixtureModel* model = fixture ? engineModel(fixture->getModelId()) : nullptr;
        const FixtureModelElement* modelElement = model ? findModelElement(*model, after->getElementIndex()) : nullptr;
        // Bound afresh below, its channels are patched again after the step:
        // the binding may drop parameters they point into, also when no
        // fixture change of this pass patches the element again (the
        // committed fixture may be a newer edit's, one that gave it another
        // model while this pass ran).
        pass.reboundElements.push_back(static_cast<std::uint32_t>(id));
        if (!modelElement) {
            // Nothing to bind to: built afresh, without parameters.
            replacePlayFixElement(id);
            continue;
        }
        for (auto& param : element->rebind(*fixture, *model, *modelElement, after))
            m_retiredParams.push_back(std::move(param));
    }
    // With universe changes pending, the universe step unlinks and repatches
    // them once the universes are where the project has them.
    if (!(m_passFlags & UniversesChanged)) {
        unlinkRemovedElements(pass.removedElements);
        repatchElements(pass.reboundElements);
    }
}

void PlaybackEngine::replacePlayFixElement(Archive::ObjectId elementId)
{
    std::unique_ptr<PlayFixElement> old = m_fixElements.take(elementId);
    PlayFixElement* element = createPlayFixElement(elementId);
    if (!old)
        return;
    // The masters stay with the element; the old record's go.
    const std::vector<GroupFader*> masters = old->getMasters();
    old->clearMasters();
    if (element)
        for (GroupFader* master : masters)
            element->addMaster(master);
    m_retiredElements.push_back(std::move(old));
}

// ---- step 3: universes ----

void PlaybackEngine::changeUniverse(const Universe* before, const Universe* after)
{
    ChangePass pass;
    std::vector<PatchChange> patches;
    changeUniverse(pass, before, after, patches);
    applyPatchChanges(patches);
}

void PlaybackEngine::changeUniverse(ChangePass& pass, const Universe* before, const Universe* after,
                                    std::vector<PatchChange>& patches)
{
    const auto outputsOf = [&](const Universe& universe) -> ControllerOutputDrivers* {
        const std::uint32_t controller = universe.getControllerId();
        if (ControllerOutputDrivers* outputs = m_controllers.get(controller))
            return outputs;
        auto removed = pass.removedControllers.find(controller);
        return removed == pass.removedControllers.end() ? nullptr : removed->second.get();
    };
    const auto attach = [&](const Universe& universe) {
        ControllerOutputDrivers* outputs = m_controllers.get(universe.getControllerId());
        if (!outputs) {
            if (universe.getProtocol() != OutputProtocol::Dali)
                logMessage(LogCategory::Project, LogLevel::Normal,
                           "[playback] universe %u has no controller output set, not attached\n",
                           static_cast<unsigned>(universe.getObjectId()));
            return;
        }
        const OutputChannel* first = nullptr;
        const OutputChannel* end = nullptr;
        // Attached already (a change recorded before the engine read the project).
        if (!outputs->getChannels(universe, first, end))
            outputs->addUniverse(universe, 0);
    };
    const auto detach = [&](const Universe& universe) {
        if (ControllerOutputDrivers* outputs = outputsOf(universe))
            outputs->removeUniverse(universe);
    };
    const auto all = [](const Universe& universe) {
        return std::vector<PatchRecord>(universe.getPatchRecords().begin(), universe.getPatchRecords().end());
    };

    if (after && !before) {
        attach(*after);
        if (!after->getPatchRecords().empty())
            patches.push_back({nullptr, after, {}, all(*after), false});
        return;
    }
    if (before && !after) {
        if (!before->getPatchRecords().empty())
            patches.push_back({before, nullptr, all(*before), {}, false});
        detach(*before);
        return;
    }
    if (!before || !after)
        return;

    const bool dali = before->getProtocol() == OutputProtocol::Dali || after->getProtocol() == OutputProtocol::Dali;
    const bool sameAddress = before->getAddress() == after->getAddress();
    if (!dali && before->getControllerId() != after->getControllerId() && sameAddress) {
        // Moved to another controller: its channels travel with it, with
        // their patches and parks; only the entries that changed follow.
        std::vector<OutputChannel> block;
        if (ControllerOutputDrivers* from = outputsOf(*before)) {
            from->swapChannels(*before, block);
            from->removeUniverse(*before);
        }
        attach(*after);
        ControllerOutputDrivers* to = m_controllers.get(after->getControllerId());
        const OutputChannel* first = nullptr;
        const OutputChannel* end = nullptr;
        if (to && !block.empty() && to->getChannels(*after, first, end)) {
            // The new driver's arrays have their own length (a port may have 340).
            block.resize(static_cast<std::size_t>(end - first));
            to->swapChannels(*after, block);
        } else {
            // Nothing travelled: the new place is patched whole.
            if (!after->getPatchRecords().empty())
                patches.push_back({nullptr, after, {}, all(*after), false});
            return;
        }
        PatchChange change{before, after, onlyIn(before->getPatchRecords(), after->getPatchRecords()),
                           onlyIn(after->getPatchRecords(), before->getPatchRecords()), true};
        if (!change.removed.empty() || !change.added.empty())
            patches.push_back(std::move(change));
        return;
    }
    if (before->getControllerId() != after->getControllerId() || !sameAddress) {
        // Another output: the old one goes with its patches, the new one comes with its own.
        if (!before->getPatchRecords().empty())
            patches.push_back({before, nullptr, all(*before), {}, false});
        detach(*before);
        attach(*after);
        if (!after->getPatchRecords().empty())
            patches.push_back({nullptr, after, {}, all(*after), false});
        return;
    }
    if (before->getPatchRecords() == after->getPatchRecords())
        return;
    PatchChange change{before, after, onlyIn(before->getPatchRecords(), after->getPatchRecords()),
                       onlyIn(after->getPatchRecords(), before->getPatchRecords()), false};
    if (!change.removed.empty() || !change.added.empty())
        patches.push_back(std::move(change));
}

void PlaybackEngine::applyUniverseChanges(ChangePass& pass)
{
    // The change set keeps the universes alive while the records point at them.
    const Archive::ArrayChangeSet& changes = takePending(Universe::_getArrayId());
    std::vector<PatchChange> patches;
    for (const Archive::ArrayObjectChange& change : changes) {
        const auto after = typed<Universe>(change.after);
        const auto before = typed<Universe>(change.before);
        changeUniverse(pass, before.get(), after.get(), patches);
    }
    applyPatchChanges(patches);
    unlinkRemovedElements(pass.removedElements);
    repatchElements(pass.reboundElements);
}

void PlaybackEngine::applyPatchChanges(const std::vector<PatchChange>& changes)
{
    for (const PatchChange& change : changes) {
        const Universe* from = change.removeFromNew ? change.newUniverse : change.oldUniverse;
        if (from)
            for (const PatchRecord& record : change.removed)
                applyPatchRecord(*from, record, false);
    }
    for (const PatchChange& change : changes) {
        if (!change.newUniverse)
            continue;
        for (const PatchRecord& record : change.added) {
            if (!m_fixElements.get(record.objectId))
                logMessage(LogCategory::Project, LogLevel::Normal,
                           "[playback] universe %u patches fixture element %u, which the engine does not have; skipped\n",
                           static_cast<unsigned>(change.newUniverse->getObjectId()),
                           static_cast<unsigned>(record.objectId));
            else
                applyPatchRecord(*change.newUniverse, record, true);
        }
    }
}

void PlaybackEngine::unlinkRemovedElements(const std::vector<std::uint32_t>& elementIds)
{
    if (elementIds.empty())
        return;
    // A universe that still lists a removed element would keep channels
    // pointing into its freed parameters: they are unlinked here.
    Pellin::Bitvector removed(Tarnel::MAX_PLAY_FIX_ELEMENTS);
    for (std::uint32_t id : elementIds)
        removed.set(id);
    forEachCommittedObject<Universe>(0, [&](Archive::ObjectId, const Universe& universe) {
        for (const PatchRecord& record : universe.getPatchRecords())
            if (record.objectId < removed.size() && removed.test(record.objectId))
                applyPatchRecord(universe, record, false);
    });
}

// ---- step 4: fixtures ----

void PlaybackEngine::rebindFixture(const Fixture& fixture, bool remake, bool repatching)
{
    const FixtureModel* model = engineModel(fixture.getModelId());
    for (std::uint32_t elementId : fixture.getElementIds()) {
        PlayFixElement* element = m_fixElements.get(elementId);
        const auto current = findCommittedObject<FixtureElement>(elementId);
        const FixtureModelElement* modelElement =
            model && current ? findModelElement(*model, current->getElementIndex()) : nullptr;
        if (!element)
            continue;
        if (remake || (!modelElement && repatching))
            // Made anew (without parameters when its model has no such element).
            replacePlayFixElement(elementId);
        else if (modelElement)
            for (auto& param : element->rebind(fixture, *model, *modelElement, current))
                m_retiredParams.push_back(std::move(param));
    }
}

void PlaybackEngine::repatchElements(const std::vector<std::uint32_t>& elementIds)
{
    if (elementIds.empty())
        return;
    Pellin::Bitvector repatch(Tarnel::MAX_PLAY_FIX_ELEMENTS);
    for (std::uint32_t id : elementIds)
        if (id < repatch.size())
            repatch.set(id);
    // Unpatched and patched again against the new parameters, universe by universe.
    std::vector<Archive::ConstObjectPtr<Universe>> universes;
    std::vector<PatchChange> patches;
    forEachCommittedObject<Universe>(0, [&](Archive::ObjectId id, const Universe& universe) {
        std::vector<PatchRecord> entries;
        for (const PatchRecord& record : universe.getPatchRecords())
            if (record.objectId < repatch.size() && repatch.test(record.objectId))
                entries.push_back(record);
        if (entries.empty())
            return;
        universes.push_back(findCommittedObject<Universe>(id));
        if (universes.back())
            patches.push_back({universes.back().get(), universes.back().get(), entries, entries, false});
    });
    applyPatchChanges(patches);
}

void PlaybackEngine::applyFixtureChanges(ChangePass&)
{
    std::vector<std::uint32_t> repatch;
    for (const Archive::ArrayObjectChange& change : takePending(Fixture::_getArrayId())) {
        const auto after = typed<Fixture>(change.after);
        const auto before = typed<Fixture>(change.before);
        if (!before || !after) {
            followNumbers<Fixture>(m_fixtureNumbers, {change},
                                   [](const Fixture& fixture) { return fixture.getUserId().userNumber; });
            continue;
        }
        const bool modelChanged = before->getModelId() != after->getModelId();
        followNumbers<Fixture>(m_fixtureNumbers, {change},
                               [](const Fixture& fixture) { return fixture.getUserId().userNumber; });
        if (modelChanged) {
            const bool dali = after->getDaliColourKind() != Fixture::NotDali
                              || before->getDaliColourKind() != Fixture::NotDali;
            rebindFixture(*after, dali, true);
            repatch.insert(repatch.end(), after->getElementIds().begin(), after->getElementIds().end());
        } else if (before->getMaxIntensity() != after->getMaxIntensity()
                   || before->getSwapPanTilt() != after->getSwapPanTilt()
                   || before->getInvertPan() != after->getInvertPan()
                   || before->getInvertTilt() != after->getInvertTilt()
                   || before->getDimmerCurve() != after->getDimmerCurve()) {
            // Same model, yet an element the element step bound to a newer
            // edit's model loses parameters here: patched again as well.
            rebindFixture(*after, false, false);
            repatch.insert(repatch.end(), after->getElementIds().begin(), after->getElementIds().end());
        }
    }
    repatchElements(repatch);
}

void PlaybackEngine::applyFixtureModelChanges(ChangePass&)
{
    // The revisions the elements are bound to now stay alive until every
    // element has left them.
    std::vector<Archive::ConstObjectPtr<FixtureModel>> previous;
    std::set<Archive::ObjectId> changed;
    for (const Archive::ArrayObjectChange& change : takePending(FixtureModel::_getArrayId())) {
        auto held = m_fixtureModels.find(change.objectId);
        if (held == m_fixtureModels.end())
            continue; // no element uses it yet: the first use fetches it
        previous.push_back(std::move(held->second));
        m_fixtureModels.erase(held);
        changed.insert(change.objectId);
    }
    if (changed.empty())
        return;
    // The fixtures of the changed models, and those of elements still bound
    // to a revision let go here: a fixture an edit committed while this pass
    // ran gave another model no longer names the changed one.
    std::set<Archive::ObjectId> fixtures;
    forEachCommittedObject<Fixture>(0, [&](Archive::ObjectId id, const Fixture& fixture) {
        if (changed.contains(fixture.getModelId()))
            fixtures.insert(id);
    });
    for (Archive::ObjectId elementId : elementsBoundTo(previous))
        if (const auto element = findCommittedObject<FixtureElement>(elementId))
            fixtures.insert(element->getFixtureId());
    std::vector<std::uint32_t> repatch;
    for (Archive::ObjectId fixtureId : fixtures) {
        const auto fixture = findCommittedObject<Fixture>(fixtureId);
        if (!fixture)
            continue;
        rebindFixture(*fixture, fixture->getDaliColourKind() != Fixture::NotDali, true);
        repatch.insert(repatch.end(), fixture->getElementIds().begin(), fixture->getElementIds().end());
    }
    // What no committed fixture binds afresh (its element or fixture is gone
    // already) is made anew from the project as it is now.
    for (Archive::ObjectId elementId : elementsBoundTo(previous)) {
        replacePlayFixElement(elementId);
        repatch.push_back(static_cast<std::uint32_t>(elementId));
    }
    repatchElements(repatch);
    // Elements made anew have no masters of groups they joined meanwhile.
    reattachGroupMasters();
    for (auto& revision : previous)
        m_retiredModels.push_back(std::move(revision));
}

std::vector<Archive::ObjectId>
PlaybackEngine::elementsBoundTo(const std::vector<Archive::ConstObjectPtr<FixtureModel>>& revisions) const
{
    std::set<const FixtureModel*> bound;
    for (const auto& revision : revisions)
        bound.insert(revision.get());
    std::vector<Archive::ObjectId> result;
    for (const auto& element : m_fixElements.list())
        if (element->getFixtureModel() && bound.contains(element->getFixtureModel()))
            result.push_back(static_cast<Archive::ObjectId>(element->getElementId()));
    return result;
}

// ---- steps 5 to 8: groups and playbacks ----

void PlaybackEngine::applyGroupChanges(ChangePass&)
{
    followNumbers<Group>(m_groupNumbers, takePending(Group::_getArrayId()),
                         [](const Group& group) { return group.getUserNumber(); });
    // A group's members, or those of a group it holds, changed: its master
    // applies to exactly the members it has now.
    reattachGroupMasters();
}

void PlaybackEngine::applyCuelistChanges(ChangePass&)
{
    const Archive::ArrayChangeSet& changes = takePending(Cuelist::_getArrayId());
    for (const Archive::ArrayObjectChange& change : changes) {
        const Archive::ObjectId id = change.objectId;
        if (!fitsEngineTable(id, m_timelines.slotCount(), "cuelist"))
            continue;
        const auto after = typed<Cuelist>(change.after);
        TimelinePlayback* playback = m_timelines.get(id);
        if (after && playback) {
            playback->setCuelist(after);
        } else if (after) {
            // The cue list of a timeline deleted meanwhile (the builder drops
            // it) never plays.
            const auto timeline = findCommittedObject<Timeline>(id);
            if (!timeline)
                continue;
            TimelinePlayback* made = m_timelines.put(id, std::make_unique<TimelinePlayback>(*this, after));
            // A timeline committed before its first compilation is found by
            // its number from now on.
            m_timelineNumbers.emplace(timeline->userObjectId.userNumber, static_cast<std::uint32_t>(id));
            startAwaitedTimeline(*made);
        } else if (playback) {
            playback->kill();
            m_timelines.remove(id);
        }
    }
    m_spaces.cuelistsChanged(changes);
}

void PlaybackEngine::startAwaitedTimeline(TimelinePlayback& playback)
{
    if (!m_awaitedStart || m_awaitedStart->timelineId != playback.getTimelineId())
        return;
    const AwaitedStart awaited = *std::exchange(m_awaitedStart, std::nullopt);
    if (!isTimelineSimulationMode())
        return;
    // As if started when it was asked: the time moved since (the
    // simulation's jumps while it held the timeline) is its position.
    playback.resetClock();
    playback.start(awaited.askedAt, awaited.fade);
}

void PlaybackEngine::applyTimelineChanges(ChangePass&)
{
    const Archive::ArrayChangeSet& changes = takePending(Timeline::_getArrayId());
    for (const Archive::ArrayObjectChange& change : changes) {
        const auto id = static_cast<std::uint32_t>(change.objectId);
        if (!fitsEngineTable(change.objectId, m_timelines.slotCount(), "timeline"))
            continue;
        TimelinePlayback* playback = m_timelines.get(id);
        const auto after = typed<Timeline>(change.after);
        if (!after) {
            // Deleted: its playback goes now, whatever its cue list still holds.
            if (playback) {
                playback->kill();
                m_timelines.remove(id);
            }
            eraseId(m_timelineNumbers, id);
            continue;
        }
        if (!playback) {
            // Back again (an undone deletion) with its cue list still there.
            const auto cuelist = findCommittedObject<Cuelist>(id);
            if (!cuelist)
                continue;
            playback = m_timelines.put(id, std::make_unique<TimelinePlayback>(*this, cuelist));
        }
        playback->refreshSettings(*after);
        const std::uint32_t number = after->userObjectId.userNumber;
        if (!m_timelineNumbers.contains(number)) {
            eraseId(m_timelineNumbers, id);
            m_timelineNumbers.emplace(number, id);
        }
    }
    m_spaces.timelinesChanged(changes);
}

void PlaybackEngine::applyStaticSceneChanges(ChangePass&)
{
    const Archive::ArrayChangeSet& changes = takePending(StaticScene::_getArrayId());
    for (const Archive::ArrayObjectChange& change : changes) {
        const auto id = static_cast<std::uint32_t>(change.objectId);
        if (!fitsEngineTable(id, m_staticScenes.slotCount(), "static scene"))
            continue;
        const auto after = typed<StaticScene>(change.after);
        StaticScenePlayback* playback = m_staticScenes.get(id);
        if (!after) {
            if (playback) {
                playback->kill();
                m_staticScenes.remove(id);
            }
            eraseId(m_sceneNumbers, id);
            continue;
        }
        if (playback)
            playback->updateScene(after);
        else
            m_staticScenes.put(id, std::make_unique<StaticScenePlayback>(*this, after));
        const std::uint32_t number = after->getUserNumber();
        if (!m_sceneNumbers.contains(number)) {
            eraseId(m_sceneNumbers, id);
            m_sceneNumbers.emplace(number, id);
        }
    }
    m_spaces.staticScenesChanged(changes);
}

// ---- steps 9 to 15: tables, matrices, groups, frame arrays, properties ----

void PlaybackEngine::applyReferenceTableChanges(ChangePass&)
{
    loadReferenceTables(m_passFlags);
}

void PlaybackEngine::applyPixelMatrixChanges(ChangePass&)
{
    for (const Archive::ArrayObjectChange& change : takePending(PixelMatrix::_getArrayId())) {
        const auto id = static_cast<std::uint32_t>(change.objectId);
        // A matrix's map is built afresh: cells that left it lose their pixel.
        m_pixelIndexes.erase(id);
        if (const auto after = typed<PixelMatrix>(change.after))
            buildPixelMatrixMap(id, *after);
    }
}

void PlaybackEngine::applyPlaybackGroupChanges(ChangePass&)
{
    rebuildPlaybackGroupIndexes();
}

void PlaybackEngine::applyFrameArrayChanges(ChangePass&)
{
    // Timelines on stage start again on their new frame arrays.
    for (const auto& playback : m_timelines.list())
        if (playback->wasOnStage() || playback->isActive())
            playback->flush();
    m_spaces.frameArraysChanged();
}

void PlaybackEngine::applyProjectPropertyChanges(ChangePass& pass)
{
    applyLayerZeroPriority();
    try {
        configureAstronomicalCalculator(*m_astronomicalCalculator, 0);
    } catch (const Archive::archive_exception&) {
        m_astronomicalCalculator->clearLocation();
    }
    m_schedule.processProjectPropertiesChanges(pass.time);
}

// ---- steps 16 to 23: the engine runtime ----

void PlaybackEngine::applySceneChanges(ChangePass&)
{
    const Archive::ArrayChangeSet& changes = takePending(Scene::_getArrayId());
    m_spaces.scenesChanged(changes);
    m_tags.onScenesChanged(changes);
    m_schedule.processSceneChanges(changes);
}

void PlaybackEngine::removeSpaceMasters()
{
    for (auto& [key, fader] : m_groupFaders)
        if (GroupFader::kindOf(key) == GroupFader::SpaceMaster)
            removeGroupFader(key, fader);
}

void PlaybackEngine::addSpaceMasters()
{
    for (auto& [key, fader] : m_groupFaders)
        if (GroupFader::kindOf(key) == GroupFader::SpaceMaster)
            addGroupFader(key, fader);
}

void PlaybackEngine::applySpaceChanges(ChangePass&)
{
    const Archive::ArrayChangeSet& changes = takePending(Space::_getArrayId());
    // Only this thread changes the fader map; the masters follow the new
    // element sets once they are computed.
    removeSpaceMasters();
    m_spaces.spacesChanged(changes);
    m_tags.onSpacesChanged(changes);
    m_schedule.processSpaceChanges(changes);
}

void PlaybackEngine::applyTagSetChanges(ChangePass&)
{
    const Archive::ArrayChangeSet& changes = takePending(46);
    m_spaces.tagSetsChanged(changes);
    m_tags.onTagSetsChanged(changes);
    m_schedule.processTagSetChanges(changes);
}

void PlaybackEngine::applyTagChanges(ChangePass&)
{
    const Archive::ArrayChangeSet& changes = takePending(47);
    m_spaces.tagsChanged(changes);
    m_tags.onTagsChanged(changes);
}

void PlaybackEngine::applyFixtureSetChanges(ChangePass&)
{
    // With only instances changed the masters are still attached to the old sets.
    const bool spaces = (m_passFlags & SpacesChanged) != 0;
    if (!spaces)
        removeSpaceMasters();
    m_spaces.computeElementSets();
    addSpaceMasters();
    // A space may now count other masters (a new parent's, say).
    Pellin::Bitvector every(SpaceEngine::MaxSpaces);
    every.set();
    m_spaces.setIntensityMastersChanged(every);
}

void PlaybackEngine::refreshTags(ChangePass& pass)
{
    m_tags.reloadIfChanged(pass.time);
}

void PlaybackEngine::applyBindingChanges(ChangePass&)
{
    m_interactions.applyBindingChanges(takePending(53));
}

void PlaybackEngine::applySchedulingChanges(ChangePass& pass)
{
    m_schedule.processScheduleChanges(pass.time);
}
