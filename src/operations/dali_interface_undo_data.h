#pragma once

// What deleting a DALI interface takes away, so that restoring it puts back
// exactly that: the interface object under its id, its DALI universe with
// what the universe deletion kept, the interface's entry in the DALI
// integration settings, the place of its tab in the DALI view and the
// endpoint keys of the bindings that named it.

#include "archive/object_base.h"
#include "model/interfaces/dali_integration_settings.h"
#include "operations/interaction_endpoint_cleanup.h"
#include "operations/undo_data.h"
#include "operations/universe_operations.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace TarnelOperations {

class DaliInterfaceUndoData : public UndoData
{
public:
    DaliInterfaceUndoData() = default;
    explicit DaliInterfaceUndoData(std::uint32_t id) : interfaceId(id) {}

    // Filled in by the caller before the deletion.
    std::uint32_t interfaceId = 0xFFFFFFFFu;
    // The interface as it was; null when there was none to delete.
    Archive::PointerBase removedInterface;
    // The universe's deletion record; its universe is null when the interface had none.
    DeletedUniverse universe;
    // The interface's group mappings, when the integration settings had an entry.
    std::optional<DaliIntegrationSettings::Mappings> integrationMappings;
    // The tab's former position in the DALI view, -1 when it was not open.
    std::int32_t tabPosition = -1;
    // The bindings whose keys named the interface, with those keys.
    std::vector<ResetInteractionEndpoints> bindingKeys;
};

} // namespace TarnelOperations
