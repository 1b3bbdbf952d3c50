#pragma once

// Sets one end of the colour-temperature range a DALI fixture may be driven
// to (kelvin). The other end is passed as NotGiven. Setting one end never
// leaves the range inverted: a minimum above the current maximum raises the
// maximum with it, a maximum below the current minimum lowers the minimum.
// The undo text names the end set. Only fixtures whose range changes are
// recorded; redo and undo exchange the ranges. Commands with the same merge
// key (not -1) over the same fixtures merge.

#include "commands/value_swap_command.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <map>
#include <utility>

class SetDaliMinMaxCtCommand : public ValueSwapCommand
{
public:
    static constexpr std::uint32_t NotGiven = 1000001;
    static constexpr std::int32_t NoMergeKey = -1;
    using Range = std::pair<std::uint32_t, std::uint32_t>;

    SetDaliMinMaxCtCommand(const CommandServices& services, const Pellin::Bitvector& fixtures, Range range,
                           std::int32_t mergeKey = NoMergeKey, QUndoCommand* parent = nullptr);

    int id() const override;
    bool mergeNext(const QUndoCommand* other) override;
    bool isValid() const override { return !m_ranges.empty(); }

    // Fixture id to (minimum, maximum) to put next.
    const std::map<std::uint32_t, Range>& ranges() const { return m_ranges; }

protected:
    void swap() override;

private:
    std::map<std::uint32_t, Range> m_ranges;
    std::int32_t m_mergeKey;
};
