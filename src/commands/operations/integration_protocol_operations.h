#pragma once

// The project's active integration protocol: one protocol at a time has its
// settings object enabled (1 simple Ethernet API, 2 DALI, 3 the partner
// processors, 4 MQTT, 5 Ethernet output). Both run inside the caller's
// archive edit transaction.

#include <cstdint>

namespace VeskoOperations {

// Disables the active protocol's settings, records `protocol` as active and
// enables its settings; the active protocol again changes nothing. A value
// without settings is recorded and enables nothing.
void setIntegrationProtocol(std::uint32_t protocol);
// The enabled flag of the protocol's settings object; nothing for a value
// without one.
void setIntegrationEnabled(std::uint32_t protocol, bool enabled);

} // namespace VeskoOperations
