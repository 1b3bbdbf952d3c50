#pragma once

// Registers the IO-module script objects of this library in one versioned
// API namespace: `Stream`, `Timer` and `Payload` in every version; from 2.0 (its
// pre-releases excluded) the inputs and outputs with their resource classes
// (`SerialInterface`, and in `gpio` the input and output interfaces),
// `Alarm`, `Stopwatch` and `Serial`; and the network, RDM and e-mail objects
// (iom_network_api.h).

#include "pellin_core/software_version.h"

namespace Lua {
class Namespace;
}

namespace IoM {

void registerObjectClasses(const Lua::Namespace& apiNamespace, const SoftwareVersion& apiVersion);

} // namespace IoM
