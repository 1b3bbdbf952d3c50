#include "operations/interaction_endpoint_cleanup.h"

#include "archive/typed_access.h"
#include "model/interfaces/interaction_binding.h"
#include "model/interfaces/interaction_property_library.h"

namespace TarnelOperations {

void resetMissingInteractionEndpoints(const InteractionPropertyLibrary& library, std::uint32_t providerArray,
                                      std::uint32_t providerId)
{
    const InteractionPropertyKey missing(QUuid(), InteractionPropertyKey::NoProvider,
                                         InteractionPropertyKey::NoProvider, 0);
    auto gone = [&](std::uint32_t direction, const InteractionPropertyKey& key) {
        return key.providerArrayId == providerArray && key.providerObjectId == providerId
            && !library.contains(direction, key);
    };
    auto bindings = Archive::ObjectIterator<InteractionBinding>::beginEdit();
    while (bindings.next()) {
        const bool sourceGone = gone(InteractionPropertyLibrary::Sources, bindings->getSource());
        const bool sinkGone = gone(InteractionPropertyLibrary::Sinks, bindings->getSink());
        if (!sourceGone && !sinkGone)
            continue;
        const auto binding = bindings.current();
        if (sourceGone)
            binding->setSource(missing);
        if (sinkGone)
            binding->setSink(missing);
    }
}

} // namespace TarnelOperations
