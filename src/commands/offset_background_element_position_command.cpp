/*
 * Computes each image's target position once, at construction, and from then on only exchanges
 * stored and current positions, so the same swap() serves redo and undo.
 */
#include "commands/offset_background_element_position_command.h"

#include "archive/typed_access.h"
#include "model/core/background_element.h"

#include <QCoreApplication>

#include <utility>

OffsetBackgroundElementPositionCommand::OffsetBackgroundElementPositionCommand(const Pellin::Bitvector& elements,
                                                                               const QPointF& offset,
                                                                               QUndoCommand* parent)
    : ArchiveCommand(
        QCoreApplication::translate("OffsetBackgroundElementPositionCommand", "Set Background Image Position"), parent)
{
    // The map stays empty, which makes the command invalid.
    if (offset.isNull())
        return;
    for (auto bit = elements.find_first(); bit != Pellin::Bitvector::npos; bit = elements.find_next(bit)) {
        const auto element = Archive::findCommittedObject<BackgroundElement>(static_cast<Archive::ObjectId>(bit));
        if (element)
            m_positions[static_cast<std::uint32_t>(bit)] = element->position + offset;
    }
}

void OffsetBackgroundElementPositionCommand::swap()
{
    // With a position of (10, 20) and an offset of (5, 0), the map starts with (15, 20); after the
    // first run it holds (10, 20) for the way back.
    for (auto& [elementId, position] : m_positions) {
        if (const auto element = Archive::editObject<BackgroundElement>(static_cast<Archive::ObjectId>(elementId)))
            std::swap(element->position, position);
    }
}
