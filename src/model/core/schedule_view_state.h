#pragma once

// A saved view state: how an editor or panel was left, so that a reopened
// project shows the same tabs, zooms and filters (see view_state_ids.h).

#include "archive/object_base.h"
#include "pellin_core/id_set.h"

#include <QByteArray>
#include <QDate>

#include <cstdint>

// The calendar's view and filters. Object 12. The date, the zoom and the
// scroll positions are kept only while the project is open (the zoom is read
// from data before archive version 383).
class ScheduleViewState : public Archive::ObjectBase
{
public:
    ARCHIVE_TYPE_CODE(514)
    std::unique_ptr<Archive::ObjectBase> clone() const override { return std::make_unique<ScheduleViewState>(*this); }

    std::uint8_t getViewType() const { return m_viewType; }
    void setViewType(std::uint8_t type) { m_viewType = type; }
    const QDate& getCurrentDate() const { return m_currentDate; }
    void setCurrentDate(const QDate& date) { m_currentDate = date; }
    double getZoomLevel() const { return m_zoomLevel; }
    void setZoomLevel(double level) { m_zoomLevel = level; }
    std::int32_t getHorizontalScroll() const { return m_horizontalScroll; }
    void setHorizontalScroll(std::int32_t value) { m_horizontalScroll = value; }
    std::int32_t getVerticalScroll() const { return m_verticalScroll; }
    void setVerticalScroll(std::int32_t value) { m_verticalScroll = value; }
    const QByteArray& getSplitterState() const { return m_splitterState; }
    void setSplitterState(const QByteArray& state) { m_splitterState = state; }

    // Tag-set and space ids: an id beyond the set is not visible; making an
    // id visible grows the set as needed (the invalid id -1 is never added).
    const Pellin::Bitvector& getVisibleTagSets() const { return m_visibleTagSets; }
    const Pellin::Bitvector& getVisibleSpaces() const { return m_visibleSpaces; }
    bool isTagSetVisible(std::uint32_t id) const;
    bool isSpaceVisible(std::uint32_t id) const;
    void setTagSetVisible(std::uint32_t id, bool visible);
    void setSpaceVisible(std::uint32_t id, bool visible);
    void setVisibleTagSets(const Pellin::Bitvector& ids) { m_visibleTagSets = ids; }
    void setVisibleSpaces(const Pellin::Bitvector& ids) { m_visibleSpaces = ids; }

    // uint8 view type; double zoom (read only up to archive version 382,
    // never written); the tag-set ids; the space ids (from 381); the splitter
    // state (from 385).
    void load(Archive::InStream& in) override;
    void save(Archive::OutStream& out) const override;

private:
    std::uint8_t m_viewType = 1;
    QDate m_currentDate;
    double m_zoomLevel = 0;
    std::int32_t m_horizontalScroll = 0;
    std::int32_t m_verticalScroll = 0;
    Pellin::Bitvector m_visibleTagSets;
    Pellin::Bitvector m_visibleSpaces;
    QByteArray m_splitterState;
};
