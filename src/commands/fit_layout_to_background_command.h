#pragma once

// Fits a layout to its background images and what it holds ("Fit Layout To
// Background"): the new rectangle spans, rounded outward to whole units, the
// readable background images and everything placed in the layout's space;
// the layout takes its size (one more than the span each way) and everything
// moves so that the rectangle starts at (0, 0). Invalid when the layout has
// no readable image or when nothing would change. The first run makes the
// edit; every later run exchanges the archive's undo record of it.

#include "pellin_widgets/app/archive_command.h"

#include "archive/edit_records.h"

#include <QPoint>

#include <cstdint>
#include <map>
#include <utility>

class FitLayoutToBackgroundCommand : public ArchiveCommand
{
public:
    explicit FitLayoutToBackgroundCommand(std::uint32_t layoutId, QUndoCommand* parent = nullptr);

    bool isValid() const override { return m_valid; }

    // Until the first run: per layout the left-top and right-bottom corners
    // of the new rectangle in the current coordinates.
    const std::map<std::uint32_t, std::pair<QPoint, QPoint>>& corners() const { return m_corners; }

protected:
    void doRedo() override;
    void doUndo() override;

private:
    std::map<std::uint32_t, std::pair<QPoint, QPoint>> m_corners;
    Archive::EditUndoData m_undoData;
    bool m_valid = false;
};
