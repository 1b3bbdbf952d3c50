#include "editor/timeline_row_model.h"

#include "archive/typed_access.h"
#include "model/programming/timeline.h"

namespace {

bool readTimes(std::int32_t timelineId, std::uint32_t index, TimelineRowModel::ElementTimes& times)
{
    if (timelineId < 0)
        return false;
    const auto timeline = Archive::findObject<Timeline>(Archive::ObjectId(timelineId));
    const TimelineFragment* fragment = timeline ? timeline->findFragment(index) : nullptr;
    if (!fragment)
        return false;
    times.start = fragment->getStart();
    times.end = fragment->getEnd();
    times.fade = fragment->getFade();
    times.release = fragment->getRelease();
    return true;
}

} // namespace

TimelineRowModel::TimelineRowModel(QObject* parent)
    : QObject(parent)
{
}

TimelineRowModel::~TimelineRowModel() = default;

void TimelineRowModel::setTimeline(std::int32_t timelineId)
{
    if (timelineId == m_timelineId)
        return;
    m_timelineId = timelineId;
    m_cache.clear();
}

const TimelineRowModel::ElementTimes* TimelineRowModel::times(std::uint32_t index)
{
    auto it = m_cache.find(index);
    if (it == m_cache.end()) {
        ElementTimes read;
        if (!readTimes(m_timelineId, index, read))
            return nullptr;
        it = m_cache.emplace(index, read).first;
    }
    return &it->second;
}

bool TimelineRowModel::shows(std::uint32_t timelineId) const
{
    return m_timelineId >= 0 && std::uint32_t(m_timelineId) == timelineId;
}

void TimelineRowModel::reread(const Indexes& indexes)
{
    for (const std::uint32_t index : indexes) {
        ElementTimes read;
        if (readTimes(m_timelineId, index, read))
            m_cache[index] = read;
        else
            m_cache.erase(index);
    }
}

void TimelineRowModel::drop(const Indexes& indexes)
{
    for (const std::uint32_t index : indexes)
        m_cache.erase(index);
}

void TimelineRowModel::notifyCommandActive(bool active)
{
    m_commandActive = active;
}

void TimelineRowModel::notifyStartTimesChanged(std::uint32_t timelineId, const Indexes& indexes)
{
    if (!shows(timelineId))
        return;
    reread(indexes);
    emit elementsChanged(indexes);
}

void TimelineRowModel::notifyElementsMoved(std::uint32_t timelineId, const Indexes& indexes, std::int32_t)
{
    if (!shows(timelineId))
        return;
    reread(indexes);
    emit elementsChanged(indexes);
}

void TimelineRowModel::notifyEndTimesChanged(std::uint32_t timelineId, const Indexes& indexes)
{
    if (!shows(timelineId))
        return;
    reread(indexes);
    emit elementsChanged(indexes);
}

void TimelineRowModel::notifyFadeTimesChanged(std::uint32_t timelineId, const Indexes& indexes)
{
    if (!shows(timelineId))
        return;
    reread(indexes);
    emit elementsChanged(indexes);
}

void TimelineRowModel::notifyElementsAdded(std::uint32_t timelineId, const Indexes& indexes, bool restored)
{
    if (!shows(timelineId))
        return;
    emit elementsAdded(indexes);
    if (!restored)
        emit elementsCreated(indexes);
}

void TimelineRowModel::notifyElementsDeleted(std::uint32_t timelineId, const Indexes& indexes)
{
    if (!shows(timelineId))
        return;
    drop(indexes);
    emit elementsDeleted(indexes);
}

void TimelineRowModel::notifyElementsModified(std::uint32_t timelineId, const Indexes& indexes)
{
    if (!shows(timelineId))
        return;
    drop(indexes);
    emit elementsChanged(indexes);
}

// Row links change what rows show, which the editor reads from the timeline
// when it repaints; nothing cached depends on them.
void TimelineRowModel::notifyLinkedRowsChanged(std::uint32_t, std::uint32_t) {}

void TimelineRowModel::notifyRowsUnlinked(std::uint32_t, std::uint32_t, const Indexes&) {}
