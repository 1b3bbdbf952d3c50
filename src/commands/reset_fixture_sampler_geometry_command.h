#pragma once

// "Best fit" for fixture samplers ("Reset Fixture Sampler Geometry"): the
// grid and rectangle of every sampler of the set go back to the automatic
// ones fitted to the owner's fixtures. Undo gives each sampler its explicit
// grid and rectangle back exactly. Refused when every sampler of the set is
// automatic already. Never merges.

#include "commands/fixture_sampler_command.h"
#include "pellin_core/id_set.h"

#include <cstdint>
#include <optional>
#include <vector>

class ResetFixtureSamplerGeometryCommand : public FixtureSamplerCommand
{
public:
    explicit ResetFixtureSamplerGeometryCommand(const Pellin::Bitvector& samplers);

    bool isValid() const override;

protected:
    void doRedo() override;
    void doUndo() override;

private:
    struct Saved
    {
        std::uint32_t samplerId = 0;
        std::optional<FixtureSamplerGeometry> geometry;
        std::optional<FixtureSampler::Grid> grid;
    };

    std::vector<Saved> m_saved;
};
