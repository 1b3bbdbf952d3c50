#pragma once

// The base of the commands that edit a fixture sampler's grid or rectangle.
// A sampler's grid and its rectangle are each automatic (fitted to its
// owner's fixtures) until the user sets a value: setting one value of an
// automatic grid or rectangle first takes the automatic values, then
// replaces the edited one and makes the whole part explicit. Each command
// remembers whether the part was explicit before its redo, so that its undo
// makes an automatic sampler automatic again instead of writing the fitted
// values back. After the edit the sampler's pixel matrix is worked out again
// and the rebuild work is queued once the edit has committed.

#include "model/programming/fixture_sampler.h"
#include "model/programming/fixture_sampler_geometry.h"
#include "model/programming/timeline_build_keys.h"
#include "pellin_widgets/app/archive_command.h"

#include <cstdint>

class FixtureSamplerCommand : public ArchiveCommand
{
public:
    // More rows or columns than this make no grid a pixel effect could fill.
    static constexpr std::uint16_t MaxGridCount = 1024;

    // The parts of the rectangle a command edits.
    enum GeometryField : unsigned { Position = 1, Size = 2, Angle = 4 };

    using ArchiveCommand::ArchiveCommand;

protected:
    // Inside the transaction: the rule above for the fields of the sampler's
    // rectangle. `held` carries the command's values in those fields and
    // takes what it replaces; `wasExplicit` is the command's flag.
    static void swapGeometry(std::uint32_t samplerId, FixtureSamplerGeometry& held, unsigned fields, bool& wasExplicit,
                             bool undo);
    // Whether the committed sampler's rectangle is explicit and equal to
    // `values` in the fields (points and sizes compared as Qt compares them).
    static bool hasGeometry(std::uint32_t samplerId, const FixtureSamplerGeometry& values, unsigned fields);
    // Finite numbers only: a damaged value never reaches the sampler.
    static bool isFinite(const FixtureSamplerGeometry& values, unsigned fields);

    // Works the sampler's pixel matrix out again into the command's map.
    void rebuild(std::uint32_t samplerId);

    // Queues the map and empties it; a command that overrides it calls it first.
    void afterEdit() override;
    void onEditFailure() override { m_operations.clear(); }

private:
    TimelineBuilder::Operations m_operations;
};
