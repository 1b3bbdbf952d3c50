#pragma once

// The discovery helper's view of one universe's patch, read from the
// application's patch cache.

#include "helpers/rdm_discovery/abstract_rdm_discovery_patch_interface.h"

#include <cstdint>

class PatchCache;

class RdmDiscoveryPatchInterface : public AbstractRdmDiscoveryPatchInterface
{
public:
    // Universe -1: no patch.
    RdmDiscoveryPatchInterface(const PatchCache& cache, std::int32_t universeId);

    bool hasPatch() const override;
    std::vector<PatchRecordContainer::Entry> patchEntries() const override;

private:
    const PatchCache& m_cache;
    std::int32_t m_universeId;
};
