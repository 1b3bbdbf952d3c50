#pragma once

// Sets the width, the height or both of fixture instances on the plan
// (undo text "Set Fixture Size"). Only instances whose size changes are
// recorded. Sizes are stored in 16 bits: a size that does not fit (above
// 65535, or below 0) refuses the whole command rather than storing its low
// bits. Redo and undo exchange the sizes and refresh the fixture samplers of
// the instances' spaces. Consecutive commands over the same instances merge.

#include "commands/value_swap_command.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

class SetFixtureInstanceSizeCommand : public ValueSwapCommand
{
public:
    static constexpr std::int32_t MaximumSize = 65535;

    SetFixtureInstanceSizeCommand(const CommandServices& services, const Pellin::Bitvector& instances,
                                  std::optional<std::int32_t> width, std::optional<std::int32_t> height,
                                  QUndoCommand* parent = nullptr);

    int id() const override;
    bool mergeNext(const QUndoCommand* other) override;
    bool isValid() const override { return !m_refused && !m_sizes.empty(); }

    // Instance id to (width, height): to put next.
    const std::map<std::uint32_t, std::pair<std::uint16_t, std::uint16_t>>& sizes() const { return m_sizes; }

protected:
    void swap() override;

private:
    std::map<std::uint32_t, std::pair<std::uint16_t, std::uint16_t>> m_sizes;
    Pellin::Bitvector m_spaces;
    bool m_refused = false;
};
