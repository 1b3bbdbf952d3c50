#pragma once

// Sets the length of one or several timelines ("Set Timeline Length"). The
// wanted length is first taken as the timeline stores it (rounded down to
// 10 ms, 100 ms to 24 hours); a timeline is recorded only when that length
// differs from its own and still holds its content (the end of its last
// element, 1000 ms for an empty timeline), so a timeline never ends before
// an element. Redo and undo are one swap: afterwards the map holds the
// replaced lengths. Refused when no timeline was recorded. Never merges.

#include "pellin_core/id_set.h"
#include "pellin_widgets/app/archive_command.h"

#include <cstdint>
#include <map>

class SetTimelineLengthCommand : public ArchiveCommand
{
public:
    SetTimelineLengthCommand(std::uint32_t timelineId, std::int32_t length, QUndoCommand* parent = nullptr);
    SetTimelineLengthCommand(const Pellin::Bitvector& timelineIds, std::int32_t length, QUndoCommand* parent = nullptr);

    // The length a timeline stores for the wanted one.
    static std::int32_t storedLength(std::int32_t length);

    bool isValid() const override { return !m_lengths.empty(); }
    // Timeline id to the length to put next.
    const std::map<std::uint32_t, std::int32_t>& lengths() const { return m_lengths; }

protected:
    void doRedo() override { swap(); }
    void doUndo() override { swap(); }

private:
    void record(std::uint32_t timelineId, std::int32_t length);
    void swap();

    std::map<std::uint32_t, std::int32_t> m_lengths;
};
