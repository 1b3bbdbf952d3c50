#pragma once

// Moves background images by one offset ("Set Background Image Position"),
// the drag of images on the canvas. Redo and undo exchange the recorded
// positions with the elements'. Elements that are gone are left out; an
// offset of (0, 0) records nothing.

#include "pellin_widgets/app/archive_command.h"

#include "pellin_core/id_set.h"

#include <QPointF>

#include <cstdint>
#include <map>

class OffsetBackgroundElementPositionCommand : public ArchiveCommand
{
public:
    OffsetBackgroundElementPositionCommand(const Pellin::Bitvector& elements, const QPointF& offset,
                                           QUndoCommand* parent = nullptr);

    bool isValid() const override { return !m_positions.empty(); }

protected:
    void doRedo() override { swap(); }
    void doUndo() override { swap(); }

private:
    void swap();

    std::map<std::uint32_t, QPointF> m_positions;
};
