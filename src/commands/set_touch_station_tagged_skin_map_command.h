#pragma once

// Gives touch stations a map from tag to skin ("Assign skins to tags"): the
// skin a station shows while the tag is active. The usage tracker's record
// of which stations use which tags follows. Stations that are not touch
// stations are left out. Redo and undo exchange the maps; consecutive
// commands over the same stations merge into one step.

#include "pellin_widgets/app/archive_command.h"

#include "pellin_core/id_set.h"

#include <cstdint>
#include <map>

class SetTouchStationTaggedSkinMapCommand : public ArchiveCommand
{
public:
    using SkinMap = std::map<std::uint32_t, std::uint8_t>;

    SetTouchStationTaggedSkinMapCommand(const Pellin::Bitvector& stations, const SkinMap& skins,
                                        QUndoCommand* parent = nullptr);

    int id() const override;
    bool mergeNext(const QUndoCommand* other) override;
    bool isValid() const override { return !m_maps.empty(); }

protected:
    void doRedo() override { swap(); }
    void doUndo() override { swap(); }

private:
    void swap();

    std::map<std::uint32_t, SkinMap> m_maps;
};
