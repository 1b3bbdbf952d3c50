/*
 * Keeps negative ids out of the set: cast to unsigned, -1 would become bit 4294967295.
 */
#include "plan/rubber_band_selection_interface.h"

void RubberBandSelectionInterface::addId(Pellin::Bitvector& ids, int id)
{
    if (id >= 0)
        Pellin::safeBitvectorSet(ids, std::uint32_t(id), false);
}
