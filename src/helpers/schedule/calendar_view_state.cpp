#include "helpers/schedule/calendar_view_state.h"

#include "archive/access.h"
#include "archive/typed_access.h"
#include "model/core/view_state_ids.h"
#include "pellin_widgets/app/archive_command.h"

#include <QCoreApplication>

#include <cmath>

namespace {

QString context()
{
    return QCoreApplication::translate("CalendarPage", "Schedule helper");
}

} // namespace

CalendarViewState::CalendarViewState(const QDate& today)
{
    try {
        const Archive::ConstObjectPtr<ScheduleViewState> stored(
            Archive::get(ViewStateIds::ArrayId, ViewStateIds::ScheduleView, 0));
        if (stored)
            m_values = *stored;
    } catch (const Archive::archive_exception&) {
        // No project: the defaults.
    }
    makeShowable(m_values, today);
}

void CalendarViewState::makeShowable(ScheduleViewState& state, const QDate& today)
{
    const double zoom = state.getZoomLevel();
    const bool zoomShowable = zoom == 0.0 || (std::isfinite(zoom) && zoom > 0.0 && zoom <= MaximumZoom);
    if (state.getViewType() > 2 || !zoomShowable || (state.getCurrentDate().isValid() && state.getCurrentDate().year() < 1)) {
        // Nothing of it can be trusted to show: today's week.
        state.setViewType(WeekView);
        state.setCurrentDate(today);
        state.setZoomLevel(DefaultZoom);
        state.setHorizontalScroll(0);
        state.setVerticalScroll(0);
        return;
    }
    if (!state.getCurrentDate().isValid())
        state.setCurrentDate(today);
    // 0 is the zoom of a state that never stored one.
    state.setZoomLevel(zoom == 0.0 ? DefaultZoom : std::max(zoom, MinimumZoom));
}

void CalendarViewState::setViewType(std::uint8_t type)
{
    if (type > 2 || type == m_values.getViewType())
        return;
    m_values.setViewType(type);
    m_changed = true;
}

void CalendarViewState::setDate(const QDate& date)
{
    if (!date.isValid() || date == m_values.getCurrentDate())
        return;
    m_values.setCurrentDate(date);
    m_changed = true;
}

void CalendarViewState::setZoom(double percent)
{
    if (!std::isfinite(percent) || percent == m_values.getZoomLevel())
        return;
    m_values.setZoomLevel(percent);
    m_changed = true;
}

void CalendarViewState::setHorizontalScroll(int value)
{
    if (value == m_values.getHorizontalScroll())
        return;
    m_values.setHorizontalScroll(value);
    m_changed = true;
}

void CalendarViewState::setVerticalScroll(int value)
{
    if (value == m_values.getVerticalScroll())
        return;
    m_values.setVerticalScroll(value);
    m_changed = true;
}

void CalendarViewState::setTagSetVisible(std::uint32_t id, bool visible)
{
    if (m_values.isTagSetVisible(id) == visible)
        return;
    m_values.setTagSetVisible(id, visible);
    m_changed = true;
}

void CalendarViewState::setSpaceVisible(std::uint32_t id, bool visible)
{
    if (m_values.isSpaceVisible(id) == visible)
        return;
    m_values.setSpaceVisible(id, visible);
    m_changed = true;
}

void CalendarViewState::setSplitterState(const QByteArray& state)
{
    if (state == m_values.getSplitterState())
        return;
    m_values.setSplitterState(state);
    m_changed = true;
}

bool CalendarViewState::write()
{
    if (!m_changed)
        return true;
    try {
        Archive::EditContext transaction(0);
        Archive::ObjectPtr<ScheduleViewState> edited(
            Archive::getMod(ViewStateIds::ArrayId, ViewStateIds::ScheduleView, 0));
        if (!edited)
            return true; // a project without the object has nothing to keep it in
        edited->setViewType(m_values.getViewType());
        edited->setCurrentDate(m_values.getCurrentDate());
        edited->setZoomLevel(m_values.getZoomLevel());
        edited->setHorizontalScroll(m_values.getHorizontalScroll());
        edited->setVerticalScroll(m_values.getVerticalScroll());
        edited->setVisibleTagSets(m_values.getVisibleTagSets());
        edited->setVisibleSpaces(m_values.getVisibleSpaces());
        edited->setSplitterState(m_values.getSplitterState());
        transaction.commit();
        m_changed = false;
        return true;
    } catch (const Archive::archive_exception& error) {
        if (ArchiveCommand::archiveErrorHandler)
            ArchiveCommand::archiveErrorHandler(context(), error);
    } catch (...) {
        if (ArchiveCommand::unknownErrorHandler)
            ArchiveCommand::unknownErrorHandler(context());
    }
    return false;
}
