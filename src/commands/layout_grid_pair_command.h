#pragma once

// The base of the grid spacing and grid subdivisions commands: per layout a
// pair (x, y) of the layout's grid. The x value is the given one when given;
// the y value is the given one only while the layout's asymmetric grid is on,
// since otherwise the grid is square and takes only x from the user. Only
// layouts whose pair changes are recorded; a given value below 1 (a grid of
// no width) makes the command invalid. Redo and undo exchange the recorded
// pairs with the layouts'; a layout gone since is skipped. Never merges.

#include "pellin_widgets/app/archive_command.h"

#include "model/core/layout_properties.h"
#include "pellin_core/id_set.h"

#include <QPoint>

#include <cstdint>
#include <map>
#include <optional>

class LayoutGridPairCommand : public ArchiveCommand
{
public:
    bool isValid() const override { return !m_refused && !m_pairs.empty(); }

    // Ascending by layout: the pairs to put next.
    const std::map<std::uint32_t, QPoint>& pairs() const { return m_pairs; }

protected:
    LayoutGridPairCommand(const QString& text, QPoint LayoutProperties::*member, const Pellin::Bitvector& layouts,
                          std::optional<std::int32_t> x, std::optional<std::int32_t> y, QUndoCommand* parent);

    void doRedo() override { swap(); }
    void doUndo() override { swap(); }

private:
    void swap();

    QPoint LayoutProperties::*m_member;
    std::map<std::uint32_t, QPoint> m_pairs;
    bool m_refused = false;
};
