/*
 * Decides which events the base scheduling model takes (acceptsEvent) and whether their
 * occurrences can be edited (decorateInstance). Both depend on tag set properties, and
 * acceptsEvent also on two id sets held here, m_visibleTagSets and m_visibleSpaces. These are
 * copied from the schedule view state by reload() and by its change signal; the setters change
 * only the copies and do not write to the view state. Since refresh() recalculates, each path
 * compares first and calls it only on a real difference.
 */
#include "models/schedule_tag_set_model.h"

#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/array_change.h"
#include "archive/change_signals.h"
#include "archive/typed_access.h"
#include "model/core/project_properties.h"
#include "model/core/schedule_view_state.h"
#include "model/core/scheduling_event.h"
#include "model/core/tag_set.h"
#include "model/core/view_state_ids.h"
#include "operations/tag_owned_event.h"

namespace {

// Takes a signed 64-bit id so that every 32-bit id and a negative "none" arrive unchanged. Ids
// beyond the set's size count as absent, so sets of any size can be asked.
bool scheduleSetHas(const Pellin::Bitvector& ids, std::int64_t id)
{
    return id >= 0 && std::uint64_t(id) < ids.size() && ids.test(std::size_t(id));
}

// Grows the set to hold the id; false when it was there already.
bool scheduleSetAdd(Pellin::Bitvector& ids, std::uint32_t id)
{
    // 0xFFFFFFFF is refused because holding it would mean growing the set to 4294967296 bits.
    if (id == 0xFFFFFFFFu || scheduleSetHas(ids, id))
        return false;
    // Grows just enough: adding 12 to a set of size 8 resizes it to 13.
    if (ids.size() <= id)
        ids.resize(std::size_t(id) + 1);
    ids.set(id);
    return true;
}

// True only when the id was there. The set keeps its size; only the bit is cleared.
bool scheduleSetDrop(Pellin::Bitvector& ids, std::uint32_t id)
{
    if (!scheduleSetHas(ids, id))
        return false;
    ids.reset(id);
    return true;
}

// Whether the calendar takes or marks the set's events differently.
bool scheduleShowsDifferently(const TagSet& before, const TagSet& after)
{
    // These are the four tag set properties that acceptsEvent and decorateInstance read. If either
    // comes to read another one, add it here, or an edit of it will leave outdated occurrences in
    // the calendar.
    return before.isEnabled() != after.isEnabled()
           || before.isDefaultTagVisibleOnSchedule() != after.isDefaultTagVisibleOnSchedule()
           || before.getDefaultTagId() != after.getDefaultTagId()
           || before.canCalendarEdit() != after.canCalendarEdit();
}

Archive::ConstObjectPtr<ScheduleViewState> scheduleViewState()
{
    return Archive::ConstObjectPtr<ScheduleViewState>(Archive::get(35, ViewStateIds::ScheduleView, 0));
}

} // namespace

ScheduleTagSetModel::ScheduleTagSetModel(AstronomicalEventCalculator& calculator, QObject* parent)
    : VeskoSchedulingModel(calculator, parent)
{
}

ScheduleTagSetModel::~ScheduleTagSetModel() = default;

void ScheduleTagSetModel::reload()
{
    if (const auto state = scheduleViewState()) {
        // Assigned directly and not through the setters, which would each recalculate for the old
        // window before setDate moves it.
        m_visibleTagSets = state->getVisibleTagSets();
        m_visibleSpaces = state->getVisibleSpaces();
    } else {
        // With both sets empty, acceptsEvent turns down every scene and tag event; other kinds
        // still pass.
        m_visibleTagSets.clear();
        m_visibleSpaces.clear();
    }
    setDate(m_today ? m_today() : QDate::currentDate());
}

void ScheduleTagSetModel::setDate(const QDate& date)
{
    setWindow(date, date);
}

void ScheduleTagSetModel::setVisibleTagSets(const Pellin::Bitvector& ids)
{
    if (ids == m_visibleTagSets)
        return;
    m_visibleTagSets = ids;
    refresh();
}

void ScheduleTagSetModel::setVisibleSpaces(const Pellin::Bitvector& ids)
{
    if (ids == m_visibleSpaces)
        return;
    m_visibleSpaces = ids;
    refresh();
}

void ScheduleTagSetModel::setTagSetVisible(std::uint32_t tagSetId, bool visible)
{
    // The helpers report whether membership changed, so showing a set that is already visible
    // costs no recalculation.
    if (visible ? scheduleSetAdd(m_visibleTagSets, tagSetId) : scheduleSetDrop(m_visibleTagSets, tagSetId))
        refresh();
}

void ScheduleTagSetModel::setSpaceVisible(std::uint32_t spaceId, bool visible)
{
    if (visible ? scheduleSetAdd(m_visibleSpaces, spaceId) : scheduleSetDrop(m_visibleSpaces, spaceId))
        refresh();
}

std::int32_t ScheduleTagSetModel::tagSetOfTag(std::uint32_t tagId) const
{
    // The cast turns an id of 0xFFFFFFFF into -1; callers treat any negative result as no tag set.
    return std::int32_t(UsageTracker::getTagSetOfTag(tagId));
}

bool ScheduleTagSetModel::acceptsEvent(const Scheduling::Event& event) const
{
    const auto* scheduled = dynamic_cast<const Vesko::SchedulingEvent*>(&event);
    // Events of another class carry no target to judge, so they are kept.
    if (!scheduled)
        return true;
    const std::uint32_t target = scheduled->getDataObjectId();
    switch (scheduled->getDataObjectArray()) {
    case SceneKind:
        // A scene event follows the visibility of the scene's space, not of the scene itself.
        return scheduleSetHas(m_visibleSpaces, sceneSpace(target));
    case TagKind: {
        const std::int32_t tagSetId = tagSetOfTag(target);
        const auto tagSet = tagSetId < 0 ? Archive::ConstObjectPtr<TagSet>()
                                         : Archive::findObject<TagSet>(Archive::ObjectId(tagSetId), 0);
        // The set must exist, be enabled and be among the chosen ones; being chosen does not bring
        // back a disabled set.
        if (!tagSet || !tagSet->isEnabled() || !scheduleSetHas(m_visibleTagSets, tagSetId))
            return false;
        // With default tag 4 hidden by its set, an event for tag 4 is dropped while one for tag 7
        // is kept.
        return tagSet->isDefaultTagVisibleOnSchedule() || target != tagSet->getDefaultTagId();
    }
    default:
        return true;
    }
}

bool ScheduleTagSetModel::propertiesChanged(const Scheduling::Event& before, const Scheduling::Event& after) const
{
    const auto* old = dynamic_cast<const Vesko::SchedulingEvent*>(&before);
    const auto* now = dynamic_cast<const Vesko::SchedulingEvent*>(&after);
    // The base judges the pair unless both are scheduling events.
    if (!old || !now)
        return VeskoSchedulingModel::propertiesChanged(before, after);
    // Moving an event from tag 4 to tag 7 at the same hour counts as a change, since the new
    // target may be filtered or marked differently.
    return old->getDataObjectArray() != now->getDataObjectArray() || old->getDataObjectId() != now->getDataObjectId();
}

void ScheduleTagSetModel::decorateInstance(Scheduling::EventInstance& occurrence, const Scheduling::Event& event) const
{
    const auto* scheduled = dynamic_cast<const Vesko::SchedulingEvent*>(&event);
    if (!scheduled || scheduled->getDataObjectArray() != TagKind) {
        // Scene events and events of other kinds are not bound by any tag set, so they can be
        // edited.
        occurrence.editable = true;
        return;
    }
    // Tested before the set is looked up, so a set that allows calendar editing does not open the
    // events its tags own.
    if (isTagScheduleEvent(*scheduled)) {
        occurrence.editable = false;
        return;
    }
    const std::int32_t tagSetId = tagSetOfTag(scheduled->getDataObjectId());
    const auto tagSet =
        tagSetId < 0 ? Archive::ConstObjectPtr<TagSet>() : Archive::findObject<TagSet>(Archive::ObjectId(tagSetId), 0);
    // A tag whose set cannot be found gives an occurrence that cannot be edited.
    occurrence.editable = tagSet && tagSet->canCalendarEdit();
}

void ScheduleTagSetModel::onProjectPropertiesChanged(const Archive::ObjectChangeSignal& signal)
{
    const Archive::ConstObjectPtr<ProjectProperties> before(signal.getBefore());
    const Archive::ConstObjectPtr<ProjectProperties> after(signal.getAfter());
    processProjectPropertiesChange(before.get(), after.get());
}

void ScheduleTagSetModel::onScheduleViewStateChanged(const Archive::ObjectChangeSignal& signal)
{
    const Archive::ConstObjectPtr<ScheduleViewState> state(signal.getAfter());
    // A signal without an after state leaves the chosen sets as they are.
    if (!state)
        return;
    bool changed = false;
    // Comparing first means that an edit of anything else in the view state causes no
    // recalculation.
    if (state->getVisibleTagSets() != m_visibleTagSets) {
        m_visibleTagSets = state->getVisibleTagSets();
        changed = true;
    }
    if (state->getVisibleSpaces() != m_visibleSpaces) {
        m_visibleSpaces = state->getVisibleSpaces();
        changed = true;
    }
    // Once, whatever changed.
    if (changed)
        refresh();
}

void ScheduleTagSetModel::onEventArrayChanged(const Archive::ArrayChange<Scheduling::Event>& changes)
{
    processArchiveChanges(changes);
}

void ScheduleTagSetModel::onTagSetArrayChanged(const Archive::ArrayChange<TagSet>& changes)
{
    // Once for the whole commit, however many sets changed.
    for (const auto& [before, after] : changes.modified) {
        // A modified set that matches in all four compared properties is passed over, and the
        // search goes on to the next one.
        if (scheduleShowsDifferently(*before, *after)) {
            refresh();
            return;
        }
    }
}
