#include "editors/vesko_timeline_el_editor.h"

#include "appengine/services/undo_framework.h"
#include "archive/typed_access.h"
#include "commands/modify_timeline_el_command.h"
#include "commands/set_timeline_el_end_time_command.h"
#include "commands/set_timeline_el_fade_or_release_time_command.h"
#include "commands/set_timeline_el_start_time_command.h"
#include "editors/vesko_preset_template_element_editor.h"
#include "editors/vesko_timeline_row_model.h"
#include "model/programming/timeline.h"
#include "property_models/timeline_element_time_model.h"
#include "style/action_text.h"
#include "style/icons.h"

#include <QAction>

#include <algorithm>

VeskoTimelineElEditor::VeskoTimelineElEditor(VeskoTimelineRowModel* model, const PresetTemplates::Library& library)
    : TimelineElEditor(model)
    , m_snapAction(new QAction(this))
    , m_elementEditor(std::make_unique<VeskoPresetTemplateElementEditor>(library))
    , m_timeModel(std::make_unique<TimelineElementTimeModel>(this))
{
    m_snapAction->setObjectName(QStringLiteral("snapAction"));
    m_snapAction->setCheckable(true);
    m_snapAction->setChecked(true);
    retranslate();
}

VeskoTimelineElEditor::~VeskoTimelineElEditor() = default;

bool VeskoTimelineElEditor::isSnapToPresetsEnabled() const
{
    return m_snapAction->isChecked();
}

void VeskoTimelineElEditor::retranslate()
{
    setActionText(m_snapAction, tr("Snap to presets"), tr("Snap to existing presets on the timeline"));
}

void VeskoTimelineElEditor::updateIcons()
{
    m_snapAction->setIcon(Icons::loadIcon(QStringLiteral("snap"), {{QIcon::Normal, QIcon::Off}, {QIcon::Normal, QIcon::On}}));
}

void VeskoTimelineElEditor::onSelectionChanged()
{
    m_timeModel->refresh();
}

void VeskoTimelineElEditor::refreshTimes()
{
    m_timeModel->refresh();
}

VeskoTimelineElEditor::TimeMap
VeskoTimelineElEditor::changedTimes(const std::function<std::int32_t(const TimelineFragment&)>& current,
                                    const std::function<std::int32_t(const TimelineFragment&)>& wanted) const
{
    TimeMap times;
    const std::int32_t timelineId = rowModel() ? rowModel()->timelineId() : -1;
    if (timelineId < 0)
        return times;
    const auto timeline = Archive::findObject<Timeline>(static_cast<Archive::ObjectId>(timelineId));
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

template <class Command, class... Args>
unsigned VeskoTimelineElEditor::pushTimes(const TimeMap& times, Args... args)
{
    if (times.empty() || !m_undo)
        return 0;
    const auto timelineId = std::uint32_t(rowModel()->timelineId());
    auto command = std::make_unique<Command>(timelineId, times, args..., TimelineElCommand::NoMerge);
    command->setCallback(rowModel());
    const bool pushed = m_undo->push(command);
    m_timeModel->refresh();
    return pushed ? unsigned(times.size()) : 0;
}

// No time of a timeline lies beyond a day either way; the commands refuse
// what no element can take, and start + duration cannot overflow.
static std::int32_t storedTime(std::int64_t ms)
{
    return std::int32_t(std::clamp<std::int64_t>(ms, -Timeline::MaxLength, Timeline::MaxLength));
}

unsigned VeskoTimelineElEditor::setSelectedStartTime(std::int64_t ms)
{
    const std::int32_t start = storedTime(ms);
    const TimeMap times = changedTimes([](const TimelineFragment& f) { return f.getStart(); },
                                       [start](const TimelineFragment&) { return start; });
    return pushTimes<SetTimelineElStartTimeCommand>(times);
}

unsigned VeskoTimelineElEditor::setSelectedEndTime(std::int64_t ms)
{
    const std::int32_t end = storedTime(ms);
    const TimeMap times = changedTimes([](const TimelineFragment& f) { return f.getEnd(); },
                                       [end](const TimelineFragment&) { return end; });
    return pushTimes<SetTimelineElEndTimeCommand>(times);
}

unsigned VeskoTimelineElEditor::setSelectedDuration(std::int64_t ms)
{
    const std::int32_t length = storedTime(ms);
    const TimeMap times = changedTimes([](const TimelineFragment& f) { return f.getEnd(); },
                                       [length](const TimelineFragment& f) { return f.getStart() + length; });
    return pushTimes<SetTimelineElEndTimeCommand>(times);
}

unsigned VeskoTimelineElEditor::setSelectedFadeTime(std::int64_t ms)
{
    const std::int32_t fade = storedTime(ms);
    const TimeMap times = changedTimes([](const TimelineFragment& f) { return f.getFade(); },
                                       [fade](const TimelineFragment&) { return fade; });
    return pushTimes<SetTimelineElFadeOrReleaseTimeCommand>(times, true);
}

unsigned VeskoTimelineElEditor::setSelectedReleaseTime(std::int64_t ms)
{
    const std::int32_t release = storedTime(ms);
    const TimeMap times = changedTimes([](const TimelineFragment& f) { return f.getRelease(); },
                                       [release](const TimelineFragment&) { return release; });
    return pushTimes<SetTimelineElFadeOrReleaseTimeCommand>(times, false);
}

bool VeskoTimelineElEditor::modifySelectedElements(const QString& text, const ElementModifier& modify, int)
{
    const std::int32_t timelineId = rowModel() ? rowModel()->timelineId() : -1;
    if (timelineId < 0 || !m_undo)
        return false;
    const auto timeline = Archive::findObject<Timeline>(static_cast<Archive::ObjectId>(timelineId));
    if (!timeline)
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
    if (changed.empty())
        return false;
    auto command = std::make_unique<ModifyTimelineElCommand>(std::uint32_t(timelineId), changed, text,
                                                             TimelineElCommand::NoMerge);
    command->setCallback(rowModel());
    const bool pushed = m_undo->push(command);
    m_timeModel->refresh();
    return pushed;
}
