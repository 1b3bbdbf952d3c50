#pragma once

// Sets the maximum intensity of fixtures (undo text "Set Maximum Intensity
// For Fixture"), in units of 1/65536 of full output. Only fixtures whose
// value changes are recorded; redo and undo exchange the values. Never merges.

#include "commands/value_swap_command.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <utility>
#include <vector>

class SetFixtureMaximumIntensity : public ValueSwapCommand
{
public:
    SetFixtureMaximumIntensity(const CommandServices& services, const Pellin::Bitvector& fixtures,
                               std::uint32_t value, QUndoCommand* parent = nullptr);

    // The value the properties show as p percent (0 to 100): (p x 65536 + 50) / 100.
    static std::uint32_t fromPercent(std::uint32_t percent);

    bool isValid() const override { return !m_values.empty(); }
    // (fixture id, value to put next), ascending by fixture id.
    const std::vector<std::pair<std::uint32_t, std::uint32_t>>& values() const { return m_values; }

protected:
    void swap() override;

private:
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_values;
};
