#include "commands/set_background_element_z_order_command.h"

#include "appengine/usage_tracker/usage_tracker.h"

#include <QCoreApplication>

#include <algorithm>
#include <utility>

SetBackgroundElementZOrderCommand::SetBackgroundElementZOrderCommand(const Pellin::Bitvector& elements,
                                                                     std::int32_t targetId, QUndoCommand* parent)
    : ArchiveCommand(QCoreApplication::translate("SetBackgroundElementZOrderCommand", "Set Background Image Z Order"),
                     parent)
{
    const auto first = elements.find_first();
    if (first == Pellin::Bitvector::npos)
        return;
    const UsageTracker::ObjectRef owner = UsageTracker::getBackgroundElementOwner(static_cast<std::uint32_t>(first));
    m_owner = {owner.arrayId, owner.objectId};
    m_order = TarnelOperations::ownerElements(m_owner);
    const auto moved = [&elements](std::uint32_t id) { return id < elements.size() && elements.test(id); };
    const auto position =
        targetId < 0 ? m_order.end() : std::find(m_order.begin(), m_order.end(), std::uint32_t(targetId));
    // Before the position the others come first; from it on the moved ones.
    std::stable_partition(m_order.begin(), position, [&](std::uint32_t id) { return !moved(id); });
    std::stable_partition(position, m_order.end(), moved);
}

bool SetBackgroundElementZOrderCommand::isValid() const
{
    return TarnelOperations::isListOwner(m_owner) && m_order != TarnelOperations::ownerElements(m_owner);
}

void SetBackgroundElementZOrderCommand::swap()
{
    if (std::vector<std::uint32_t>* list = TarnelOperations::editOwnerElements(m_owner))
        std::swap(*list, m_order);
}
