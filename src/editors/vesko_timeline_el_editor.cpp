#include "editors/vesko_timeline_el_editor.h"

#include "appengine/services/undo_framework.h"
#include "archive/typed_access.h"
#include "commands/delete_timeline_el_command.h"
#include "commands/modify_timeline_el_command.h"
#include "commands/move_timeline_el_command.h"
#include "commands/set_timeline_el_end_time_command.h"
#include "commands/set_timeline_el_fade_or_release_time_command.h"
#include "commands/set_timeline_el_start_time_command.h"
#include "editors/vesko_preset_template_element_editor.h"
#include "editors/vesko_timeline_row_model.h"
#include "model/core/fix_or_group_key.h"
#include "model/core/group.h"
#include "model/programming/timeline.h"
#include "property_models/timeline_element_time_model.h"
#include "style/action_text.h"
#include "style/icons.h"

#include <QAction>
#include <QKeySequence>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace {

Archive::ConstObjectPtr<Timeline> shownTimeline(const TimelineElEditor& editor)
{
    const std::int32_t timelineId = editor.rowModel() ? editor.rowModel()->timelineId() : -1;
    if (timelineId < 0)
        return Archive::ConstObjectPtr<Timeline>();
    return Archive::findObject<Timeline>(static_cast<Archive::ObjectId>(timelineId));
}

// No time of a timeline lies beyond a day either way; the commands refuse
// what no element can take, and start + duration cannot overflow.
std::int32_t storedTime(std::int64_t ms)
{
    return std::int32_t(std::clamp<std::int64_t>(ms, -Timeline::MaxLength, Timeline::MaxLength));
}

// Where an element's end can go: an element after it on a shared row stops
// it, so that a typed end or length moves what it can and nothing more.
std::int32_t reachableEnd(const Timeline& timeline, const TimelineFragment& fragment, std::int32_t wanted)
{
    std::int32_t end = wanted;
    return timeline.fitEndTime(fragment, end, nullptr) ? end : fragment.getEnd();
}

// The space an element targets: its row's space, or the space of its
// space-group row; -1 otherwise.
std::int32_t targetSpace(const TimelineEl& element)
{
    if (element.linkedRows.empty())
        return -1;
    const FixOrGroupKey& target = *element.linkedRows.begin();
    if (target.getKind() == VeskoTimelineRowModel::SpaceRow)
        return target.getObjectId();
    if (target.getKind() != VeskoTimelineRowModel::GroupRow)
        return -1;
    const auto group = Archive::findObject<Group>(Archive::ObjectId(target.getObjectId()));
    return group ? group->getSpaceId() : -1;
}

} // namespace

VeskoTimelineElEditor::VeskoTimelineElEditor(VeskoTimelineRowModel* model, const PresetTemplates::Library& library,
                                             Clock clock)
    : TimelineElEditor(model)
    , m_snapAction(new QAction(this))
    , m_deleteAction(new QAction(this))
    , m_elementEditor(std::make_unique<VeskoPresetTemplateElementEditor>(library, this))
    , m_timeModel(std::make_unique<TimelineElementTimeModel>(this))
{
    setClock(std::move(clock));
    const std::int32_t first = takeMergeKeys(6);
    m_startKey = first;
    m_endKey = first + 1;
    m_lengthKey = first + 2;
    m_fadeKey = first + 3;
    m_releaseKey = first + 4;
    m_moveKey = first + 5;
    m_snapAction->setObjectName(QStringLiteral("snapAction"));
    m_snapAction->setCheckable(true);
    m_snapAction->setChecked(true);
    m_deleteAction->setObjectName(QStringLiteral("deleteTimelineElementsAction"));
    m_deleteAction->setShortcuts({QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace)});
    m_deleteAction->setEnabled(false);
    connect(m_deleteAction, &QAction::triggered, this, [this] { deleteSelected(); });
    if (model) {
        connect(model, &TimelineRowModel::elementsChanged, this, [this](const Pellin::Bitvector& ids) {
            m_timeModel->refresh();
            m_elementEditor->onElementsChanged(ids);
        });
    }
    retranslate();
}

VeskoTimelineElEditor::~VeskoTimelineElEditor() = default;

void VeskoTimelineElEditor::setClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock([] { return std::chrono::steady_clock::now(); });
}

bool VeskoTimelineElEditor::isSnapToPresetsEnabled() const
{
    return m_snapAction->isChecked();
}

void VeskoTimelineElEditor::retranslate()
{
    setActionText(m_snapAction, tr("Snap to presets"), tr("Snap to existing presets on the timeline"));
    setActionText(m_deleteAction, tr("Delete"), tr("Delete the selected presets from the timeline"));
    setActionText(m_elementEditor->resetAction(), tr("Reset"), tr("Reset this preset to default settings"));
    setActionText(m_elementEditor->randomiseAction(), tr("Randomise"), tr("Generate random settings for this preset"));
}

void VeskoTimelineElEditor::updateIcons()
{
    m_snapAction->setIcon(Icons::loadIcon(QStringLiteral("snap"), {{QIcon::Normal, QIcon::Off}, {QIcon::Normal, QIcon::On}}));
    const std::vector<Icons::Variant> enabledAndDisabled = {{QIcon::Normal, QIcon::Off}, {QIcon::Disabled, QIcon::Off}};
    m_deleteAction->setIcon(Icons::loadIcon(QStringLiteral("delete"), enabledAndDisabled));
    m_elementEditor->resetAction()->setIcon(Icons::loadIcon(QStringLiteral("reset"), enabledAndDisabled));
    m_elementEditor->randomiseAction()->setIcon(Icons::loadIcon(QStringLiteral("randomise"), enabledAndDisabled));
}

void VeskoTimelineElEditor::onSelectionChanged()
{
    m_elementEditor->onSelectionChanged();
    m_timeModel->refresh();
    closeRun();
    m_deleteAction->setEnabled(selection().any());
}

void VeskoTimelineElEditor::onTimelineChanged()
{
    m_elementEditor->onTimelineChanged();
}

void VeskoTimelineElEditor::refreshTimes()
{
    m_timeModel->refresh();
}

void VeskoTimelineElEditor::closeRun()
{
    m_runOpen = false;
    ++m_mergeNumber;
}

void VeskoTimelineElEditor::mergeStep(std::int32_t kindKey)
{
    const auto now = m_clock();
    // The window closes the run as a timer would have.
    if (m_runOpen && now - m_lastEdit >= MergeWindow)
        closeRun();
    m_lastEdit = now;
    if (kindKey < 0) {
        closeRun();
        return;
    }
    if (m_runOpen && m_runKind == kindKey)
        return;
    m_runOpen = true;
    m_runKind = kindKey;
    ++m_mergeNumber;
}

VeskoTimelineElEditor::TimeMap VeskoTimelineElEditor::changedTimes(const TimeOf& current, const TimeOf& wanted) const
{
    TimeMap times;
    const auto timeline = shownTimeline(*this);
    if (!timeline)
        return times;
    const Pellin::Bitvector& selected = selection();
    for (auto index = selected.find_first(); index != Pellin::Bitvector::npos; index = selected.find_next(index)) {
        // A selected element that is gone is left out.
        const TimelineFragment* fragment = timeline->findFragment(std::uint32_t(index));
        if (!fragment)
            continue;
        const std::int32_t value = wanted(*fragment);
        if (value != current(*fragment))
            times[std::uint32_t(index)] = value;
    }
    return times;
}

VeskoTimelineElEditor::TimeMap
VeskoTimelineElEditor::changedTimes(const ElementTimesList& list, const TimeOf& current,
                                    const std::function<std::int64_t(const ElementTimes&)>& wanted) const
{
    TimeMap times;
    const auto timeline = shownTimeline(*this);
    if (!timeline)
        return times;
    for (const ElementTimes& entry : list) {
        const TimelineFragment* fragment = timeline->findFragment(entry.index);
        if (!fragment)
            continue;
        const std::int32_t value = storedTime(wanted(entry));
        if (value != current(*fragment))
            times[entry.index] = value;
    }
    return times;
}

template <class Command, class... Args>
unsigned VeskoTimelineElEditor::pushTimes(const TimeMap& times, std::int32_t kindKey, Args... args)
{
    if (times.empty() || !m_undo)
        return 0;
    mergeStep(kindKey);
    const auto timelineId = std::uint32_t(rowModel()->timelineId());
    auto command = std::make_unique<Command>(timelineId, times, args..., m_mergeNumber);
    command->setCallback(rowModel());
    const bool pushed = m_undo->push(command);
    m_timeModel->refresh();
    return pushed ? unsigned(times.size()) : 0;
}

unsigned VeskoTimelineElEditor::setSelectedStartTime(std::int64_t ms)
{
    const std::int32_t start = storedTime(ms);
    const TimeMap times = changedTimes([](const TimelineFragment& f) { return f.getStart(); },
                                       [start](const TimelineFragment&) { return start; });
    return pushTimes<SetTimelineElStartTimeCommand>(times, m_startKey);
}

unsigned VeskoTimelineElEditor::setSelectedEndTime(std::int64_t ms)
{
    const std::int32_t end = storedTime(ms);
    const auto timeline = shownTimeline(*this);
    if (!timeline)
        return 0;
    const TimeMap times = changedTimes([](const TimelineFragment& f) { return f.getEnd(); },
                                       [&](const TimelineFragment& f) { return reachableEnd(*timeline, f, end); });
    return pushTimes<SetTimelineElEndTimeCommand>(times, m_endKey);
}

unsigned VeskoTimelineElEditor::setSelectedDuration(std::int64_t ms)
{
    const std::int32_t length = storedTime(ms);
    const auto timeline = shownTimeline(*this);
    if (!timeline)
        return 0;
    const TimeMap times = changedTimes([](const TimelineFragment& f) { return f.getEnd(); }, [&](const TimelineFragment& f) {
        return reachableEnd(*timeline, f, f.getStart() + length);
    });
    return pushTimes<SetTimelineElEndTimeCommand>(times, m_lengthKey);
}

unsigned VeskoTimelineElEditor::setSelectedFadeTime(std::int64_t ms)
{
    const std::int32_t fade = storedTime(ms);
    const TimeMap times = changedTimes([](const TimelineFragment& f) { return f.getFade(); },
                                       [fade](const TimelineFragment&) { return fade; });
    return pushTimes<SetTimelineElFadeOrReleaseTimeCommand>(times, m_fadeKey, true);
}

unsigned VeskoTimelineElEditor::setSelectedReleaseTime(std::int64_t ms)
{
    const std::int32_t release = storedTime(ms);
    const TimeMap times = changedTimes([](const TimelineFragment& f) { return f.getRelease(); },
                                       [release](const TimelineFragment&) { return release; });
    return pushTimes<SetTimelineElFadeOrReleaseTimeCommand>(times, m_releaseKey, false);
}

unsigned VeskoTimelineElEditor::applyMove(const ElementTimesList& list)
{
    const TimeMap times = changedTimes(list, [](const TimelineFragment& f) { return f.getStart(); },
                                       [](const ElementTimes& t) { return t.start; });
    return pushTimes<MoveTimelineElCommand>(times, m_moveKey);
}

unsigned VeskoTimelineElEditor::applySetStart(const ElementTimesList& list)
{
    const TimeMap times = changedTimes(list, [](const TimelineFragment& f) { return f.getStart(); },
                                       [](const ElementTimes& t) { return t.start; });
    return pushTimes<SetTimelineElStartTimeCommand>(times, m_startKey);
}

unsigned VeskoTimelineElEditor::applySetEnd(const ElementTimesList& list)
{
    const TimeMap times = changedTimes(list, [](const TimelineFragment& f) { return f.getEnd(); },
                                       [](const ElementTimes& t) { return t.end; });
    return pushTimes<SetTimelineElEndTimeCommand>(times, m_endKey);
}

bool VeskoTimelineElEditor::modifySelectedElements(const QString& text, const ElementModifier& modify, int mergeKey)
{
    const auto timeline = shownTimeline(*this);
    if (!timeline || !m_undo)
        return false;
    std::map<std::uint32_t, TimelineEl> changed;
    const Pellin::Bitvector& selected = selection();
    for (auto index = selected.find_first(); index != Pellin::Bitvector::npos; index = selected.find_next(index)) {
        const TimelineFragment* fragment = timeline->findFragment(std::uint32_t(index));
        if (!fragment)
            continue;
        TimelineEl element = fragment->getTimelineEl();
        modify(std::uint32_t(index), element);
        if (!(element == fragment->getTimelineEl()))
            changed.emplace(std::uint32_t(index), std::move(element));
    }
    mergeStep(mergeKey);
    if (changed.empty())
        return false;
    auto command = std::make_unique<ModifyTimelineElCommand>(std::uint32_t(timeline->getObjectId()), changed, text,
                                                             m_mergeNumber);
    command->setCallback(rowModel());
    const bool pushed = m_undo->push(command);
    m_timeModel->refresh();
    return pushed;
}

bool VeskoTimelineElEditor::deleteSelected()
{
    const auto timeline = shownTimeline(*this);
    if (!timeline || !m_undo || selection().none())
        return false;
    std::set<std::uint32_t> indexes;
    const Pellin::Bitvector& selected = selection();
    for (auto index = selected.find_first(); index != Pellin::Bitvector::npos; index = selected.find_next(index))
        indexes.insert(std::uint32_t(index));
    auto command = std::make_unique<DeleteTimelineElCommand>(std::uint32_t(timeline->getObjectId()), indexes);
    command->setCallback(rowModel());
    return m_undo->push(command);
}

std::pair<VeskoTimelineElEditor::TargetState, std::int32_t> VeskoTimelineElEditor::commonTargetSpace() const
{
    TargetState state = TargetState::NoElement;
    std::int32_t space = -1;
    for (const auto& [index, element] : selectedElements()) {
        (void)index;
        const std::int32_t target = targetSpace(element);
        if (state == TargetState::NoElement) {
            state = TargetState::Common;
            space = target;
        } else if (target != space) {
            return {TargetState::Mixed, -1};
        }
    }
    return {state, space};
}
