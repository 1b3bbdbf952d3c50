#pragma once

// Sets one count of a fixture sampler's grid, rows or columns, as the
// subclass says. On an automatic grid the other count is the fitted one and
// the grid becomes explicit; undo then makes it automatic again. Refused
// before anything changes: a count of 0 or above the grid limit, a sampler
// that is gone, and the count an explicit grid already has. Merges with the
// next command of its class for the same sampler.

#include "commands/fixture_sampler_command.h"

#include <QString>

#include <cstdint>

class SetFixtureSamplerGridCommand : public FixtureSamplerCommand
{
public:
    SetFixtureSamplerGridCommand(const QString& text, std::uint32_t samplerId, std::uint16_t count);

    bool isValid() const override;
    bool mergeNext(const QUndoCommand* other) override;

    std::uint32_t samplerId() const { return m_samplerId; }

protected:
    // The count of the grid the subclass edits, and its setter.
    virtual std::uint16_t count(const FixtureSampler::Grid& grid) const = 0;
    virtual void setCount(FixtureSampler::Grid& grid, std::uint16_t count) const = 0;

    void doRedo() override;
    void doUndo() override;

private:
    std::uint32_t m_samplerId;
    // After a redo: the count to put back on undo.
    std::uint16_t m_count;
    bool m_wasExplicit = true;
};
