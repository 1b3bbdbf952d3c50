/*
 * Writes the set as the object's whole content; save mirrors load.
 */
#include "model/core/plan_item_mask_state.h"

#include "model/core/container_io.h"

void PlanItemMaskState::load(Archive::InStream& in)
{
    Archive::readSet(in, m_hiddenArrays);
}

void PlanItemMaskState::save(Archive::OutStream& out) const
{
    Archive::writeSet(out, m_hiddenArrays);
}
