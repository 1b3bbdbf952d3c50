#pragma once

// "Set Scene Fade Time": the fade time of scenes, in the unit each keeps:
// the look of a Static or Off scene's static scene in hundredths of a
// second, a Dynamic scene's timeline (its first element and its look) in
// milliseconds. Timeline scenes have no fade time of their own and are left
// out, as is every content that already has the time; a command that would
// change nothing is invalid. Each run exchanges the stored times with the
// content's; consecutive commands on the same contents merge.

#include "model/programming/timeline_build_keys.h"
#include "pellin_core/id_set.h"
#include "pellin_widgets/app/archive_command.h"

#include <cstdint>
#include <map>

class SetSceneFadeTimeCommand : public ArchiveCommand
{
public:
    SetSceneFadeTimeCommand(const Pellin::Bitvector& scenes, int fadeTimeMs, QUndoCommand* parent = nullptr);

    // Static scene id to hundredths; timeline id to milliseconds: the values
    // to put next.
    const std::map<std::uint32_t, std::int32_t>& staticFades() const { return m_staticFades; }
    const std::map<std::uint32_t, std::int64_t>& timelineFades() const { return m_timelineFades; }

    bool isValid() const override { return !m_staticFades.empty() || !m_timelineFades.empty(); }
    int id() const override;
    bool mergeNext(const QUndoCommand* other) override;

protected:
    void doRedo() override { swap(); }
    void doUndo() override { swap(); }
    void afterEdit() override;
    void onEditFailure() override { m_operations.clear(); }

private:
    void swap();

    std::map<std::uint32_t, std::int32_t> m_staticFades;
    std::map<std::uint32_t, std::int64_t> m_timelineFades;
    TimelineBuilder::Operations m_operations;
};
