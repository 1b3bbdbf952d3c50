#pragma once

// The rows of the timeline the timeline editor shows, as far as the element
// commands keep them current: the times of each element it has read, read
// again or dropped as the commands report their changes, and the signals the
// editor's views repaint from. Elements a command created for the first time
// (not brought back by undo or redo) are handed on through `elementsCreated`,
// so that the editor can select them.

#include "editor/timeline_el_edit_callback_interface.h"

#include <QObject>

#include <cstdint>
#include <map>
#include <vector>

class TimelineRowModel : public QObject, public TimelineElEditCallbackInterface
{
    Q_OBJECT

public:
    struct ElementTimes
    {
        std::int32_t start = 0;
        std::int32_t end = 0;
        std::int32_t fade = 0;
        std::int32_t release = 0;
        bool operator==(const ElementTimes&) const = default;
    };

    explicit TimelineRowModel(QObject* parent = nullptr);
    ~TimelineRowModel() override;

    // The timeline shown; -1 for none. Changes of other timelines are ignored.
    void setTimeline(std::int32_t timelineId);
    std::int32_t timelineId() const { return m_timelineId; }
    // While a command runs.
    bool isCommandActive() const { return m_commandActive; }
    // The element's times as last read from the current project; read now
    // when not cached; none for an element that does not exist.
    const ElementTimes* times(std::uint32_t index);
    bool isCached(std::uint32_t index) const { return m_cache.count(index) != 0; }

    void notifyCommandActive(bool active) override;
    void notifyStartTimesChanged(std::uint32_t timelineId, const Indexes& indexes) override;
    void notifyElementsMoved(std::uint32_t timelineId, const Indexes& indexes, std::int32_t earliestStart) override;
    void notifyEndTimesChanged(std::uint32_t timelineId, const Indexes& indexes) override;
    void notifyFadeTimesChanged(std::uint32_t timelineId, const Indexes& indexes) override;
    void notifyElementsAdded(std::uint32_t timelineId, const Indexes& indexes, bool restored) override;
    void notifyElementsDeleted(std::uint32_t timelineId, const Indexes& indexes) override;
    void notifyElementsModified(std::uint32_t timelineId, const Indexes& indexes) override;
    void notifyLinkedRowsChanged(std::uint32_t timelineId, std::uint32_t index) override;
    void notifyRowsUnlinked(std::uint32_t timelineId, std::uint32_t index, const Indexes& newIndexes) override;

signals:
    void elementsChanged(const std::vector<std::uint32_t>& indexes);
    void elementsAdded(const std::vector<std::uint32_t>& indexes);
    void elementsDeleted(const std::vector<std::uint32_t>& indexes);
    // Only for a first creation.
    void elementsCreated(const std::vector<std::uint32_t>& indexes);

private:
    bool shows(std::uint32_t timelineId) const;
    void reread(const Indexes& indexes);
    void drop(const Indexes& indexes);

    std::int32_t m_timelineId = -1;
    bool m_commandActive = false;
    std::map<std::uint32_t, ElementTimes> m_cache;
};
