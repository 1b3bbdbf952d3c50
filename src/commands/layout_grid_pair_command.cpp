/*
 * Works out in the constructor which pair each layout's grid should get, then exchanges those
 * pairs with the layouts' own on each run. After a redo the map holds the old pairs, so the same
 * swap serves as undo.
 */
#include "commands/layout_grid_pair_command.h"

#include "archive/typed_access.h"
#include "model/core/layout.h"

#include <utility>

LayoutGridPairCommand::LayoutGridPairCommand(const QString& text, QPoint LayoutProperties::*member,
                                             const Pellin::Bitvector& layouts, std::optional<std::int32_t> x,
                                             std::optional<std::int32_t> y, QUndoCommand* parent)
    : ArchiveCommand(text, parent)
    , m_member(member)
{
    m_refused = (x && *x < 1) || (y && *y < 1);
    for (auto bit = layouts.find_first(); bit != Pellin::Bitvector::npos; bit = layouts.find_next(bit)) {
        const auto layout = Archive::findCommittedObject<Layout>(static_cast<Archive::ObjectId>(bit));
        if (!layout)
            continue;
        const LayoutProperties& properties = layout->getProperties();
        const QPoint current = properties.*m_member;
        // From a current pair of (4, 4), x = 8 and y = 2 give (8, 2) on an asymmetric grid and (8,
        // 4) otherwise; a value not given keeps the current one.
        const QPoint wanted(x ? *x : current.x(), y && properties.asymmetricGrid ? *y : current.y());
        if (wanted != current)
            m_pairs[static_cast<std::uint32_t>(bit)] = wanted;
    }
}

void LayoutGridPairCommand::swap()
{
    for (auto& [layoutId, pair] : m_pairs) {
        const auto layout = Archive::editObject<Layout>(static_cast<Archive::ObjectId>(layoutId));
        if (layout)
            std::swap(layout->getProperties().*m_member, pair);
    }
}
